// The rules of the three bases on any text: never a crash, and whatever the check says holds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/input_rules.h"
#include "engine/text_forms.h"

namespace {

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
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
  // A restore text is always one that passed the rules before.
  const std::string restore =
      CheckFieldText(base, other, base == Base::Binary ? "0" : "").fieldText;

  const FieldCheck check = CheckFieldText(base, typed, restore);
  Require(CheckFieldText(base, check.fieldText, "0").accepted);  // the field keeps a valid text
  Require(check.accepted || check.fieldText == CheckFieldText(base, restore, "0").fieldText);
  Require(check.decimalText == DecimalText(check.value));
  Require(check.hexText == HexText(check.value));
  Require(check.binaryText == ToBinaryText(check.value));
  Require(CheckFieldText(base, check.fieldText, "0").value == check.value);
  if (check.accepted && base != Base::Binary) {
    Require(check.fieldText.size() == typed.size());  // kept as typed, letters upper-cased
  }
  return 0;
}
