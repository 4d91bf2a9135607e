// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The reader of pasted numbers, against answers worked out here on their own. Any input at all
// must be read exactly as a small grammar of the accepted forms, written in this file, says: the
// same value, or refused. A value written out in one of the ways people write numbers (prefix or
// suffix, letter case, leading zeros, separators and digit groups, a sign, a type, blanks around)
// must read back as the type makes it, or be refused where it does not fit; texts made as several
// numbers, a byte dump, a fraction or a decimal with an octal-looking leading zero must be
// refused for that reason; and the same texts with a flaw put in must be read as the grammar
// says. Every text Copy as and Copy as code write for a value must be the text worked out here,
// and read back to the value it stands for (a byte initializer is refused).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/code_forms.h"
#include "engine/number_reader.h"
#include "engine/text_forms.h"

namespace {

using Wide = unsigned __int128;
constexpr Wide kValues = Wide{1} << 64;
constexpr Wide kLowest = Wide{1} << 63;  // -2^63 is the most negative

constexpr std::string_view kBlanks = " \t\r\n";

std::optional<std::uint64_t> ReadNumber(std::string_view text) {
  return ParseNumber(text).value;
}

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// The text with anything unprintable as \xNN, for the messages.
std::string Shown(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '\\') {
      shown += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    }
  }
  return shown;
}

std::string Answer(const std::optional<std::uint64_t>& value) {
  return value ? "0x" + HexText(*value) : "nothing";
}

// What the reader accepts, as a grammar, worked out here without its code:
//   text   = blank* sign? number blank*            blank = space, tab, CR or LF
//   sign   = "+" | "-"
//   number = run(10) type? | run(16) "h"           prefix and suffix letters in either case
//          | "0x" "_"? run(16) type?
//          | "0b" "_"? run(2) type? | run(2) "b"   "0b" alone being an empty prefix, not zero
//          | "0o" "_"? run(8) type?
//   type   = u | l | ul | lu | ll | ull | llu      C's
//          | "_"? (u | i) (8 | 16 | 32 | 64)      Rust's
//   run(r) = digit(r) (separator? digit(r))*       separator = _ ' or `
//          | groups                                for run(10), and run(16) and run(2) after 0x
//                                                  and 0b: the digits in groups parted by one
//                                                  space or comma throughout, the first group of
//                                                  1 to 3 digits and not starting with 0, the
//                                                  others of 3 (decimal), or of 1 to 4 and 4
// with digits and type letters of either case. A run(10) of a leading zero, octal digits only and
// two or more digits after its leading zeros is refused, as C would read octal there, unless
// neither reading fits 64 bits (then it is too large). Then the magnitude M, below 2^64, makes
// with the sign, by the type:
//   none, l, ll         M; -M as 64-bit two's complement while M <= 2^63
//   u                   M; -M modulo 2^32 while M < 2^32, else modulo 2^64
//   ul, lu, ull, llu    M; -M modulo 2^64
//   uN                  M while M < 2^N; no minus
//   iN                  M while M < 2^(N-1); -M as 64-bit two's complement while M <= 2^(N-1)
// No text has two of these shapes, so the order of the alternatives means nothing.
struct Shape {
  unsigned radix;
  std::string_view head;  // lower case
  char tail;              // lower case, or none
  bool grouped;           // may have groups parted by spaces or commas
};
constexpr std::array kShapes = {
    Shape{10, "", 0, true},   Shape{16, "0x", 0, true},  Shape{2, "0b", 0, true},
    Shape{8, "0o", 0, false}, Shape{16, "", 'h', false}, Shape{2, "", 'b', false},
};

