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

}  // namespace

std::optional<std::uint64_t> ReadNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  unsigned radix = 10;
  bool prefixed = false;
  if (StartsWith(text, 'x', 'X')) {
    radix = 16;
    prefixed = true;
    text.remove_prefix(2);
  } else if (!text.empty() && (text.back() == 'h' || text.back() == 'H')) {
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
  } else if (text.size() > 1 && (text.back() == 'b' || text.back() == 'B') &&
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
  if (!negative) {
    return magnitude;
  }
  constexpr std::uint64_t kLowest = std::uint64_t{1} << 63;  // -2^63 is the most negative
  if (*magnitude > kLowest) {
    return std::nullopt;
  }
  return ~*magnitude + 1;
}
