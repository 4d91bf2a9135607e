#include "engine/text_forms.h"

#include <array>
#include <charconv>

namespace {

std::string ToText(std::uint64_t v, int base) {
  std::array<char, 64> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, base);
  (void)ec;  // 64 characters hold any 64-bit value in any base from 2 up
  std::string text(buffer.data(), end);
  for (char& c : text) {
    if (c >= 'a' && c <= 'f') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return text;
}

}  // namespace

std::string DecimalText(std::uint64_t v) {
  return ToText(v, 10);
}

std::string HexText(std::uint64_t v) {
  return ToText(v, 16);
}

std::string ToBinaryText(std::uint64_t v) {
  return ToText(v, 2);
}

std::uint64_t BinaryTextToValue(std::string_view digits) {
  std::uint64_t sum = 0;
  for (const char c : digits) {
    sum = (sum << 1) | static_cast<std::uint64_t>(c == '1');
  }
  return sum;
}

std::string OctalText(std::uint64_t v) {
  return ToText(v, 8);
}

std::string SignedDecimalText(std::uint64_t v) {
  std::array<char, 24> buffer{};
  const auto [end, ec] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<std::int64_t>(v));
  (void)ec;  // 24 characters hold any 64-bit number with its sign
  return std::string(buffer.data(), end);
}