enum class Kind { Plain, CUnsigned, CUnsigned64, RustUnsigned, RustSigned };
struct Type {
  std::string_view letters;  // lower case; empty for none
  Kind kind;
  int bits;
};
constexpr std::array kTypes = {
    Type{"", Kind::Plain, 64},
    Type{"u", Kind::CUnsigned, 32},
    Type{"l", Kind::Plain, 64},
    Type{"ul", Kind::CUnsigned64, 64},
    Type{"lu", Kind::CUnsigned64, 64},
    Type{"ll", Kind::Plain, 64},
    Type{"ull", Kind::CUnsigned64, 64},
    Type{"llu", Kind::CUnsigned64, 64},
    Type{"u8", Kind::RustUnsigned, 8},
    Type{"u16", Kind::RustUnsigned, 16},
    Type{"u32", Kind::RustUnsigned, 32},
    Type{"u64", Kind::RustUnsigned, 64},
    Type{"i8", Kind::RustSigned, 8},
    Type{"i16", Kind::RustSigned, 16},
    Type{"i32", Kind::RustSigned, 32},
    Type{"i64", Kind::RustSigned, 64},
    Type{"_u8", Kind::RustUnsigned, 8},
    Type{"_u16", Kind::RustUnsigned, 16},
    Type{"_u32", Kind::RustUnsigned, 32},
    Type{"_u64", Kind::RustUnsigned, 64},
    Type{"_i8", Kind::RustSigned, 8},
    Type{"_i16", Kind::RustSigned, 16},
    Type{"_i32", Kind::RustSigned, 32},
    Type{"_i64", Kind::RustSigned, 64},
};

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameLetters(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(),
                                                   [](char a, char b) { return Lower(a) == b; });
}

// The value of digits in a radix, kValues standing for any value of 64 bits or more.
Wide ValueOf(std::string_view digits, unsigned radix) {
  Wide value = 0;
  for (const char c : digits) {
    const auto digit = static_cast<Wide>(std::string_view("0123456789abcdef").find(Lower(c)));
    value = std::min<Wide>(value * radix + digit, kValues);
  }
  return value;
}

// The digits of run(radix) with its separators taken out; nothing when the text is no run.
std::optional<std::string> RunDigits(std::string_view run, const Shape& shape) {
  const std::string_view digits = std::string_view("0123456789abcdef").substr(0, shape.radix);
  // Cut at every separator: the pieces between must be digits, and there must be some.
  std::vector<std::string_view> pieces;
  std::string parting;  // the separator after each piece but the last
  std::size_t from = 0;
  for (std::size_t at = 0; at <= run.size(); ++at) {
    if (at == run.size() || std::string_view(" _'`,").find(run[at]) != std::string_view::npos) {
      pieces.push_back(run.substr(from, at - from));
      if (at < run.size()) {
        parting += run[at];
      }
      from = at + 1;
    }
  }
  std::string joined;
  for (const std::string_view piece : pieces) {
    if (piece.empty()) {
      return std::nullopt;
    }
    for (const char c : piece) {
      if (digits.find(Lower(c)) == std::string_view::npos) {
        return std::nullopt;
      }
    }
    joined += piece;
  }
  const bool spaced = parting.find_first_of(" ,") != std::string::npos;
  if (spaced) {
    const std::size_t width = shape.radix == 10 ? 3 : 4;
    bool groups = shape.grouped && parting == std::string(parting.size(), parting[0]) &&
                  pieces[0].size() <= width && !(shape.radix == 10 && pieces[0][0] == '0');
    for (std::size_t i = 1; i < pieces.size(); ++i) {
      groups = groups && pieces[i].size() == width;
    }
    if (!groups) {
      return std::nullopt;
    }
  }
  return joined;
}

std::optional<std::uint64_t> TwosComplement(Wide magnitude, bool negative) {
  return static_cast<std::uint64_t>(negative ? (kValues - magnitude) % kValues : magnitude);
}

