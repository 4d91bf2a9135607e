// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/digits.h"

#include <limits>

std::optional<unsigned> DigitValue(char c, unsigned radix) {
  unsigned digit = radix;
  if (c >= '0' && c <= '9') {
    digit = static_cast<unsigned>(c - '0');
  } else if (c >= 'a' && c <= 'f') {
    digit = static_cast<unsigned>(c - 'a' + 10);
  } else if (c >= 'A' && c <= 'F') {
    digit = static_cast<unsigned>(c - 'A' + 10);
  }
  if (digit >= radix) {
    return std::nullopt;
  }
  return digit;
}

std::optional<std::uint64_t> AppendDigit(std::uint64_t value, unsigned digit, unsigned radix) {
  // Asked before multiplying: once value * radix has wrapped, nothing tells it apart.
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  if (value > (kMax - digit) / radix) {
    return std::nullopt;
  }
  return value * radix + digit;
}
