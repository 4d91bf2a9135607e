// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/readings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/recent_values.h"

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

Lines LinesOf(const std::vector<Reading>& readings) {
  Lines lines;
  for (const Reading& r : readings) {
    lines.emplace_back(r.label, r.value);
  }
  return lines;
}

TEST(Readings, UnsignedSignedCountsAndBytesAtTheEdges) {
  const struct {
    std::uint64_t v;
    Lines unsignedLines, signedLines, counts, bytes;
  } cases[] = {
      {0,
       {{"Decimal", "0"}, {"Hexadecimal", "0x0000_0000_0000_0000"}, {"Octal", "0o0"}},
       {{"8-bit", "0"}, {"16-bit", "0"}, {"32-bit", "0"}, {"64-bit", "0"}},
       {{"Set bits", "0"},
        {"Leading zeros", "64"},
        {"Trailing zeros", "64"},
        {"Parity", "even"},
        {"Highest set bit", "none"},
        {"Lowest set bit", "none"},
        {"Set bits at", "none"}},
       {{"Little-endian", "00 00 00 00 00 00 00 00"},
        {"Big-endian", "00 00 00 00 00 00 00 00"},
        {"Characters, little-endian", "\\0\\0\\0\\0\\0\\0\\0\\0"},
        {"Characters, big-endian", "\\0\\0\\0\\0\\0\\0\\0\\0"}}},
      {1,
       {{"Decimal", "1"}, {"Hexadecimal", "0x0000_0000_0000_0001"}, {"Octal", "0o1"}},
       {{"8-bit", "1"}, {"16-bit", "1"}, {"32-bit", "1"}, {"64-bit", "1"}},
       {{"Set bits", "1"},
        {"Leading zeros", "63"},
        {"Trailing zeros", "0"},
        {"Parity", "odd"},
        {"Highest set bit", "0"},
        {"Lowest set bit", "0"},
        {"Set bits at", "0"}},
       {{"Little-endian", "01 00 00 00 00 00 00 00"},
        {"Big-endian", "00 00 00 00 00 00 00 01"},
        {"Characters, little-endian", "\\x01\\0\\0\\0\\0\\0\\0\\0"},
        {"Characters, big-endian", "\\0\\0\\0\\0\\0\\0\\0\\x01"}}},
      {std::uint64_t{1} << 63,
       {{"Decimal", "9223372036854775808"},
        {"Hexadecimal", "0x8000_0000_0000_0000"},
        {"Octal", "0o1000000000000000000000"}},
       {{"8-bit", "0"}, {"16-bit", "0"}, {"32-bit", "0"}, {"64-bit", "-9223372036854775808"}},
       {{"Set bits", "1"},
        {"Leading zeros", "0"},
        {"Trailing zeros", "63"},
        {"Parity", "odd"},
        {"Highest set bit", "63"},
        {"Lowest set bit", "63"},
        {"Set bits at", "63"}},
       {{"Little-endian", "00 00 00 00 00 00 00 80"},
        {"Big-endian", "80 00 00 00 00 00 00 00"},
        {"Characters, little-endian", "\\0\\0\\0\\0\\0\\0\\0\\x80"},
        {"Characters, big-endian", "\\x80\\0\\0\\0\\0\\0\\0\\0"}}},
      // Each signed width reads a sign bit of its own: 8, 16 and 32 bits differ.
      {0x0000000080008080,
       {{"Decimal", "2147516544"},
        {"Hexadecimal", "0x0000_0000_8000_8080"},
        {"Octal", "0o20000100200"}},
       {{"8-bit", "-128"},
        {"16-bit", "-32640"},
        {"32-bit", "-2147450752"},
        {"64-bit", "2147516544"}},
       {{"Set bits", "3"},
        {"Leading zeros", "32"},
        {"Trailing zeros", "7"},
        {"Parity", "odd"},
        {"Highest set bit", "31"},
        {"Lowest set bit", "7"},
        {"Set bits at", "31, 15, 7"}},
       {{"Little-endian", "80 80 00 80 00 00 00 00"},
        {"Big-endian", "00 00 00 00 80 00 80 80"},
        {"Characters, little-endian", "\\x80\\x80\\0\\x80\\0\\0\\0\\0"},
        {"Characters, big-endian", "\\0\\0\\0\\0\\x80\\0\\x80\\x80"}}},
      {UINT64_MAX,
       {{"Decimal", "18446744073709551615"},
        {"Hexadecimal", "0xFFFF_FFFF_FFFF_FFFF"},
        {"Octal", "0o1777777777777777777777"}},
       {{"8-bit", "-1"}, {"16-bit", "-1"}, {"32-bit", "-1"}, {"64-bit", "-1"}},
       {{"Set bits", "64"},
        {"Leading zeros", "0"},
        {"Trailing zeros", "0"},
        {"Parity", "even"},
        {"Highest set bit", "63"},
        {"Lowest set bit", "0"},
        {"Set bits at", "63-0"}},
       {{"Little-endian", "FF FF FF FF FF FF FF FF"},
        {"Big-endian", "FF FF FF FF FF FF FF FF"},
        {"Characters, little-endian", "\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF"},
        {"Characters, big-endian", "\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(LinesOf(UnsignedReadings(c.v)), c.unsignedLines);
    EXPECT_EQ(LinesOf(SignedReadings(c.v)), c.signedLines);
    EXPECT_EQ(LinesOf(BitCountReadings(c.v)), c.counts);
    EXPECT_EQ(LinesOf(ByteReadings(c.v)), c.bytes);
  }
  EXPECT_EQ(SetBitRanges(0x80000000F00000FF), "63, 31-28, 7-0");
  EXPECT_EQ(LinesOf(ByteReadings(0x7F0A5C41))[0].second, "41 5C 0A 7F 00 00 00 00");
  EXPECT_EQ(LinesOf(ByteReadings(0x7F0A5C41))[2].second, "A\\\\\\n\\x7F\\0\\0\\0\\0");
}

TEST(Readings, FloatingPointOfEachFormat) {
  const struct {
    std::uint64_t bits;
    FloatFormat format;
    Lines lines;
  } cases[] = {
      {0x3FF0000000000000,
       FloatFormat::Binary64,
       {{"Value", "1"},
        {"Class", "normal"},
        {"Sign", "0 (positive)"},
        {"Exponent", "0"},
        {"Fraction", "0x0000000000000"}}},
      {0x8000000000000000,
       FloatFormat::Binary64,
       {{"Value", "-0"},
        {"Class", "zero"},
        {"Sign", "1 (negative)"},
        {"Exponent", "-1022"},
        {"Fraction", "0x0000000000000"}}},
      {0x0000000000000001,
       FloatFormat::Binary64,
       {{"Value", "5e-324"},
        {"Class", "subnormal"},
        {"Sign", "0 (positive)"},
        {"Exponent", "-1022"},
        {"Fraction", "0x0000000000001"}}},
      {0x7FF0000000000000,
       FloatFormat::Binary64,
       {{"Value", "Infinity"},
        {"Class", "infinity"},
        {"Sign", "0 (positive)"},
        {"Exponent", "1024"},
        {"Fraction", "0x0000000000000"}}},
      {0x7FF8000000000001,
       FloatFormat::Binary64,
       {{"Value", "NaN"},
        {"Class", "quiet NaN, payload 0x1"},
        {"Sign", "0 (positive)"},
        {"Exponent", "1024"},
        {"Fraction", "0x8000000000001"}}},
      {0x7FF0000000000001,
       FloatFormat::Binary64,
       {{"Value", "NaN"},
        {"Class", "signalling NaN, payload 0x1"},
        {"Sign", "0 (positive)"},
        {"Exponent", "1024"},
        {"Fraction", "0x0000000000001"}}},
      {0x400921FB54442D18,
       FloatFormat::Binary64,
       {{"Value", "3.141592653589793"},
        {"Class", "normal"},
        {"Sign", "0 (positive)"},
        {"Exponent", "1"},
        {"Fraction", "0x921FB54442D18"}}},
      {0xFFFFFFFF3F800000,
       FloatFormat::Binary32,  // the low 32 bits only
       {{"Value", "1"},
        {"Class", "normal"},
        {"Sign", "0 (positive)"},
        {"Exponent", "0"},
        {"Fraction", "0x000000"}}},
      {0x00000001,
       FloatFormat::Binary32,
       {{"Value", "1e-45"},
        {"Class", "subnormal"},
        {"Sign", "0 (positive)"},
        {"Exponent", "-126"},
        {"Fraction", "0x000001"}}},
      {0x7FC00000,
       FloatFormat::Binary32,
       {{"Value", "NaN"},
        {"Class", "quiet NaN, payload 0x0"},
        {"Sign", "0 (positive)"},
        {"Exponent", "128"},
        {"Fraction", "0x400000"}}},
      {0x3C00,
       FloatFormat::Binary16,
       {{"Value", "1"},
        {"Class", "normal"},
        {"Sign", "0 (positive)"},
        {"Exponent", "0"},
        {"Fraction", "0x000"}}},
      {0xABCD0001,
       FloatFormat::Binary16,  // the low 16 bits only
       {{"Value", "6e-08"},
        {"Class", "subnormal"},
        {"Sign", "0 (positive)"},
        {"Exponent", "-14"},
        {"Fraction", "0x001"}}},
      {0x7BFF,
       FloatFormat::Binary16,
       {{"Value", "65504"},
        {"Class", "normal"},
        {"Sign", "0 (positive)"},
        {"Exponent", "15"},
        {"Fraction", "0x3FF"}}},
      {0xFC00,
       FloatFormat::Binary16,
       {{"Value", "-Infinity"},
        {"Class", "infinity"},
        {"Sign", "1 (negative)"},
        {"Exponent", "16"},
        {"Fraction", "0x000"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    EXPECT_EQ(LinesOf(FloatReadings(c.bits, c.format)), c.lines);
  }
}

// The shortest text among all that round back to the bits, not only the correctly rounded ones:
// 2^-6 is 0.015625, whose nearest four digits 0.01562 round to another number.
TEST(Readings, Binary16TextIsTheShortestThatReadsBack) {
  const struct {
    std::uint16_t bits;
    const char* text;
  } cases[] = {
      {0x2400, "0.01563"}, {0xA400, "-0.01563"},  {0x2401, "0.01564"}, {0x23FF, "0.01562"},
      {0x3C00, "1"},       {0x3555, "0.3333"},    {0x2E66, "0.1"},     {0x7BFF, "65504"},
      {0x0001, "6e-08"},   {0x0400, "6.104e-05"}, {0x8000, "-0"},      {0x6C04, "4112"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatText(c.bits, FloatFormat::Binary16), c.text) << std::hex << c.bits;
  }
  for (std::uint32_t bits = 0; bits < 0x10000; ++bits) {
    if ((bits & 0x7C00) == 0x7C00) {
      continue;  // infinities and NaNs have names
    }
    const std::string text = FloatText(bits, FloatFormat::Binary16);
    EXPECT_EQ(NearestBinary16(std::strtod(text.c_str(), nullptr)), bits) << text;
  }
}

// The bytes a C compiler makes of a string literal's inside, read here as C reads it: trigraphs
// first, then escapes, \x taking every hexadecimal digit after it and \0 up to three octal
// digits; nothing when the text is no valid literal.
std::optional<std::string> CompiledBytes(std::string text) {
  for (std::size_t at = text.find("??"); at != std::string::npos; at = text.find("??", at + 1)) {
    static const std::string kFrom = "=/'()!<>-";
    static const std::string kTo = "#\\^[]|{}~";
    if (at + 2 < text.size() && kFrom.find(text[at + 2]) != std::string::npos) {
      text.replace(at, 3, 1, kTo[kFrom.find(text[at + 2])]);
    }
  }
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      return std::nullopt;  // the literal would end here
    }
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    if (++i == text.size()) {
      return std::nullopt;
    }
    static const std::string kSimple = "abtnvfr\\\"'?";
    static const std::string kMeant = "\a\b\t\n\v\f\r\\\"'?";
    if (kSimple.find(text[i]) != std::string::npos) {
      bytes += kMeant[kSimple.find(text[i])];
    } else if (text[i] == 'x') {
      unsigned value = 0;
      std::size_t digits = 0;
      while (i + 1 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1]))) {
        value = value * 16 + static_cast<unsigned>(std::stoi(text.substr(++i, 1), nullptr, 16));
        ++digits;
      }
      if (digits == 0 || value > 0xFF) {
        return std::nullopt;  // "\xF0A" is one escape, out of a byte's range
      }
      bytes += static_cast<char>(value);
    } else if (text[i] >= '0' && text[i] <= '7') {
      unsigned value = static_cast<unsigned>(text[i] - '0');
      for (int more = 0;
           more < 2 && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7'; ++more) {
        value = value * 8 + static_cast<unsigned>(text[++i] - '0');
      }
      bytes += static_cast<char>(value);
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

TEST(Readings, CharactersAreACStringLiteralOfExactlyTheEightBytes) {
  const struct {
    std::uint64_t v;
    const char* littleEndian;
  } cases[] = {
      {0x41F0, R"(\xF0\x41\0\0\0\0\0\0)"},   // A is a hexadecimal digit: it would run on
      {0x4746F0, R"(\xF0\x46G\0\0\0\0\0)"},  // G is not
      {0x3100, R"(\0001\0\0\0\0\0\0)"},      // \01 would be one octal escape
      {0x3800, R"(\08\0\0\0\0\0\0)"},        // 8 is no octal digit
      {0x7F0A5C41, R"(A\\\n\x7F\0\0\0\0)"},
      {0x22, R"(\"\0\0\0\0\0\0\0)"},
      {0x3D3F3F, R"(?\?=\0\0\0\0\0)"},  // ??= would be a trigraph
      {0x0D0C0B0A09080700, R"(\0\a\b\t\n\v\f\r)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LinesOf(ByteReadings(c.v))[2].second, c.littleEndian) << std::hex << c.v;
  }
  // Any eight of the bytes that run escapes on, or end or bend a literal, in any order.
  const std::string kTricky = std::string("\0\x01\x7F\x80\xFF\"\\?=/07 89AFafGgx\n", 23);
  std::mt19937_64 random(20270103);
  for (int i = 0; i < 20000; ++i) {
    std::uint64_t v = 0;
    for (int k = 0; k < 8; ++k) {
      v |= std::uint64_t{static_cast<unsigned char>(kTricky[random() % kTricky.size()])} << (8 * k);
    }
    std::string little;
    std::string big;
    for (int k = 0; k < 8; ++k) {
      little += static_cast<char>(v >> (8 * k));
      big += static_cast<char>(v >> (8 * (7 - k)));
    }
    const std::vector<Reading> lines = ByteReadings(v);
    ASSERT_EQ(CompiledBytes(lines[2].value), little) << lines[2].value;
    ASSERT_EQ(CompiledBytes(lines[3].value), big) << lines[3].value;
  }
}

TEST(Readings, TheNearestBinary16RoundsToEven) {
  EXPECT_EQ(NearestBinary16(1.0), 0x3C00);
  EXPECT_EQ(NearestBinary16(-2.0), 0xC000);
  EXPECT_EQ(NearestBinary16(65504.0), 0x7BFF);
  EXPECT_EQ(NearestBinary16(65519.0), 0x7BFF);
  EXPECT_EQ(NearestBinary16(65520.0), 0x7C00);           // the tie goes to infinity, the even one
  EXPECT_EQ(NearestBinary16(1.0 + 1.0 / 2048), 0x3C00);  // halfway: to the even 1
  EXPECT_EQ(NearestBinary16(1.0 + 3.0 / 2048), 0x3C02);
  EXPECT_EQ(NearestBinary16(std::ldexp(1.0, -25)), 0x0000);  // half the smallest subnormal
  EXPECT_EQ(NearestBinary16(std::ldexp(3.0, -25)), 0x0002);
  EXPECT_EQ(NearestBinary16(std::ldexp(1.0, -14) * (1 - 1.0 / 4096)), 0x0400);
}

TEST(Readings, ABitFieldReadsAndWritesOnlyItsBits) {
  const std::uint64_t v = 0xDEADBEEFCAFEBABE;
  EXPECT_EQ(FieldValue(v, 31, 23), 0x195u);
  EXPECT_EQ(FieldValue(v, 63, 0), v);
  EXPECT_EQ(FieldValue(v, 0, 0), 0u);
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{
                {"Decimal", "13"}, {"Hexadecimal", "0xD"}, {"Signed", "-3"}}),
            LinesOf(FieldReadings(v, 63, 60)));
  EXPECT_EQ(LinesOf(FieldReadings(v, 63, 0))[2].second, "-2401053089206453570");
  EXPECT_TRUE(FitsField(0x1FF, 31, 23));
  EXPECT_FALSE(FitsField(0x200, 31, 23));
  EXPECT_TRUE(FitsField(UINT64_MAX, 63, 0));
  // A negative number, as its two's complement, within the field's signed range.
  EXPECT_TRUE(FitsFieldSigned(UINT64_MAX, 3, 0));            // -1
  EXPECT_TRUE(FitsFieldSigned(UINT64_MAX - 7, 3, 0));        // -8
  EXPECT_FALSE(FitsFieldSigned(UINT64_MAX - 8, 3, 0));       // -9
  EXPECT_TRUE(FitsFieldSigned(0xFFFFFFFFFFFFFF80, 15, 8));   // -128
  EXPECT_FALSE(FitsFieldSigned(0xFFFFFFFFFFFFFF7F, 15, 8));  // -129
  EXPECT_TRUE(FitsFieldSigned(UINT64_MAX, 5, 5));            // -1 in one bit
  EXPECT_FALSE(FitsFieldSigned(UINT64_MAX - 1, 5, 5));
  EXPECT_TRUE(FitsFieldSigned(std::uint64_t{1} << 63, 63, 0));  // -2^63
  EXPECT_EQ(WithField(0x1234, 3, 0, UINT64_MAX), 0x123Fu);
  EXPECT_EQ(WithField(0x1234, 15, 8, 0xFFFFFFFFFFFFFF80), 0x8034u);
  EXPECT_EQ(WithField(v, 31, 23, 0), 0xDEADBEEF007EBABE);
  EXPECT_EQ(WithField(v, 63, 0, 5), 5u);
  EXPECT_EQ(WithField(0, 63, 63, 1), std::uint64_t{1} << 63);
}

TEST(RecentValues, NewestFirstEachOnceSixteenAtMostTypingIsOneChange) {
  RecentValues recent(0);
  recent.Record(5, "NOT");
  recent.Record(1, "typed");
  recent.Record(12, "typed");  // the same typing goes on
  recent.Record(6, "shift left 1");
  recent.Record(5, "LED 0");  // held before: moves to the front
  std::vector<std::pair<std::uint64_t, std::string>> seen;
  for (const auto& e : recent.Entries()) {
    seen.emplace_back(e.value, e.cause);
  }
  EXPECT_EQ(seen, (std::vector<std::pair<std::uint64_t, std::string>>{
                      {5, "LED 0"}, {6, "shift left 1"}, {12, "typed"}, {0, "at start"}}));
  for (std::uint64_t i = 100; i < 130; ++i) {
    recent.Record(i, "pasted");
  }
  EXPECT_EQ(recent.Entries().size(), RecentValues::kKept);
  EXPECT_EQ(recent.Newest(), 129u);
  EXPECT_EQ(recent.Entries().back().value, 114u);
}

// A list kept from the last run starts it, each value once and no more than are kept, while the
// register holds another value; typing then starts a line of its own, and forgetting empties the
// list but leaves the register's value.
TEST(RecentValues, StartsFromAKeptListAndForgets) {
  std::vector<RecentValues::Entry> kept = {{7, "last run"}, {7, "typed"}, {3, "NOT"}};
  for (std::uint64_t i = 100; i < 120; ++i) {
    kept.push_back({i, "pasted"});
  }
  RecentValues recent(0, kept);
  EXPECT_EQ(recent.Newest(), 0u);
  ASSERT_EQ(recent.Entries().size(), RecentValues::kKept);
  EXPECT_EQ(recent.Entries()[0], (RecentValues::Entry{7, "last run"}));
  EXPECT_EQ(recent.Entries()[1], (RecentValues::Entry{3, "NOT"}));
  recent.Record(0x12, "typed");
  recent.Record(0x123, "typed");
  EXPECT_EQ(recent.Entries()[0], (RecentValues::Entry{0x123, "typed"}));
  EXPECT_EQ(recent.Entries()[1], (RecentValues::Entry{7, "last run"}));
  recent.Forget();
  EXPECT_TRUE(recent.Entries().empty());
  EXPECT_EQ(recent.Newest(), 0x123u);
  recent.Record(0x1234, "typed");
  EXPECT_EQ(recent.Entries(), (std::vector<RecentValues::Entry>{{0x1234, "typed"}}));
}

}  // namespace