// What a type makes of a magnitude below 2^64 and its sign.
std::optional<std::uint64_t> Typed(Wide magnitude, bool negative, const Type& type) {
  switch (type.kind) {
    case Kind::Plain:
      if (negative && magnitude > kLowest) {
        return std::nullopt;
      }
      return TwosComplement(magnitude, negative);
    case Kind::CUnsigned: {
      const Wide modulus = magnitude < (Wide{1} << 32) ? Wide{1} << 32 : kValues;
      return static_cast<std::uint64_t>(negative ? (modulus - magnitude) % modulus : magnitude);
    }
    case Kind::CUnsigned64:
      return TwosComplement(magnitude, negative);
    case Kind::RustUnsigned:
      if (negative || magnitude >= (Wide{1} << type.bits)) {
        return std::nullopt;
      }
      return static_cast<std::uint64_t>(magnitude);
    case Kind::RustSigned: {
      const Wide half = Wide{1} << (type.bits - 1);
      if (negative ? magnitude > half : magnitude >= half) {
        return std::nullopt;
      }
      return TwosComplement(magnitude, negative);
    }
  }
  return std::nullopt;
}

// Whether decimal digits are what C would read as octal, of another value.
bool OctalLooking(const std::string& digits) {
  const std::size_t significant = digits.find_first_not_of('0');
  return digits.size() > 1 && digits[0] == '0' &&
         digits.find_first_not_of("01234567") == std::string::npos &&
         significant != std::string::npos && digits.size() - significant >= 2;
}

std::optional<std::uint64_t> GrammarValue(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return std::nullopt;
  }
  // A number starts and ends with no blank, so the blanks around it are all the outer ones.
  const std::string_view number = text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
  int shapes = 0;
  std::optional<std::uint64_t> value;
  for (const Shape& shape : kShapes) {
    for (const Type& type : kTypes) {
      if (shape.tail != 0 && !type.letters.empty()) {
        continue;
      }
      std::string_view rest = number;
      const bool negative = rest.starts_with('-');
      if (negative || rest.starts_with('+')) {
        rest.remove_prefix(1);
      }
      if (!type.letters.empty()) {
        if (rest.size() < type.letters.size() ||
            !SameLetters(rest.substr(rest.size() - type.letters.size()), type.letters)) {
          continue;
        }
        rest.remove_suffix(type.letters.size());
      }
      if (!shape.head.empty()) {
        if (!SameLetters(rest.substr(0, shape.head.size()), shape.head)) {
          continue;
        }
        rest.remove_prefix(shape.head.size());
        if (rest.starts_with('_')) {
          rest.remove_prefix(1);
        }
      }
      if (shape.tail != 0) {
        if (rest.empty() || Lower(rest.back()) != shape.tail || SameLetters(rest, "0b")) {
          continue;
        }
        rest.remove_suffix(1);
      }
      const std::optional<std::string> digits = RunDigits(rest, shape);
      if (!digits) {
        continue;
      }
      ++shapes;
      const Wide magnitude = ValueOf(*digits, shape.radix);
      if (shape.radix == 10 && shape.head.empty() && OctalLooking(*digits) &&
          (magnitude < kValues || ValueOf(*digits, 8) < kValues)) {
        continue;  // refused: octal to C, decimal to everyone else
      }
      if (magnitude < kValues) {
        value = Typed(magnitude, negative, type);
      }
    }
  }
  if (shapes > 1) {
    std::fprintf(stderr, "\"%s\" has %d shapes in the grammar\n", Shown(text).c_str(), shapes);
    std::abort();
  }
  return value;
}

// Any text: read as the grammar says; and a number read is the number written.
void CheckAsGiven(std::string_view text) {
  const std::optional<std::uint64_t> value = ReadNumber(text);
  const std::optional<std::uint64_t> expected = GrammarValue(text);
  if (value != expected) {
    std::fprintf(stderr, "\"%s\" read as %s, by the grammar %s\n", Shown(text).c_str(),
                 Answer(value).c_str(), Answer(expected).c_str());
    std::abort();
  }
  if (!value) {
    return;
  }
  Require(ReadNumber("0x" + HexText(*value)) == value);
  Require(ReadNumber(DecimalText(*value)) == value);
  Require(ReadNumber("0b" + ToBinaryText(*value)) == value);
  Require(ReadNumber("0o" + OctalText(*value)) == value);
}

struct Form {
  unsigned radix;
  std::string_view prefix;  // one of them, or neither
  std::string_view suffix;
};
constexpr std::array kForms = {
    Form{10, "", ""},  Form{16, "0x", ""}, Form{16, "0X", ""}, Form{16, "", "h"},
    Form{16, "", "H"}, Form{2, "0b", ""},  Form{2, "0B", ""},  Form{2, "", "b"},
    Form{2, "", "B"},  Form{8, "0o", ""},  Form{8, "0O", ""},
};

