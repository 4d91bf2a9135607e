// The reader of pasted numbers on any text: never a crash, and a number read is the number
// written.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/number_reader.h"
#include "engine/text_forms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = ReadNumber(text);
  if (value) {
    if (ReadNumber("0x" + HexText(*value)) != value || ReadNumber(DecimalText(*value)) != value ||
        ReadNumber("0b" + ToBinaryText(*value)) != value ||
        ReadNumber("0o" + OctalText(*value)) != value) {
      std::abort();
    }
    if (text.find_first_not_of("0123456789") == std::string_view::npos &&
        text.find_first_not_of('0') != std::string_view::npos &&
        DecimalText(*value) != text.substr(text.find_first_not_of('0'))) {
      std::abort();  // plain digits are read as the decimal number they spell
    }
  }
  return 0;
}
