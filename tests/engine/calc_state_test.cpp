// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/calc_state.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Joins the sixteen cells from index 15 down to 0, so the result reads like a 16-digit hex number
// with the highest digit first. Whole cell texts are joined, so an empty or two-character cell
// changes the length and fails the comparison.
std::string NibblesLeftToRight(const CalcState& s) {
  std::string cells;
  for (int n = 15; n >= 0; --n) {
    cells += s.m_strNibble[static_cast<std::size_t>(n)];
  }
  return cells;
}

TEST(CalcState, StartsAtZeroWithEveryTextZero) {
  CalcState s;
  EXPECT_EQ(s.m_regA, 0u);
  EXPECT_EQ(s.m_regB, 0u);
  EXPECT_EQ(s.m_regC, 0u);
  EXPECT_EQ(s.m_limit, UINT64_MAX);
  // The left group starts on bits 0, 8 and 16, the right group on bits 47, 55 and 63.
  // StepRunningLight moves them towards each other.
  EXPECT_EQ(s.m_runLeft, 0x0000000000010101u);
  EXPECT_EQ(s.m_runRight, 0x8080800000000000u);
  EXPECT_EQ(s.m_activeRow, kRowA);
  EXPECT_EQ(s.m_opCode, kOpNop);
  EXPECT_EQ(s.m_shiftValue, 1);
  EXPECT_TRUE(s.m_startupLights);
  for (const std::string* text :
       {&s.m_strADec, &s.m_strAHex, &s.m_strABin, &s.m_strBDec, &s.m_strBBin, &s.m_strBHex,
        &s.m_strCDec, &s.m_strCBin, &s.m_strCHex, &s.m_lastABin, &s.m_lastADec, &s.m_lastAHex,
        &s.m_lastBBin, &s.m_lastBDec, &s.m_lastBHex}) {
    EXPECT_EQ(*text, "0");
  }
  EXPECT_EQ(NibblesLeftToRight(s), "0000000000000000");
}

TEST(CalcState, ShowNibblesPutsTheLastDigitIntoCellZero) {
  const struct {
    const char* text;
    const char* cells;  // cell 15 first
  } cases[] = {
      {"0", "0000000000000000"},
      {"1A", "000000000000001A"},
      {"FEDCBA9876543210", "FEDCBA9876543210"},
      {"", "0000000000000000"},
      {"Error: Division by 0", "0000000000000000"},  // no number: C is 0 then
      {"Error: Overflow", "0000000000000000"},
  };
  for (const auto& c : cases) {
    CalcState s;
    // Dirties cell 0 first. Without this, the cases that expect sixteen zeros would pass on a
    // fresh state even if ShowNibbles did nothing.
    s.ShowNibbles("F");
    s.ShowNibbles(c.text);
    EXPECT_EQ(NibblesLeftToRight(s), c.cells) << c.text;
  }
  CalcState s;
  s.m_strAHex = "1A";
  // Here the text comes from the same object whose cells are being written.
  s.ShowNibbles(s.m_strAHex);
  EXPECT_EQ(s.m_strNibble[0], "A");
  EXPECT_EQ(s.m_strNibble[1], "1");
}

TEST(ResultOf, FollowsTheOperationTable) {
  const std::uint64_t a = 0x0F, b = 0x3C;
  const struct {
    int code;
    // With a = 15 and b = 60, kOpSub gives -45, which wraps to 0xFFFFFFFFFFFFFFD3. For kOpMul and
    // kOpDiv ResultOf returns 0 whatever 15 * 60 and 15 / 60 are, so 0 from it is no product or
    // quotient.
    std::uint64_t result;
  } cases[] = {
      {kOpNop, 0},    {kOpAnd, 0x0C}, {kOpOr, 0x3F},
      {kOpXor, 0x33}, {kOpAdd, 0x4B}, {kOpSub, 0xFFFFFFFFFFFFFFD3},
      {kOpMul, 0},    {kOpDiv, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResultOf(c.code, a, b), c.result) << "code " << c.code;
  }
  EXPECT_EQ(ResultOf(kOpAdd, 1ull << 63, 1ull << 63), 0u);  // wraps, no error here
}

TEST(CalcState, StoreResultReplacesAnErrorText) {
  CalcState s;
  s.m_strCDec = s.m_strCBin = s.m_strCHex = "Error: Overflow";
  // m_regC is 0 already, so the value does not change here. The three texts must be rewritten even
  // so, or the error would stay on show.
  s.StoreResult(0);
  EXPECT_EQ(s.m_strCDec, "0");
  EXPECT_EQ(s.m_strCBin, "0");
  EXPECT_EQ(s.m_strCHex, "0");

  // m_regB is still 0, so OR passes A through to C. The value is 2^64 - 45 and has its top bit
  // set, which is why the binary text has 64 digits.
  s.m_regA = 0xFFFFFFFFFFFFFFD3;
  s.m_opCode = kOpOr;
  s.RecomputeC();
  EXPECT_EQ(s.m_regC, 0xFFFFFFFFFFFFFFD3u);
  EXPECT_EQ(s.m_strCDec, "18446744073709551571");
  EXPECT_EQ(s.m_strCHex, "FFFFFFFFFFFFFFD3");
  EXPECT_EQ(s.m_strCBin.size(), 64u);
}

