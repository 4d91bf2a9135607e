// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/number_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/text_forms.h"

namespace {

// Runs ParseNumber over tables of text and checks both ways a parse can end. An accepted text must
// give its 64-bit value with Refusal::None, while a refused one must give no value, the expected
// Refusal and a message in why. Separate checks pin the negative flag and the exact wording of
// messages, and the last tests feed the text formatters' output back through the parser. This
// helper keeps just the value, for those round trips. No test shares state with another, so they
// can run in any order.
std::optional<std::uint64_t> ReadNumber(std::string_view text) {
  return ParseNumber(text).value;
}

// Negative results are expected as two's complement in 64 bits, so -128 is 0xFFFFFFFFFFFFFF80. A
// plain u suffix wraps in 32 bits while the digits fit there: -1u gives 0xFFFFFFFF and
// -4294967295u gives 1. One more, -4294967296u, needs the wider type and wraps at 2^64 instead.
// The Rust suffixes name a fixed width and refuse what does not fit, as the refusal table below
// shows.
TEST(NumberReader, TakesEveryCommonSpelling) {
  const struct {
    const char* text;
    // Unsigned, so a negative expectation has to be written as its bits: -7 is UINT64_MAX - 6. A
    // literal -7 in a row would be a narrowing conversion and would not compile.
    std::uint64_t value;
  } cases[] = {
      {"0", 0},
      {"255", 255},
      {"  255\n", 255},
      {"18446744073709551615", UINT64_MAX},
      {"-1", UINT64_MAX},
      {"-0", 0},
      {"-9223372036854775808", 1ull << 63},
      {"0xff", 255},
      {"0XFF", 255},
      {"0xDead_Beef", 0xDEADBEEF},
      {"0x_ff", 255},
      {"ffh", 255},
      {"0FFH", 255},
      {"0B1h", 0xB1},  // a leading zero before a letter, not a binary prefix
      {"0b10h", 0xB10},
      {"0b1010", 10},
      {"0B1010", 10},
      {"1010b", 10},
      {"1010B", 10},
      {"0o17", 15},
      {"0O17", 15},
      {"0b1111_0000", 0xF0},
      {"0xFFFFFFFFFFFFFFFF", UINT64_MAX},
      {"0xDEAD'BEEF", 0xDEADBEEF},
      {"1'000'000", 1000000},
      {"1`000", 1000},
      {"1_0", 10},  // Rust, Python and Go put an underscore anywhere between digits
      {"12'3", 123},
      {"-128", 0xFFFFFFFFFFFFFF80},
      {"-32768", 0xFFFFFFFFFFFF8000},
      {"-2147483648", 0xFFFFFFFF80000000},
      // Spaces and commas between the groups of thousands, or of four digits after 0x and 0b.
      {"1 000 000", 1000000},
      {"1,000,000", 1000000},
      {"12,345", 12345},
      {"999 999", 999999},
      {"-1 000", 0xFFFFFFFFFFFFFC18},
      {"18,446,744,073,709,551,615", UINT64_MAX},
      {"0xDEAD BEEF", 0xDEADBEEF},
      {"0x1 2345", 0x12345},
      {"0xFFFF FFFF FFFF FFFF", UINT64_MAX},
      {"0b1010 0101", 0xA5},
      {"0b1,0000", 0x10},
      // A leading zero that means one number only.
      {"00", 0},
      {"007", 7},
      {"-07", UINT64_MAX - 6},
      {"0789", 789},
      {"08", 8},
      {"0_9", 9},
      // A minus sign before a prefix, as Python, Go and Rust print negative numbers.
      {"-0x1", UINT64_MAX},
      {"-0x8000000000000000", 1ull << 63},
      {"-0X7f", 0xFFFFFFFFFFFFFF81},
      {"-0b1", UINT64_MAX},
      {"-0o10", UINT64_MAX - 7},
      {"-10h", 0xFFFFFFFFFFFFFFF0},
      {"+0x10", 16},
      {"+1", 1},
      // The type suffixes of C and of Rust; a minus sign works in the type, as C's does.
      {"0xDEADBEEFu", 0xDEADBEEF},
      {"0xFFFFFFFFFFFFFFFFull", UINT64_MAX},
      {"0xDEAD'BEEFULL", 0xDEADBEEF},
      {"12l", 12},
      {"12LL", 12},
      {"12uL", 12},
      {"12lu", 12},
      {"12llu", 12},
      {"0b1010u", 10},
      {"0o17UL", 15},
      {"-1u", 0xFFFFFFFF},
      {"-0u", 0},
      {"-4294967295u", 1},
      {"-4294967296u", 0xFFFFFFFF00000000},  // an unsigned long
      {"-0x1U", 0xFFFFFFFF},
      {"-1ul", UINT64_MAX},
      {"-1ull", UINT64_MAX},
      {"-18446744073709551615ull", 1},
      {"-1l", UINT64_MAX},
      {"-1ll", UINT64_MAX},
      {"0xFFFFFFFFFFFFFFFFl", UINT64_MAX},  // an unsigned long: C's hexadecimal may be
      {"-1i32", UINT64_MAX},
      {"0xDEAD_BEEF_u64", 0xDEADBEEF},
      {"0xFFu8", 255},
      {"0xFF_u8", 255},
      {"255u8", 255},
      {"65535_u16", 65535},
      {"0xFFFF_FFFF_u32", 0xFFFFFFFF},
      {"18446744073709551615u64", UINT64_MAX},
      {"127i8", 127},
      {"0x7Fi8", 127},
      {"-128i8", 0xFFFFFFFFFFFFFF80},
      {"-0x80i8", 0xFFFFFFFFFFFFFF80},
      {"32767i16", 32767},
      {"-32768_i16", 0xFFFFFFFFFFFF8000},
      {"2147483647i32", 0x7FFFFFFF},
      {"0x7FFFFFFFi32", 0x7FFFFFFF},
      {"-2147483648i32", 0xFFFFFFFF80000000},
      {"9223372036854775807i64", 0x7FFFFFFFFFFFFFFF},
      {"-9223372036854775808i64", 1ull << 63},
      {"-1_i64", UINT64_MAX},
      {"0x0_u64", 0},
      {"0xDEAD_BEEFUL", 0xDEADBEEF},
      {"0xDEAD_BEEFL", 0xDEADBEEF},
  };
  for (const auto& c : cases) {
    const ParsedNumber parsed = ParseNumber(c.text);
    // The expected value is wrapped in an optional so that a refused text shows up as a mismatch,
    // with its reason printed, and an empty result is never dereferenced.
    EXPECT_EQ(parsed.value, std::optional<std::uint64_t>(c.value)) << c.text << ": " << parsed.why;
    // Checked apart from the value, since a result that carried both a value and a reason would
    // pass the line above.
    EXPECT_EQ(parsed.refusal, Refusal::None) << c.text;
  }
}

// A number below zero in its type, not one whose bits only look so.
TEST(NumberReader, SaysWhetherTheNumberIsNegative) {
  // The sign has to be reported beside the value: -1 and 0xFFFFFFFFFFFFFFFF both give UINT64_MAX,
  // so the top bit cannot tell them apart.
  for (const char* text : {"-1", "-0x1", "-128i8", "-1l", "-9223372036854775808"}) {
    EXPECT_TRUE(ParseNumber(text).negative) << text;
  }
  // A minus sign in the text is not enough either. Minus zero is zero, and -1u wraps to
  // 4294967295, a positive number in its type.
  for (const char* text : {"1", "-0", "-0x0", "-1u", "-1ull", "0xFFFFFFFFFFFFFFFF", "+5"}) {
    EXPECT_FALSE(ParseNumber(text).negative) << text;
  }
}

// Where two reasons could apply, the rows fix which one wins. "18446744073709551616 1" is several
// numbers before it is out of range, and a leading zero before octal digits is ambiguous even when
// the decimal reading overflows. Grouping is strict: "1234 567" starts with too long a group, "1
// 000,000" mixes separators, and "DEAD BEEFh" has a suffix where groups of four need a prefix.
// "-0u64" is refused though it equals zero, while "-0u" is accepted.
TEST(NumberReader, RefusesWhatIsNotOneNumberInSixtyFourBits) {
  // Sixty-four ones are exactly UINT64_MAX, so the sixty-fifth digit is the first that cannot fit.
  const std::string k65Ones = "0b" + std::string(65, '1');
  const struct {
    // A std::string, unlike the accepted table's const char*, so that a row can hold the built
    // k65Ones.
    std::string text;
    Refusal refusal;
  } cases[] = {
      {"", Refusal::NoNumber},
      {"   \n", Refusal::NoNumber},
      // Several numbers, a dump of bytes or a list, never joined into one.
      {"12 34", Refusal::SeveralNumbers},
      {"12\n34", Refusal::SeveralNumbers},
      {"12\t34", Refusal::SeveralNumbers},
      {"12, 34", Refusal::SeveralNumbers},
      {"1,2,3", Refusal::SeveralNumbers},
      {"40 30 20 10", Refusal::SeveralNumbers},  // objdump's bytes
      {"0100 0000", Refusal::SeveralNumbers},    // xxd's words
      {"de ad be ef", Refusal::SeveralNumbers},
      {"0x12 0x34", Refusal::SeveralNumbers},
      {"0xEF, 0xBE", Refusal::SeveralNumbers},
      {"1 0000", Refusal::SeveralNumbers},
      {"1234 567", Refusal::SeveralNumbers},
      {"01 000", Refusal::SeveralNumbers},
      {"1 000,000", Refusal::SeveralNumbers},
      {"1 000_000", Refusal::SeveralNumbers},
      {"0xDEAD BEE", Refusal::SeveralNumbers},
      {"0xDEADB EEF", Refusal::SeveralNumbers},
      {"0x12 34", Refusal::SeveralNumbers},
      {"0b101 01", Refusal::SeveralNumbers},
      {"0o17 777", Refusal::SeveralNumbers},
      {"DEAD BEEFh", Refusal::SeveralNumbers},
      {"1010 0101b", Refusal::SeveralNumbers},
      {"0xFF 0xFFi8", Refusal::SeveralNumbers},
      {"18446744073709551616 1", Refusal::SeveralNumbers},
      // Fractions, with a point or a decimal comma.
      {"3,14", Refusal::Fraction},
      {"-3,14", Refusal::Fraction},
      {"0,125", Refusal::Fraction},
      {"1,0000", Refusal::Fraction},
      {"1.5", Refusal::Fraction},
      {"1.000", Refusal::Fraction},
      // A leading zero C, Go and gdb write before octal digits, when the readings differ.
      {"0755", Refusal::AmbiguousOctal},
      {"010", Refusal::AmbiguousOctal},
      {"-010", Refusal::AmbiguousOctal},
      {"0_755", Refusal::AmbiguousOctal},
      {"0'17", Refusal::AmbiguousOctal},  // C++14's octal with a separator
      {"00017", Refusal::AmbiguousOctal},
      {"0755u", Refusal::AmbiguousOctal},
      {"01777777777777777777777", Refusal::AmbiguousOctal},  // octal fits; decimal does not
      // Outside 64 bits or outside the type.
      {"18446744073709551616", Refusal::OutOfRange},
      {"0x10000000000000000", Refusal::OutOfRange},
      {k65Ones, Refusal::OutOfRange},
      {"-9223372036854775809", Refusal::OutOfRange},
      {"-0x8000000000000001", Refusal::OutOfRange},
      {"-0xFFFFFFFFFFFFFFFF", Refusal::OutOfRange},
      {"0x1FF_u8", Refusal::OutOfRange},
      {"256u8", Refusal::OutOfRange},
      {"65536u16", Refusal::OutOfRange},
      {"0x1_0000_0000_u32", Refusal::OutOfRange},
      {"-1u8", Refusal::OutOfRange},
      {"-0u64", Refusal::OutOfRange},
      {"128i8", Refusal::OutOfRange},
      {"0x80i8", Refusal::OutOfRange},
      {"0xFFi8", Refusal::OutOfRange},
      {"-129i8", Refusal::OutOfRange},
      {"32768i16", Refusal::OutOfRange},
      {"-32769i16", Refusal::OutOfRange},
      {"2147483648i32", Refusal::OutOfRange},
      {"0xFFFFFFFFi32", Refusal::OutOfRange},
      {"-2147483649_i32", Refusal::OutOfRange},
      {"9223372036854775808i64", Refusal::OutOfRange},
      {"0xFFFFFFFFFFFFFFFFi64", Refusal::OutOfRange},
      {"-9223372036854775809i64", Refusal::OutOfRange},
      {"0x10000000000000000u", Refusal::OutOfRange},
      // Not a number at all.
      {"0x", Refusal::NotANumber},
      {"0b", Refusal::NotANumber},
      {"0x_", Refusal::NotANumber},
      {"0x__1", Refusal::NotANumber},
      {"-", Refusal::NotANumber},
      {"--1", Refusal::NotANumber},
      {"12a", Refusal::NotANumber},
      {"1e3", Refusal::NotANumber},
      {"+-1", Refusal::NotANumber},
      {"-+1", Refusal::NotANumber},
      {"++1", Refusal::NotANumber},
      {"+", Refusal::NotANumber},
      {"u", Refusal::NotANumber},
      {"0xu", Refusal::NotANumber},
      {"1uu", Refusal::NotANumber},
      {"1lll", Refusal::NotANumber},
      {"0xFF_u", Refusal::NotANumber},
      {"0xFF u", Refusal::NotANumber},
      {"0xFFu_", Refusal::NotANumber},
      {"FFhu", Refusal::NotANumber},
      {"1010bu", Refusal::NotANumber},
      {"1u128", Refusal::NotANumber},
      {"hello world", Refusal::NotANumber},
      {"_1", Refusal::NotANumber},
      {"1_", Refusal::NotANumber},
      {"1__0", Refusal::NotANumber},
      {"0b102", Refusal::NotANumber},
      {"0o8", Refusal::NotANumber},
      {"12b", Refusal::NotANumber},
      {"x10", Refusal::NotANumber},
      {"h", Refusal::NotANumber},
      {"\xef\xbc\x91", Refusal::NotANumber},
      {"{0xEF, 0xBE, 0xAD, 0xDE}", Refusal::ByteList},
      {"{0xFF}", Refusal::ByteList},
  };
  for (const auto& c : cases) {
    const ParsedNumber parsed = ParseNumber(c.text);
    EXPECT_EQ(parsed.value, std::nullopt) << c.text;
    EXPECT_EQ(parsed.refusal, c.refusal) << c.text << ": " << parsed.why;
    // Only the presence of a message is checked for each row; the next test pins the wording.
    EXPECT_FALSE(parsed.why.empty()) << c.text;
  }
}

// Each refusal says why, quoting what was given; a long text is cut where a character ends.
TEST(NumberReader, SaysWhyItRefuses) {
  // 0755 in octal is 7*64 + 5*8 + 5 = 493. The message offers both spellings, each of which parses
  // without ambiguity.
  EXPECT_EQ(ParseNumber("0755").why,
            "\u201C0755\u201D is 493 read as octal, as C, Go and gdb write it, and 755 read as "
            "decimal: write 0o755 or 755.");
  // Sign and suffix are carried into both suggestions. The readings are given before the unsigned
  // wrap, as -8 and not 4294967288.
  EXPECT_EQ(ParseNumber("-010u").why,
            "\u201C-010u\u201D is -8 read as octal, as C, Go and gdb write it, and -10 read as "
            "decimal: write -0o10u or -10u.");
  EXPECT_EQ(ParseNumber("128i8").why, "\u201C128i8\u201D does not fit in i8 (-128 to 127).");
  // The refusal is OutOfRange, as for 128i8, but the message blames the sign and quotes no range.
  EXPECT_EQ(ParseNumber("-1u8").why,
            "\u201C-1u8\u201D has a minus sign, and u8 holds no negative numbers.");
  EXPECT_EQ(ParseNumber("18446744073709551616").why,
            "\u201C18446744073709551616\u201D needs more than 64 bits.");
  // Two digits after the comma cannot be a group of thousands, whereas "12,345" is read as one
  // number.
  EXPECT_EQ(ParseNumber("3,14").why,
            "\u201C3,14\u201D may be a fraction; a register holds whole numbers.");
  EXPECT_EQ(ParseNumber("hello").why, "\u201Chello\u201D is not a number.");
  // The newline is quoted as a space, which keeps the message on one line. The rest of the wording
  // is left open.
  EXPECT_TRUE(ParseNumber("12\n34").why.starts_with("\u201C12 34\u201D holds several numbers"));

  const std::string longText = std::string(39, 'x') + "\u00E9\u00E9" + std::string(1000, 'y');
  EXPECT_EQ(ParseNumber(longText).why,
            "\u201C" + std::string(39, 'x') + "\u00E9\u2026\u201D is not a number.");
}

TEST(NumberReader, ReadsBackWhatCopyAsWrites) {
  // Covers zero, one, the sign bit of each width from 8 to 64, mixed digits and all ones. Each
  // element is spelled as std::uint64_t because a braced list in a range-for needs a single type.
  for (const std::uint64_t v :
       {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{0x80}, std::uint64_t{0x8000},
        std::uint64_t{0x80000000}, std::uint64_t{0xDEADBEEF}, std::uint64_t{1} << 63, UINT64_MAX}) {
    SCOPED_TRACE(HexText(v));
    // The formatter writes no prefix, so it is added here; without it the digits would not be read
    // as hexadecimal. A refusal also fails, as an empty optional never equals v.
    EXPECT_EQ(ReadNumber("0x" + GroupedHexText(v)), v);
    EXPECT_EQ(ReadNumber("0b" + GroupedBinaryText(v)), v);
    // From 2^63 up the text has a minus sign, and the parser must turn it back into the same bits.
    EXPECT_EQ(ReadNumber(SignedDecimalText(v)), v);
  }
}

TEST(NumberReader, MoreTextForms) {
  EXPECT_EQ(OctalText(8), "10");
  // 64 bits are 21 groups of three and one bit over, hence a leading 1 before 21 sevens.
  EXPECT_EQ(OctalText(UINT64_MAX), "1777777777777777777777");
  EXPECT_EQ(SignedDecimalText(UINT64_MAX), "-1");
  // The edge case for negation: 2^63 has no positive counterpart in a signed 64-bit integer.
  EXPECT_EQ(SignedDecimalText(1ull << 63), "-9223372036854775808");
  EXPECT_EQ(SignedDecimalText(42), "42");
}

}  // namespace
