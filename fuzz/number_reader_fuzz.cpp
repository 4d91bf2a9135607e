// The reader of pasted numbers, two ways. On the input as it is: never a crash, and a number read
// is the number written. And on a value taken from the input and written out in one of the ways
// people write numbers (prefix or suffix, letter case, leading zeros, separators, a sign, blanks
// around), against the answer worked out here: it must read back exactly, or be refused when it
// needs more than 64 bits.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/number_reader.h"
#include "engine/text_forms.h"

namespace {

using Wide = unsigned __int128;
constexpr Wide kValues = Wide{1} << 64;
constexpr Wide kLowest = Wide{1} << 63;  // -2^63 is the most negative

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

void CheckAsGiven(std::string_view text) {
  const auto value = ReadNumber(text);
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
constexpr std::string_view kSeparators = " _'`,";
constexpr std::string_view kBlanks = " \t\r\n";

std::string Blanks(FuzzedDataProvider& input) {
  std::string blanks;
  const auto count = input.ConsumeIntegralInRange<int>(0, 3);
  for (int i = 0; i < count; ++i) {
    blanks += kBlanks[input.ConsumeIntegralInRange<std::size_t>(0, kBlanks.size() - 1)];
  }
  return blanks;
}

// A magnitude written in one form, and what it must read as.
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
  std::string text = Blanks(input) + (negative ? "-" : "") + std::string(form.prefix);
  if (!form.prefix.empty() && input.ConsumeBool()) {
    text += '_';  // as in 0x_FF
  }
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && input.ConsumeIntegralInRange<int>(0, 3) == 0) {
      text += kSeparators[input.ConsumeIntegralInRange<std::size_t>(0, kSeparators.size() - 1)];
    }
    text += digits[i];
  }
  text += std::string(form.suffix) + Blanks(input);

  std::optional<std::uint64_t> expected;
  if (!negative && shown < kValues) {
    expected = static_cast<std::uint64_t>(shown);
  } else if (negative && shown <= kLowest) {
    expected = static_cast<std::uint64_t>((kValues - shown) % kValues);
  }
  const std::optional<std::uint64_t> read = ReadNumber(text);
  if (read != expected) {
    std::fprintf(stderr, "\"%s\" read as %s, written as %s\n", text.c_str(),
                 read ? DecimalText(*read).c_str() : "nothing",
                 expected ? DecimalText(*expected).c_str() : "too big to read");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckAsGiven(std::string_view(reinterpret_cast<const char*>(data), size));
  FuzzedDataProvider input(data, size);
  CheckWrittenOut(input);
  return 0;
}
