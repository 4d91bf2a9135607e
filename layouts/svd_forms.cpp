// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "layouts/svd_forms.h"

#include <cctype>
#include <limits>

namespace {

// Reads short texts into numbers, bit patterns, element names and bit ranges, and gives nothing
// for a text that does not fit its form. ParseSvdNumber and ParseSvdPattern share one path:
// Trimmed, an optional '+', TakeBase, then Digits, which refuses a digit before it could overflow
// 64 bits. SvdDimIndex::Read checks its text against the element count, using ParseSvdNumber for
// decimal ranges, and keeps either a list or just a first index, from which Name works out one
// name on request.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

// Letters give 10 to 15 whatever the base in use, so the caller has to compare the result with its
// base as well as with -1.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Takes the prefix and returns the base it names: 16, 2 or 10.
int TakeBase(std::string_view& text) {
  // More than the prefix itself is required: a bare "0x" stays whole, is taken as decimal and
  // fails in Digits at the 'x'.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    return 16;
  }
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) {
    text.remove_prefix(2);
    return 2;
  }
  if (text.size() > 1 && text[0] == '#') {
    text.remove_prefix(1);
    return 2;
  }
  return 10;
}

// The digits of a base, with 'x' as a bit that does not matter where dontCare allows it.
std::optional<SvdPattern> Digits(std::string_view digits, int base, bool dontCare) {
  if (digits.empty()) {
    return std::nullopt;
  }
  SvdPattern pattern{0, 0};
  const int bitsPerDigit = base == 16 ? 4 : 1;
  for (const char c : digits) {
    const bool any = dontCare && base == 2 && (c == 'x' || c == 'X');
    const int digit = any ? 0 : DigitValue(c);
    if (digit < 0 || digit >= base) {
      return std::nullopt;
    }
    if (base == 10) {
      // Tested before multiplying, since the product would wrap unnoticed. After
      // 1844674407370955161 a 5 still fits, as it makes exactly the 64-bit maximum; a 6 is
      // refused.
      if (pattern.value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
        return std::nullopt;
      }
      pattern.value = pattern.value * 10 + digit;
      continue;
    }
    // The bits about to be shifted out must be zero, so leading zeros may run past 64 bits but
    // significant digits may not.
    if (pattern.value >> (64 - bitsPerDigit) != 0) {
      return std::nullopt;
    }
    const std::uint64_t mask = (std::uint64_t{1} << bitsPerDigit) - 1;
    // value and care move in step. "#1x0" ends with value 100 and care 101 in binary; the step
    // after the loop then fixes the bits from 3 upwards.
    pattern.value = pattern.value << bitsPerDigit | static_cast<std::uint64_t>(digit);
    pattern.care = pattern.care << bitsPerDigit | (any ? 0 : mask);
  }
  if (base == 10) {
    pattern.care = ~std::uint64_t{0};
  } else {
    // Bits above the digits written are zero, and fixed.
    const std::size_t bits = digits.size() * bitsPerDigit;
    // With 64 or more bits written there is nothing above them, and a shift by 64 would be
    // undefined.
    if (bits < 64) {
      pattern.care |= ~((std::uint64_t{1} << bits) - 1);
    }
  }
  return pattern;
}

}  // namespace

std::optional<std::uint64_t> ParseSvdNumber(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  const int base = TakeBase(text);
  int scaleBits = 0;
  if (!text.empty()) {
    // None of the scale letters is a hexadecimal digit, so "0x10k" can only mean 16 times 1024.
    switch (text.back()) {
      case 'k':
      case 'K':
        scaleBits = 10;
        break;
      case 'm':
      case 'M':
        scaleBits = 20;
        break;
      case 'g':
      case 'G':
        scaleBits = 30;
        break;
      case 't':
      case 'T':
        scaleBits = 40;
        break;
      default:
        break;
    }
  }
  if (scaleBits != 0) {
    text.remove_suffix(1);
  }
  const auto pattern = Digits(text, base, false);
  // The bits the scale would push out must be zero: with k the number must be below 2^54. The test
  // for no scale comes first because a shift by 64 is undefined.
  if (!pattern || (scaleBits != 0 && pattern->value >> (64 - scaleBits) != 0)) {
    return std::nullopt;
  }
  return pattern->value << scaleBits;
}

