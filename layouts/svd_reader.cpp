// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "layouts/svd_reader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>
#include <bit>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "layouts/svd_forms.h"

namespace {

// What a file can make the reader do is bounded: the elements of one array, the nesting of
// clusters, the length of a chain of derivedFrom, and, above all, the bytes the reader holds (its
// tree of the file and the layouts it makes together), so that no file of a few bytes makes it
// build millions of registers. The budget is four times the file's size, and never less than
// kMinBudget so that a small file with arrays still reads whole.
constexpr std::uint64_t kMaxDim = 65536;
constexpr int kMaxClusterDepth = 16;
constexpr std::size_t kMaxDerivedChain = 16;
constexpr std::size_t kMaxWarnings = 100;
constexpr int kMaxDontCareBits = 8;
constexpr std::size_t kMaxValuesPerField = 4096;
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

Props Over(Props outer, const Props& inner) {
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

std::size_t HeapBytes(const std::string& s) {
  return s.size() > 15 ? s.size() + 17 : 0;
}

std::string Quoted(const std::string& s) {
  return "'" + s + "'";
}

std::string Hex(std::uint64_t v) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), digits[v & 15]);
    v >>= 4;
  } while (v != 0);
  return "0x" + text;
}

bool HasIndex(const std::string& name) {
  return name.find("%s") != std::string::npos;
}

std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> steps;
  std::size_t start = 0;
  while (true) {
    const auto dot = path.find('.', start);
    steps.push_back(path.substr(start, dot == std::string::npos ? path.npos : dot - start));
    if (dot == std::string::npos) {
      return steps;
    }
    start = dot + 1;
  }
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

// Reads the XML into the tree: one function per element, each taking the children it knows and
// skipping the rest. Any fault of the XML, a DTD, or a tree past the budget ends the reading.
class TreeReader {
 public:
  TreeReader(QIODevice* input, Messages& messages, Budget& budget)
      : m_xml(input), m_messages(messages), m_budget(budget) {}

  // The tree, or nothing with the error.
  std::optional<SvdTree> Read(std::string& error) {
    SvdTree tree;
    if (Prolog()) {
      if (m_xml.name() != QLatin1String("device")) {
        m_xml.raiseError(QStringLiteral("the root element is '%1', not 'device': not an SVD file")
                             .arg(m_xml.name()));
      } else {
        ReadDevice(tree);
      }
    }
    while (Ok() && !m_xml.atEnd()) {
      Refuse(m_xml.readNext());
    }
    if (m_xml.hasError()) {
      const std::string text = m_xml.errorString().toStdString();
      const int line = static_cast<int>(m_xml.lineNumber());
      error = m_xml.error() == QXmlStreamReader::CustomError
                  ? m_messages.At(line, text)
                  : m_messages.At(line, "not well-formed XML: " + text + "; refused");
      return std::nullopt;
    }
    return tree;
  }

 private:
  bool Ok() const { return !m_xml.hasError(); }

  // The tokens an SVD file never has and the reader never takes.
  void Refuse(QXmlStreamReader::TokenType token) {
    if (token == QXmlStreamReader::DTD) {
      m_xml.raiseError(QStringLiteral(
          "the file has a document type declaration (DTD), which SVD files do not have; refused"));
    } else if (token == QXmlStreamReader::EntityReference) {
      m_xml.raiseError(
          QStringLiteral("the entity '&%1;' is not one of XML's; refused").arg(m_xml.name()));
    }
  }

  // Up to the root element; false where there is none.
  bool Prolog() {
    while (Ok() && !m_xml.atEnd()) {
      const auto token = m_xml.readNext();
      Refuse(token);
      if (Ok() && token == QXmlStreamReader::StartElement) {
        return true;
      }
    }
    if (Ok()) {
      m_xml.raiseError(QStringLiteral("the file has no element: not an SVD file"));
    }
    return false;
  }

  int Line() const { return static_cast<int>(m_xml.lineNumber()); }

  void Charge(std::size_t bytes) {
    if (!m_budget.Take(bytes + kCostPerItem) && Ok()) {
      m_xml.raiseError(
          QStringLiteral("the file describes more than the reader holds for a file "
                         "of its size; refused"));
    }
  }

  // Calls each(name) for every child element of the current one; each reads or skips it.
  template <typename Each>
  void Children(Each each) {
    while (Ok() && m_xml.readNextStartElement()) {
      const QString name = m_xml.name().toString();
      each(name);
    }
  }

  std::string Text() {
    const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    std::string result = text.simplified().toStdString();
    Charge(HeapBytes(result));
    return result;
  }

  std::string DerivedFrom() {
    std::string result = m_xml.attributes()
                             .value(QLatin1String("derivedFrom"))
                             .toString()
                             .simplified()
                             .toStdString();
    Charge(HeapBytes(result));
    return result;
  }

  std::optional<std::uint64_t> Number(const char* what) {
    const int line = Line();
    const std::string text = Text();
    const auto number = ParseSvdNumber(text);
    if (!number && Ok()) {
      m_messages.Warn(line, Quoted(text) + " is not a number; " + what + " left out");
    }
    return number;
  }

