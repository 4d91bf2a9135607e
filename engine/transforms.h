// Commands that change a whole register at once (NOT and the two shifts) and the error tests of
// the four arithmetic commands. They change CalcState only; the dialog shows the outcome.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/calc_state.h"

constexpr int kMinShift = 1;
constexpr int kMaxShift = 63;
constexpr std::string_view kShiftValueMessage = "Value must be between 1...63";
constexpr std::string_view kShiftValueCaption = "Shift-Value Error";

enum class ShiftOutcome { Shifted, ValueOutOfRange };

// Whether a shift value lies within 1...63.
constexpr bool IsValidShift(int n) {
  return n >= kMinShift && n <= kMaxShift;
}

// Inverts every bit of the register of row 1 or 2; its fields, restore texts included, the
// nibble cells and C follow.
void NotRegister(CalcState& state, int row);

// Moves the register of row 1 or 2 left by m_shiftValue places. A register whose set bits would
// pass bit 63 stays as it is: no bit is ever lost. A shift value outside 1...63 changes nothing.
ShiftOutcome ShiftLeft(CalcState& state, int row);

// Moves the register right by m_shiftValue places, zeros coming in from the top; the lowest bits
// are lost. A shift value outside 1...63 changes nothing.
ShiftOutcome ShiftRight(CalcState& state, int row);

struct ArithmeticResult {
  bool ok = false;
  std::uint64_t value = 0;
  std::string_view message;  // set when !ok
};

// A + B, A - B, A x B or A / B (codes 4 to 7) with its error test, made before computing.
ArithmeticResult Arithmetic(int code, std::uint64_t a, std::uint64_t b);

// Puts an arithmetic error into C: the register becomes 0 and its three fields show message.
void ShowArithmeticError(CalcState& state, std::string_view message);
