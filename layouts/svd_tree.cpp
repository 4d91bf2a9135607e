// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "layouts/svd_tree.h"

#include <QXmlStreamReader>

namespace svd {
namespace {

// Reads the XML into the tree: one function per element, each taking the children it knows and
// skipping the rest. Any fault of the XML, a DTD, or a tree past the budget ends the reading.
class TreeReader {
 public:
  // Keeps references to messages and budget and reads from input as it goes, so all three must
  // outlive the reader. None of them is owned here.
  TreeReader(QIODevice* input, Messages& messages, Budget& budget)
      : m_xml(input), m_messages(messages), m_budget(budget) {}

  // The tree, or nothing with the error.
  std::optional<SvdTree> Read(std::string& error) {
    SvdTree tree;
    if (Prolog()) {
      if (m_xml.name() != QLatin1String("device")) {
        // raiseError marks the error as CustomError, which is how Read later tells this code's own
        // refusals from faults the XML parser found.
        m_xml.raiseError(QStringLiteral("the root element is '%1', not 'device': not an SVD file")
                             .arg(m_xml.name()));
      } else {
        ReadDevice(tree);
        tree.peripherals.shrink_to_fit();
      }
    }
    // ReadDevice stops at the end tag of device. The rest is still read, so that anything
    // malformed after it refuses the file too; after an error the loop does not run.
    while (Ok() && !m_xml.atEnd()) {
      Refuse(m_xml.readNext());
    }
    if (m_xml.hasError()) {
      const std::string text = m_xml.errorString().toStdString();
      const int line = static_cast<int>(m_xml.lineNumber());
      // A custom error's text already says what is wrong and that the file is refused, so only the
      // parser's own errors get the words around them.
      error = m_xml.error() == QXmlStreamReader::CustomError
                  ? m_messages.At(line, text)
                  : m_messages.At(line, "not well-formed XML: " + text + "; refused");
      return std::nullopt;
    }
    return tree;
  }

 private:
  // The error held by the XML reader is the one stop signal. Once it is set, each loop here ends
  // at its next test and the nested calls return with whatever they have, which Read then
  // discards.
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
    // An error already raised, such as the one for a DTD, must not be replaced by this vaguer one.
    if (Ok()) {
      m_xml.raiseError(QStringLiteral("the file has no element: not an SVD file"));
    }
    return false;
  }

  // Callers take the line before they read an element's text, because reading moves on to the end
  // tag, which may stand lines further down.
  int Line() const { return static_cast<int>(m_xml.lineNumber()); }

  // An element costs its size (each list is shrunk to fit once read); a text, its heap bytes.
  template <typename Element>
  void ChargeElement() {
    Charge(sizeof(Element));
  }
  void Charge(std::size_t bytes) {
    // The Ok() test keeps the first error, since raiseError would overwrite it. The caller is not
    // stopped at once: the element being charged for is still added, nearly empty, and the loops
    // then end.
    if (!m_budget.Take(bytes) && Ok()) {
      m_xml.raiseError(
          QStringLiteral("the file describes more than the reader holds for a file "
                         "of its size; refused"));
    }
  }

  // Calls each(name) for every child element of the current one; each reads or skips it.
  template <typename Each>
  void Children(Each each) {
    // The callback must consume its child up to the end tag, by reading or by skipCurrentElement.
    // If it left the child unread, the next call would descend into it and take grandchildren for
    // children.
    while (Ok() && m_xml.readNextStartElement()) {
      // A copy, because name() is only a view into the reader's buffer, which the next read may
      // change.
      const QString name = m_xml.name().toString();
      each(name);
    }
  }

  // Leaves the reader on the element's end tag. An element inside the text is an error that
  // refuses the whole file. White space is trimmed and its inner runs become one space, so a
  // description broken over two lines comes out as one. After an error the result may be
  // incomplete, so callers test Ok() before they warn about it.
  std::string Text() {
    const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    std::string result = text.simplified().toStdString();
    Charge(HeapBytes(result));
    return result;
  }