  std::optional<Access> AccessText() {
    const int line = Line();
    const std::string text = Text();
    static const std::pair<const char*, Access> names[] = {
        {"read-only", Access::ReadOnly},
        {"write-only", Access::WriteOnly},
        {"read-write", Access::ReadWrite},
        {"writeOnce", Access::WriteOnce},
        {"read-writeOnce", Access::ReadWriteOnce}};
    for (const auto& [name, access] : names) {
      if (text == name) {
        return access;
      }
    }
    if (Ok()) {
      m_messages.Warn(line, "access " + Quoted(text) + " is none of SVD's; left out");
    }
    return std::nullopt;
  }

  // An element of the register properties group or of the dim group; false for any other.
  bool ReadProp(const QString& name, Props& props) {
    if (name == QLatin1String("size")) {
      props.size = Number("the size");
    } else if (name == QLatin1String("access")) {
      props.access = AccessText();
    } else if (name == QLatin1String("resetValue")) {
      props.resetValue = Number("the reset value");
    } else {
      return false;
    }
    return true;
  }
  bool ReadDim(const QString& name, Dim& dim) {
    if (name == QLatin1String("dim")) {
      dim.count = Number("the array");
    } else if (name == QLatin1String("dimIncrement")) {
      dim.increment = Number("the array's increment");
    } else if (name == QLatin1String("dimIndex")) {
      dim.index = Text();
    } else {
      return false;
    }
    return true;
  }

  void ReadDevice(SvdTree& tree) {
    Children([&](const QString& name) {
      if (name == QLatin1String("name")) {
        tree.name = Text();
      } else if (name == QLatin1String("peripherals")) {
        Children([&](const QString& inner) {
          if (inner == QLatin1String("peripheral")) {
            Charge(sizeof(SvdPeripheral));
            tree.peripherals.push_back(ReadPeripheral());
          } else {
            m_xml.skipCurrentElement();
          }
        });
      } else if (!ReadProp(name, tree.props)) {
        m_xml.skipCurrentElement();
      }
    });
  }

  SvdPeripheral ReadPeripheral() {
    SvdPeripheral peripheral;
    peripheral.line = Line();
    peripheral.derivedFrom = DerivedFrom();
    Children([&](const QString& name) {
      if (name == QLatin1String("name")) {
        peripheral.name = Text();
      } else if (name == QLatin1String("description")) {
        peripheral.description = Text();
      } else if (name == QLatin1String("registers")) {
        ReadBlocks(peripheral.blocks, 0);
      } else if (!ReadProp(name, peripheral.props) && !ReadDim(name, peripheral.dim)) {
        m_xml.skipCurrentElement();
      }
    });
    return peripheral;
  }

  // The registers and clusters inside a peripheral or a cluster at the given depth of clusters.
  void ReadBlocks(std::vector<SvdBlock>& blocks, int depth) {
    Children([&](const QString& name) {
      const bool cluster = name == QLatin1String("cluster");
      if (!cluster && name != QLatin1String("register")) {
        m_xml.skipCurrentElement();
      } else if (cluster && depth >= kMaxClusterDepth) {
        m_messages.Warn(Line(), "clusters nested deeper than " + std::to_string(kMaxClusterDepth) +
                                    "; this one left out");
        m_xml.skipCurrentElement();
      } else {
        Charge(sizeof(SvdBlock));
        blocks.push_back(ReadBlock(cluster, depth + (cluster ? 1 : 0)));
      }
    });
  }

  SvdBlock ReadBlock(bool cluster, int depth) {
    SvdBlock block;
    block.cluster = cluster;
    block.line = Line();
    block.derivedFrom = DerivedFrom();
    Children([&](const QString& name) {
      if (name == QLatin1String("name")) {
        block.name = Text();
      } else if (name == QLatin1String("description")) {
        block.description = Text();
      } else if (!cluster && name == QLatin1String("fields")) {
        Children([&](const QString& inner) {
          if (inner == QLatin1String("field")) {
            Charge(sizeof(SvdField));
            block.fields.push_back(ReadField());
          } else {
            m_xml.skipCurrentElement();
          }
        });
      } else if (cluster && name == QLatin1String("register")) {
        Charge(sizeof(SvdBlock));
        block.children.push_back(ReadBlock(false, depth));
      } else if (cluster && name == QLatin1String("cluster")) {
        if (depth >= kMaxClusterDepth) {
          m_messages.Warn(Line(), "clusters nested deeper than " +
                                      std::to_string(kMaxClusterDepth) + "; this one left out");
          m_xml.skipCurrentElement();
        } else {
          Charge(sizeof(SvdBlock));
          block.children.push_back(ReadBlock(true, depth + 1));
        }
      } else if (!ReadProp(name, block.props) && !ReadDim(name, block.dim)) {
        m_xml.skipCurrentElement();
      }
    });
    return block;
  }