TEST(CalcState, ApplyToRegisterClearsOrSetsABitOfRowAOrB) {
  CalcState s;
  s.m_opCode = kOpOr;
  s.m_regA = 0xFF;
  // m_limit is UINT64_MAX, so taking 1 << 5 from it leaves a mask of ones with a hole at bit 5.
  // ANDed with 0xFF it gives 0xDF. C follows in the same call, because B is 0 under OR.
  EXPECT_EQ(s.ApplyToRegister(kRowA, s.m_limit - (1ull << 5), kMaskModeAnd), 1);
  EXPECT_EQ(s.m_regA, 0xDFu);
  EXPECT_EQ(s.m_regC, 0xDFu);

  EXPECT_EQ(s.ApplyToRegister(kRowB, 1ull << 63, kMaskModeOr), 1);
  EXPECT_EQ(s.m_regB, 0x8000000000000000u);
  EXPECT_EQ(s.m_strCHex, "80000000000000DF");
  // The register's own texts are the caller's to rewrite.
  EXPECT_EQ(s.m_strBHex, "0");

  // The return value tells the caller whether the row was one it can change: 1 for rows A and B, 0
  // for the result row C.
  EXPECT_EQ(s.ApplyToRegister(kRowC, 1, kMaskModeOr), 0);
  EXPECT_EQ(s.m_regC, 0x80000000000000DFu);
  EXPECT_EQ(s.m_regA, 0xDFu);
}

TEST(CalcState, RefreshRowTextsRewritesFieldsRestoreTextsAndCells) {
  CalcState s;
  s.m_regB = 0x7FFFFFFFFFFFFFFF;
  s.m_lastBDec = "12";
  s.RefreshRowTexts(kRowB);
  EXPECT_EQ(s.m_strBDec, "9223372036854775807");
  EXPECT_EQ(s.m_strBHex, "7FFFFFFFFFFFFFFF");
  // Bit 63 is clear, so the text has 63 digits: binary texts carry no leading zeros.
  EXPECT_EQ(s.m_strBBin, std::string(63, '1'));
  EXPECT_EQ(s.m_lastBBin, s.m_strBBin);
  EXPECT_EQ(s.m_lastBDec, s.m_strBDec);
  EXPECT_EQ(s.m_lastBHex, s.m_strBHex);
  EXPECT_EQ(NibblesLeftToRight(s), "7FFFFFFFFFFFFFFF");

  CalcState untouched;
  untouched.m_regC = 9;
  // Row C is not refreshed by this call: its text stays at "0" although the register holds 9.
  // StoreResult and RecomputeC write the texts of C.
  untouched.RefreshRowTexts(kRowC);
  EXPECT_EQ(untouched.m_strCDec, "0");
}

TEST(CalcState, TakeFieldTextMakesEveryWrittenTextARestoreText) {
  CalcState s;
  s.m_opCode = kOpAnd;
  s.m_regB = 0xF0;
  s.m_lastADec = "7";  // an older text that a rejected keystroke must not bring back
  // The typed base keeps its digits, upper-cased and with the leading zero, while the other two
  // texts are made from the value 255. C is recomputed too: 0xFF & 0xF0 is 0xF0.
  s.TakeFieldText(kRowA, Base::Hexadecimal, CheckFieldText(Base::Hexadecimal, "0ff", "0"));
  EXPECT_EQ(s.m_regA, 255u);
  EXPECT_EQ(s.m_strAHex, "0FF");
  EXPECT_EQ(s.m_strADec, "255");
  EXPECT_EQ(s.m_strABin, "11111111");
  EXPECT_EQ(s.m_lastAHex, "0FF");
  EXPECT_EQ(s.m_lastADec, "255");
  EXPECT_EQ(s.m_lastABin, "11111111");
  EXPECT_EQ(s.m_regC, 0xF0u);
  EXPECT_EQ(NibblesLeftToRight(s), "00000000000000FF");

  // A rejected decimal keystroke brings back what the field showed.
  s.TakeFieldText(kRowA, Base::Decimal, CheckFieldText(Base::Decimal, "25x5", s.m_lastADec));
  // CheckFieldText was handed m_lastADec as the text to fall back on. Had the old "7" survived the
  // first call, A would now be 7 instead of 255.
  EXPECT_EQ(s.m_regA, 255u);
  EXPECT_EQ(s.m_strADec, "255");
}

TEST(RunningLight, MovesBothGroupsAndRepeatsEvery47Ticks) {
  // Builds a mask from bit numbers. The 1ull matters, since shifting an int by 32 or more is
  // undefined.
  const auto bits = [](std::initializer_list<int> list) {
    std::uint64_t v = 0;
    for (const int n : list) {
      v |= 1ull << n;
    }
    return v;
  };
  CalcState s;
  EXPECT_EQ(s.StepRunningLight(), bits({1, 9, 17, 46, 54, 62}));
  EXPECT_EQ(NibblesLeftToRight(s), "4040400000020202");
  // Twenty-two more steps bring the count to 23, so the next call is tick 24. The left group is
  // then on 24, 32 and 40 and the right one on 23, 31 and 39.
  for (int tick = 2; tick <= 23; ++tick) {
    s.StepRunningLight();
  }
  EXPECT_EQ(s.StepRunningLight(), bits({23, 31, 39, 24, 32, 40}));  // the groups meet
  for (int tick = 25; tick < 47; ++tick) {
    s.StepRunningLight();
  }
  EXPECT_EQ(s.StepRunningLight(), bits({0, 8, 16, 47, 55, 63}));
  // After 47 places the left group would cover 47, 55 and 63 and the right one 0, 8 and 16, the
  // same union as at the start. The returned mask can't tell the two apart, so the fields are
  // checked as well.
  EXPECT_EQ(s.m_runLeft, kRunLeftStart);
  EXPECT_EQ(s.m_runRight, kRunRightStart);
  EXPECT_EQ(s.m_regA | s.m_regB | s.m_regC, 0u);
  EXPECT_EQ(s.m_strADec, "0");
}

}  // namespace
