// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/code_forms.h"

#include "engine/text_forms.h"

namespace {

// The hexadecimal digits in groups of four counted from the right, with that separator.
std::string Grouped(std::uint64_t v, char separator) {
  std::string digits = GroupedHexText(v);
  for (char& c : digits) {
    if (c == '_') {
      c = separator;
    }
  }
  return digits;
}

// How many bytes the value needs, in the widths code has: 1, 2, 4 or 8.
int BytesNeeded(std::uint64_t v) {
  int bytes = 1;
  while (bytes < 8 && (v >> (8 * bytes)) != 0) {
    bytes *= 2;
  }
  return bytes;
}

// "{0xEF, 0xBE, 0xAD, 0xDE}": the low `count` bytes, lowest first or highest first.
std::string Initializer(std::uint64_t v, int count, bool littleEndian) {
  std::string text = "{";
  for (int i = 0; i < count; ++i) {
    const int byte = littleEndian ? i : count - 1 - i;
    text += i == 0 ? "0x" : ", 0x";
    text += PaddedHexText((v >> (8 * byte)) & 0xFF, 2);
  }
  return text + "}";
}

}  // namespace

std::vector<CodeForm> CodeForms(std::uint64_t v) {
  const std::string cSuffix = v <= 0xFFFFFFFFu ? "u" : "ull";
  std::vector<CodeForm> forms = {
      {"&C and C++", "0x" + HexText(v) + cSuffix, {}},
      {"C++ with digit &separators", "0x" + Grouped(v, '\'') + cSuffix, {}},
      {"&Rust", "0x" + Grouped(v, '_') + "_u64", {}},
      {"&Python", "0x" + Grouped(v, '_'), {}},
      {"&Go", "0x" + Grouped(v, '_'), {}},
      {"C# (.&NET)", "0x" + Grouped(v, '_') + "UL", {}},
      {"&Java", "0x" + Grouped(v, '_') + "L", kJavaSignedNote},
  };
  static constexpr std::string_view kPaddedLabels[] = {
      "Hexadecimal, &8 bits", "Hexadecimal, 1&6 bits", "Hexadecimal, &32 bits",
      "Hexadecimal, 6&4 bits"};
  const int needed = BytesNeeded(v);
  bool first = true;
  for (int bytes = 1, i = 0; bytes <= 8; bytes *= 2, ++i) {
    if (bytes >= needed) {
      forms.push_back({kPaddedLabels[i],
                       "0x" + PaddedHexText(v, 2 * static_cast<std::size_t>(bytes)),
                       {},
                       first});
      first = false;
    }
  }
  forms.push_back({"&Bytes, little-endian", Initializer(v, needed, true), {}, true});
  forms.push_back({"Bytes, big-&endian", Initializer(v, needed, false), {}});
  if (needed < 8) {
    forms.push_back({"All 8 bytes, &little-endian", Initializer(v, 8, true), {}});
    forms.push_back({"All 8 bytes, big-en&dian", Initializer(v, 8, false), {}});
  }
  return forms;
}