  SvdField ReadField() {
    SvdField field;
    field.line = Line();
    field.derivedFrom = DerivedFrom();
    std::optional<std::uint64_t> lsb, msb, offset, width;
    std::optional<std::string> range;
    int rangeLine = 0;
    Children([&](const QString& name) {
      if (name == QLatin1String("name")) {
        field.name = Text();
      } else if (name == QLatin1String("description")) {
        field.description = Text();
      } else if (name == QLatin1String("bitRange")) {
        rangeLine = Line();
        range = Text();
      } else if (name == QLatin1String("lsb")) {
        lsb = Number("the field's lsb");
      } else if (name == QLatin1String("msb")) {
        msb = Number("the field's msb");
      } else if (name == QLatin1String("bitOffset")) {
        offset = Number("the field's bit offset");
      } else if (name == QLatin1String("bitWidth")) {
        width = Number("the field's bit width");
      } else if (name == QLatin1String("access")) {
        field.access = AccessText();
      } else if (name == QLatin1String("enumeratedValues")) {
        Charge(sizeof(SvdEnums));
        field.enums.push_back(ReadEnums());
      } else if (!ReadDim(name, field.dim)) {
        m_xml.skipCurrentElement();
      }
    });
    // Bits far past any register stand at kFar, to be found outside it and said so.
    constexpr std::uint64_t kFar = 1u << 20;
    field.bitsWritten = range || lsb || msb || offset || width;
    const std::string of = "field " + Quoted(field.name);
    if (range) {
      field.bits = ParseSvdBitRange(*range);
      if (!field.bits) {
        m_messages.Warn(rangeLine, "bit range " + Quoted(*range) + " of " + of +
                                       " is not [high:low]; left out");
      }
    } else if (lsb && msb) {
      if (*msb >= *lsb) {
        field.bits = SvdBitRange{std::min(*msb, kFar), std::min(*lsb, kFar)};
      } else {
        m_messages.Warn(field.line, of + " has its msb " + std::to_string(*msb) +
                                        " below its lsb " + std::to_string(*lsb) + "; left out");
      }
    } else if (offset) {
      const std::uint64_t bits = width.value_or(1);
      if (bits != 0) {
        const std::uint64_t low = std::min(*offset, kFar);
        field.bits = SvdBitRange{low + std::min(bits, kFar) - 1, low};
      } else {
        m_messages.Warn(field.line, of + " is 0 bits wide; left out");
      }
    } else if (field.bitsWritten) {
      m_messages.Warn(field.line, of + " has half of its bits' place; left out");
    }
    return field;
  }

  SvdEnums ReadEnums() {
    SvdEnums enums;
    enums.line = Line();
    enums.derivedFrom = DerivedFrom();
    Children([&](const QString& name) {
      if (name == QLatin1String("name")) {
        enums.name = Text();
      } else if (name == QLatin1String("usage")) {
        enums.usage = Text();
      } else if (name == QLatin1String("enumeratedValue")) {
        Charge(sizeof(SvdEnumValue));
        enums.values.push_back(ReadEnumValue());
      } else {
        m_xml.skipCurrentElement();
      }
    });
    return enums;
  }

  SvdEnumValue ReadEnumValue() {
    SvdEnumValue value;
    value.line = Line();
    Children([&](const QString& name) {
      if (name == QLatin1String("name")) {
        value.name = Text();
      } else if (name == QLatin1String("description")) {
        value.description = Text();
      } else if (name == QLatin1String("value")) {
        const int line = Line();
        const std::string text = Text();
        value.pattern = ParseSvdPattern(text);
        if (!value.pattern && Ok()) {
          m_messages.Warn(
              line, "value " + Quoted(text) + " is none of SVD's number forms; " + "left out");
        }
      } else if (name == QLatin1String("isDefault")) {
        const std::string text = Text();
        value.isDefault = text == "true" || text == "1";
      } else {
        m_xml.skipCurrentElement();
      }
    });
    return value;
  }

  QXmlStreamReader m_xml;
  Messages& m_messages;
  Budget& m_budget;
};

void Link(SvdBlock& block, const SvdBlock* parent, const SvdPeripheral* peripheral) {
  block.parent = parent;
  block.peripheral = peripheral;
  for (SvdField& field : block.fields) {
    field.reg = &block;
    for (SvdEnums& enums : field.enums) {
      enums.field = &field;
    }
  }
  for (SvdBlock& child : block.children) {
    Link(child, &block, peripheral);
  }
}

// The written elements, and what derivedFrom makes of them: a chain from an element to its base,
// its base's base and so on, and the children of a chain (the base's, replaced by name and added
// to by the element's own).
template <typename Node, typename Get>
auto Union(const std::vector<const Node*>& chain, Get get) {
  using Child = std::remove_cvref_t<decltype(get(*chain.front()).front())>;
  std::vector<const Child*> result;
  std::unordered_map<std::string, std::size_t> where;  // of the bases' children
  for (auto node = chain.rbegin(); node != chain.rend(); ++node) {
    std::unordered_map<std::string, std::size_t> added;
    for (const Child& child : get(**node)) {
      const auto at = where.find(child.name);
      if (at != where.end()) {
        result[at->second] = &child;
      } else {
        added.emplace(child.name, result.size());
        result.push_back(&child);
      }
    }
    where.merge(added);
  }
  return result;
}

template <typename Node, typename Member>
const auto& FirstOf(const std::vector<const Node*>& chain, Member member) {
  for (const Node* node : chain) {
    if (!(node->*member).empty()) {
      return node->*member;
    }
  }
  return chain.front()->*member;
}

template <typename Node>
Props PropsOf(const std::vector<const Node*>& chain) {
  Props props;
  for (auto node = chain.rbegin(); node != chain.rend(); ++node) {
    props = Over(props, (*node)->props);
  }
  return props;
}

