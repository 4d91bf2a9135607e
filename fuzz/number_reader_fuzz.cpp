// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The reader of pasted numbers, against answers worked out here on their own. Any input at all
// must be read exactly as a small grammar of the accepted forms, written in this file, says: the
// same value, or refused. A value taken from the input and written out in one of the ways people
// write numbers (prefix or suffix, letter case, leading zeros, separators, a sign, blanks around)
// must read back exactly, or be refused when it needs more than 64 bits; and the same text with a
// flaw put in must be read as the grammar says. Every text Copy as and Copy as code write for a
// value must be the text worked out here, and read back to the value it stands for (a byte
// initializer is refused).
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

constexpr std::string_view kSeparators = " _'`,";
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
//   sign   = "+" | "-"                             a minus only before run(10) type?, and it
//                                                  gives the 64-bit two's complement
//   number = run(10) type? | run(16) "h"           prefix and suffix letters in either case
//          | "0x" "_"? run(16) type?
//          | "0b" "_"? run(2) type? | run(2) "b"   "0b" alone being an empty prefix, not zero
//          | "0o" "_"? run(8) type?
//   type   = u | l | ul | lu | ll | ull | llu      64 bits
//          | "_"? (u | i) (8 | 16 | 32 | 64)      that many bits
//   run(r) = digit(r) (separator? digit(r))*       separator = space _ ' ` or ,
// with digits and type letters of either case, and the value within the type's bits (64 without
// one): up to 2^bits - 1, down to -2^(bits - 1). No text has two of these shapes, so the order of
// the alternatives means nothing.
struct Shape {
  unsigned radix;
  std::string_view head;  // lower case
  char tail;              // lower case, or none
  bool minus;             // may have a minus sign
};
constexpr std::array kShapes = {
    Shape{10, "", 0, true},   Shape{16, "0x", 0, false}, Shape{2, "0b", 0, false},
    Shape{8, "0o", 0, false}, Shape{16, "", 'h', false}, Shape{2, "", 'b', false},
};

struct Type {
  std::string_view letters;  // lower case; empty for none
  int bits;
};
constexpr std::array kTypes = {
    Type{"", 64},    Type{"u", 64},    Type{"l", 64},    Type{"ul", 64},   Type{"lu", 64},
    Type{"ll", 64},  Type{"ull", 64},  Type{"llu", 64},  Type{"u8", 8},    Type{"u16", 16},
    Type{"u32", 32}, Type{"u64", 64},  Type{"i8", 8},    Type{"i16", 16},  Type{"i32", 32},
    Type{"i64", 64}, Type{"_u8", 8},   Type{"_u16", 16}, Type{"_u32", 32}, Type{"_u64", 64},
    Type{"_i8", 8},  Type{"_i16", 16}, Type{"_i32", 32}, Type{"_i64", 64},
};

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameLetters(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(),
                                                   [](char a, char b) { return Lower(a) == b; });
}

