#include "engine/text_forms.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
    SCOPED_TRACE(c.dec);
    EXPECT_EQ(DecimalText(c.v), c.dec);
    EXPECT_EQ(HexText(c.v), c.hex);
    EXPECT_EQ(ToBinaryText(c.v), c.bin);
    EXPECT_EQ(BinaryTextToValue(c.bin), c.v);
  }
}

TEST(TextForms, BinaryReaderIgnoresLeadingZeros) {
  EXPECT_EQ(BinaryTextToValue("0"), 0u);
  EXPECT_EQ(BinaryTextToValue("00000101"), 5u);
  EXPECT_EQ(BinaryTextToValue("0" + kSixtyFourOnes.substr(1)), UINT64_MAX >> 1);
}

}  // namespace