// Turns the tree into layouts, one per register of every peripheral, array element and cluster.
class Emitter {
 public:
  Emitter(const SvdTree& tree, Messages& messages, Budget& budget, std::string source)
      : m_tree(tree), m_messages(messages), m_budget(budget), m_source(std::move(source)) {
    for (const SvdPeripheral& peripheral : m_tree.peripherals) {
      m_peripherals.emplace(peripheral.name, &peripheral);
      for (const SvdBlock& block : peripheral.blocks) {
        IndexEnums(block);
      }
    }
  }

  std::vector<Layout> Run() {
    for (const SvdPeripheral& peripheral : m_tree.peripherals) {
      if (Full()) {
        break;
      }
      EmitPeripheral(peripheral);
    }
    return std::move(m_out);
  }

 private:
  bool Full() const { return m_full; }

  // Charges the budget; once it is spent, says so once and makes everything after stop.
  bool Take(std::size_t bytes, const std::string& from, int line) {
    if (m_full) {
      return false;
    }
    if (m_budget.Take(bytes + kCostPerItem)) {
      return true;
    }
    m_full = true;
    m_messages.WarnAlways(line,
                          "the file describes more registers than the reader keeps for a file of "
                          "its size; " +
                              from + " and what follows it left out");
    return false;
  }

  void IndexEnums(const SvdBlock& block) {
    for (const SvdField& field : block.fields) {
      for (const SvdEnums& enums : field.enums) {
        if (!enums.name.empty()) {
          const void* const scopes[] = {&block, block.peripheral, nullptr};
          for (const void* scope : scopes) {
            m_enums.emplace(std::pair<const void*, std::string>{scope, enums.name}, &enums);
          }
        }
      }
    }
    for (const SvdBlock& child : block.children) {
      IndexEnums(child);
    }
  }

  // Follows derivedFrom from node with find(node, name) until a node derives from nothing; a
  // base the file lacks, a loop and a chain too long are said and end the chain there.
  template <typename Node, typename Find>
  std::vector<const Node*> Chain(const Node& node, const char* kind, Find find) {
    std::vector<const Node*> chain{&node};
    while (!chain.back()->derivedFrom.empty()) {
      const Node& last = *chain.back();
      const Node* base = find(last, last.derivedFrom);
      if (base == nullptr) {
        m_messages.Warn(last.line, std::string(kind) + " " + Quoted(last.name) + " derives from " +
                                       Quoted(last.derivedFrom) +
                                       ", which the file does not describe; read without it");
        break;
      }
      if (std::find(chain.begin(), chain.end(), base) != chain.end()) {
        m_messages.Warn(last.line, "derivedFrom " + Quoted(last.derivedFrom) + " of " + kind + " " +
                                       Quoted(last.name) + " closes a loop; read without it");
        break;
      }
      if (chain.size() >= kMaxDerivedChain) {
        m_messages.Warn(last.line, std::string(kind) + " " + Quoted(node.name) +
                                       " derives through more than " +
                                       std::to_string(kMaxDerivedChain) + " elements; cut there");
        break;
      }
      chain.push_back(base);
    }
    return chain;
  }

  std::vector<const SvdPeripheral*> PeripheralChain(const SvdPeripheral& peripheral) {
    return Chain(peripheral, "peripheral", [&](const SvdPeripheral&, const std::string& name) {
      const auto found = m_peripherals.find(name);
      return found == m_peripherals.end() ? nullptr : found->second;
    });
  }

  // The blocks one may name from inside a peripheral or a cluster, found by name.
  struct Scope {
    std::vector<const SvdBlock*> blocks;
    std::unordered_map<std::string, const SvdBlock*> byName;
  };

  Scope MakeScope(std::vector<const SvdBlock*> blocks) {
    Scope scope;
    for (const SvdBlock* block : blocks) {
      scope.byName.emplace(block->name, block);
      if (HasIndex(block->name)) {
        for (const char* mark : {"[%s]", "%s"}) {
          std::string bare = block->name;
          const auto at = bare.find(mark);
          if (at != std::string::npos) {
            scope.byName.emplace(bare.erase(at, std::string_view(mark).size()), block);
            break;
          }
        }
      }
    }
    m_budget.Take(blocks.size() * 96);
    scope.blocks = std::move(blocks);
    return scope;
  }

  const Scope& PeripheralScope(const SvdPeripheral& peripheral) {
    const auto found = m_scopes.find(&peripheral);
    if (found != m_scopes.end()) {
      return found->second;
    }
    auto blocks =
        Union(PeripheralChain(peripheral),
              [](const SvdPeripheral& p) -> const std::vector<SvdBlock>& { return p.blocks; });
    return m_scopes.emplace(&peripheral, MakeScope(std::move(blocks))).first->second;
  }

  const Scope& ClusterScope(const SvdBlock& cluster) {
    const auto found = m_scopes.find(&cluster);
    if (found != m_scopes.end()) {
      return found->second;
    }
    std::vector<const SvdBlock*> blocks;
    for (const SvdBlock& child : cluster.children) {
      blocks.push_back(&child);
    }
    return m_scopes.emplace(&cluster, MakeScope(std::move(blocks))).first->second;
  }

