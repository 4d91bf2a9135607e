// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/text_forms.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how a 64-bit value becomes text and how binary text becomes a value again. The tables run
// edge values such as 0, a lone bit 63 and all ones through the functions and compare the result
// with texts written out by hand. Grouped and signed forms have tables of their own, since
// separators and width change the text and not the value.
const std::string kOne63Zeros = "1" + std::string(63, '0');
const std::string kSixtyFourOnes(64, '1');

TEST(TextForms, WriteEachBaseAtTheEdges) {
  struct Case {
    std::uint64_t v;
    std::string dec, hex, bin;
  };
  const Case cases[] = {
      {0, "0", "0", "0"},
      {5, "5", "5", "101"},
      {255, "255", "FF", "11111111"},
      {0xFEDCBA9876543210, "18364758544493064720", "FEDCBA9876543210",
       "1111111011011100101110101001100001110110010101000011001000010000"},
      {1ull << 63, "9223372036854775808", "8000000000000000", kOne63Zeros},
      {UINT64_MAX, "18446744073709551615", "FFFFFFFFFFFFFFFF", kSixtyFourOnes},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message, as the rows share the same checks.
    SCOPED_TRACE(c.dec);
    EXPECT_EQ(DecimalText(c.v), c.dec);
    EXPECT_EQ(HexText(c.v), c.hex);
    EXPECT_EQ(ToBinaryText(c.v), c.bin);
    // Reads the expected text, not the one just produced, so a fault in the writer cannot hide one
    // in the reader.
    EXPECT_EQ(BinaryTextToValue(c.bin), c.v);
  }
}

TEST(TextForms, BinaryReaderIgnoresLeadingZeros) {
  EXPECT_EQ(BinaryTextToValue("0"), 0u);
  EXPECT_EQ(BinaryTextToValue("00000101"), 5u);
  // The text is still 64 characters long, but its first place holds 0, so bits 62 to 0 give 2^63 -
  // 1.
  EXPECT_EQ(BinaryTextToValue("0" + kSixtyFourOnes.substr(1)), UINT64_MAX >> 1);
}

// The top bit of the chosen width is the sign. 0x8000 has bit 15 set, so it is -32768 at 16 bits,
// but 0 at 8 bits and a plain 32768 at 32.
TEST(TextForms, SignedDecimalReadsTheLowBitsOfEachWidth) {
  const struct {
    std::uint64_t v;
    const char* s8;
    const char* s16;
    const char* s32;
    const char* s64;
  } cases[] = {
      {0, "0", "0", "0", "0"},
      {1, "1", "1", "1", "1"},
      {0x7F, "127", "127", "127", "127"},
      {0x80, "-128", "128", "128", "128"},
      {0xFF, "-1", "255", "255", "255"},
      {0x17F, "127", "383", "383", "383"},  // the bits above the width count for nothing
      {0x8000, "0", "-32768", "32768", "32768"},
      {0x80000000, "0", "0", "-2147483648", "2147483648"},
      {1ull << 63, "0", "0", "0", "-9223372036854775808"},
      {UINT64_MAX, "-1", "-1", "-1", "-1"},
      {0x7FFFFFFFFFFFFFFF, "-1", "-1", "-1", "9223372036854775807"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.v));
    EXPECT_EQ(SignedDecimalText(c.v, 8), c.s8);
    EXPECT_EQ(SignedDecimalText(c.v, 16), c.s16);
    EXPECT_EQ(SignedDecimalText(c.v, 32), c.s32);
    EXPECT_EQ(SignedDecimalText(c.v, 64), c.s64);
    // Without a width the call must read all 64 bits.
    EXPECT_EQ(SignedDecimalText(c.v), c.s64);
  }
}

// Counting from the right leaves the short group in front, with no zeros to fill it: 0x10 is
// 1_0000 in binary, and 0x0123456789ABCDEF starts with 123.
TEST(TextForms, GroupedFormsPutASeparatorBetweenGroupsOfFourFromTheRight) {
  const struct {
    std::uint64_t v;
    std::string hex, bin;
  } cases[] = {
      {0, "0", "0"},
      {1, "1", "1"},
      {0xA5, "A5", "1010_0101"},
      {0x10, "10", "1_0000"},
      {0x80, "80", "1000_0000"},
      {0x8000, "8000", "1000_0000_0000_0000"},
      {0x10000, "1_0000", "1_0000_0000_0000_0000"},
      {0x80000000, "8000_0000", "1000_0000_0000_0000_0000_0000_0000_0000"},
      {0xDEADBEEF, "DEAD_BEEF", "1101_1110_1010_1101_1011_1110_1110_1111"},
      {0x0123456789ABCDEF, "123_4567_89AB_CDEF",
       "1_0010_0011_0100_0101_0110_0111_1000_1001_1010_1011_1100_1101_1110_1111"},
      {1ull << 63, "8000_0000_0000_0000",
       "1000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000"},
      {UINT64_MAX, "FFFF_FFFF_FFFF_FFFF",
       "1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(GroupedHexText(c.v), c.hex);
    EXPECT_EQ(GroupedBinaryText(c.v), c.bin);
  }
}

}  // namespace
