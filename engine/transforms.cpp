// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/transforms.h"

#include <bit>
#include <string>

namespace {

// A command that moves the register by the shift value; a value outside 1...63 is refused and
// leaves everything as it was.
template <class Move>
ShiftOutcome MoveByShiftValue(CalcState& state, int row, Move move) {
  const int n = state.m_shiftValue;
  // Tested before the move runs, as the plain shifts are undefined for a negative count or one of
  // 64 and more.
  if (!IsValidShift(n)) {
    return ShiftOutcome::ValueOutOfRange;
  }
  TakeRegister(state, row, move(state.Register(row), n));
  return ShiftOutcome::Shifted;
}

}  // namespace

// A register a command changed shows in all its fields, and what a field shows is what a rejected
// keystroke there brings back.
void TakeRegister(CalcState& state, int row, std::uint64_t v) {
  // The value is stored first: neither call below is given it, so both depend on what the state
  // holds.
  state.Register(row) = v;
  state.RefreshRowTexts(row);
  state.RecomputeC();
}

void NotRegister(CalcState& state, int row) {
  TakeRegister(state, row, ~state.Register(row));
}

ShiftOutcome ShiftLeft(CalcState& state, int row) {
  // The zeros above the highest set bit are the room there is. 1 moves by 63 places, but 3 has
  // only 62 leading zeros and stays; the outcome is Shifted even then.
  return MoveByShiftValue(
      state, row, [](std::uint64_t v, int n) { return std::countl_zero(v) >= n ? v << n : v; });
}

ShiftOutcome ShiftRight(CalcState& state, int row) {
  return MoveByShiftValue(state, row, [](std::uint64_t v, int n) { return v >> n; });
}

ShiftOutcome RotateLeft(CalcState& state, int row) {
  return MoveByShiftValue(state, row, [](std::uint64_t v, int n) { return std::rotl(v, n); });
}

ShiftOutcome RotateRight(CalcState& state, int row) {
  return MoveByShiftValue(state, row, [](std::uint64_t v, int n) { return std::rotr(v, n); });
}

void SwapBytes(CalcState& state, int row) {
  const std::uint64_t v = state.Register(row);
  std::uint64_t swapped = 0;
  for (int byte = 0; byte < 8; ++byte) {
    // The lowest byte enters first and is pushed up by the seven after it: 0x1122334455667788
    // becomes 0x8877665544332211.
    swapped = (swapped << 8) | ((v >> (8 * byte)) & 0xFF);
  }
  TakeRegister(state, row, swapped);
}

void ReverseBits(CalcState& state, int row) {
  const std::uint64_t v = state.Register(row);
  std::uint64_t reversed = 0;
  for (int n = 0; n < 64; ++n) {
    // The same way bit by bit: bit 0 enters first and ends 63 places up.
    reversed = (reversed << 1) | ((v >> n) & 1);
  }
  TakeRegister(state, row, reversed);
}

ArithmeticResult Arithmetic(int code, std::uint64_t a, std::uint64_t b) {
  // The messages are literals, so the views in the result outlive this call.
  constexpr std::string_view kOverflow = "Error: Overflow";
  std::uint64_t r = 0;
  switch (code) {
    case kOpAdd:
      // The builtin reports a sum past 64 bits and leaves the wrapped one in r, so the error
      // returns 0 instead.
      if (__builtin_add_overflow(a, b, &r)) {
        return {false, 0, kOverflow};
      }
      return {true, r, {}};
    case kOpSub:
      // Equal operands pass and give 0.
      if (b > a) {
        return {false, 0, "Error: Result < 0"};
      }
      return {true, a - b, {}};
    case kOpMul:
      if (__builtin_mul_overflow(a, b, &r)) {
        return {false, 0, kOverflow};
      }
      return {true, r, {}};
    case kOpDiv:
      if (b == 0) {
        return {false, 0, "Error: Division by 0"};
      }
      return {true, a / b, {}};
    default:
      // Other codes have no error test and come back as ok with whatever ResultOf gives.
      return {true, ResultOf(code, a, b), {}};
  }
}

void ShowArithmeticError(CalcState& state, std::string_view message) {
  // The fields are written directly, so the message stands in place of digits while the register
  // holds 0.
  state.m_regC = 0;
  state.m_strCBin = message;
  state.m_strCHex = message;
  state.m_strCDec = message;
}