  static const SvdBlock* Among(const Scope& scope, const std::string& name) {
    const auto found = scope.byName.find(name);
    return found == scope.byName.end() ? nullptr : found->second;
  }

  // The block a dotted path names from a scope, through its clusters.
  const SvdBlock* AtPath(const Scope& scope, const std::vector<std::string>& steps,
                         std::size_t from, std::size_t to) {
    const SvdBlock* found = nullptr;
    const Scope* in = &scope;
    for (std::size_t i = from; i < to; ++i) {
      if (found != nullptr) {
        in = &ClusterScope(*found);
      }
      found = Among(*in, steps[i]);
      if (found == nullptr) {
        return nullptr;
      }
    }
    return found;
  }

  // steps[0 .. size-less] as a path of blocks, relative to the peripheral, then from the device
  // ("TIMER0.CR", "UART0.CLUSTER.REG").
  const SvdBlock* FindPath(const SvdPeripheral* peripheral, const std::vector<std::string>& steps,
                           std::size_t less) {
    if (steps.size() <= less) {
      return nullptr;
    }
    const std::size_t to = steps.size() - less;
    if (peripheral != nullptr) {
      if (const SvdBlock* found = AtPath(PeripheralScope(*peripheral), steps, 0, to)) {
        return found;
      }
    }
    const auto named = m_peripherals.find(steps[0]);
    if (to < 2 || named == m_peripherals.end()) {
      return nullptr;
    }
    return AtPath(PeripheralScope(*named->second), steps, 1, to);
  }

  // A block's base: a sibling by name, else a dotted path.
  const SvdBlock* FindBlock(const SvdBlock& from, const std::string& ref) {
    const Scope& siblings =
        from.parent != nullptr ? ClusterScope(*from.parent) : PeripheralScope(*from.peripheral);
    if (const SvdBlock* found = Among(siblings, ref)) {
      return found;
    }
    return FindPath(from.peripheral, Split(ref), 0);
  }

  std::vector<const SvdBlock*> BlockChain(const SvdBlock& block) {
    return Chain(
        block, block.cluster ? "cluster" : "register",
        [&](const SvdBlock& node, const std::string& ref) { return FindBlock(node, ref); });
  }

  // The fields of a register, its base's among them, found by name.
  struct FieldScope {
    std::vector<const SvdField*> fields;
    std::unordered_map<std::string, const SvdField*> byName;
  };

  const FieldScope& FieldsOf(const SvdBlock& reg) {
    const auto found = m_fieldScopes.find(&reg);
    if (found != m_fieldScopes.end()) {
      return found->second;
    }
    FieldScope scope;
    scope.fields = Union(BlockChain(reg), [](const SvdBlock& b) -> const std::vector<SvdField>& {
      return b.fields;
    });
    for (const SvdField* field : scope.fields) {
      scope.byName.emplace(field->name, field);
    }
    m_budget.Take(scope.fields.size() * 96);
    return m_fieldScopes.emplace(&reg, std::move(scope)).first->second;
  }

  // A field's base: a field of the same register, or a dotted path ending in the field's name.
  const SvdField* FindField(const SvdField& from, const std::string& ref) {
    const auto steps = Split(ref);
    const SvdBlock* reg = steps.size() == 1 ? from.reg : FindPath(from.reg->peripheral, steps, 1);
    if (reg == nullptr || reg->cluster) {
      return nullptr;
    }
    const auto& byName = FieldsOf(*reg).byName;
    const auto found = byName.find(steps.back());
    return found == byName.end() ? nullptr : found->second;
  }

  std::vector<const SvdField*> FieldChain(const SvdField& field) {
    return Chain(field, "field", [&](const SvdField& node, const std::string& ref) {
      return FindField(node, ref);
    });
  }

  // A named list of values: by its name, the nearest one (the same field, register, peripheral,
  // then the file's first); or by a dotted path to its field ("TIMER0.CR.MODE.ModeValues").
  const SvdEnums* FindEnums(const SvdEnums& from, const std::string& ref) {
    const auto steps = Split(ref);
    const SvdField* field = from.field;
    if (steps.size() > 1) {
      const std::vector<std::string> fieldPath(steps.begin(), steps.end() - 1);
      field = FindField(*from.field, [&] {
        std::string path;
        for (const std::string& step : fieldPath) {
          path += (path.empty() ? "" : ".") + step;
        }
        return path;
      }());
      if (field == nullptr) {
        return nullptr;
      }
    }
    for (const SvdEnums& enums : field->enums) {
      if (&enums != &from && enums.name == steps.back()) {
        return &enums;
      }
    }
    if (steps.size() > 1) {
      return nullptr;
    }
    const SvdBlock* reg = from.field->reg;
    for (const auto& key : {std::pair<const void*, std::string>{reg, ref},
                            std::pair<const void*, std::string>{reg->peripheral, ref},
                            std::pair<const void*, std::string>{nullptr, ref}}) {
      const auto found = m_enums.find(key);
      if (found != m_enums.end()) {
        return found->second;
      }
    }
    return nullptr;
  }

  const SvdEnums* ValuesOf(const SvdEnums& enums) {
    const auto chain =
        Chain(enums, "enumerated values",
              [&](const SvdEnums& node, const std::string& ref) { return FindEnums(node, ref); });
    for (const SvdEnums* node : chain) {
      if (!node->values.empty()) {
        return node;
      }
    }
    return nullptr;
  }