  // Must be called while the reader is still on the start tag, as attributes are gone after the
  // next read. Gives an empty string where the attribute is absent. The name is only recorded
  // here, not looked up.
  std::string DerivedFrom() {
    std::string result = m_xml.attributes()
                             .value(QLatin1String("derivedFrom"))
                             .toString()
                             .simplified()
                             .toStdString();
    Charge(HeapBytes(result));
    return result;
  }

  // Gives nothing for text that does not parse, with a warning in which "what" names the value
  // lost, as in "the size left out". To the caller this then looks the same as a missing element.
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
    // The match is exact and case-sensitive: "Read-Only" is not found and ends in the warning
    // below.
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
    // True means the element has been consumed, even if its value was bad; false means the reader
    // has not moved. Callers rely on this to try ReadProp, then ReadDim, then skipCurrentElement.
    // Skipping after a true would swallow the rest of the parent element.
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

  // Values are stored as they come and nothing is inherited yet, so the order of the elements
  // inside device does not matter.
  void ReadDevice(SvdTree& tree) {
    Children([&](const QString& name) {
      if (name == QLatin1String("name")) {
        tree.name = Text();
      } else if (name == QLatin1String("peripherals")) {
        Children([&](const QString& inner) {
          if (inner == QLatin1String("peripheral")) {
            // Charged before the peripheral is read, so that a file over its budget stops before
            // its contents are taken in.
            ChargeElement<SvdPeripheral>();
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
        // Appends, so a second registers element adds to the list instead of replacing it.
        ReadBlocks(peripheral.blocks, 0);
      } else if (!ReadProp(name, peripheral.props) && !ReadDim(name, peripheral.dim)) {
        m_xml.skipCurrentElement();
      }
    });
    peripheral.blocks.shrink_to_fit();
    return peripheral;
  }

  // The registers and clusters inside a peripheral or a cluster at the given depth of clusters.
  void ReadBlocks(std::vector<SvdBlock>& blocks, int depth) {
    // Depth counts the clusters around this list: 0 directly in a peripheral. A cluster found here
    // is read at depth + 1, while a register keeps the depth, which it does not use. The limit
    // bounds the recursion, which the file's nesting would otherwise decide.
    Children([&](const QString& name) {
      const bool cluster = name == QLatin1String("cluster");
      if (!cluster && name != QLatin1String("register")) {
        m_xml.skipCurrentElement();
      } else if (cluster && depth >= kMaxClusterDepth) {
        m_messages.Warn(Line(), "clusters nested deeper than " + std::to_string(kMaxClusterDepth) +
                                    "; this one left out");
        m_xml.skipCurrentElement();
      } else {
        ChargeElement<SvdBlock>();
        blocks.push_back(ReadBlock(cluster, depth + (cluster ? 1 : 0)));
      }
    });
  }

  // Reads both kinds of block. The cluster flag decides which children count: fields and
  // alternateGroup only in a register, nested blocks only in a cluster. One in the wrong place is
  // skipped without a warning.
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
      } else if (!cluster && name == QLatin1String("alternateGroup")) {
        block.alternateGroup = Text();
      } else if (!cluster && name == QLatin1String("fields")) {
        Children([&](const QString& inner) {
          if (inner == QLatin1String("field")) {
            ChargeElement<SvdField>();
            block.fields.push_back(ReadField());
          } else {
            m_xml.skipCurrentElement();
          }
        });
      } else if (cluster && name == QLatin1String("register")) {
        // Inside a cluster, registers and clusters stand directly among the other children, with
        // no registers element around them, and share one list in file order.
        ChargeElement<SvdBlock>();
        block.children.push_back(ReadBlock(false, depth));
      } else if (cluster && name == QLatin1String("cluster")) {
        if (depth >= kMaxClusterDepth) {
          m_messages.Warn(Line(), "clusters nested deeper than " +
                                      std::to_string(kMaxClusterDepth) + "; this one left out");
          m_xml.skipCurrentElement();
        } else {
          ChargeElement<SvdBlock>();
          block.children.push_back(ReadBlock(true, depth + 1));
        }
      } else if (!ReadProp(name, block.props) && !ReadDim(name, block.dim)) {
        m_xml.skipCurrentElement();
      }
    });
    block.fields.shrink_to_fit();
    block.children.shrink_to_fit();
    return block;
  }