std::optional<SvdPattern> ParseSvdPattern(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  const int base = TakeBase(text);
  return Digits(text, base, true);
}

std::optional<SvdDimIndex> SvdDimIndex::Read(std::string_view text, std::uint64_t count) {
  SvdDimIndex index;
  index.m_count = count;
  text = Trimmed(text);
  if (text.empty()) {
    return index;
  }
  const auto dash = text.find('-');
  if (dash != std::string_view::npos) {
    const std::string_view from = Trimmed(text.substr(0, dash));
    const std::string_view to = Trimmed(text.substr(dash + 1));
    const auto isLetter = [](std::string_view s) {
      return s.size() == 1 && s[0] >= 'A' && s[0] <= 'Z';
    };
    if (isLetter(from) && isLetter(to)) {
      index.m_letters = true;
      index.m_first = static_cast<std::uint64_t>(from[0] - 'A');
      const auto last = static_cast<std::uint64_t>(to[0] - 'A');
      // "B-D" gives first 1 and last 3, which fits a count of 3 only. The order is tested first,
      // as the unsigned difference would wrap.
      if (last < index.m_first || last - index.m_first + 1 != count) {
        return std::nullopt;
      }
      return index;
    }
    const auto isDecimal = [](std::string_view s) {
      if (s.empty() || s.size() > 9) {
        return false;
      }
      for (const char c : s) {
        if (c < '0' || c > '9') {
          return false;
        }
      }
      return true;
    };
    // At most nine digits keeps both ends far from overflow, and a count of zero is refused here
    // because count - 1 below would wrap.
    if (!isDecimal(from) || !isDecimal(to) || count == 0) {
      return std::nullopt;
    }
    const std::uint64_t first = ParseSvdNumber(from).value_or(0);
    const std::uint64_t last = ParseSvdNumber(to).value_or(0);
    if (last < first || last - first != count - 1) {
      return std::nullopt;
    }
    index.m_first = first;
    return index;
  }
  // A list: at most count names, each of letters, digits and '_'.
  std::size_t start = 0;
  // start may equal the size: after a trailing comma the loop runs once more, finds an empty name
  // and refuses the text.
  while (start <= text.size()) {
    const auto comma = text.find(',', start);
    const std::string_view name =
        Trimmed(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
    if (name.empty() || index.m_list.size() >= count) {
      return std::nullopt;
    }
    for (const char c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
        return std::nullopt;
      }
    }
    index.m_list.emplace_back(name);
    if (comma == std::string_view::npos) {
      break;
    }
    start = comma + 1;
  }
  if (index.m_list.size() != count) {
    return std::nullopt;
  }
  return index;
}

// i must be below Count(); it is not checked here. For "B-D", Name(2) is 'A' + 1 + 2, which is
// "D".
std::string SvdDimIndex::Name(std::uint64_t i) const {
  if (!m_list.empty()) {
    return m_list[i];
  }
  if (m_letters) {
    return std::string(1, static_cast<char>('A' + m_first + i));
  }
  return std::to_string(m_first + i);
}

std::optional<SvdBitRange> ParseSvdBitRange(std::string_view text) {
  text = Trimmed(text);
  if (text.size() < 5 || text.front() != '[' || text.back() != ']') {
    return std::nullopt;
  }
  text = text.substr(1, text.size() - 2);
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) {
    return std::nullopt;
  }
  const auto decimal = [](std::string_view s) -> std::optional<std::uint64_t> {
    s = Trimmed(s);
    // Three digits allow up to 999, so a range read here may still lie outside its register;
    // whoever uses it must compare it with the width.
    if (s.empty() || s.size() > 3) {
      return std::nullopt;
    }
    std::uint64_t v = 0;
    for (const char c : s) {
      if (c < '0' || c > '9') {
        return std::nullopt;
      }
      v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return v;
  };
  const auto high = decimal(text.substr(0, colon));
  const auto low = decimal(text.substr(colon + 1));
  if (!high || !low || *high < *low) {
    return std::nullopt;
  }
  return SvdBitRange{*high, *low};
}
