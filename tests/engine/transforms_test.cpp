// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/transforms.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text_forms.h"

namespace {

// Checks the operations that change one register in place, and the arithmetic that gives a result
// or an error message. A register operation must carry its new value into the row's binary,
// decimal and hexadecimal texts and into the restore texts, and C must be worked out anew under
// the current operation code. The tests set registers directly on a fresh CalcState, so the texts
// they read afterwards come from the operation itself.
constexpr std::uint64_t kTop = 1ull << 63;

TEST(Transforms, NotInvertsEveryBitAndTwiceRestores) {
  CalcState s;
  NotRegister(s, kRowA);
  EXPECT_EQ(s.m_regA, UINT64_MAX);
  EXPECT_EQ(s.m_strABin, std::string(64, '1'));
  EXPECT_EQ(s.m_strAHex, "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(s.m_strADec, "18446744073709551615");
  // The restore texts must equal the shown ones after the operation, or a later restore would
  // bring back the value from before it.
  EXPECT_EQ(s.m_lastABin, s.m_strABin);
  EXPECT_EQ(s.m_lastADec, s.m_strADec);
  EXPECT_EQ(s.m_lastAHex, s.m_strAHex);
  EXPECT_EQ(s.m_strNibble[15], "F");
  NotRegister(s, kRowA);
  EXPECT_EQ(s.m_regA, 0u);
  EXPECT_EQ(s.m_strABin, "0");

  // A is 0 again after the second inversion, so under XOR C must equal the new B. That shows C is
  // recomputed when row B changes, while A stays as it was.
  s.m_regB = 0xF0;
  s.m_opCode = kOpXor;
  NotRegister(s, kRowB);
  EXPECT_EQ(s.m_regB, ~0xF0ull);
  EXPECT_EQ(s.m_regC, ~0xF0ull);
  EXPECT_EQ(s.m_regA, 0u);
}

// Shifting left is all or nothing: 3 by 63 would push bit 1 out, so the register keeps 3. Shifting
// right drops bits freely, as 5 by 1 gives 2.
TEST(Transforms, ShiftsMoveTheRegisterWithoutLosingBitsToTheLeft) {
  const struct {
    std::uint64_t v;
    int n;
    std::uint64_t left, right;
  } cases[] = {
      {5, 1, 10, 2},
      {1, 63, kTop, 0},
      {3, 63, 3, 0},  // a bit would pass bit 63: the register stays
      {kTop, 1, kTop, kTop >> 1},
      {0, 17, 0, 0},
      {0xF0, 4, 0xF00, 0x0F},
      {1, 1, 2, 0},
      {UINT64_MAX, 63, UINT64_MAX, 1},
      {0x00000000FFFFFFFF, 32, 0xFFFFFFFF00000000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.v) + " by " + std::to_string(c.n));
    CalcState s;
    s.m_shiftValue = c.n;
    s.m_regA = c.v;
    // The outcome is Shifted even in the rows where the register stays, because it reports only
    // whether the shift value was in range.
    EXPECT_EQ(ShiftLeft(s, kRowA), ShiftOutcome::Shifted);
    EXPECT_EQ(s.m_regA, c.left);
    s.m_regB = c.v;
    EXPECT_EQ(ShiftRight(s, kRowB), ShiftOutcome::Shifted);
    EXPECT_EQ(s.m_regB, c.right);
    EXPECT_EQ(s.m_strBBin, ToBinaryText(c.right));
    EXPECT_EQ(s.m_strBHex, HexText(c.right));
    EXPECT_EQ(s.m_strBDec, DecimalText(c.right));
  }
}

TEST(Transforms, ShiftLeftMakesItsTextsTheRestoreTexts) {
  CalcState s;
  s.m_regA = 5;
  // An older restore text is put in first, so finding 1010 there proves that the shift replaced
  // it.
  s.m_lastABin = "101";
  ShiftLeft(s, kRowA);
  EXPECT_EQ(s.m_strABin, "1010");
  EXPECT_EQ(s.m_lastABin, "1010");
  EXPECT_EQ(s.m_lastADec, "10");
  EXPECT_EQ(s.m_lastAHex, "A");
}

// The accepted values are 1 to 63; 0 and 64 lie just outside. The four calls share one state, so a
// change made by one of them would normally still show in the checks at the end.
TEST(Transforms, ShiftByAnOutOfRangeValueChangesNothing) {
  for (const int n : {0, -1, 64, 100}) {
    CalcState s;
    s.m_regA = 0xF0;
    s.m_strAHex = "F0";
    s.m_shiftValue = n;
    EXPECT_EQ(ShiftLeft(s, kRowA), ShiftOutcome::ValueOutOfRange) << n;
    EXPECT_EQ(ShiftRight(s, kRowA), ShiftOutcome::ValueOutOfRange) << n;
    EXPECT_EQ(RotateLeft(s, kRowA), ShiftOutcome::ValueOutOfRange) << n;
    EXPECT_EQ(RotateRight(s, kRowA), ShiftOutcome::ValueOutOfRange) << n;
    EXPECT_EQ(s.m_regA, 0xF0u);
    EXPECT_EQ(s.m_strAHex, "F0");
  }
}

// Bit positions count modulo 64. Bit 31 rotated left by 33 lands on 64, which is bit 0; rotated
// right by 33 it lands on -2, which is bit 62.
TEST(Transforms, RotatesBringBackTheBitsThatLeaveAtTheOtherEnd) {
  const struct {
    std::uint64_t v;
    int n;
    std::uint64_t left, right;
  } cases[] = {
      {0, 1, 0, 0},
      {1, 1, 2, kTop},
      {kTop, 1, 1, kTop >> 1},
      {kTop, 63, kTop >> 1, 1},
      {UINT64_MAX, 17, UINT64_MAX, UINT64_MAX},
      {0x80, 63, 0x40, 0x100},
      {0x8000, 32, 0x0000800000000000, 0x0000800000000000},
      {0x80000000, 33, 1, 0x4000000000000000},
      {0x0123456789ABCDEF, 4, 0x123456789ABCDEF0, 0xF0123456789ABCDE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.v) + " by " + std::to_string(c.n));
    CalcState s;
    s.m_shiftValue = c.n;
    s.m_opCode = kOpOr;
    s.m_regA = c.v;
    EXPECT_EQ(RotateLeft(s, kRowA), ShiftOutcome::Shifted);
    EXPECT_EQ(s.m_regA, c.left);
    // B is still 0 here, so A OR B is just the rotated A.
    EXPECT_EQ(s.m_regC, c.left);
    s.m_regB = c.v;
    EXPECT_EQ(RotateRight(s, kRowB), ShiftOutcome::Shifted);
    EXPECT_EQ(s.m_regB, c.right);
    EXPECT_EQ(s.m_strBBin, ToBinaryText(c.right));
    EXPECT_EQ(s.m_lastBHex, HexText(c.right));
    // A keeps its left rotation while B now holds the right one. For 1 by 1 that is 2 OR bit 63.
    EXPECT_EQ(s.m_regC, c.left | c.right);
    RotateRight(s, kRowA);
    EXPECT_EQ(s.m_regA, c.v);  // one undoes the other
  }
}

