// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The digits of a number in a radix from 2 to 16, and the 64-bit value they make, one digit at a
// time. It knows no prefixes, signs, separators or length limits: those are the readers' rules.
#pragma once

#include <cstdint>
#include <optional>

// The value of c as a digit in radix, letters in either case; empty when c is no digit there.
std::optional<unsigned> DigitValue(char c, unsigned radix);

// value * radix + digit, for a digit below radix; empty when that needs more than 64 bits.
std::optional<std::uint64_t> AppendDigit(std::uint64_t value, unsigned digit, unsigned radix);