std::string Blanks(FuzzedDataProvider& input) {
  std::string blanks;
  const auto count = input.ConsumeIntegralInRange<int>(0, 3);
  for (int i = 0; i < count; ++i) {
    blanks += kBlanks[input.ConsumeIntegralInRange<std::size_t>(0, kBlanks.size() - 1)];
  }
  return blanks;
}

// A number's text with one to three flaws of the kind that make a near miss: a separator, blank,
// sign, prefix, suffix or digit put in anywhere, or a character taken out.
std::string Spoiled(std::string text, FuzzedDataProvider& input) {
  constexpr std::array<std::string_view, 26> kPieces = {
      " ", "_",  "'",  "`",  ",", "\t", "\n", "-", "+",   ".", "0", "1", "9",
      "F", "0x", "0b", "0o", "h", "b",  "u",  "l", "_u8", "i", "8", "{", "\xEF\xBC\x91"};
  const auto flaws = input.ConsumeIntegralInRange<int>(1, 3);
  for (int i = 0; i < flaws; ++i) {
    const auto at = input.ConsumeIntegralInRange<std::size_t>(0, text.size());
    const auto piece = input.ConsumeIntegralInRange<std::size_t>(0, kPieces.size());
    if (piece == kPieces.size()) {
      if (at < text.size()) {
        text.erase(at, 1);
      }
    } else {
      text.insert(at, kPieces[piece]);
    }
  }
  return text;
}

// A number written out as people write it, and what it must read as: a value, or refused for
// that reason.
struct Written {
  std::string text;
  std::optional<std::uint64_t> value;
  Refusal refusal = Refusal::None;
};