// Swapping moves whole bytes and keeps the bits inside each in order, so 0x80 goes from bit 7 to
// bit 63. Reversal mirrors single bits, so the same bit 7 goes to bit 56.
TEST(Transforms, ByteSwapAndBitReversalTurnTheRegisterRound) {
  const struct {
    std::uint64_t v, swapped, reversed;
  } cases[] = {
      {0, 0, 0},
      {1, 0x0100000000000000, kTop},
      {kTop, 0x80, 1},
      {UINT64_MAX, UINT64_MAX, UINT64_MAX},
      {0x80, kTop, 0x0100000000000000},
      {0x8000, 0x0080000000000000, 0x0001000000000000},
      {0x80000000, 0x0000008000000000, 0x0000000100000000},
      {0x0123456789ABCDEF, 0xEFCDAB8967452301, 0xF7B3D591E6A2C480},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.v));
    CalcState s;
    s.m_opCode = kOpXor;
    s.m_regA = c.v;
    SwapBytes(s, kRowA);
    EXPECT_EQ(s.m_regA, c.swapped);
    EXPECT_EQ(s.m_strAHex, HexText(c.swapped));
    EXPECT_EQ(s.m_lastADec, DecimalText(c.swapped));
    // Nibble 0 is the lowest four bits: for 0xEFCDAB8967452301 its text is 1.
    EXPECT_EQ(s.m_strNibble[0], HexText(c.swapped & 0xF));
    EXPECT_EQ(s.m_regC, c.swapped);
    SwapBytes(s, kRowA);
    EXPECT_EQ(s.m_regA, c.v);

    // The second swap has put the starting value back into A, which is why C is expected to be
    // that value XOR the reversed B.
    s.m_regB = c.v;
    ReverseBits(s, kRowB);
    EXPECT_EQ(s.m_regB, c.reversed);
    EXPECT_EQ(s.m_strBBin, ToBinaryText(c.reversed));
    EXPECT_EQ(s.m_lastBBin, s.m_strBBin);
    EXPECT_EQ(s.m_lastBHex, HexText(c.reversed));
    EXPECT_EQ(s.m_regC, c.v ^ c.reversed);
    ReverseBits(s, kRowB);
    EXPECT_EQ(s.m_regB, c.v);
  }
}

