// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/number_reader.h"

#include <string>

#include "engine/digits.h"
#include "engine/text_forms.h"

namespace {

constexpr std::uint64_t kLowestMagnitude = std::uint64_t{1} << 63;  // -2^63

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsSeparator(char c) {
  return c == ' ' || c == '_' || c == '\'' || c == '`' || c == ',';
}
// The separators that also part numbers in lists and dumps, and fractions in much of the world.
bool IsGroupSeparator(char c) {
  return c == ' ' || c == ',';
}

std::uint64_t Mask(int bits) {
  return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

bool StartsWith(std::string_view s, char a, char b) {
  return s.size() >= 2 && s[0] == '0' && (s[1] == a || s[1] == b);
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

// The text as a message quotes it: on one line, and cut (between characters) when long.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kLongest = 40;
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (shown.size() >= kLongest && (byte & 0xC0) != 0x80) {
      shown += "\u2026";
      break;
    }
    shown += byte < 0x20 || byte == 0x7F ? ' ' : text[i];
  }
  return "\u201C" + shown + "\u201D";
}

// What a type suffix of code makes of the number before it.
enum class TypeKind {
  None,
  CUnsigned,    // u: unsigned int, or unsigned long where that is too small
  CUnsigned64,  // ul, lu, ull, llu
  CSigned64,    // l, ll
  RustUnsigned,
  RustSigned,
};

struct TypeSuffix {
  std::string_view letters;  // lower case; empty for none
  TypeKind kind = TypeKind::None;
  int bits = 64;
};

TypeSuffix CodeSuffix(std::string_view text) {
  static constexpr TypeSuffix kSuffixes[] = {
      {"_u8", TypeKind::RustUnsigned, 8},   {"_u16", TypeKind::RustUnsigned, 16},
      {"_u32", TypeKind::RustUnsigned, 32}, {"_u64", TypeKind::RustUnsigned, 64},
      {"_i8", TypeKind::RustSigned, 8},     {"_i16", TypeKind::RustSigned, 16},
      {"_i32", TypeKind::RustSigned, 32},   {"_i64", TypeKind::RustSigned, 64},
      {"u8", TypeKind::RustUnsigned, 8},    {"u16", TypeKind::RustUnsigned, 16},
      {"u32", TypeKind::RustUnsigned, 32},  {"u64", TypeKind::RustUnsigned, 64},
      {"i8", TypeKind::RustSigned, 8},      {"i16", TypeKind::RustSigned, 16},
      {"i32", TypeKind::RustSigned, 32},    {"i64", TypeKind::RustSigned, 64},
      {"ull", TypeKind::CUnsigned64, 64},   {"llu", TypeKind::CUnsigned64, 64},
      {"ul", TypeKind::CUnsigned64, 64},    {"lu", TypeKind::CUnsigned64, 64},
      {"ll", TypeKind::CSigned64, 64},      {"u", TypeKind::CUnsigned, 64},
      {"l", TypeKind::CSigned64, 64},
  };
  // The longest that fits: "_u8" before "u8", "ull" before "ll" and "l".
  for (const TypeSuffix& suffix : kSuffixes) {
    if (EndsWithLetters(text, suffix.letters)) {
      return suffix;
    }
  }
  return {};
}

// A run of digits with its separators, as read.
struct Run {
  enum class Fault { None, NotDigits, Grouping, TooLarge } fault = Fault::None;
  std::uint64_t value = 0;
  // For a decimal run, what C would make of it: a leading zero, every digit an octal one, and
  // two significant digits or more make an octal number of another value.
  bool octalLooking = false;
  std::optional<std::uint64_t> octalValue = 0;
  std::string significant;  // the digits after the leading zeros, while they are few
};

Run ReadRun(std::string_view digits, unsigned radix, bool prefixed) {
  Run run;
  if (prefixed && !digits.empty() && digits.front() == '_') {
    digits.remove_prefix(1);  // "0x_ff"
  }
  if (digits.empty() || IsSeparator(digits.front()) || IsSeparator(digits.back())) {
    run.fault = Run::Fault::NotDigits;
    return run;
  }
  // Spaces and commas group digits only as thousands do, or by fours after 0x and 0b.
  const bool groupable = prefixed ? radix == 16 || radix == 2 : radix == 10;
  const std::size_t groupWidth = radix == 10 ? 3 : 4;
  char grouping = 0;
  bool otherSeparators = false;
  bool mixedGrouping = false;
  std::size_t groupLength = 0;
  std::size_t firstGroup = 0;
  bool laterGroupsRight = true;
  bool afterSeparator = false;
  bool allOctal = radix == 10;
  std::optional<std::uint64_t> value = 0;
  for (const char c : digits) {
    if (IsSeparator(c)) {
      if (afterSeparator) {
        run.fault = Run::Fault::NotDigits;  // "12, 34", "1__0"
        return run;
      }
      afterSeparator = true;
      if (!IsGroupSeparator(c)) {
        otherSeparators = true;
      } else if (grouping == 0) {
        grouping = c;
      } else if (grouping != c) {
        mixedGrouping = true;
      }
      if (firstGroup == 0) {
        firstGroup = groupLength;
      } else if (groupLength != groupWidth) {
        laterGroupsRight = false;
      }
      groupLength = 0;
      continue;
    }
    afterSeparator = false;
    const std::optional<unsigned> digit = DigitValue(c, radix);
    if (!digit) {
      run.fault = Run::Fault::NotDigits;
      return run;
    }
    ++groupLength;
    if (value) {
      value = AppendDigit(*value, *digit, radix);
    }
    if (radix == 10) {
      allOctal = allOctal && *digit < 8;
      if (run.octalValue && *digit < 8) {
        run.octalValue = AppendDigit(*run.octalValue, *digit, 8);
      }
      if ((*digit != 0 || !run.significant.empty()) && run.significant.size() <= 24) {
        run.significant += c;
      }
    }
  }
  if (firstGroup != 0 && groupLength != groupWidth) {
    laterGroupsRight = false;
  }
  if (grouping != 0) {
    const bool leadingZero = radix == 10 && digits.front() == '0';
    if (!groupable || otherSeparators || mixedGrouping || firstGroup > groupWidth ||
        !laterGroupsRight || leadingZero) {
      run.fault = Run::Fault::Grouping;
      return run;
    }
  }
  run.octalLooking = allOctal && digits.front() == '0' && run.significant.size() >= 2;
  if (!value) {
    run.fault = Run::Fault::TooLarge;
    return run;
  }
  run.value = *value;
  return run;
}

ParsedNumber Refused(Refusal refusal, std::string why) {
  ParsedNumber parsed;
  parsed.refusal = refusal;
  parsed.why = std::move(why);
  return parsed;
}

// A text that is no number as a whole: several numbers, a fraction, or nothing like a number.
ParsedNumber Classify(std::string_view text) {
  std::string_view body = text;
  if (!body.empty() && (body.front() == '-' || body.front() == '+')) {
    body.remove_prefix(1);
  }
  const std::size_t point = body.find_first_of(".,");
  if (point != std::string_view::npos && point > 0 && point + 1 < body.size() &&
      body.find_first_not_of("0123456789") == point &&
      body.find_first_not_of("0123456789", point + 1) == std::string_view::npos) {
    return Refused(Refusal::Fraction,
                   Quoted(text) + " may be a fraction; a register holds whole numbers.");
  }
  if (text.find_first_of(" \t\r\n,") == std::string_view::npos) {
    return Refused(Refusal::NotANumber, Quoted(text) + " is not a number.");
  }
  // Each piece has no blank or comma, so reading it comes back here no further.
  int pieces = 0;
  bool allNumbers = true;
  for (std::size_t at = 0; at < text.size() && allNumbers;) {
    const auto parting = [](char c) { return IsBlank(c) || c == ','; };
    std::size_t end = at;
    while (end < text.size() && !parting(text[end])) {
      ++end;
    }
    if (end > at) {
      // A number, or the bare hexadecimal digits of a dump ("de ad be ef", "0xDEAD BEE").
      const std::string_view piece = text.substr(at, end - at);
      const Refusal refusal = ParseNumber(piece).refusal;
      allNumbers = refusal == Refusal::None || refusal == Refusal::OutOfRange ||
                   refusal == Refusal::AmbiguousOctal || refusal == Refusal::Fraction ||
                   piece.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
      ++pieces;
    }
    at = end;
    while (at < text.size() && parting(text[at])) {
      ++at;
    }
  }
  if (pieces >= 2 && allNumbers) {
    return Refused(Refusal::SeveralNumbers,
                   Quoted(text) +
                       " holds several numbers, not one: a space or comma may only group digits"
                       " by threes (1 000 000) or, after 0x or 0b, by fours (0xDEAD BEEF).");
  }
  return Refused(Refusal::NotANumber, Quoted(text) + " is not a number.");
}

std::string TypeName(const TypeSuffix& type) {
  std::string_view letters = type.letters;
  if (letters.front() == '_') {
    letters.remove_prefix(1);
  }
  return std::string(letters);
}

// The magnitude with its sign, as the type its suffix names makes it.
ParsedNumber InType(std::string_view text, std::uint64_t magnitude, bool minus,
                    const TypeSuffix& type) {
  ParsedNumber parsed;
  const std::uint64_t negated = ~magnitude + 1;
  switch (type.kind) {
    case TypeKind::CUnsigned:
      // -1u is the unsigned int 2^32 - 1; a magnitude past 32 bits makes an unsigned long.
      parsed.value = minus ? negated & Mask(magnitude <= Mask(32) ? 32 : 64) : magnitude;
      return parsed;
    case TypeKind::CUnsigned64:
      parsed.value = minus ? negated : magnitude;
      return parsed;
    case TypeKind::RustUnsigned:
      if (minus) {
        return Refused(Refusal::OutOfRange, Quoted(text) + " has a minus sign, and " +
                                                TypeName(type) + " holds no negative numbers.");
      }
      if ((magnitude & ~Mask(type.bits)) != 0) {
        return Refused(Refusal::OutOfRange, Quoted(text) + " does not fit in " + TypeName(type) +
                                                " (0 to " + DecimalText(Mask(type.bits)) + ").");
      }
      parsed.value = magnitude;
      return parsed;
    case TypeKind::RustSigned: {
      const std::uint64_t lowest = std::uint64_t{1} << (type.bits - 1);
      if (minus ? magnitude > lowest : magnitude >= lowest) {
        return Refused(Refusal::OutOfRange, Quoted(text) + " does not fit in " + TypeName(type) +
                                                " (-" + DecimalText(lowest) + " to " +
                                                DecimalText(lowest - 1) + ").");
      }
      break;
    }
    case TypeKind::None:
    case TypeKind::CSigned64:
      if (minus && magnitude > kLowestMagnitude) {
        return Refused(
            Refusal::OutOfRange,
            Quoted(text) + " is below -9223372036854775808, the lowest number of 64 bits.");
      }
      break;
  }
  parsed.value = minus ? negated : magnitude;
  parsed.negative = minus && magnitude != 0;
  return parsed;
}

std::string AmbiguousOctalWhy(std::string_view text, const Run& run, bool minus,
                              std::string_view suffix) {
  const std::string sign = minus ? "-" : "";
  const auto reading = [&sign](const std::optional<std::uint64_t>& value) {
    return value ? sign + DecimalText(*value) : std::string("a number of more than 64 bits");
  };
  const std::optional<std::uint64_t> decimal =
      run.fault == Run::Fault::TooLarge ? std::nullopt : std::optional(run.value);
  const std::string digits = run.significant + std::string(suffix);
  return Quoted(text) + " is " + reading(run.octalValue) +
         " read as octal, as C, Go and gdb write it, and " + reading(decimal) +
         " read as decimal: write " + sign + "0o" + digits + " or " + sign + digits + ".";
}

}  // namespace