  // The names of an array's elements, or nothing where the element is to be left out.
  std::optional<SvdDimIndex> Elements(const Dim& dim, const std::string& name, int line,
                                      const std::string& what) {
    if (!dim.count) {
      if (HasIndex(name)) {
        m_messages.Warn(line,
                        what + " " + Quoted(name) + " has %s in its name but no dim; left out");
        return std::nullopt;
      }
      return SvdDimIndex::Read("", 1);
    }
    if (!HasIndex(name)) {
      m_messages.Warn(line,
                      what + " " + Quoted(name) + " is an array without %s in its name; left out");
      return std::nullopt;
    }
    std::uint64_t count = *dim.count;
    if (count == 0) {
      m_messages.Warn(line, what + " " + Quoted(name) + " is an array of no elements; left out");
      return std::nullopt;
    }
    if (count > kMaxDim) {
      m_messages.Warn(line, what + " " + Quoted(name) + " is an array of " + std::to_string(count) +
                                " elements, more than the " + std::to_string(kMaxDim) +
                                " the reader takes; left out");
      return std::nullopt;
    }
    // Each element costs its reading, kept or not.
    m_budget.Take(dim.index.size());
    auto index = SvdDimIndex::Read(dim.index, count);
    if (!index) {
      m_messages.Warn(line, "the dimIndex " + Quoted(dim.index) + " of " + what + " " +
                                Quoted(name) + " does not name its " + std::to_string(count) +
                                " elements; left out");
    }
    return index;
  }

  static std::string ElementName(const std::string& name, const std::optional<SvdDimIndex>& index,
                                 std::uint64_t i) {
    const auto at = name.find("%s");
    if (at == std::string::npos) {
      return name;
    }
    std::string result = name;
    result.replace(at, 2, index->Name(i));
    return result;
  }

  // The dim of a chain: the element's own; an element named with %s may take its base's.
  template <typename Node>
  static Dim DimOf(const std::vector<const Node*>& chain) {
    if (!HasIndex(chain.front()->name)) {
      return chain.front()->dim;
    }
    for (const Node* node : chain) {
      if (node->dim.count) {
        return node->dim;
      }
    }
    return {};
  }

  void EmitPeripheral(const SvdPeripheral& peripheral) {
    if (peripheral.name.empty()) {
      m_messages.Warn(peripheral.line, "a peripheral without a name; left out");
      return;
    }
    const auto chain = PeripheralChain(peripheral);
    const Props props = Over(m_tree.props, PropsOf(chain));
    const auto blocks = PeripheralScope(peripheral).blocks;
    const auto index = Elements(DimOf(chain), peripheral.name, peripheral.line, "peripheral");
    for (std::uint64_t i = 0; index && i < index->Count(); ++i) {
      const std::string name = ElementName(peripheral.name, index, i);
      if (!Take(0, name, peripheral.line)) {
        return;
      }
      EmitBlocks(blocks, name, props, 0);
    }
  }

  void EmitBlocks(const std::vector<const SvdBlock*>& blocks, const std::string& prefix,
                  const Props& outer, int depth) {
    for (const SvdBlock* block : blocks) {
      if (Full() || !Take(0, prefix + "." + block->name, block->line)) {
        return;
      }
      if (block->name.empty()) {
        m_messages.Warn(block->line, std::string("a ") + (block->cluster ? "cluster" : "register") +
                                         " of " + prefix + " without a name; left out");
        continue;
      }
      const auto chain = BlockChain(*block);
      const Props props = Over(outer, PropsOf(chain));
      const auto index =
          Elements(DimOf(chain), block->name, block->line, block->cluster ? "cluster" : "register");
      std::vector<const SvdBlock*> children;
      if (block->cluster) {
        children = Union(
            chain, [](const SvdBlock& b) -> const std::vector<SvdBlock>& { return b.children; });
      }
      for (std::uint64_t i = 0; index && i < index->Count(); ++i) {
        const std::string name = prefix + "." + ElementName(block->name, index, i);
        if (!Take(0, name, block->line)) {
          return;
        }
        if (!block->cluster) {
          EmitRegister(chain, name, props);
        } else if (depth >= kMaxClusterDepth) {
          m_messages.Warn(block->line, "clusters nested deeper than " +
                                           std::to_string(kMaxClusterDepth) + " in " + name +
                                           "; left out");
          break;
        } else {
          EmitBlocks(children, name, props, depth + 1);
        }
      }
    }
  }

  static std::size_t BytesOf(const LayoutField& field) {
    std::size_t bytes = sizeof(LayoutField) + sizeof(BitPiece) + 16 + HeapBytes(field.name) +
                        HeapBytes(field.description);
    for (const ValueName& value : field.values) {
      bytes += sizeof(ValueName) + HeapBytes(value.name) + HeapBytes(value.description);
    }
    return bytes;
  }

