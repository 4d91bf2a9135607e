// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/digits.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Checks the two steps from which a number is read digit by digit: DigitValue turns a character
// into its value in a radix, and AppendDigit extends a number by that digit. Both answer with an
// empty optional when there is no valid result, so a bad character cannot pass for the digit 0,
// nor an overflow for a small number.
TEST(Digits, ValueOfACharacterInEachRadix) {
  // The edges of '0'-'9', 'A'-'F' and 'a'-'f' and the characters just outside them; -1 for none.
  const unsigned radixes[] = {2, 8, 10, 16};
  const struct {
    // The last row's character is negative where char is signed, so the lookup has to cope with
    // values below zero as well.
    char c;
    int values[4];  // in the radixes above
  } cases[] = {
      {'/', {-1, -1, -1, -1}}, {'0', {0, 0, 0, 0}},      {'1', {1, 1, 1, 1}},
      {'2', {-1, 2, 2, 2}},    {'7', {-1, 7, 7, 7}},     {'8', {-1, -1, 8, 8}},
      {'9', {-1, -1, 9, 9}},   {':', {-1, -1, -1, -1}},  {'@', {-1, -1, -1, -1}},
      {'A', {-1, -1, -1, 10}}, {'F', {-1, -1, -1, 15}},  {'G', {-1, -1, -1, -1}},
      {'`', {-1, -1, -1, -1}}, {'a', {-1, -1, -1, 10}},  {'f', {-1, -1, -1, 15}},
      {'g', {-1, -1, -1, -1}}, {'\0', {-1, -1, -1, -1}}, {'\xB0', {-1, -1, -1, -1}},
  };
  for (const auto& c : cases) {
    for (std::size_t i = 0; i < std::size(radixes); ++i) {
      const std::optional<unsigned> expected =
          c.values[i] < 0 ? std::nullopt : std::optional<unsigned>(c.values[i]);
      EXPECT_EQ(DigitValue(c.c, radixes[i]), expected) << "'" << c.c << "' in radix " << radixes[i];
    }
  }
}

// Appending gives value * radix + digit, and must be refused before the multiplication can wrap.
// In radix 10 the edge is 1844674407370955161: times ten it leaves room for a 5, but not for a 6.
// In radixes 2, 8 and 16 it is a matter of whether the value's top 1, 3 or 4 bits are clear.
TEST(Digits, AppendingStopsWhereSixtyFourBitsEnd) {
  const std::optional<std::uint64_t> kTooLarge;
  const struct {
    std::uint64_t value;
    unsigned digit;
    unsigned radix;
    std::optional<std::uint64_t> result;
  } cases[] = {
      {0, 0, 10, 0},
      {1844674407370955161u, 5, 10, UINT64_MAX},  // 18446744073709551615
      {1844674407370955161u, 6, 10, kTooLarge},   // 18446744073709551616
      {1844674407370955162u, 0, 10, kTooLarge},
      {0x0FFFFFFFFFFFFFFFu, 15, 16, UINT64_MAX},  // FFFFFFFFFFFFFFFF
      {UINT64_MAX, 0, 16, kTooLarge},             // a seventeenth digit, even a zero
      {0x1000000000000000u, 0, 16, kTooLarge},    // would wrap round to exactly zero
      {UINT64_MAX >> 1, 1, 2, UINT64_MAX},
      {std::uint64_t{1} << 63, 0, 2, kTooLarge},
      {UINT64_MAX >> 3, 7, 8, UINT64_MAX},        // 1777777777777777777777, 64 bits in 22 digits
      {std::uint64_t{1} << 61, 0, 8, kTooLarge},  // 2000000000000000000000
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AppendDigit(c.value, c.digit, c.radix), c.result)
        << c.value << " and " << c.digit << " in radix " << c.radix;
  }
}

}  // namespace