// The value of run(radix), kValues standing for any value of 64 bits or more; nothing when the
// text is no run.
std::optional<Wide> RunValue(std::string_view run, unsigned radix) {
  const std::string_view digits = std::string_view("0123456789abcdef").substr(0, radix);
  Wide value = 0;
  bool digitDue = true;  // at the start and after a separator
  for (const char c : run) {
    const std::size_t digit = digits.find(Lower(c));
    if (digit != std::string_view::npos) {
      value = std::min<Wide>(value * radix + digit, kValues);
      digitDue = false;
    } else if (!digitDue && kSeparators.find(c) != std::string_view::npos) {
      digitDue = true;
    } else {
      return std::nullopt;
    }
  }
  if (digitDue) {
    return std::nullopt;  // no digit at all, or a separator last
  }
  return value;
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
      const bool negative = shape.minus && rest.starts_with('-');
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
      const std::optional<Wide> magnitude = RunValue(rest, shape.radix);
      if (!magnitude) {
        continue;
      }
      ++shapes;
      const Wide values = Wide{1} << type.bits;
      if (!negative && *magnitude < values) {
        value = static_cast<std::uint64_t>(*magnitude);
      } else if (negative && *magnitude <= values / 2) {
        value = static_cast<std::uint64_t>((kValues - *magnitude) % kValues);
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

// A magnitude written in one form, and what it must read as; then that text with flaws.
void CheckWrittenOut(FuzzedDataProvider& input) {
  // Any magnitude of up to 72 bits, or one a little way from a bound, where readers go wrong.
  Wide shown = 0;
  const auto offset = static_cast<Wide>(input.ConsumeIntegralInRange<int>(0, 16));
  switch (input.ConsumeIntegralInRange<int>(0, 3)) {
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
    default:
      shown = offset;
      break;
  }
  const Form form = kForms[input.ConsumeIntegralInRange<std::size_t>(0, kForms.size() - 1)];
  const bool negative = form.radix == 10 && input.ConsumeBool();
  const bool plus = !negative && input.ConsumeIntegralInRange<int>(0, 3) == 0;
  // A type after the digits, in a letter case of its own; never after an h or b suffix.
  Type type = kTypes[0];
  std::string typeText;
  if (form.suffix.empty() && input.ConsumeBool()) {
    type = kTypes[input.ConsumeIntegralInRange<std::size_t>(1, kTypes.size() - 1)];
    for (const char c : type.letters) {
      typeText +=
          c >= 'a' && c <= 'z' && input.ConsumeBool() ? static_cast<char>(c - 'a' + 'A') : c;
    }
  }

  std::string digits;
  for (Wide rest = shown; digits.empty() || rest != 0; rest /= form.radix) {
    const auto digit = static_cast<std::size_t>(rest % form.radix);
    const bool lower = input.ConsumeBool();
    digits.insert(digits.begin(), (lower ? "0123456789abcdef" : "0123456789ABCDEF")[digit]);
  }
  digits.insert(0, input.ConsumeIntegralInRange<std::size_t>(0, 3), '0');
  // "0b" is an empty binary prefix, not zero with a suffix: that one is written "00b".
  if (form.suffix == "b" || form.suffix == "B") {
    if (digits == "0") {
      digits = "00";
    }
  }
  std::string text = Blanks(input) + (negative ? "-" : plus ? "+" : "") + std::string(form.prefix);
  if (!form.prefix.empty() && input.ConsumeBool()) {
    text += '_';  // as in 0x_FF
  }
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && input.ConsumeIntegralInRange<int>(0, 3) == 0) {
      text += kSeparators[input.ConsumeIntegralInRange<std::size_t>(0, kSeparators.size() - 1)];
    }
    text += digits[i];
  }
  text += std::string(form.suffix) + typeText + Blanks(input);

  std::optional<std::uint64_t> expected;
  const Wide values = Wide{1} << type.bits;
  if (!negative && shown < values) {
    expected = static_cast<std::uint64_t>(shown);
  } else if (negative && shown <= values / 2) {
    expected = static_cast<std::uint64_t>((kValues - shown) % kValues);
  }
  const std::optional<std::uint64_t> read = ReadNumber(text);
  if (read != expected) {
    std::fprintf(stderr, "\"%s\" read as %s, written as %s\n", Shown(text).c_str(),
                 read ? DecimalText(*read).c_str() : "nothing",
                 expected ? DecimalText(*expected).c_str() : "too big to read");
    std::abort();
  }
  // The grammar must know every way of writing a number too, or its answers mean little.
  if (GrammarValue(text) != expected) {
    std::fprintf(stderr, "\"%s\" by the grammar %s, written as %s\n", Shown(text).c_str(),
                 Answer(GrammarValue(text)).c_str(), Answer(expected).c_str());
    std::abort();
  }
  if (input.ConsumeBool()) {
    CheckAsGiven(Spoiled(text, input));
  }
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
  CheckWrittenOut(input);
  return 0;
}
