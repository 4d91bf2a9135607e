#include "engine/transforms.h"

#include <bit>
#include <string>

namespace {

// A shifted register shows in all its fields, and what a field shows is what a rejected
// keystroke there brings back.
void TakeRegister(CalcState& state, int row, std::uint64_t v) {
  state.Register(row) = v;
  state.RefreshRowTexts(row);
  state.RecomputeC();
}

}  // namespace

void NotRegister(CalcState& state, int row) {
  TakeRegister(state, row, ~state.Register(row));
}

ShiftOutcome ShiftLeft(CalcState& state, int row) {
  const int n = state.m_shiftValue;
  if (!IsValidShift(n)) {
    return ShiftOutcome::ValueOutOfRange;
  }
  const std::uint64_t v = state.Register(row);
  const bool fits = std::countl_zero(v) >= n;
  TakeRegister(state, row, fits ? v << n : v);
  return ShiftOutcome::Shifted;
}

ShiftOutcome ShiftRight(CalcState& state, int row) {
  const int n = state.m_shiftValue;
  if (!IsValidShift(n)) {
    return ShiftOutcome::ValueOutOfRange;
  }
  TakeRegister(state, row, state.Register(row) >> n);
  return ShiftOutcome::Shifted;
}

ArithmeticResult Arithmetic(int code, std::uint64_t a, std::uint64_t b) {
  constexpr std::string_view kOverflow = "Error: Overflow";
  std::uint64_t r = 0;
  switch (code) {
    case kOpAdd:
      if (__builtin_add_overflow(a, b, &r)) {
        return {false, 0, kOverflow};
      }
      return {true, r, {}};
    case kOpSub:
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
      return {true, ResultOf(code, a, b), {}};
  }
}

void ShowArithmeticError(CalcState& state, std::string_view message) {
  state.m_regC = 0;
  state.m_strCBin = message;
  state.m_strCHex = message;
  state.m_strCDec = message;
}
