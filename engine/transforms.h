// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Commands that change a whole register at once (NOT, the shifts and rotates, byte swap and bit
// reversal) and the error tests of the four arithmetic commands. They change CalcState only; the
// dialog shows the outcome.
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

// Puts a value into the register of row 1 or 2, as a command does: its fields, restore texts
// included, the nibble cells and C follow.
void TakeRegister(CalcState& state, int row, std::uint64_t v);

// Inverts every bit of the register of row 1 or 2; its fields, restore texts included, the
// nibble cells and C follow.
void NotRegister(CalcState& state, int row);

// Moves the register of row 1 or 2 left by m_shiftValue places. A register whose set bits would
// pass bit 63 stays as it is: no bit is ever lost. A shift value outside 1...63 changes nothing.
ShiftOutcome ShiftLeft(CalcState& state, int row);

// Moves the register right by m_shiftValue places, zeros coming in from the top; the lowest bits
// are lost. A shift value outside 1...63 changes nothing.
ShiftOutcome ShiftRight(CalcState& state, int row);

// Turns the register round by m_shiftValue places, the bits that leave at one end coming back at
// the other. A shift value outside 1...63 changes nothing, as it does for the shifts.
ShiftOutcome RotateLeft(CalcState& state, int row);
ShiftOutcome RotateRight(CalcState& state, int row);

// Reverses the order of the register's eight bytes: the other byte order of the same number.
void SwapBytes(CalcState& state, int row);

// Reverses the order of the register's 64 bits: bit 0 becomes bit 63 and bit 63 bit 0.
void ReverseBits(CalcState& state, int row);

struct ArithmeticResult {
  bool ok = false;
  std::uint64_t value = 0;
  std::string_view message;  // set when !ok
};

// A + B, A - B, A x B or A / B (codes 4 to 7) with its error test, made before computing.
ArithmeticResult Arithmetic(int code, std::uint64_t a, std::uint64_t b);

// Puts an arithmetic error into C: the register becomes 0 and its three fields show message.
void ShowArithmeticError(CalcState& state, std::string_view message);