  SvdField ReadField() {
    SvdField field;
    field.line = Line();
    field.derivedFrom = DerivedFrom();
    // The place of a field can be written in three ways and its parts may come in any order, so
    // they are gathered first and judged once all children are read.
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
        ChargeElement<SvdEnums>();
        // A field may have several sets of values, each with its own usage, so they are collected
        // in a list.
        field.enums.push_back(ReadEnums());
      } else if (!ReadDim(name, field.dim)) {
        m_xml.skipCurrentElement();
      }
    });
    // Bits far past any register stand at kFar, to be found outside it and said so.
    constexpr std::uint64_t kFar = 1u << 20;
    // Separates a field that gave a place which came to nothing from one that gave none. A number
    // that failed to parse counts as not given; a bitRange counts whatever its text.
    field.bitsWritten = range || lsb || msb || offset || width;
    const std::string of = "field " + Quoted(field.name);
    // The first form present wins: bitRange, then lsb with msb, then bitOffset. A bitRange that
    // does not parse is not replaced by the others. Where no bits result, the field itself still
    // stays in the list.
    if (range) {
      field.bits = ParseSvdBitRange(*range);
      if (!field.bits) {
        m_messages.Warn(rangeLine, "bit range " + Quoted(*range) + " of " + of +
                                       " is not [high:low]; left out");
      }
    } else if (lsb && msb) {
      // The high bit comes first in SvdBitRange: msb 7 and lsb 4 give {7, 4}. Equal values make a
      // field of one bit.
      if (*msb >= *lsb) {
        field.bits = SvdBitRange{std::min(*msb, kFar), std::min(*lsb, kFar)};
      } else {
        m_messages.Warn(field.line, of + " has its msb " + std::to_string(*msb) +
                                        " below its lsb " + std::to_string(*lsb) + "; left out");
      }
    } else if (offset) {
      // A missing width means one bit: offset 5 alone gives {5, 5}, while offset 4 with width 3
      // gives {6, 4}. Width 0 is turned away because at offset 0 the subtraction of 1 would wrap
      // around.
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
    field.enums.shrink_to_fit();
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
        ChargeElement<SvdEnumValue>();
        enums.values.push_back(ReadEnumValue());
      } else {
        m_xml.skipCurrentElement();
      }
    });
    enums.values.shrink_to_fit();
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
        // A value whose text does not parse stays in the list with its name but without a pattern.
        value.pattern = ParseSvdPattern(text);
        if (!value.pattern && Ok()) {
          m_messages.Warn(
              line, "value " + Quoted(text) + " is none of SVD's number forms; " + "left out");
        }
      } else if (name == QLatin1String("isDefault")) {
        const std::string text = Text();
        // The two spellings of true in an XML Schema boolean; any other text counts as false.
        value.isDefault = text == "true" || text == "1";
      } else {
        m_xml.skipCurrentElement();
      }
    });
    return value;
  }

  QXmlStreamReader m_xml;
  // Belongs to the caller, so warnings given before a refusal remain there after the tree is
  // dropped.
  Messages& m_messages;
  Budget& m_budget;
};

// Sets the pointers back up the tree: field to register, value set to field, block to enclosing
// cluster and to peripheral. They point at elements inside the vectors, so afterwards no list may
// grow, shrink or be copied in their place. The recursion is bounded by the cluster limit kept
// while reading.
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

}  // namespace

std::optional<SvdTree> ReadSvdTree(QIODevice* input, Messages& messages, Budget& budget,
                                   std::string& error) {
  std::optional<SvdTree> tree = TreeReader(input, messages, budget).Read(error);
  // Linking waits until the whole tree is read, because push_back, shrink_to_fit and returning
  // blocks by value all move elements and would leave earlier pointers dangling.
  if (tree) {
    for (SvdPeripheral& peripheral : tree->peripherals) {
      for (SvdBlock& block : peripheral.blocks) {
        // A block directly in a peripheral has no parent; only its peripheral pointer leads
        // further up.
        Link(block, nullptr, &peripheral);
      }
    }
  }
  return tree;
}

}  // namespace svd
