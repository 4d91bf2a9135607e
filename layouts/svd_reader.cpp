// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "layouts/svd_reader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "layouts/svd_forms.h"
#include "layouts/svd_tree.h"

namespace {

using namespace svd;

// Bounds of what one element can make (the budget, in svd_tree, bounds them all together).
constexpr std::uint64_t kMaxDim = 65536;
// Counts the element itself, so an element can draw on at most 15 bases.
constexpr std::size_t kMaxDerivedChain = 16;
// Eight open bits spell out to 256 values.
constexpr int kMaxDontCareBits = 8;
// Also limits what an array of fields copies, since its elements each carry the whole list of
// values.
constexpr std::size_t kMaxValuesPerField = 4096;

// Digits are put in front from the lowest up; the loop runs at least once, so zero gives "0x0".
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

// The result is never empty: a text without a dot gives itself as the one step, and an empty text
// one empty step. Callers rely on this when they use the first or last step.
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

// The written elements, and what derivedFrom makes of them: a chain from an element to its base,
// its base's base and so on, and the children of a chain (the base's, replaced by name and added
// to by the element's own).
template <typename Node, typename Get>
auto Union(const std::vector<const Node*>& chain, Get get) {
  using Child = std::remove_cvref_t<decltype(get(*chain.front()).front())>;
  std::vector<const Child*> result;
  std::unordered_map<std::string, std::size_t> where;  // of the bases' children
  // From the furthest base to the element itself, so that the nearer child wins. A base with CR
  // and SR under an element with SR and DR gives CR, the element's SR in its base's place, then
  // DR.
  for (auto node = chain.rbegin(); node != chain.rend(); ++node) {
    // Names of this node are held back until its children are done. Two children of one node with
    // the same name therefore both stay in the result, and the later emit step can report the
    // second.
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

// The nearest non-empty member in the chain is taken whole, not merged with those further on. If
// there is none, the element's own empty member is returned, so the reference stays valid; the
// chain must have at least one node.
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
  // Walked from the furthest base inwards, so the element's own properties are the last to be laid
  // over the rest.
  for (auto node = chain.rbegin(); node != chain.rend(); ++node) {
    props = Over(props, (*node)->props);
  }
  return props;
}

// Turns the tree into layouts, one per register of every peripheral, array element and cluster.
class Emitter {
 public:
  // Indexes peripherals and named value lists before anything is emitted, so a derivedFrom may
  // point forward in the file. Where a name repeats, emplace keeps the first. The maps hold
  // pointers into the tree, and tree, messages and budget are kept by reference, so they must
  // outlive the Emitter.
  Emitter(const SvdTree& tree, Messages& messages, Budget& budget, std::string source)
      : m_tree(tree), m_messages(messages), m_budget(budget), m_source(std::move(source)) {
    for (const SvdPeripheral& peripheral : m_tree.peripherals) {
      m_peripherals.emplace(peripheral.name, &peripheral);
      for (const SvdBlock& block : peripheral.blocks) {
        IndexEnums(block);
      }
    }
  }

  // Goes from peripheral to block to register to field, repeating for array elements, and appends
  // finished layouts to m_out. To be called once: the result is moved out, while the names taken
  // and the full flag stay as they are.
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
    // What is kept costs its bytes; walking an element, kept or not, at least kCostPerItem.
    if (m_budget.Take(std::max(bytes, kCostPerItem))) {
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
          // One entry per scope, told apart by the address in the key: the register, its
          // peripheral, and nullptr for the whole file. emplace keeps the first list of a name in
          // each, in the order of the file.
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
    // The chain starts with the element itself and so is never empty; front() is the element and
    // back() the furthest base reached. Each reference is resolved from the node that wrote it,
    // not from the start.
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
      // An element that names itself is caught here too, as it is already in the chain. The search
      // is linear, but the chain is at most kMaxDerivedChain long.
      if (std::find(chain.begin(), chain.end(), base) != chain.end()) {
        m_messages.Warn(last.line, "derivedFrom " + Quoted(last.derivedFrom) + " of " + kind + " " +
                                       Quoted(last.name) + " closes a loop; read without it");
        break;
      }
      // Tested before the base is added: with 16 elements in the chain, the seventeenth is not
      // taken, and what was gathered so far is still used.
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
      // The first block of a name wins; later ones stay in blocks but cannot be reached by name.
      scope.byName.emplace(block->name, block);
      if (HasIndex(block->name)) {
        // An array can also be referred to without its index mark. The longer mark is tried first,
        // so "CH[%s]" is found as "CH" and not as "CH[]".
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

  // Holds the peripheral's own blocks and its bases', built at first use and kept by the
  // peripheral's address. Adding to an unordered_map does not move its elements, so a returned
  // reference stays valid while further scopes are made; AtPath depends on that.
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

  // Holds only the children written in the cluster itself, not those its base would add. Building
  // it follows no derivedFrom, so FindBlock can call it in the middle of a chain without starting
  // another.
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
      // The first step is looked up in the scope given, each later one among the children of the
      // block just found. An empty range of steps finds nothing.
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
    // less is the number of trailing steps that do not name blocks: 1 where the last one is a
    // field, 0 for a path of blocks alone.
    if (steps.size() <= less) {
      return nullptr;
    }
    const std::size_t to = steps.size() - less;
    if (peripheral != nullptr) {
      // The peripheral's own blocks come first, so a cluster named like another peripheral hides
      // that peripheral.
      if (const SvdBlock* found = AtPath(PeripheralScope(*peripheral), steps, 0, to)) {
        return found;
      }
    }
    const auto named = m_peripherals.find(steps[0]);
    // Fewer than two steps would name a peripheral and no block within it. For "UART0.CR.EN" with
    // less 1, to is 2: UART0 is found here and CR is looked up from step 1.
    if (to < 2 || named == m_peripherals.end()) {
      return nullptr;
    }
    return AtPath(PeripheralScope(*named->second), steps, 1, to);
  }

  // A block's base: a sibling by name, else a dotted path.
  const SvdBlock* FindBlock(const SvdBlock& from, const std::string& ref) {
    const Scope& siblings =
        from.parent != nullptr ? ClusterScope(*from.parent) : PeripheralScope(*from.peripheral);
    // The whole text is tried as a sibling's name before it is split at its dots.
    if (const SvdBlock* found = Among(siblings, ref)) {
      return found;
    }
    return FindPath(from.peripheral, Split(ref), 0);
  }

  std::vector<const SvdBlock*> BlockChain(const SvdBlock& block) {
    // The lambda passes on the node it is given, so once a chain has reached a register in another
    // peripheral, the next reference is looked up among that register's own siblings.
    return Chain(
        block, block.cluster ? "cluster" : "register",
        [&](const SvdBlock& node, const std::string& ref) { return FindBlock(node, ref); });
  }

  // The fields of a register, its base's among them, found by name.
  struct FieldScope {
    std::vector<const SvdField*> fields;
    std::unordered_map<std::string, const SvdField*> byName;
  };

  // Kept by the register's address, like the scopes, and with the same need for stable references:
  // EmitRegister walks one register's fields while FindField may add the fields of others.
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
    // A single step is a field of the same register. For "TIMER0.CR.MODE" the path without its
    // last step finds the register, and MODE is then looked up among its fields, inherited ones
    // included.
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
      // The steps before the last are joined again because FindField takes a text.
      // "CR.MODE.ModeValues" asks for the field "CR.MODE"; with only "MODE" left, the field is
      // sought in the same register.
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
      // A list is passed over as its own base, so a field's second list may derive from the first
      // even if both have the same name.
      if (&enums != &from && enums.name == steps.back()) {
        return &enums;
      }
    }
    // A dotted path says exactly which field is meant, so the wider scopes are searched for a
    // plain name only.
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

  // The values come from a single list, the nearest in the chain that has any. They are not merged
  // by name as fields and registers are; a list that writes one value of its own takes none from
  // its base.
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
      // A single element is treated as an array of one, so callers have one loop for both cases.
      // Its name has no %s and comes through ElementName unchanged.
      return SvdDimIndex::Read("", 1);
    }
    // Without %s the elements would all get the same name.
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
    // Checked before the index is read, so that the callers' loops over the elements are bounded
    // too.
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
    // Only the first %s is replaced: "CH%s" with the index "A-C" gives "CHB" for i = 1. index is
    // used only if there is a %s, and must then hold a value with i below its count.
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
    // An element with a plain name does not inherit an array: "UART3" derived from "UART%s" is one
    // peripheral.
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
    // The device's properties lie beneath those of the peripheral and its bases; EmitBlocks goes
    // on the same way with each cluster and register.
    const Props props = Over(m_tree.props, PropsOf(chain));
    const auto blocks = PeripheralScope(peripheral).blocks;
    const auto index = Elements(DimOf(chain), peripheral.name, peripheral.line, "peripheral");
    for (std::uint64_t i = 0; index && i < index->Count(); ++i) {
      const std::string name = ElementName(peripheral.name, index, i);
      // Charged per element even if it has no registers, so large arrays of empty peripherals use
      // up the budget as well. A refusal ends the walk; Take has already given the warning.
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
        // Merged once for the cluster and used for each of its elements; only the name prefix
        // differs between them.
        children = Union(
            chain, [](const SvdBlock& b) -> const std::vector<SvdBlock>& { return b.children; });
      }
      for (std::uint64_t i = 0; index && i < index->Count(); ++i) {
        const std::string name = prefix + "." + ElementName(block->name, index, i);
        if (!Take(0, name, block->line)) {
          return;
        }
        if (!block->cluster) {
          // A register of an alternate group shares its name with another: the group tells
          // them apart, as the device's header names it.
          const std::string& group = block->alternateGroup;
          EmitRegister(chain, group.empty() ? name : name + "_" + group, props);
        } else if (depth >= kMaxClusterDepth) {
          m_messages.Warn(block->line, "clusters nested deeper than " +
                                           std::to_string(kMaxClusterDepth) + " in " + name +
                                           "; left out");
          // The depth is the same for the remaining elements, so one warning stands for them.
          break;
        } else {
          EmitBlocks(children, name, props, depth + 1);
        }
      }
    }
  }

  // An estimate of what a kept field occupies: the structure, its one bit piece and the heap part
  // of its texts. A member added to LayoutField that owns memory has to be counted here, or the
  // budget will not see it.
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
    // Names are unique over the whole file. The name is taken before the width is checked, so a
    // register refused below still blocks a later one of the same name.
    if (!m_names.insert(name).second) {
      m_messages.Warn(reg.line, "a second register " + name + "; left out");
      return;
    }
    // 32 bits where neither the register nor anything around it gives a size.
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
      // A width of 64 is excluded first, as shifting by 64 is undefined. A reset value of 0x1FF in
      // 8 bits leaves 1 after the shift and is dropped, but the register is kept without it.
      if (size < 64 && *props.resetValue >> size != 0) {
        m_messages.Warn(reg.line, "the reset value " + Hex(*props.resetValue) + " of " + name +
                                      " does not fit its " + std::to_string(size) +
                                      " bits; left out");
      } else {
        layout.resetValue = props.resetValue;
      }
    }
    // used has a 1 for each register bit already taken. With fieldNames it is handed to every
    // EmitField of this register, so where fields clash in bits or name, the earlier one stays.
    std::uint64_t used = 0;
    std::unordered_set<std::string> fieldNames;
    for (const SvdField* field : FieldsOf(reg).fields) {
      if (!Take(0, name, field->line)) {
        // The layout is dropped with the return: a register is kept with its fields walked to the
        // end or not at all.
        return;
      }
      EmitField(*field, layout, props.access, used, fieldNames);
    }
    // The fields were charged as they were made; the register's name is also in m_names.
    const std::size_t bytes = sizeof(Layout) * 3 / 2 + HeapBytes(layout.name) +
                              HeapBytes(layout.description) + HeapBytes(name) + 64;
    if (Take(bytes, name, reg.line)) {
      // Gives back the spare room left from adding fields one by one, as the layouts are kept long
      // after reading.
      layout.fields.shrink_to_fit();
      m_out.push_back(std::move(layout));
    }
  }

  // The values of a field of the given width, and its default name.
  void ValuesFor(const std::vector<const SvdField*>& chain, int width, const std::string& label,
                 std::vector<ValueName>& values, std::optional<std::string>& defaultName) {
    // If the field has lists of its own, they replace its base's lists altogether.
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
    // The largest value of the field, which is also the mask of its bits: 7 for a width of 3. A
    // width of 64 is handled apart because that shift would be undefined.
    const std::uint64_t max = width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
    std::unordered_set<std::uint64_t> named;
    for (const SvdEnumValue& value : list->values) {
      if (value.name.empty()) {
        m_messages.Warn(value.line, "a value of " + label + " without a name; left out");
        continue;
      }
      if (value.isDefault) {
        // The first default names the remaining values; later ones are skipped without a warning.
        // A default is not put among the values, so it claims no number.
        if (!defaultName) {
          defaultName = value.name;
        }
        continue;
      }
      if (!value.pattern) {
        continue;
      }
      // The bits inside the field that the pattern leaves open. For "#1x0" in 3 bits only bit 1 is
      // open, so free is 2 and the values 4 and 6 get the name.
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
        // The first name given to a number stays. Only an exact value is reported when it comes
        // second; a pattern may overlap earlier names and silently fills in the numbers that are
        // left.
        if (named.insert(v).second) {
          values.push_back({v, value.name, value.description});
        } else if (free == 0) {
          m_messages.Warn(value.line, "value " + std::to_string(v) + " of " + label +
                                          " named twice; " + Quoted(value.name) + " left out");
        }
        // Steps to the next larger combination of the bits in free and returns to 0 after the
        // last. With free 101 in binary, open runs 0, 1, 100, 101. If free is 0 the loop body runs
        // once.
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
    // From the furthest base to the field itself, so the nearest statement of the bits and of the
    // access wins. The register's access holds only where no field in the chain has one.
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
    // Without a step the elements would all lie on the same bits. A single element needs none,
    // since its shift is 0.
    if (dim.count && *dim.count > 1 && step == 0) {
      m_messages.Warn(field.line,
                      "field array " + Quoted(field.name) + of + " has no dimIncrement; left out");
      return;
    }
    const int width = static_cast<int>(bits->high - bits->low + 1);
    std::vector<ValueName> values;
    std::optional<std::string> defaultName;
    // The values are looked up at most once for the array, so their warnings are not repeated, and
    // not at all if none of its elements can be placed.
    bool valuesRead = false;  // once a field of the array is found to fit
    const std::string description = FirstOf(chain, &SvdField::description);
    for (std::uint64_t i = 0; i < index->Count(); ++i) {
      const std::string name = ElementName(field.name, index, i);
      // The first element's walk was charged with the field's.
      if (i != 0 && !Take(0, layout.name, field.line)) {
        return;
      }
      // Far enough past any register for the check below, without overflow.
      const std::uint64_t shift =
          std::min<std::uint64_t>(i * std::min<std::uint64_t>(step, 1024), 1u << 30);
      const std::uint64_t low = bits->low + shift;
      const std::uint64_t high = bits->high + shift;
      // Past this check high is at most 63, which the shifts that build the mask rely on.
      if (high >= static_cast<std::uint64_t>(layout.width)) {
        m_messages.Warn(field.line, "field " + Quoted(name) + of + " lies outside the register's " +
                                        std::to_string(layout.width) + " bits; left out");
        continue;
      }
      // The name is taken before the overlap check, so a field left out for its bits still keeps
      // its name from a later one.
      if (!names.insert(name).second) {
        m_messages.Warn(field.line, "a second field " + Quoted(name) + of + "; left out");
        continue;
      }
      // Ones from low to high: for 7:4 it is 0xFF without 0x0F, so 0xF0. Bit 63 is handled apart,
      // as high + 1 would be a shift by 64.
      const std::uint64_t mask =
          (high == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (high + 1)) - 1) &
          ~((std::uint64_t{1} << low) - 1);
      if ((used & mask) != 0) {
        // The lowest shared bit. The field that owns it is found by its first piece, which is
        // enough because the fields made here have exactly one.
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
        // The label uses the name as written, with its %s, because these values serve all elements
        // of the array.
        ValuesFor(chain, width, "field " + Quoted(field.name) + of, values, defaultName);
        valuesRead = true;
      }
      LayoutField made;
      made.name = name;
      made.pieces = {BitPiece{static_cast<int>(high), static_cast<int>(low), 0}};
      made.description = description;
      made.values = values;
      made.defaultName = defaultName;
      // Also true where no access is given anywhere: an empty optional is unequal to ReadOnly.
      made.writable = access != Access::ReadOnly;
      // The walk has already paid kCostPerItem for this element, so only the rest is charged. The
      // subtraction is unsigned: BytesOf must not fall below kCostPerItem.
      if (!Take(BytesOf(made) - kCostPerItem, layout.name, field.line)) {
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
  // Keyed by the address of a peripheral or a cluster, which works because the tree does not
  // change while the Emitter runs.
  std::unordered_map<const void*, Scope> m_scopes;
  std::unordered_map<const SvdBlock*, FieldScope> m_fieldScopes;
  // The full names of registers met so far, including some that were then left out.
  std::unordered_set<std::string> m_names;
  std::vector<Layout> m_out;
  // Set once by Take and never cleared; from then on nothing more is added to the output.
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
  // Checked here as well as in ReadSvdFile, since bytes can also be passed in directly.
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
    // QBuffer wants a pointer to an array it could change, hence the copy; QByteArray shares its
    // data until a write, so the bytes are not duplicated.
    QBuffer input(&data);
    input.open(QIODevice::ReadOnly);
    tree = ReadSvdTree(&input, messages, budget, device.error);
  }
  // Without a tree the device goes back with an error but neither registers nor warnings.
  if (!tree) {
    return device;
  }
  device.name = tree->name;
  device.registers = Emitter(*tree, messages, budget, file).Run();
  // Taken after the run, because the Emitter adds its warnings to those from reading the tree.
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
  // Refuses by the size on disk before anything is read into memory.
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
  // If the extra byte was there, the size check in ReadSvdBytes refuses the file, so a file that
  // grew is never read as if it were cut off at the bound.
  return ReadSvdBytes(bytes, info.fileName());
}