std::string RandomCase(std::string_view lower, FuzzedDataProvider& input) {
  std::string text;
  for (const char c : lower) {
    text += c >= 'a' && c <= 'z' && input.ConsumeBool() ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return text;
}

// A magnitude in one form, with a sign, a type, leading zeros and separators as the input says;
// spaces and commas only between the groups of thousands or of four, and only where `grouping`.
Written WriteOut(FuzzedDataProvider& input, bool grouping) {
  // Any magnitude of up to 72 bits, or one a little way from a bound, where readers go wrong.
  Wide shown = 0;
  const auto offset = static_cast<Wide>(input.ConsumeIntegralInRange<int>(0, 16));
  switch (input.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
      shown = (Wide{input.ConsumeIntegral<std::uint8_t>()} << 64) |
              input.ConsumeIntegral<std::uint64_t>();
      break;
    case 1:
      shown = kLowest - 8 + offset;
      break;
    case 2:
      shown = kValues - 8 + offset;
      break;
    case 3:  // the edges of the narrower types
      shown = (Wide{1} << (input.ConsumeIntegralInRange<int>(0, 3) * 8 + 7)) - 8 + offset;
      break;
    case 4:
      shown = (Wide{1} << (input.ConsumeIntegralInRange<int>(1, 4) * 8)) - 8 + offset;
      break;
    default:
      shown = offset;
      break;
  }
  const Form form = kForms[input.ConsumeIntegralInRange<std::size_t>(0, kForms.size() - 1)];
  const auto sign = input.ConsumeIntegralInRange<int>(0, 5);
  const bool negative = sign < 2;
  // A type after the digits, in a letter case of its own; never after an h or b suffix.
  Type type = kTypes[0];
  std::string typeText;
  if (form.suffix.empty() && input.ConsumeBool()) {
    type = kTypes[input.ConsumeIntegralInRange<std::size_t>(1, kTypes.size() - 1)];
    typeText = RandomCase(type.letters, input);
  }

  std::string digits;
  for (Wide rest = shown; digits.empty() || rest != 0; rest /= form.radix) {
    const auto digit = static_cast<std::size_t>(rest % form.radix);
    const bool lower = input.ConsumeBool();
    digits.insert(digits.begin(), (lower ? "0123456789abcdef" : "0123456789ABCDEF")[digit]);
  }
  const bool plain = form.prefix.empty() && form.suffix.empty();
  const bool groups = grouping &&
                      (plain ? form.radix == 10 : form.radix != 8 && form.suffix.empty()) &&
                      input.ConsumeIntegralInRange<int>(0, 3) == 0;
  // Grouped decimals have no leading zero; grouped hexadecimal and binary may.
  if (!(groups && plain)) {
    digits.insert(0, input.ConsumeIntegralInRange<std::size_t>(0, 3), '0');
  }
  // "0b" is an empty binary prefix, not zero with a suffix: that one is written "00b".
  if ((form.suffix == "b" || form.suffix == "B") && digits == "0") {
    digits = "00";
  }
  std::string text = Blanks(input) +
                     (negative    ? "-"
                      : sign == 2 ? "+"
                                  : "") +
                     std::string(form.prefix);
  if (!form.prefix.empty() && input.ConsumeBool()) {
    text += '_';  // as in 0x_FF
  }
  if (groups) {
    const std::size_t width = form.radix == 10 ? 3 : 4;
    const char parting = input.ConsumeBool() ? ' ' : ',';
    for (std::size_t i = 0; i < digits.size(); ++i) {
      if (i > 0 && (digits.size() - i) % width == 0) {
        text += parting;
      }
      text += digits[i];
    }
  } else {
    for (std::size_t i = 0; i < digits.size(); ++i) {
      if (i > 0 && input.ConsumeIntegralInRange<int>(0, 3) == 0) {
        text += "_'`"[input.ConsumeIntegralInRange<int>(0, 2)];
      }
      text += digits[i];
    }
  }
  text += std::string(form.suffix) + typeText + Blanks(input);

  Written written{text, std::nullopt, Refusal::None};
  const std::size_t significant = digits.find_first_not_of('0');
  const bool octalLooking = plain && form.radix == 10 && digits[0] == '0' &&
                            digits.find_first_not_of("01234567") == std::string::npos &&
                            significant != std::string::npos && digits.size() - significant >= 2;
  if (octalLooking && (shown < kValues || ValueOf(digits, 8) < kValues)) {
    written.refusal = Refusal::AmbiguousOctal;
  } else if (shown >= kValues) {
    written.refusal = Refusal::OutOfRange;
  } else {
    // As the type makes it, worked out here once more: the grammar's reading is checked apart.
    const Wide bits = Wide{1} << type.bits;
    switch (type.kind) {
      case Kind::Plain:
        written.value = !negative ? std::optional(static_cast<std::uint64_t>(shown))
                        : shown <= kLowest
                            ? std::optional(static_cast<std::uint64_t>(kValues - shown))
                            : std::nullopt;
        break;
      case Kind::CUnsigned:
        written.value =
            !negative ? static_cast<std::uint64_t>(shown)
            : shown < Wide{1} << 32
                ? static_cast<std::uint64_t>(((Wide{1} << 32) - shown) % (Wide{1} << 32))
                : static_cast<std::uint64_t>(kValues - shown);
        break;
      case Kind::CUnsigned64:
        written.value = static_cast<std::uint64_t>(negative ? kValues - shown : shown);
        break;
      case Kind::RustUnsigned:
        if (!negative && shown < bits) {
          written.value = static_cast<std::uint64_t>(shown);
        }
        break;
      case Kind::RustSigned:
        if (!negative && shown < bits / 2) {
          written.value = static_cast<std::uint64_t>(shown);
        } else if (negative && shown <= bits / 2) {
          written.value = static_cast<std::uint64_t>(kValues - shown);
        }
        break;
    }
    if (!written.value) {
      written.refusal = Refusal::OutOfRange;
    }
  }
  return written;
}

// A text made to be read as `value`, or refused for `refusal`: the reader must agree, and for a
// text made as one number the grammar too.
void CheckMade(const std::string& text, const std::optional<std::uint64_t>& value, Refusal refusal,
               bool byTheGrammar) {
  const ParsedNumber read = ParseNumber(text);
  if (read.value != value || (!value && read.refusal != refusal)) {
    std::fprintf(stderr, "\"%s\" read as %s (refusal %d), made as %s (refusal %d)\n",
                 Shown(text).c_str(), Answer(read.value).c_str(), static_cast<int>(read.refusal),
                 Answer(value).c_str(), static_cast<int>(refusal));
    std::abort();
  }
  // The grammar must know every way of writing a number too, or its answers mean little.
  if (byTheGrammar && GrammarValue(text) != value) {
    std::fprintf(stderr, "\"%s\" by the grammar %s, made as %s\n", Shown(text).c_str(),
                 Answer(GrammarValue(text)).c_str(), Answer(value).c_str());
    std::abort();
  }
}

// One number written out; then that text with flaws.
void CheckWrittenOut(FuzzedDataProvider& input) {
  const Written written = WriteOut(input, true);
  CheckMade(written.text, written.value, written.refusal, true);
  if (input.ConsumeBool()) {
    CheckAsGiven(Spoiled(written.text, input));
  }
}

// What is not one number and must never be joined into one: several numbers in a list or on
// lines, a dump of bytes or words as objdump, xxd and od print them, a fraction, and a decimal
// with the leading zero C writes before octal digits.
void CheckNotOneNumber(FuzzedDataProvider& input) {
  std::string text;
  Refusal refusal = Refusal::SeveralNumbers;
  switch (input.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: {  // numbers in a list, or one to a line
      constexpr std::array<std::string_view, 5> kJoints = {", ", "\n", "\t", "  ", " ,"};
      const auto count = input.ConsumeIntegralInRange<int>(2, 4);
      for (int i = 0; i < count; ++i) {
        std::string number = WriteOut(input, false).text;
        number.erase(0, number.find_first_not_of(kBlanks));
        number.erase(number.find_last_not_of(kBlanks) + 1);
        if (i > 0) {
          // A single space only before what cannot go on a number: a sign or a prefix.
          const bool single =
              number[0] == '-' || number[0] == '+' ||
              (number.size() > 2 && number[0] == '0' &&
               std::string_view("xXbBoO").find(number[1]) != std::string_view::npos);
          text += single && input.ConsumeBool()
                      ? std::string_view(" ")
                      : kJoints[input.ConsumeIntegralInRange<std::size_t>(0, kJoints.size() - 1)];
        }
        text += number;
      }
      break;
    }
    case 1: {  // bytes or words in hexadecimal, as dumps print them
      const std::size_t width = input.ConsumeBool() ? 2 : 4;
      const auto count = input.ConsumeIntegralInRange<int>(2, 16);
      for (int i = 0; i < count; ++i) {
        text += i > 0 ? " " : "";
        for (std::size_t d = 0; d < width; ++d) {
          text += (input.ConsumeBool() ? "0123456789abcdef"
                                       : "0123456789ABCDEF")[input.ConsumeIntegralInRange(0, 15)];
        }
      }
      // A first word 0b01 would be a binary number in groups of four, as 0b0101 0000 is.
      if (width == 4 && (text[1] == 'b' || text[1] == 'B') && text[0] == '0') {
        text[1] = 'c';
      }
      break;
    }
    case 2: {  // a fraction, with a point or a decimal comma
      refusal = Refusal::Fraction;
      const auto whole = input.ConsumeIntegralInRange<std::size_t>(1, 6);
      auto part = input.ConsumeIntegralInRange<std::size_t>(1, 6);
      const char point = input.ConsumeBool() ? '.' : ',';
      text = input.ConsumeBool() ? "-" : "";
      for (std::size_t d = 0; d < whole; ++d) {
        text += static_cast<char>('0' + input.ConsumeIntegralInRange(0, 9));
      }
      // 3,141 is three thousand one hundred forty-one, as thousands are written.
      if (point == ',' && part == 3 && whole <= 3 && text[text.find_first_not_of('-')] != '0') {
        part = 2;
      }
      text += point;
      for (std::size_t d = 0; d < part; ++d) {
        text += static_cast<char>('0' + input.ConsumeIntegralInRange(0, 9));
      }
      break;
    }
    default: {  // 0755: octal to C, Go and gdb, decimal to everyone else
      refusal = Refusal::AmbiguousOctal;
      text = input.ConsumeBool() ? "-" : "";
      text.append(input.ConsumeIntegralInRange<std::size_t>(1, 3), '0');
      text += static_cast<char>('1' + input.ConsumeIntegralInRange(0, 6));
      const auto more = input.ConsumeIntegralInRange<int>(1, 18);
      for (int d = 0; d < more; ++d) {
        if (input.ConsumeIntegralInRange<int>(0, 3) == 0) {
          text += input.ConsumeBool() ? '_' : '\'';
        }
        text += static_cast<char>('0' + input.ConsumeIntegralInRange(0, 7));
      }
      if (input.ConsumeBool()) {
        text += RandomCase(
            kTypes[input.ConsumeIntegralInRange<std::size_t>(1, kTypes.size() - 1)].letters, input);
      }
      break;
    }
  }
  CheckMade(Blanks(input) + text + Blanks(input), std::nullopt, refusal, true);
}

// The digits of v in radix, upper case, most significant first, in groups of `group` digits
// counted from the right with the separator between them (0 for no groups).
std::string Digits(std::uint64_t v, unsigned radix, int group = 0, char separator = '_') {
  std::string reversed;
  int count = 0;
  do {
    if (group != 0 && count != 0 && count % group == 0) {
      reversed += separator;
    }
    reversed += "0123456789ABCDEF"[v % radix];
    v /= radix;
    ++count;
  } while (v != 0);
  return {reversed.rbegin(), reversed.rend()};
}

// A register value: any, or one with its low 8, 16, 32 or 64 bits a little way from where the
// sign turns or the width is full, the higher bits anything.
std::uint64_t RegisterValue(FuzzedDataProvider& input) {
  std::uint64_t v = input.ConsumeIntegral<std::uint64_t>();
  const auto choice = input.ConsumeIntegralInRange<int>(0, 2);
  if (choice == 0) {
    return v;
  }
  const int bits = 8 << input.ConsumeIntegralInRange<int>(0, 3);
  const Wide bound = Wide{1} << (choice == 1 ? bits - 1 : bits);
  const Wide low = (bound - 8 + input.ConsumeIntegralInRange<int>(0, 16)) % (Wide{1} << bits);
  const std::uint64_t mask = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
  return (v & ~mask) | static_cast<std::uint64_t>(low);
}

// One text Copy as writes for the register v: the text worked out here, read back as value.
void CheckCopy(const char* form, std::uint64_t v, const std::string& text,
               const std::string& expected, std::uint64_t value) {
  const std::optional<std::uint64_t> read = ReadNumber(text);
  if (text != expected || read != value) {
    std::fprintf(stderr, "%s of 0x%s: \"%s\" read as %s, should be \"%s\" read as 0x%s\n", form,
                 Digits(v, 16).c_str(), Shown(text).c_str(), Answer(read).c_str(), expected.c_str(),
                 Digits(value, 16).c_str());
    std::abort();
  }
}

// Every text Copy as writes (ui/number_menus.cpp, in its order), against the text worked out
// here, and read back to the value it stands for: the register, or for a signed form the low
// bits with their top bit copied into the bits above.
void CheckCopyForms(FuzzedDataProvider& input) {
  const std::uint64_t v = RegisterValue(input);
  CheckCopy("Decimal", v, DecimalText(v), Digits(v, 10), v);
  CheckCopy("Hexadecimal", v, "0x" + HexText(v), "0x" + Digits(v, 16), v);
  CheckCopy("Hexadecimal grouped", v, "0x" + GroupedHexText(v), "0x" + Digits(v, 16, 4), v);
  CheckCopy("Binary", v, "0b" + ToBinaryText(v), "0b" + Digits(v, 2), v);
  CheckCopy("Binary grouped", v, "0b" + GroupedBinaryText(v), "0b" + Digits(v, 2, 4), v);
  CheckCopy("Octal", v, "0o" + OctalText(v), "0o" + Digits(v, 8), v);
  constexpr std::array<std::pair<int, const char*>, 4> kSigned = {
      {{8, "Signed 8-bit"}, {16, "Signed 16-bit"}, {32, "Signed 32-bit"}, {64, "Signed 64-bit"}}};
  for (const auto& [bits, form] : kSigned) {
    const Wide width = Wide{1} << bits;
    const Wide low = v % width;
    const bool negative = low >= width / 2;
    const Wide extended = negative ? kValues - width + low : low;  // the top bit copied up
    const auto magnitude = static_cast<std::uint64_t>(negative ? width - low : low);
    CheckCopy(form, v, SignedDecimalText(v, bits), (negative ? "-" : "") + Digits(magnitude, 10),
              static_cast<std::uint64_t>(extended));
  }
}

// v's low `count` bytes as an initializer, lowest first or highest first.
std::string Initializer(std::uint64_t v, int count, bool littleEndian) {
  std::string text = "{";
  for (int i = 0; i < count; ++i) {
    const int shift = 8 * (littleEndian ? i : count - 1 - i);
    const std::string byte = Digits((v >> shift) & 0xFF, 16);
    text += (i == 0 ? "0x" : ", 0x") + std::string(2 - byte.size(), '0') + byte;
  }
  return text + "}";
}

// Every text Copy as code writes (engine/code_forms.cpp, in its order), against the text worked
// out here: read back to the register, but a byte initializer refused.
void CheckCodeForms(FuzzedDataProvider& input) {
  const std::uint64_t v = RegisterValue(input);
  const std::string hex = Digits(v, 16);
  const std::string grouped = Digits(v, 16, 4);
  std::vector<std::string> expected = {
      "0x" + hex + (v <= 0xFFFFFFFFu ? "u" : "ull"),
      "0x" + Digits(v, 16, 4, '\'') + (v <= 0xFFFFFFFFu ? "u" : "ull"),
      "0x" + grouped + "_u64",
      "0x" + grouped,
      "0x" + grouped,
      "0x" + grouped + "UL",
      "0x" + grouped + "L",
  };
  int needed = 1;
  while (needed < 8 && (v >> (8 * needed)) != 0) {
    needed *= 2;
  }
  for (int bytes = needed; bytes <= 8; bytes *= 2) {
    expected.push_back("0x" + std::string(2 * static_cast<std::size_t>(bytes) - hex.size(), '0') +
                       hex);
  }
  expected.push_back(Initializer(v, needed, true));
  expected.push_back(Initializer(v, needed, false));
  if (needed < 8) {
    expected.push_back(Initializer(v, 8, true));
    expected.push_back(Initializer(v, 8, false));
  }
  const std::vector<CodeForm> forms = CodeForms(v);
  if (forms.size() != expected.size()) {
    std::fprintf(stderr, "Copy as code of 0x%s: %zu items, should be %zu\n", hex.c_str(),
                 forms.size(), expected.size());
    std::abort();
  }
  for (std::size_t i = 0; i < forms.size(); ++i) {
    const std::string& text = forms[i].text;
    const bool initializer = text.starts_with('{');
    const std::optional<std::uint64_t> read = ReadNumber(text);
    if (text != expected[i] || read != (initializer ? std::nullopt : std::optional(v))) {
      std::fprintf(stderr, "%s of 0x%s: \"%s\" read as %s, should be \"%s\"\n",
                   std::string(forms[i].label).c_str(), hex.c_str(), Shown(text).c_str(),
                   Answer(read).c_str(), expected[i].c_str());
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckAsGiven(std::string_view(reinterpret_cast<const char*>(data), size));
  FuzzedDataProvider input(data, size);
  CheckCopyForms(input);
  CheckCodeForms(input);
  if (input.ConsumeIntegralInRange<int>(0, 2) == 0) {
    CheckNotOneNumber(input);
  } else {
    CheckWrittenOut(input);
  }
  return 0;
}
