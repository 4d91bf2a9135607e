// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/number_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text_forms.h"

namespace {

// Checks ReadNumber, which turns pasted text into a 64-bit value or refuses it. The first table
// lists spellings that must be accepted, the second list those that must be refused, and many
// entries are near neighbours that mark where a rule ends. The third test feeds the program's own
// text forms back through the reader, so a change to either side shows up here. The last one fixes
// the octal and signed forms at their edges.
TEST(NumberReader, TakesEveryCommonSpelling) {
  // A closing h outranks an opening 0b, so "0b10h" is hexadecimal B10 while "0b1010" is ten. A
  // closing b means binary when no hex mark is present.
  const struct {
    const char* text;
    // Negative numbers are expected as two's complement over 64 bits: "-1 000" is 2^64 - 1000,
    // which ends in FC18. A sized suffix does not narrow the result, so "-128i8" is sign-extended
    // too.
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
      {"1 000 000", 1000000},
      {"1,000,000", 1000000},
      {"1'000'000", 1000000},
      {"1`000", 1000},
      {"0b1111_0000", 0xF0},
      {"0xFFFFFFFFFFFFFFFF", UINT64_MAX},
      {"0xDEAD BEEF", 0xDEADBEEF},
      {"0xDEAD'BEEF", 0xDEADBEEF},
      {"0b1010 0101", 0xA5},
      {"-128", 0xFFFFFFFFFFFFFF80},
      {"-32768", 0xFFFFFFFFFFFF8000},
      {"-2147483648", 0xFFFFFFFF80000000},
      {"-1 000", 0xFFFFFFFFFFFFFC18},
      // As code writes them: a plus sign, and the type suffixes of C and of Rust.
      {"+1", 1},
      {"+0x10", 16},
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
      {"-1ll", UINT64_MAX},
      {"0xDEAD_BEEF_u64", 0xDEADBEEF},
      {"0xFFu8", 255},
      {"0xFF_u8", 255},
      {"65535_u16", 65535},
      {"0xFFFF_FFFF_u32", 0xFFFFFFFF},
      {"-128i8", 0xFFFFFFFFFFFFFF80},
      {"-1_i64", UINT64_MAX},
      {"0x0_u64", 0},
      {"0xDEAD_BEEFUL", 0xDEADBEEF},
      {"0xDEAD_BEEFL", 0xDEADBEEF},
  };
  for (const auto& c : cases) {
    // The comparison is between optionals, so a refused text fails its row instead of being
    // unwrapped.
    EXPECT_EQ(ReadNumber(c.text), std::optional<std::uint64_t>(c.value)) << c.text;
  }
}

// A sized suffix is also a range check: 255 fits u8 and 256 does not, -128 fits i8 and -129 does
// not. An underscore may stand before such a suffix but not before a C suffix, hence "0xFF_u" is
// refused. Minus goes with decimal digits, down to -2^63, and not with a 0x prefix. Hex letters
// need a prefix or a closing h, so "12a" is no number.
TEST(NumberReader, RefusesWhatIsNotOneNumberInSixtyFourBits) {
  // One digit more than 64 bits can hold, although each digit is valid.
  const std::string k65Ones = "0b" + std::string(65, '1');
  // Every element must have the same type for the list to be deduced, which is why the one
  // std::string is passed through c_str(). That string outlives the loop.
  for (const std::string text : {"",
                                 "   ",
                                 "12\n34",
                                 "12, 34",
                                 "0x12 0x34",
                                 "18446744073709551616",
                                 "0x10000000000000000",
                                 "0x",
                                 "0b",
                                 "0x_",
                                 "0x__1",
                                 "-",
                                 "--1",
                                 "-0x1",
                                 "12a",
                                 "1e3",
                                 "+-1",
                                 "-+1",
                                 "++1",
                                 "+",
                                 "u",
                                 "0xu",
                                 "1uu",
                                 "1lll",
                                 "0xFF_u",
                                 "0xFF u",
                                 "0xFFu_",
                                 "FFhu",
                                 "1010bu",
                                 "0x1FF_u8",
                                 "256u8",
                                 "-129i8",
                                 "0x1_0000_0000_u32",
                                 "1u128",
                                 "{0xEF, 0xBE, 0xAD, 0xDE}",
                                 "{0xFF}",
                                 "1.5",
                                 "_1",
                                 "1_",
                                 "1__0",
                                 "0b102",
                                 "0o8",
                                 "12b",
                                 "x10",
                                 "h",
                                 k65Ones.c_str(),
                                 "-9223372036854775809",
                                 "\xef\xbc\x91"}) {
    EXPECT_EQ(ReadNumber(text), std::nullopt) << text;
  }
}

TEST(NumberReader, ReadsBackWhatCopyAsWrites) {
  // Most of these have the top bit of an 8, 16, 32 or 64-bit number set, where a mistaken sign
  // extension would show.
  for (const std::uint64_t v :
       {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{0x80}, std::uint64_t{0x8000},
        std::uint64_t{0x80000000}, std::uint64_t{0xDEADBEEF}, std::uint64_t{1} << 63, UINT64_MAX}) {
    SCOPED_TRACE(HexText(v));
    // The grouping functions write no prefix, so it is added here. Without it the digits could be
    // read in the wrong base.
    EXPECT_EQ(ReadNumber("0x" + GroupedHexText(v)), v);
    EXPECT_EQ(ReadNumber("0b" + GroupedBinaryText(v)), v);
    // For values from 2^63 on the text is negative, and reading wraps it back to the same bits:
    // UINT64_MAX is written as "-1" and returns as UINT64_MAX.
    EXPECT_EQ(ReadNumber(SignedDecimalText(v)), v);
  }
}

TEST(NumberReader, MoreTextForms) {
  EXPECT_EQ(OctalText(8), "10");
  // 64 bits are 21 groups of three and one bit left over, hence a leading 1 and twenty-one sevens.
  EXPECT_EQ(OctalText(UINT64_MAX), "1777777777777777777777");
  EXPECT_EQ(SignedDecimalText(UINT64_MAX), "-1");
  // This number has no positive counterpart in a signed 64-bit integer, so its digits cannot come
  // from a plain signed negation.
  EXPECT_EQ(SignedDecimalText(1ull << 63), "-9223372036854775808");
  EXPECT_EQ(SignedDecimalText(42), "42");
}

}  // namespace
