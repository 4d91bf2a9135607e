// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The rules of the three bases on any text, against an answer worked out here on its own: the
// rules as HACKING states them, and the value in 128 bits, so that a value past 64 bits cannot
// wrap unseen.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input_rules.h"

namespace {

using Wide = unsigned __int128;
constexpr Wide kValues = Wide{1} << 64;  // how many values a register holds

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// The rules as HACKING states them. A binary field takes 1 to 64 of the digits 0 and 1, a decimal
// field up to 20 of the digits 0 to 9, a hexadecimal field up to 16 of the digits 0 to 9 and A to
// F in either case; an empty decimal or hexadecimal field is 0.
bool Allowed(Base base, std::string_view text) {
  const auto all = [text](bool (*digit)(char)) {
    return std::all_of(text.begin(), text.end(), digit);
  };
  switch (base) {
    case Base::Binary:
      return !text.empty() && text.size() <= 64 && all([](char c) { return c == '0' || c == '1'; });
    case Base::Decimal:
      return text.size() <= 20 && all([](char c) { return c >= '0' && c <= '9'; });
    case Base::Hexadecimal:
      return text.size() <= 16 && all([](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
             });
  }
  std::abort();
}

unsigned Radix(Base base) {
  switch (base) {
    case Base::Binary:
      return 2;
    case Base::Decimal:
      return 10;
    case Base::Hexadecimal:
      return 16;
  }
  std::abort();
}

// The value of a digit that the rules allow.
unsigned ValueOfDigit(char c) {
  if (c >= 'a') {
    return static_cast<unsigned>(c - 'a' + 10);
  }
  if (c >= 'A') {
    return static_cast<unsigned>(c - 'A' + 10);
  }
  return static_cast<unsigned>(c - '0');
}

// The value of text under base's rules; empty when the rules refuse it or it needs more than 64
// bits. Twenty decimal digits stay below 2^67, so the sum never wraps in 128 bits.
std::optional<std::uint64_t> ValueUnderRules(Base base, std::string_view text) {
  if (!Allowed(base, text)) {
    return std::nullopt;
  }
  Wide value = 0;
  for (const char c : text) {
    value = value * Radix(base) + ValueOfDigit(c);
  }
  if (value >= kValues) {
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(value);
}

std::string Written(std::uint64_t value, unsigned radix) {
  std::string text;
  do {
    text.insert(text.begin(), "0123456789ABCDEF"[value % radix]);
    value /= radix;
  } while (value != 0);
  return text;
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'f') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return upper;
}

// The text a field keeps for an accepted text: binary is rewritten without leading zeros, the
// others stay as typed with their letters in upper case.
std::string KeptText(Base base, std::string_view text, std::uint64_t value) {
  return base == Base::Binary ? Written(value, 2) : UpperCase(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const Base base = static_cast<Base>(data[0] % 3);
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = rest.find('\0');
  const std::string_view typed = rest.substr(0, split);
  const std::string_view other = split == std::string_view::npos ? "" : rest.substr(split + 1);

  // The field's restore text is one it kept before: the other text if the rules take it.
  std::string restore = base == Base::Binary ? "0" : "";
  std::uint64_t restoreValue = 0;
  if (const auto value = ValueUnderRules(base, other)) {
    restore = KeptText(base, other, *value);
    restoreValue = *value;
  }

  const FieldCheck check = CheckFieldText(base, typed, restore);
  const std::optional<std::uint64_t> typedValue = ValueUnderRules(base, typed);
  Require(check.accepted == typedValue.has_value());
  const std::uint64_t value = typedValue.value_or(restoreValue);
  Require(check.value == value);
  Require(check.fieldText == (typedValue ? KeptText(base, typed, value) : restore));
  Require(check.decimalText == Written(value, 10));
  Require(check.hexText == Written(value, 16));
  Require(check.binaryText == Written(value, 2));

  // The caret goes right behind the last letter that was turned into upper case.
  std::optional<std::size_t> caret;
  if (typedValue) {
    const std::size_t lastLower = typed.find_last_of("abcdef");
    if (lastLower != std::string_view::npos) {
      caret = lastLower + 1;
    }
  }
  Require(check.caretAfterUpperCase == caret);
  return 0;
}