// The limits are exact: 2^32 times 2^32 is 2^64 and fails, while 2^32 times 2^31 is 2^63 and fits.
// A failure gives value 0 with a message, a success leaves the message empty.
TEST(Transforms, ArithmeticTestsBeforeItComputes) {
  const struct {
    int code;
    std::uint64_t a, b;
    bool ok;
    std::uint64_t value;
    std::string_view message;
  } cases[] = {
      {kOpAdd, kTop, kTop, false, 0, "Error: Overflow"},
      {kOpAdd, UINT64_MAX - 1, 1, true, UINT64_MAX, {}},
      {kOpSub, 2, 3, false, 0, "Error: Result < 0"},
      {kOpSub, 3, 3, true, 0, {}},
      {kOpSub, 3, 2, true, 1, {}},
      {kOpMul, 1ull << 32, 1ull << 32, false, 0, "Error: Overflow"},
      {kOpMul, 1ull << 32, 1ull << 31, true, kTop, {}},
      {kOpDiv, 7, 0, false, 0, "Error: Division by 0"},
      {kOpDiv, 7, 2, true, 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    const ArithmeticResult r = Arithmetic(c.code, c.a, c.b);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.message, c.message);
  }
}

// The message takes the place of all three texts of C and the register goes to 0, so the old 42
// cannot be used by mistake.
TEST(Transforms, AnArithmeticErrorShowsInCUntilCIsSetAgain) {
  CalcState s;
  s.m_regC = 42;
  ShowArithmeticError(s, "Error: Division by 0");
  EXPECT_EQ(s.m_regC, 0u);
  EXPECT_EQ(s.m_strCDec, "Error: Division by 0");
  EXPECT_EQ(s.m_strCBin, "Error: Division by 0");
  EXPECT_EQ(s.m_strCHex, "Error: Division by 0");

  // The divide code stays: a later change of A gives C = 0 and replaces the text.
  s.m_opCode = kOpDiv;
  s.m_regA = 9;
  s.RecomputeC();
  EXPECT_EQ(s.m_strCDec, "0");
  // After A + B, C follows as a wrapping sum without any error test.
  s.m_opCode = kOpAdd;
  // UINT64_MAX + 2 wraps modulo 2^64 to 1; Arithmetic, by contrast, reports a sum past 64 bits as
  // an overflow.
  s.m_regA = UINT64_MAX;
  s.m_regB = 2;
  s.RecomputeC();
  EXPECT_EQ(s.m_regC, 1u);
}

}  // namespace
