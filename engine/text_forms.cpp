// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/text_forms.h"

#include <array>
#include <charconv>

namespace {

std::string ToText(std::uint64_t v, int base) {
  std::array<char, 64> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, base);
  (void)ec;  // 64 characters hold any 64-bit value in any base from 2 up
  std::string text(buffer.data(), end);
  for (char& c : text) {
    if (c >= 'a' && c <= 'f') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return text;
}

std::string GroupedByFour(const std::string& digits) {
  std::string grouped;
  grouped.reserve(digits.size() + digits.size() / 4);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 4 == 0) {
      grouped += '_';
    }
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace

std::string DecimalText(std::uint64_t v) {
  return ToText(v, 10);
}

std::string HexText(std::uint64_t v) {
  return ToText(v, 16);
}

std::string PaddedHexText(std::uint64_t v, std::size_t digits) {
  std::string hex = HexText(v);
  if (hex.size() < digits) {
    hex.insert(0, digits - hex.size(), '0');
  }
  return hex;
}

std::string ToBinaryText(std::uint64_t v) {
  return ToText(v, 2);
}

std::uint64_t BinaryTextToValue(std::string_view digits) {
  std::uint64_t sum = 0;
  for (const char c : digits) {
    sum = (sum << 1) | static_cast<std::uint64_t>(c == '1');
  }
  return sum;
}

std::string OctalText(std::uint64_t v) {
  return ToText(v, 8);
}

std::string SignedDecimalText(std::uint64_t v, int bits) {
  // The width's top bit moved to bit 63, then back with the sign copied into the bits above.
  const int unused = 64 - bits;
  const std::int64_t value = static_cast<std::int64_t>(v << unused) >> unused;
  std::array<char, 24> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  (void)ec;  // 24 characters hold any 64-bit number with its sign
  return std::string(buffer.data(), end);
}

std::string GroupedHexText(std::uint64_t v) {
  return GroupedByFour(HexText(v));
}

std::string GroupedBinaryText(std::uint64_t v) {
  return GroupedByFour(ToBinaryText(v));
}
