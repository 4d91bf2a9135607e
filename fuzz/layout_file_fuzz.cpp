// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The layout files' reader on any text: never a crash; a file gives its layouts or one error and
// none; every layout it gives is sound, its fields read back what they write, its value names
// find their values, and its C initializer's comments stay closed.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "layouts/layout_files.h"

namespace {

void Check(bool holds) {
  if (!holds) {
    std::abort();
  }
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

void CheckField(const LayoutField& field, std::uint64_t reg) {
  const std::uint64_t value = ReadField(field, reg);
  Check(!field.isSigned ||
        FieldTakes(field, static_cast<std::uint64_t>(ReadFieldSigned(field, reg))));
  Check(WriteField(field, reg, value) == reg);
  Check(ReadField(field, WriteField(field, 0, value)) == value);
  for (const ValueName& v : field.values) {
    Check(ValueOfName(field, v.name) == v.value);
    Check(ValueNameOf(field, v.value) == v.name);
  }
  Check(FieldLine(field, reg).rfind(field.name + ": ", 0) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const LayoutFiles files = ReadLayoutText(text, "fuzz.toml");
  Check(files.errors.size() <= 1);
  Check(files.errors.empty() || files.layouts.empty());
  for (const LayoutFileError& e : files.errors) {
    Check(e.path == "fuzz.toml" && e.line >= 0 && !e.message.empty());
  }
  std::uint64_t reg = 0x9E3779B97F4A7C15u;
  for (std::size_t i = 0; i < size; ++i) {
    reg = (reg ^ data[i]) * 0x100000001B3u;
  }
  for (const Layout& layout : files.layouts) {
    Check(LayoutError(layout).empty());
    Check(layout.source == "fuzz.toml" && !layout.name.empty());
    Check(!layout.resetValue || layout.width == 64 || (*layout.resetValue >> layout.width) == 0);
    for (const std::uint64_t r : {reg, std::uint64_t{0}, ~std::uint64_t{0}}) {
      for (const LayoutField& field : layout.fields) {
        CheckField(field, r);
      }
      Check(Count(CopyFieldsText(layout, r), "\n") == layout.fields.size());
      const std::string c = CInitializerText(layout, r);
      Check(Count(c, "/*") == Count(c, "*/"));
    }
  }
  return 0;
}
