#include "engine/input_rules.h"

#include "engine/digits.h"
#include "engine/text_forms.h"

namespace {

struct BaseRule {
  std::size_t minLength;
  std::size_t maxLength;
  bool (*isDigit)(char);
};

bool IsBinaryDigit(char c) {
  return c == '0' || c == '1';
}
bool IsDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
  return IsDecimalDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

BaseRule RuleOf(Base base) {
  switch (base) {
    case Base::Binary:
      return {1, 64, IsBinaryDigit};
    case Base::Decimal:
      // Twenty digits, so that every value the program itself writes there can be typed back;
      // the value check below refuses what does not fit in 64 bits.
      return {0, 20, IsDecimalDigit};
    case Base::Hexadecimal:
      return {0, 16, IsHexDigit};
  }
  return {0, 0, IsDecimalDigit};
}

// The value of a text that passed the character check; empty when it does not fit in 64 bits
// (or holds a character that is no digit of the base).
std::optional<std::uint64_t> ValueOf(Base base, std::string_view text) {
  const unsigned radix = base == Base::Binary ? 2 : base == Base::Decimal ? 10 : 16;
  std::optional<std::uint64_t> value = 0;
  for (const char c : text) {
    const std::optional<unsigned> digit = DigitValue(c, radix);
    if (!digit) {
      return std::nullopt;
    }
    value = AppendDigit(*value, *digit, radix);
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
    if (!rule.isDigit(c)) {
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
