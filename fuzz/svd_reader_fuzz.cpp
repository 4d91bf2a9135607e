// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The SVD reader on any bytes: never a crash or a hang, a refusal keeps nothing, and every layout
// it makes is one the rest of the program can trust: named, 8 to 64 bits wide, each field named
// once and inside the register, no two fields sharing a bit, each value inside its field.
#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "layouts/svd_reader.h"

namespace {

void Check(bool holds) {
  if (!holds) {
    std::abort();
  }
}

bool NamesTheFile(const std::string& message) {
  return message.rfind("fuzz.svd:", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const SvdDevice device = ReadSvdBytes(bytes, QStringLiteral("fuzz.svd"));
  if (!device.error.empty()) {
    Check(NamesTheFile(device.error));
    Check(device.registers.empty());
  }
  Check(device.warnings.size() <= 102);  // the bound, the count of the rest, the cut
  for (const std::string& warning : device.warnings) {
    Check(NamesTheFile(warning));
  }
  std::set<std::string> registers;
  for (const Layout& layout : device.registers) {
    Check(!layout.name.empty() && registers.insert(layout.name).second);
    Check(layout.width >= 8 && layout.width <= 64);
    Check(layout.source == "fuzz.svd");
    if (layout.resetValue && layout.width < 64) {
      Check(*layout.resetValue >> layout.width == 0);
    }
    std::uint64_t used = 0;
    std::set<std::string> names;
    for (const LayoutField& field : layout.fields) {
      Check(!field.name.empty() && names.insert(field.name).second);
      Check(!field.pieces.empty());
      int valueBits = 0;
      for (const BitPiece& piece : field.pieces) {
        Check(0 <= piece.low && piece.low <= piece.high && piece.high < layout.width);
        const int width = piece.high - piece.low + 1;
        const std::uint64_t ones =
            (width == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1) << piece.low;
        if (!field.composite) {
          Check((used & ones) == 0);
          used |= ones;
        }
        valueBits = std::max(valueBits, piece.valueLow + width);
      }
      for (const ValueName& value : field.values) {
        Check(!value.name.empty());
        Check(valueBits >= 64 || value.value >> valueBits == 0);
      }
      if (field.defaultName) {
        Check(!field.defaultName->empty());
      }
    }
  }
  return 0;
}
