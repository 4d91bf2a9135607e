// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/number_reader.h"

#include <string>

#include "engine/digits.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsSeparator(char c) {
  return c == ' ' || c == '_' || c == '\'' || c == '`' || c == ',';
}

bool StartsWith(std::string_view s, char a, char b) {
  return s.size() >= 2 && s[0] == '0' && (s[1] == a || s[1] == b);
}

// The digits of one number in a radix, single separators between them allowed (and, as in
// "0x_ff", right after a prefix).
std::optional<std::uint64_t> ReadDigits(std::string_view digits, unsigned radix, bool prefixed) {
  if (prefixed && !digits.empty() && digits.front() == '_') {
    digits.remove_prefix(1);
  }
  if (digits.empty() || IsSeparator(digits.front()) || IsSeparator(digits.back())) {
    return std::nullopt;
  }
  std::optional<std::uint64_t> value = 0;
  bool afterSeparator = false;
  for (const char c : digits) {
    if (IsSeparator(c)) {
      if (afterSeparator) {
        return std::nullopt;  // "12, 34" is two numbers
      }
      afterSeparator = true;
      continue;
    }
    afterSeparator = false;
    const std::optional<unsigned> digit = DigitValue(c, radix);
    if (!digit) {
      return std::nullopt;
    }
    value = AppendDigit(*value, *digit, radix);
    if (!value) {
      return std::nullopt;  // more than 64 bits
    }
  }
  return value;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsWithLetters(std::string_view text, std::string_view lower) {
  if (text.size() < lower.size()) {
    return false;
  }
  text.remove_prefix(text.size() - lower.size());
  for (std::size_t i = 0; i < lower.size(); ++i) {
    if (Lower(text[i]) != lower[i]) {
      return false;
    }
  }
  return true;
}

// A type suffix of code at the end of the text: how long it is, and how many bits its type has.
struct TypeSuffix {
  std::size_t length = 0;
  int bits = 64;
};

TypeSuffix CodeSuffix(std::string_view text) {
  static constexpr struct {
    std::string_view letters;
    int bits;
  } kSuffixes[] = {
      {"_u8", 8},   {"_u16", 16}, {"_u32", 32}, {"_u64", 64}, {"_i8", 8},  {"_i16", 16},
      {"_i32", 32}, {"_i64", 64}, {"u8", 8},    {"u16", 16},  {"u32", 32}, {"u64", 64},
      {"i8", 8},    {"i16", 16},  {"i32", 32},  {"i64", 64},  {"ull", 64}, {"llu", 64},
      {"ul", 64},   {"lu", 64},   {"ll", 64},   {"u", 64},    {"l", 64},
  };
  // The longest that fits: "_u8" before "u8", "ull" before "ll" and "l".
  for (const auto& suffix : kSuffixes) {
    if (EndsWithLetters(text, suffix.letters)) {
      return {suffix.letters.size(), suffix.bits};
    }
  }
  return {};
}

}  // namespace

std::optional<std::uint64_t> ReadNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const TypeSuffix suffix = CodeSuffix(text);
  text.remove_suffix(suffix.length);
  const bool tailAllowed = suffix.length == 0;
  unsigned radix = 10;
  bool prefixed = false;
  if (StartsWith(text, 'x', 'X')) {
    radix = 16;
    prefixed = true;
    text.remove_prefix(2);
  } else if (tailAllowed && !text.empty() && (text.back() == 'h' || text.back() == 'H')) {
    // Before the other prefixes: "0B1h" is the hexadecimal B1 with the leading zero that
    // assembly language writes before a letter, not a binary number.
    radix = 16;
    text.remove_suffix(1);
  } else if (StartsWith(text, 'b', 'B')) {
    radix = 2;
    prefixed = true;
    text.remove_prefix(2);
  } else if (StartsWith(text, 'o', 'O')) {
    radix = 8;
    prefixed = true;
    text.remove_prefix(2);
  } else if (tailAllowed && text.size() > 1 && (text.back() == 'b' || text.back() == 'B') &&
             text.find_first_not_of("01 _'`,", 0) == text.size() - 1) {
    radix = 2;  // "1011b"; a "b" after other digits is no binary suffix
    text.remove_suffix(1);
  }
  if (negative && radix != 10) {
    return std::nullopt;  // a sign belongs to decimal numbers only
  }
  const std::optional<std::uint64_t> magnitude = ReadDigits(text, radix, prefixed);
  if (!magnitude) {
    return std::nullopt;
  }
  // Within the type's bits: up to 2^bits - 1, down to -2^(bits - 1).
  if (!negative) {
    if (suffix.bits < 64 && (*magnitude >> suffix.bits) != 0) {
      return std::nullopt;
    }
    return magnitude;
  }
  const std::uint64_t lowest = std::uint64_t{1} << (suffix.bits - 1);
  if (*magnitude > lowest) {
    return std::nullopt;
  }
  return ~*magnitude + 1;
}