  void EmitRegister(const std::vector<const SvdBlock*>& chain, const std::string& name,
                    const Props& props) {
    const SvdBlock& reg = *chain.front();
    if (!m_names.insert(name).second) {
      m_messages.Warn(reg.line, "a second register " + name + "; left out");
      return;
    }
    const std::uint64_t size = props.size.value_or(32);
    if (size < 8 || size > 64) {
      m_messages.Warn(reg.line, "register " + name + " is " + std::to_string(size) +
                                    " bits wide; the reader takes 8 to 64 bits; left out");
      return;
    }
    Layout layout;
    layout.name = name;
    layout.width = static_cast<int>(size);
    layout.description = FirstOf(chain, &SvdBlock::description);
    layout.source = m_source;
    if (props.resetValue) {
      if (size < 64 && *props.resetValue >> size != 0) {
        m_messages.Warn(reg.line, "the reset value " + Hex(*props.resetValue) + " of " + name +
                                      " does not fit its " + std::to_string(size) +
                                      " bits; left out");
      } else {
        layout.resetValue = props.resetValue;
      }
    }
    std::uint64_t used = 0;
    std::unordered_set<std::string> fieldNames;
    for (const SvdField* field : FieldsOf(reg).fields) {
      if (!Take(0, name, field->line)) {
        return;
      }
      EmitField(*field, layout, props.access, used, fieldNames);
    }
    std::size_t bytes = sizeof(Layout) + HeapBytes(layout.name) + HeapBytes(layout.description) +
                        HeapBytes(name) + 32;
    for (const LayoutField& field : layout.fields) {
      bytes += BytesOf(field);
    }
    if (Take(bytes, name, reg.line)) {
      m_out.push_back(std::move(layout));
    }
  }

  // The values of a field of the given width, and its default name.
  void ValuesFor(const std::vector<const SvdField*>& chain, int width, const std::string& label,
                 std::vector<ValueName>& values, std::optional<std::string>& defaultName) {
    const auto& lists = FirstOf(chain, &SvdField::enums);
    if (lists.empty()) {
      return;
    }
    // A field may have a list for reading and one for writing: the Inspector reads.
    const SvdEnums* chosen = &lists.front();
    for (const SvdEnums& list : lists) {
      if (list.usage != "write") {
        chosen = &list;
        break;
      }
    }
    const SvdEnums* list = ValuesOf(*chosen);
    if (list == nullptr) {
      return;
    }
    const std::uint64_t max = width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
    std::unordered_set<std::uint64_t> named;
    for (const SvdEnumValue& value : list->values) {
      if (value.name.empty()) {
        m_messages.Warn(value.line, "a value of " + label + " without a name; left out");
        continue;
      }
      if (value.isDefault) {
        if (!defaultName) {
          defaultName = value.name;
        }
        continue;
      }
      if (!value.pattern) {
        continue;
      }
      const std::uint64_t free = ~value.pattern->care & max;
      if ((value.pattern->value & ~max) != 0) {
        m_messages.Warn(value.line, "value " + Hex(value.pattern->value) + " " +
                                        Quoted(value.name) + " does not fit the " +
                                        std::to_string(width) + " bits of " + label + "; left out");
        continue;
      }
      if (std::popcount(free) > kMaxDontCareBits) {
        m_messages.Warn(value.line, "value " + Quoted(value.name) + " of " + label + " leaves " +
                                        std::to_string(std::popcount(free)) +
                                        " bits open, more than the reader spells out; left out");
        continue;
      }
      // Every value the pattern matches, its open bits counted through.
      std::uint64_t open = 0;
      do {
        const std::uint64_t v = (value.pattern->value & ~free) | open;
        if (values.size() >= kMaxValuesPerField) {
          m_messages.Warn(value.line, label + " names more than " +
                                          std::to_string(kMaxValuesPerField) +
                                          " values; the rest left out");
          return;
        }
        if (named.insert(v).second) {
          values.push_back({v, value.name, value.description});
        } else if (free == 0) {
          m_messages.Warn(value.line, "value " + std::to_string(v) + " of " + label +
                                          " named twice; " + Quoted(value.name) + " left out");
        }
        open = (open - free) & free;
      } while (open != 0);
    }
  }

