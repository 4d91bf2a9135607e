// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/input_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Checks how CheckFieldText judges the whole text of an input field, for binary, decimal and
// hexadecimal. A row of this type holds the input and the expected outcome, and ExpectCases runs
// the rows one by one. A rejected text is replaced by the restore text, and the value then comes
// from that text too, so field and value stay in step. The last two tests call CheckFieldText
// directly for the caret and for the texts of the other bases.
struct Case {
  Base base;
  std::string text;
  std::string restore;
  // When this is false, fieldText repeats restore and value is restore read in the same base: "1F"
  // gives 0x1F.
  bool accepted;
  std::string fieldText;
  std::uint64_t value;
};

// The longest binary text that fits, equal to UINT64_MAX. One more digit in front makes it too
// long.
const std::string k64Ones(64, '1');

// The trace names the text being checked, and the checks do not abort, so one run shows all
// failing rows.
void ExpectCases(std::initializer_list<Case> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    const FieldCheck check = CheckFieldText(c.base, c.text, c.restore);
    EXPECT_EQ(check.accepted, c.accepted);
    EXPECT_EQ(check.fieldText, c.fieldText);
    EXPECT_EQ(check.value, c.value);
  }
}

// Binary differs from the other two bases in two ways: an empty text is rejected instead of
// counting as 0, and leading zeros are removed from the field itself.
TEST(InputRules, Binary) {
  ExpectCases({
      {Base::Binary, "101", "0", true, "101", 5},
      {Base::Binary, "01", "0", true, "1", 1},  // leading zeros vanish at once
      {Base::Binary, "0000", "1", true, "0", 0},
      {Base::Binary, k64Ones, "0", true, k64Ones, UINT64_MAX},
      {Base::Binary, "1" + k64Ones, "11", false, "11", 3},  // 65 digits
      {Base::Binary, "", "110", false, "110", 6},
      {Base::Binary, "12", "1", false, "1", 1},
      {Base::Binary, " 1", "1", false, "1", 1},
  });
}

// This is stricter than ReadNumber, which accepts a sign, outer blanks and thousands commas. Here
// a field takes bare digits.
TEST(InputRules, Decimal) {
  ExpectCases({
      {Base::Decimal, "05", "0", true, "05", 5},  // the field keeps what was typed
      {Base::Decimal, "", "7", true, "", 0},
      {Base::Decimal, "9999999999999999999", "0", true, "9999999999999999999",
       9999999999999999999u},
      // Twenty digits are fine while they fit in 64 bits...
      {Base::Decimal, "18446744073709551615", "0", true, "18446744073709551615", UINT64_MAX},
      {Base::Decimal, "00000000000000000042", "0", true, "00000000000000000042", 42},
      // ...and refused from 2^64 on.
      {Base::Decimal, "18446744073709551616", "12", false, "12", 12},
      {Base::Decimal, "99999999999999999999", "12", false, "12", 12},
      {Base::Decimal, "100000000000000000000", "12", false, "12", 12},
      {Base::Decimal, "-1", "3", false, "3", 3},
      {Base::Decimal, "+1", "3", false, "3", 3},
      {Base::Decimal, " 1", "3", false, "3", 3},
      {Base::Decimal, "1e3", "3", false, "3", 3},
      {Base::Decimal, "1,000", "3", false, "3", 3},
  });
}

// Letters are raised to upper case but leading zeros stay, so "00aB" becomes "00AB". A prefix is
// refused because x is no digit.
TEST(InputRules, Hexadecimal) {
  ExpectCases({
      {Base::Hexadecimal, "ff", "0", true, "FF", 255},
      {Base::Hexadecimal, "", "F", true, "", 0},
      {Base::Hexadecimal, "00aB", "0", true, "00AB", 0xAB},
      {Base::Hexadecimal, "FFFFFFFFFFFFFFFF", "0", true, "FFFFFFFFFFFFFFFF", UINT64_MAX},
      {Base::Hexadecimal, "FFFFFFFFFFFFFFFF0", "1F", false, "1F", 0x1F},
      {Base::Hexadecimal, "0x10", "10", false, "10", 0x10},
      {Base::Hexadecimal, "ag", "A", false, "A", 10},
      {Base::Hexadecimal, "G", "0", false, "0", 0},
  });
}

// The position counts characters up to and including the last letter that was changed. In "1aF0"
// that is the a, giving 2, since the F was already upper case.
TEST(InputRules, CaretGoesBehindTheLastUpperCasedLetter) {
  const struct {
    std::string text;
    std::optional<std::size_t> caret;
  } cases[] = {
      {"ff", 2},
      {"1aF0", 2},
      {"a0b00", 3},
      {"FF", std::nullopt},                 // nothing changed: the edit keeps its caret
      {"fx", std::nullopt},                 // rejected: the caret goes to the end instead
      {"fffffffffffffffff", std::nullopt},  // too long
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckFieldText(Base::Hexadecimal, c.text, "0").caretAfterUpperCase, c.caret)
        << c.text;
  }
  EXPECT_EQ(CheckFieldText(Base::Decimal, "12", "0").caretAfterUpperCase, std::nullopt);
}

TEST(InputRules, GivesTheValueInEveryBaseForTheOtherFields) {
  // The text for the decimal base drops the typed zero, although the edited field itself keeps
  // such zeros.
  const FieldCheck fromDecimal = CheckFieldText(Base::Decimal, "0255", "0");
  EXPECT_EQ(fromDecimal.decimalText, "255");
  EXPECT_EQ(fromDecimal.hexText, "FF");
  EXPECT_EQ(fromDecimal.binaryText, "11111111");

  // This lies above 2^63, so the conversion has to be unsigned throughout.
  const FieldCheck nineteenNines = CheckFieldText(Base::Decimal, "9999999999999999999", "0");
  EXPECT_EQ(nineteenNines.hexText, "8AC7230489E7FFFF");

  // After a rejection the other bases follow the restore text: 1F is 31, or 11111.
  const FieldCheck restored = CheckFieldText(Base::Hexadecimal, "xyz", "1F");
  EXPECT_EQ(restored.decimalText, "31");
  EXPECT_EQ(restored.binaryText, "11111");
}

}  // namespace
