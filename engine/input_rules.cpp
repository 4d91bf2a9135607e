// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/input_rules.h"

#include "engine/digits.h"
#include "engine/text_forms.h"

namespace {

struct BaseRule {
  std::size_t minLength;
  std::size_t maxLength;
  unsigned radix;
};

BaseRule RuleOf(Base base) {
  switch (base) {
    case Base::Binary:
      return {1, 64, 2};
    case Base::Decimal:
      // Twenty digits, so that every value the program itself writes there can be typed back;
      // the value check below refuses what does not fit in 64 bits.
      return {0, 20, 10};
    case Base::Hexadecimal:
      return {0, 16, 16};
  }
  return {0, 0, 10};
}

// The value of a text that passed the character check; empty when it does not fit in 64 bits.
std::optional<std::uint64_t> ValueOf(Base base, std::string_view text) {
  const unsigned radix = RuleOf(base).radix;
  std::optional<std::uint64_t> value = 0;
  for (const char c : text) {
    value = AppendDigit(*value, DigitValue(c, radix).value_or(0), radix);
    if (!value) {
      return std::nullopt;
    }
  }
  return value;
}

// Whether text passes the length and character rules; upper-cases hexadecimal letters on the way
// and tells where the last one stood.
bool PassesRules(Base base, std::string& text, std::optional<std::size_t>& lastUpperCased) {
  const BaseRule rule = RuleOf(base);
  if (text.size() < rule.minLength || text.size() > rule.maxLength) {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    char& c = text[i];
    if (!DigitValue(c, rule.radix)) {
      return false;
    }
    if (c >= 'a' && c <= 'f') {
      c = static_cast<char>(c - 'a' + 'A');
      lastUpperCased = i + 1;
    }
  }
  return true;
}

}  // namespace

FieldCheck CheckFieldText(Base base, std::string_view newText, std::string_view restoreText) {
  FieldCheck check;
  check.fieldText = newText;
  std::optional<std::uint64_t> value;
  if (PassesRules(base, check.fieldText, check.caretAfterUpperCase)) {
    value = ValueOf(base, check.fieldText);
  }
  check.accepted = value.has_value();
  if (!check.accepted) {
    check.caretAfterUpperCase.reset();
    check.fieldText = restoreText;
    std::optional<std::size_t> ignored;
    if (PassesRules(base, check.fieldText, ignored)) {
      value = ValueOf(base, check.fieldText);
    }
  }
  check.value = value.value_or(0);
  if (base == Base::Binary) {
    check.fieldText = ToBinaryText(check.value);  // leading zeros vanish at once
  }
  check.decimalText = DecimalText(check.value);
  check.hexText = HexText(check.value);
  check.binaryText = ToBinaryText(check.value);
  return check;
}