  void EmitField(const SvdField& field, Layout& layout, std::optional<Access> regAccess,
                 std::uint64_t& used, std::unordered_set<std::string>& names) {
    const std::string of = " of " + layout.name;
    if (field.name.empty()) {
      m_messages.Warn(field.line, "a field" + of + " without a name; left out");
      return;
    }
    if (field.bitsWritten && !field.bits) {
      return;  // said as it was read
    }
    const auto chain = FieldChain(field);
    std::optional<SvdBitRange> bits;
    std::optional<Access> access = regAccess;
    for (auto node = chain.rbegin(); node != chain.rend(); ++node) {
      if ((*node)->bits) {
        bits = (*node)->bits;
      }
      if ((*node)->access) {
        access = (*node)->access;
      }
    }
    if (!bits) {
      m_messages.Warn(field.line, "field " + Quoted(field.name) + of +
                                      " says not where its bits are; left out");
      return;
    }
    const Dim dim = DimOf(chain);
    const auto index = Elements(dim, field.name, field.line, "field");
    if (!index) {
      return;
    }
    const std::uint64_t step = dim.increment.value_or(0);
    if (dim.count && *dim.count > 1 && step == 0) {
      m_messages.Warn(field.line,
                      "field array " + Quoted(field.name) + of + " has no dimIncrement; left out");
      return;
    }
    const int width = static_cast<int>(bits->high - bits->low + 1);
    std::vector<ValueName> values;
    std::optional<std::string> defaultName;
    bool valuesRead = false;  // once a field of the array is found to fit
    const std::string description = FirstOf(chain, &SvdField::description);
    for (std::uint64_t i = 0; i < index->Count(); ++i) {
      const std::string name = ElementName(field.name, index, i);
      if (!Take(0, layout.name, field.line)) {
        return;
      }
      // Far enough past any register for the check below, without overflow.
      const std::uint64_t shift =
          std::min<std::uint64_t>(i * std::min<std::uint64_t>(step, 1024), 1u << 30);
      const std::uint64_t low = bits->low + shift;
      const std::uint64_t high = bits->high + shift;
      if (high >= static_cast<std::uint64_t>(layout.width)) {
        m_messages.Warn(field.line, "field " + Quoted(name) + of + " lies outside the register's " +
                                        std::to_string(layout.width) + " bits; left out");
        continue;
      }
      if (!names.insert(name).second) {
        m_messages.Warn(field.line, "a second field " + Quoted(name) + of + "; left out");
        continue;
      }
      const std::uint64_t mask =
          (high == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (high + 1)) - 1) &
          ~((std::uint64_t{1} << low) - 1);
      if ((used & mask) != 0) {
        const int bit = std::countr_zero(used & mask);
        std::string other;
        for (const LayoutField& kept : layout.fields) {
          const BitPiece& piece = kept.pieces.front();
          if (piece.low <= bit && bit <= piece.high) {
            other = kept.name;
          }
        }
        m_messages.Warn(field.line, "field " + Quoted(name) + of + " overlaps field " +
                                        Quoted(other) + " at bit " + std::to_string(bit) +
                                        "; left out");
        continue;
      }
      used |= mask;
      if (!valuesRead) {
        ValuesFor(chain, width, "field " + Quoted(field.name) + of, values, defaultName);
        valuesRead = true;
      }
      LayoutField made;
      made.name = name;
      made.pieces = {BitPiece{static_cast<int>(high), static_cast<int>(low), 0}};
      made.description = description;
      made.values = values;
      made.defaultName = defaultName;
      made.writable = access != Access::ReadOnly;
      if (!Take(BytesOf(made), layout.name, field.line)) {
        return;
      }
      layout.fields.push_back(std::move(made));
    }
  }

  const SvdTree& m_tree;
  Messages& m_messages;
  Budget& m_budget;
  std::string m_source;
  std::unordered_map<std::string, const SvdPeripheral*> m_peripherals;
  // The lists of values by name in a register, in a peripheral and (under nullptr) in the file.
  std::map<std::pair<const void*, std::string>, const SvdEnums*> m_enums;
  std::unordered_map<const void*, Scope> m_scopes;
  std::unordered_map<const SvdBlock*, FieldScope> m_fieldScopes;
  std::unordered_set<std::string> m_names;
  std::vector<Layout> m_out;
  bool m_full = false;
};

std::string SizeRefusal(const std::string& file, qint64 bytes) {
  return file + ": " + std::to_string(bytes) + " bytes, more than the " +
         std::to_string(kMaxSvdFileBytes / (1024 * 1024)) + " MiB the reader takes; refused";
}

}  // namespace

SvdDevice ReadSvdBytes(const QByteArray& bytes, const QString& fileName) {
  SvdDevice device;
  const std::string file = fileName.toStdString();
  if (bytes.size() > kMaxSvdFileBytes) {
    device.error = SizeRefusal(file, bytes.size());
    return device;
  }
  Messages messages(file);
  Budget budget(bytes.size());
  std::optional<SvdTree> tree;
  {
    // Through a device, so that the XML reader decodes the bytes a piece at a time.
    QByteArray data = bytes;
    QBuffer input(&data);
    input.open(QIODevice::ReadOnly);
    TreeReader reader(&input, messages, budget);
    tree = reader.Read(device.error);
  }
  if (!tree) {
    return device;
  }
  for (SvdPeripheral& peripheral : tree->peripherals) {
    for (SvdBlock& block : peripheral.blocks) {
      Link(block, nullptr, &peripheral);
    }
  }
  device.name = tree->name;
  device.registers = Emitter(*tree, messages, budget, file).Run();
  device.warnings = messages.Take();
  return device;
}

SvdDevice ReadSvdFile(const QString& path) {
  const QFileInfo info(path);
  const std::string file = info.fileName().toStdString();
  SvdDevice device;
  // A pipe or a device would be read without end, or block: only regular files are read.
  if (!info.exists()) {
    device.error = file + ": no such file";
    return device;
  }
  if (!info.isFile()) {
    device.error = file + ": not a regular file; refused";
    return device;
  }
  if (info.size() > kMaxSvdFileBytes) {
    device.error = SizeRefusal(file, info.size());
    return device;
  }
  QFile input(path);
  if (!input.open(QIODevice::ReadOnly)) {
    device.error = file + ": " + input.errorString().toStdString();
    return device;
  }
  // At most one byte past the bound, in case the file grew since it was looked at.
  const QByteArray bytes = input.read(kMaxSvdFileBytes + 1);
  return ReadSvdBytes(bytes, info.fileName());
}