ParsedNumber ParseNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  if (text.empty()) {
    return Refused(Refusal::NoNumber, "The text is blank: it holds no number.");
  }
  if (text.front() == '{') {
    return Refused(Refusal::ByteList,
                   Quoted(text) +
                       " is a list of bytes, and which of them comes first in the"
                       " number is its writer's guess: copy one number instead.");
  }
  const std::string_view whole = text;
  bool minus = false;
  if (text.front() == '-' || text.front() == '+') {
    minus = text.front() == '-';
    text.remove_prefix(1);
  }
  const TypeSuffix suffix = CodeSuffix(text);
  const std::string_view suffixText = text.substr(text.size() - suffix.letters.size());
  text.remove_suffix(suffix.letters.size());
  const bool tailAllowed = suffix.letters.empty();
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
  const Run run = ReadRun(text, radix, prefixed);
  if (run.fault == Run::Fault::NotDigits || run.fault == Run::Fault::Grouping) {
    return Classify(whole);
  }
  if (run.octalLooking && (run.octalValue || run.fault != Run::Fault::TooLarge)) {
    return Refused(Refusal::AmbiguousOctal, AmbiguousOctalWhy(whole, run, minus, suffixText));
  }
  if (run.fault == Run::Fault::TooLarge) {
    return Refused(Refusal::OutOfRange, Quoted(whole) + " needs more than 64 bits.");
  }
  return InType(whole, run.value, minus, suffix);
}
