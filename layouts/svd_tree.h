// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The SVD reader's first step: the XML of a file read into a tree of what it writes, element by
// element, with derivedFrom and arrays as they are written (svd_reader resolves them), and the
// bounds of what a file can make the reader hold. QXmlStreamReader, no layouts.
#pragma once

#include <QIODevice>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "layouts/svd_forms.h"

namespace svd {

// What a file can make the reader hold is bounded: the nesting of clusters, the warnings said,
// and above all the bytes the reader holds (its tree of the file and the layouts it makes
// together), so that no file of a few bytes makes it build millions of registers. The budget is
// four times the file's size, and never less than kMinBudget, so that a small file with arrays
// still reads whole.
constexpr int kMaxClusterDepth = 16;
constexpr std::size_t kMaxWarnings = 100;
constexpr qint64 kMinBudget = 16 * 1024 * 1024;
// What every element costs the budget, kept or left out, so that time is bounded as memory is.
constexpr std::size_t kCostPerItem = 64;

enum class Access { ReadOnly, WriteOnly, ReadWrite, WriteOnce, ReadWriteOnce };

// The register properties group: what a device, peripheral, cluster or register gives the
// registers inside it, unless they say otherwise.
struct Props {
  std::optional<std::uint64_t> size;
  std::optional<Access> access;
  std::optional<std::uint64_t> resetValue;
};

inline Props Over(Props outer, const Props& inner) {
  if (inner.size) {
    outer.size = inner.size;
  }
  if (inner.access) {
    outer.access = inner.access;
  }
  if (inner.resetValue) {
    outer.resetValue = inner.resetValue;
  }
  return outer;
}

struct Dim {
  std::optional<std::uint64_t> count;
  std::optional<std::uint64_t> increment;
  std::string index;
};

struct SvdBlock;
struct SvdPeripheral;
struct SvdField;

struct SvdEnumValue {
  std::string name;
  std::string description;
  std::optional<SvdPattern> pattern;
  bool isDefault = false;
  int line = 0;
};

struct SvdEnums {
  std::string name;
  std::string derivedFrom;
  std::string usage;
  std::vector<SvdEnumValue> values;
  int line = 0;
  const SvdField* field = nullptr;
};

struct SvdField {
  std::string name;
  std::string description;
  std::string derivedFrom;
  Dim dim;
  std::optional<SvdBitRange> bits;
  bool bitsWritten = false;  // in one of the three forms, readable or not
  std::optional<Access> access;
  std::vector<SvdEnums> enums;
  int line = 0;
  const SvdBlock* reg = nullptr;
};

// A register, or a cluster of registers and clusters.
struct SvdBlock {
  bool cluster = false;
  std::string name;
  std::string description;
  std::string derivedFrom;
  std::string alternateGroup;  // a register's other reading of the same address
  Dim dim;
  Props props;
  std::vector<SvdField> fields;
  std::vector<SvdBlock> children;
  int line = 0;
  const SvdBlock* parent = nullptr;
  const SvdPeripheral* peripheral = nullptr;
};

struct SvdPeripheral {
  std::string name;
  std::string description;
  std::string derivedFrom;
  Dim dim;
  Props props;
  std::vector<SvdBlock> blocks;
  int line = 0;
};

struct SvdTree {
  std::string name;
  Props props;
  std::vector<SvdPeripheral> peripherals;
};

inline std::size_t HeapBytes(const std::string& s) {
  return s.size() > 15 ? s.size() + 17 : 0;
}

inline std::string Quoted(const std::string& s) {
  return "'" + s + "'";
}

// The warnings of a reading, each "file:line: text"; past kMaxWarnings only counted.
class Messages {
 public:
  explicit Messages(std::string file) : m_file(std::move(file)) {}
  std::string At(int line, const std::string& text) const {
    return m_file + ":" + std::to_string(line) + ": " + text;
  }
  // Said past the bound too: the warning that the rest of the file was left out.
  void WarnAlways(int line, const std::string& text) { m_warnings.push_back(At(line, text)); }
  void Warn(int line, const std::string& text) {
    if (m_warnings.size() < kMaxWarnings) {
      if (!m_said.insert(At(line, text)).second) {
        return;
      }
      m_warnings.push_back(At(line, text));
    } else {
      ++m_more;
    }
  }
  std::vector<std::string> Take() {
    if (m_more != 0) {
      m_warnings.push_back(m_file + ": " + std::to_string(m_more) + " more warnings left unsaid");
    }
    return std::move(m_warnings);
  }
  const std::string& File() const { return m_file; }

 private:
  std::string m_file;
  std::vector<std::string> m_warnings;
  std::unordered_set<std::string> m_said;
  std::size_t m_more = 0;
};

// The budget of bytes the reader may hold, shared by the tree and the layouts.
class Budget {
 public:
  explicit Budget(qint64 fileBytes) : m_left(std::max<qint64>(4 * fileBytes, kMinBudget)) {}
  bool Take(std::size_t bytes) {
    m_left -= static_cast<qint64>(bytes);
    return m_left >= 0;
  }
  bool Spent() const { return m_left < 0; }

 private:
  qint64 m_left;
};

// The tree of the file, each element linked to its parents; or nothing, with the error
// ("ARM_Example.svd:12: ...").
std::optional<SvdTree> ReadSvdTree(QIODevice* input, Messages& messages, Budget& budget,
                                   std::string& error);

}  // namespace svd
