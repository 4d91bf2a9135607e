// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "layouts/layout_files.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <toml++/toml.h>
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "engine/builtin_layouts.h"

namespace {

// Turns TOML layout files into layouts, or into errors with a path, a line and a message.
// ReadLayoutFolder hands each file's bytes to ReadText, which checks size and key depth, parses
// with toml++ and lets a Reader walk the layouts, their fields and the fields' values. The Reader
// keeps the first problem it meets, and a false result carries the stop back up to ReadText. A
// file counts whole or not at all: one problem drops all its layouts, while the folder's other
// files are still read.
constexpr std::size_t kMaxFields = 256;

struct Problem {
  int line = 0;
  std::string message;
};

int LineOf(const toml::node& node) {
  return static_cast<int>(node.source().begin.line);
}
int LineOf(const toml::key& key, const toml::node& node) {
  return key.source().begin.line != 0 ? static_cast<int>(key.source().begin.line) : LineOf(node);
}

// A number as a string states it: decimal without leading zeros, 0x, 0o or 0b, with _ between
// digits as TOML has it. Nothing else, and nothing past 64 bits.
std::optional<std::uint64_t> NumberOf(std::string_view text) {
  int base = 10;
  // A bare "0x" is too short for this branch and falls to the next, which refuses it for its
  // leading zero. A letter other than x, o or b gives base 0, refused below.
  if (text.size() > 2 && text[0] == '0' && std::isalpha(static_cast<unsigned char>(text[1]))) {
    const char prefix = static_cast<char>(std::tolower(static_cast<unsigned char>(text[1])));
    base = prefix == 'x' ? 16 : prefix == 'o' ? 8 : prefix == 'b' ? 2 : 0;
    text.remove_prefix(2);
  } else if (text.size() > 1 && text[0] == '0') {
    return std::nullopt;  // 0755: octal or decimal? Neither is guessed.
  }
  // Tested after the prefix is gone, so "0x_1" is refused as well as "_1" and "1_".
  if (base == 0 || text.empty() || text.front() == '_' || text.back() == '_') {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  char last = 0;
  for (const char c : text) {
    if (c == '_') {
      if (last == '_') {
        return std::nullopt;
      }
      last = c;
      continue;
    }
    last = c;
    // 99 is above every base, so a character that is no digit fails the same test as a digit too
    // large for the base.
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : std::isxdigit(static_cast<unsigned char>(c))
                          ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                          : 99;
    // The room is tested before multiplying, since unsigned overflow would wrap unnoticed. In base
    // 10, after 1844674407370955161 a final 5 passes and gives the largest 64-bit value; a final 6
    // lowers the limit to 1844674407370955160 and is refused.
    if (digit >= base ||
        value > (~std::uint64_t{0} - static_cast<unsigned>(digit)) / static_cast<unsigned>(base)) {
      return std::nullopt;
    }
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
  }
  return value;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') {
    s.remove_prefix(1);
  }
  while (!s.empty() && s.back() == ' ') {
    s.remove_suffix(1);
  }
  return s;
}

// At most two digits get as far as std::stoi, so it cannot throw. "07" is refused for its leading
// zero, and 64 to 99 by the last test.
std::optional<int> BitOf(std::string_view text) {
  text = Trimmed(text);
  if (text.empty() || text.size() > 2 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      (text.size() == 2 && text[0] == '0')) {
    return std::nullopt;
  }
  const int bit = std::stoi(std::string(text));
  return bit <= 63 ? std::optional<int>(bit) : std::nullopt;
}

// "6:4", "3" or pieces "31:25,11:7", the first piece the value's highest bits.
std::optional<std::vector<BitPiece>> PiecesOf(std::string_view text) {
  std::vector<BitPiece> pieces;
  while (true) {
    const std::size_t comma = text.find(',');
    // With no comma left, substr takes the whole rest. A trailing comma, as in "7:4,", leaves an
    // empty last piece, which BitOf refuses.
    const std::string_view part = text.substr(0, comma);
    const std::size_t colon = part.find(':');
    const std::optional<int> high = BitOf(part.substr(0, colon));
    // A piece without a colon is a single bit, so its high and low are the same.
    const std::optional<int> low =
        colon == std::string_view::npos ? high : BitOf(part.substr(colon + 1));
    if (!high || !low || *high < *low) {
      return std::nullopt;
    }
    pieces.push_back({*high, *low, 0});
    if (comma == std::string_view::npos) {
      break;
    }
    text.remove_prefix(comma + 1);
  }
  // Places in the value are dealt out from the last piece backwards. For "31:25,11:7" the piece
  // 11:7 gets valueLow 0 and takes 5 bits, so 31:25 gets 5 and the value is 12 bits wide. Pieces
  // that overlap are not looked for here.
  int valueLow = 0;
  for (auto p = pieces.rbegin(); p != pieces.rend(); ++p) {
    p->valueLow = valueLow;
    valueLow += p->high - p->low + 1;
  }
  return pieces;
}

// The four-iterator std::equal is false for different lengths. The casts matter because
// std::tolower is undefined for a negative char.
bool SameWithoutCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The reading of one file: each function reads one table and gives the first problem it meets.
class Reader {
 public:
  std::optional<Problem> problem;

  // Later problems do not replace the first. The result is always false, so that a caller can
  // report and leave in one return statement.
  bool Fail(int line, std::string message) {
    if (!problem) {
      problem = Problem{line, std::move(message)};
    }
    return false;
  }

  // Every key of the table is one of the known ones.
  bool OnlyKeys(const toml::table& table, std::initializer_list<std::string_view> known,
                const char* what) {
    // An unknown key is an error so that a misspelt optional key is reported rather than silently
    // ignored.
    for (auto&& [key, node] : table) {
      if (std::find(known.begin(), known.end(), key.str()) == known.end()) {
        return Fail(LineOf(key, node),
                    std::string("unknown key '") + std::string(key.str()) + "' in " + what);
      }
    }
    return true;
  }

  // A missing optional key leaves out untouched, so the caller's starting value serves as the
  // default. An empty string is refused only where the key is required.
  bool String(const toml::table& table, const char* key, std::string& out, bool required,
              int tableLine) {
    const toml::node* node = table.get(key);
    if (node == nullptr) {
      return !required || Fail(tableLine, std::string("'") + key + "' is missing");
    }
    const auto* value = node->as_string();
    if (value == nullptr) {
      return Fail(LineOf(*node), std::string("'") + key + "' must be a string");
    }
    out = value->get();
    if (required && out.empty()) {
      return Fail(LineOf(*node), std::string("'") + key + "' is empty");
    }
    return true;
  }

  // A missing key leaves out as the caller set it.
  bool Boolean(const toml::table& table, const char* key, bool& out) {
    const toml::node* node = table.get(key);
    if (node == nullptr) {
      return true;
    }
    if (!node->is_boolean()) {
      return Fail(LineOf(*node), std::string("'") + key + "' must be true or false");
    }
    out = node->as_boolean()->get();
    return true;
  }

  // The order counts: the name is read first so that later messages can give it, and the sign and
  // the pieces are in place before Values, which judges each value by them.
  bool Field(const toml::table& table, LayoutField& field) {
    const int line = LineOf(table);
    if (!OnlyKeys(table,
                  {"name", "bits", "description", "signed", "access", "values", "other", "text",
                   "composite"},
                  "a field") ||
        !String(table, "name", field.name, true, line) ||
        !String(table, "description", field.description, false, line) ||
        !Boolean(table, "signed", field.isSigned) ||
        !Boolean(table, "composite", field.composite)) {
      return false;
    }
    const toml::node* bits = table.get("bits");
    if (bits == nullptr) {
      return Fail(line, "field '" + field.name + "': 'bits' is missing");
    }
    // Stays empty for an integer out of range, a string PiecesOf refuses or any other type, so
    // that one message covers them all.
    std::optional<std::vector<BitPiece>> pieces;
    if (const auto* n = bits->as_integer()) {
      if (n->get() >= 0 && n->get() <= 63) {
        const int bit = static_cast<int>(n->get());
        pieces = std::vector<BitPiece>{{bit, bit, 0}};
      }
    } else if (const auto* s = bits->as_string()) {
      pieces = PiecesOf(s->get());
    }
    if (!pieces) {
      return Fail(LineOf(*bits), "field '" + field.name +
                                     "': 'bits' must be a bit from 0 to 63, \"high:low\" or "
                                     "pieces \"high:low,high:low\"");
    }
    field.pieces = std::move(*pieces);
    std::string access = "read-write";
    if (!String(table, "access", access, false, line)) {
      return false;
    }
    if (access != "read-write" && access != "read-only") {
      // The key is sure to exist here: without it, access would still hold its default and pass
      // the test.
      return Fail(LineOf(*table.get("access")),
                  "field '" + field.name + "': 'access' is read-write or read-only");
    }
    field.writable = access == "read-write";
    std::string text = "none";
    if (!String(table, "text", text, false, line)) {
      return false;
    }
    if (text != "none" && text != "permissions") {
      return Fail(LineOf(*table.get("text")),
                  "field '" + field.name + "': 'text' is none or permissions");
    }
    field.text = text == "permissions" ? FieldText::Permissions : FieldText::None;
    // The key may be left out, but once written it must hold a name, hence the required flag in
    // the call.
    if (table.contains("other")) {
      std::string name;
      if (!String(table, "other", name, true, line)) {
        return false;
      }
      field.defaultName = name;
    }
    if (const toml::node* values = table.get("values")) {
      if (!values->is_table()) {
        return Fail(LineOf(*values), "field '" + field.name + "': 'values' must be a table");
      }
      return Values(*values->as_table(), field);
    }
    return true;
  }

  // values = { 0 = "Off", 2 = { name = "Single", description = "One transfer" }, -1 = "All" }
  bool Values(const toml::table& table, LayoutField& field) {
    for (auto&& [key, node] : table) {
      const int line = LineOf(key, node);
      const std::string_view keyText = key.str();
      const bool negative = !keyText.empty() && keyText.front() == '-';
      std::optional<std::uint64_t> value = NumberOf(negative ? keyText.substr(1) : keyText);
      // A negative key becomes its 64-bit two's complement: "-1" gives ~1 + 1, which is all ones.
      // The magnitude may reach 2^63, that of the lowest signed 64-bit number.
      if (value && negative) {
        value = field.isSigned && *value <= (std::uint64_t{1} << 63)
                    ? std::optional<std::uint64_t>(~*value + 1)
                    : std::nullopt;
      }
      const std::string where = "field '" + field.name + "': value '" + std::string(keyText) + "'";
      // Tested before the missing value, because a negative key on an unsigned field has also left
      // value empty and would otherwise be called "not a number".
      if (negative && !field.isSigned) {
        return Fail(line, where + " is negative, and the field is not signed");
      }
      if (!value) {
        return Fail(line, where + " is not a number");
      }
      if (!FieldTakes(field, *value)) {
        return Fail(line, where + " does not fit the field's " + std::to_string(FieldWidth(field)) +
                              " bits");
      }
      *value &=
          FieldWidth(field) >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << FieldWidth(field)) - 1;
      // By now the value is cut to the field's width, so the all-ones pattern of -1 is 7 in a
      // field of 3 bits. The mask treats 64 bits apart because shifting a 64-bit number by 64 is
      // undefined.
      ValueName named{*value, "", ""};
      if (const auto* s = node.as_string()) {
        named.name = s->get();
      } else if (const auto* t = node.as_table()) {
        if (!OnlyKeys(*t, {"name", "description"}, "a value") ||
            !String(*t, "name", named.name, true, line) ||
            !String(*t, "description", named.description, false, line)) {
          return false;
        }
      } else {
        return Fail(line, where + " must be a name or a table of name and description");
      }
      if (named.name.empty()) {
        return Fail(line, where + " has an empty name");
      }
      // Comparing the numbers rather than the keys finds one value spelt two ways, such as "1" and
      // "0x1". Names that differ only in case count as the same.
      for (const ValueName& v : field.values) {
        if (v.value == named.value) {
          return Fail(line, where + " is named twice");
        }
        if (SameWithoutCase(v.name, named.name)) {
          return Fail(line, where + ": the name '" + named.name + "' is taken");
        }
      }
      field.values.push_back(std::move(named));
    }
    // A TOML table keeps its keys in the order of their text; the values go in their own order.
    std::sort(field.values.begin(), field.values.end(),
              [](const ValueName& a, const ValueName& b) { return a.value < b.value; });
    return true;
  }

  // The name comes first for the messages, and the width before the reset value, which is checked
  // against it.
  bool OneLayout(const toml::table& table, const std::string& path, Layout& layout) {
    const int line = LineOf(table);
    if (!OnlyKeys(table, {"name", "width", "description", "reset", "field"}, "a layout") ||
        !String(table, "name", layout.name, true, line) ||
        !String(table, "description", layout.description, false, line)) {
      return false;
    }
    layout.source = path;
    const toml::node* width = table.get("width");
    if (width == nullptr) {
      return Fail(line, "layout '" + layout.name + "': 'width' is missing");
    }
    const auto* w = width->as_integer();
    if (w == nullptr || w->get() < 8 || w->get() > 64) {
      return Fail(LineOf(*width), "layout '" + layout.name + "': 'width' must be 8 to 64");
    }
    layout.width = static_cast<int>(w->get());
    if (const toml::node* reset = table.get("reset")) {
      std::optional<std::uint64_t> value;
      // TOML integers are signed, so a reset value with bit 63 set has to come as a string. A
      // negative integer matches neither branch and is refused below.
      if (const auto* n = reset->as_integer(); n != nullptr && n->get() >= 0) {
        value = static_cast<std::uint64_t>(n->get());
      } else if (const auto* s = reset->as_string()) {
        value = NumberOf(s->get());
      }
      // With a width of 8, 255 >> 8 is 0 and passes, while 256 >> 8 is 1 and fails. At 64 bits
      // every value fits, and the shift would be undefined.
      if (!value || (layout.width < 64 && (*value >> layout.width) != 0)) {
        return Fail(LineOf(*reset), "layout '" + layout.name +
                                        "': 'reset' must be a number of at most its width "
                                        "(\"0x...\" in a string for 64 bits)");
      }
      layout.resetValue = value;
    }
    // Runs parallel to layout.fields, so that a problem found once all the fields are read can
    // still be given a field's line.
    std::vector<int> fieldLines;
    if (const toml::node* fields = table.get("field")) {
      const toml::array* list = fields->as_array();
      // The test that every element is a table is what allows as_table() to be dereferenced in the
      // loop below.
      if (list == nullptr || !list->is_array_of_tables()) {
        return Fail(LineOf(*fields),
                    "layout '" + layout.name + "': write fields as [[layout.field]]");
      }
      if (list->size() > kMaxFields) {
        return Fail(LineOf(*fields), "layout '" + layout.name + "' has more than " +
                                         std::to_string(kMaxFields) + " fields");
      }
      for (const toml::node& node : *list) {
        LayoutField field;
        if (!Field(*node.as_table(), field)) {
          return false;
        }
        layout.fields.push_back(std::move(field));
        fieldLines.push_back(LineOf(node));
      }
    }
    if (const std::string error = LayoutError(layout); !error.empty()) {
      // The line of the first field with which the fields go wrong.
      int at = line;
      // The check is run again with the first field, the first two and so on. If the second and
      // fifth fields clash, the prefix of five is the first to fail and the fifth field's line is
      // reported. The last prefix is the layout itself, so the layout's own line stays only when
      // it has no fields.
      Layout prefix = layout;
      for (std::size_t n = 1; n <= layout.fields.size(); ++n) {
        prefix.fields.assign(layout.fields.begin(), layout.fields.begin() + static_cast<long>(n));
        if (!LayoutError(prefix).empty()) {
          at = fieldLines[n - 1];
          break;
        }
      }
      return Fail(at, "layout '" + layout.name + "': " + error);
    }
    return true;
  }
};

constexpr int kMaxKeyParts = 64;

// toml++ bounds the nesting of arrays and inline tables but not that of dotted keys and table
// headers (a.a.a...), whose tables it ends recursively: a key of a few hundred thousand parts
// overflows the stack. A key of a layout file has a few; one of more than kMaxKeyParts is
// refused before toml++ sees it. Strings and comments are passed over, and any character that
// cannot be in a key ends one.
std::optional<Problem> KeyTooDeep(std::string_view text) {
  int line = 1;
  int dots = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      dots = 0;
    } else if (c == '#') {
      while (i + 1 < text.size() && text[i + 1] != '\n') {
        ++i;
      }
    } else if (c == '"' || c == '\'') {
      // Quoted text neither adds to the dots nor resets them, since a quoted part may stand in the
      // middle of a dotted key.
      const bool multiLine = text.substr(i, 3) == std::string(3, c);
      i += multiLine ? 3 : 1;
      for (; i < text.size(); ++i) {
        if (text[i] == '\n') {
          if (!multiLine) {
            break;  // an unterminated string: toml++ says so
          }
          ++line;
        } else if (c == '"' && text[i] == '\\') {
          // Only double-quoted strings have escapes. The escaped character is skipped so that \"
          // does not end the string, and a line break skipped this way has to be counted here.
          line += i + 1 < text.size() && text[i + 1] == '\n' ? 1 : 0;
          ++i;
        } else if (text[i] == c && (!multiLine || text.substr(i, 3) == std::string(3, c))) {
          // Leaves i on the last closing quote, and the outer loop's ++i steps past it.
          i += multiLine ? 2 : 0;
          break;
        }
      }
      // An unterminated string left i on its line break; one step back lets the outer loop meet
      // the break, count the line and reset the dots.
      if (i < text.size() && text[i] == '\n') {
        --i;  // the line break is counted above
      }
    } else if (c == '.') {
      // A key of 64 parts has 63 dots and passes; the 64th dot begins part 65 and is refused.
      if (++dots >= kMaxKeyParts) {
        return Problem{line, "a key of more than " + std::to_string(kMaxKeyParts) + " parts"};
      }
    } else if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != ' ' &&
               c != '\t') {
      dots = 0;
    }
  }
  return std::nullopt;
}

// The file's layouts and the line of each, or its problem.
struct ReadFile {
  std::vector<Layout> layouts;
  // Parallel to layouts: lines[i] is where layouts[i] begins, used when a name clashes with
  // another file's.
  std::vector<int> lines;
  // When set, layouts may still hold those read before the problem, so callers look here first.
  std::optional<Problem> problem;
};

ReadFile ReadText(const std::string& text, const std::string& path) {
  ReadFile file;
  if (text.size() > static_cast<std::size_t>(kMaxLayoutFileBytes)) {
    file.problem = Problem{0, "the file is larger than 1 MiB"};
    return file;
  }
  if (std::optional<Problem> deep = KeyTooDeep(text)) {
    file.problem = std::move(deep);
    return file;
  }
  toml::table root;
#if TOML_EXCEPTIONS
  // Depending on how toml++ is built, a syntax error arrives as an exception or in the result.
  // Both ways end with root filled or the problem set.
  try {
    root = toml::parse(text, path);
  } catch (const toml::parse_error& e) {
    file.problem = Problem{static_cast<int>(e.source().begin.line), std::string(e.description())};
    return file;
  }
#else
  toml::parse_result parsed = toml::parse(text, path);
  if (!parsed) {
    file.problem = Problem{static_cast<int>(parsed.error().source().begin.line),
                           std::string(parsed.error().description())};
    return file;
  }
  root = std::move(parsed).table();
#endif
  Reader reader;
  if (!reader.OnlyKeys(root, {"layout"}, "the file")) {
    file.problem = reader.problem;
    return file;
  }
  const toml::node* layouts = root.get("layout");
  // A file without any layout is valid and gives an empty list.
  if (layouts == nullptr) {
    return file;
  }
  const toml::array* list = layouts->as_array();
  if (list == nullptr || !list->is_array_of_tables()) {
    file.problem = Problem{LineOf(*layouts), "write layouts as [[layout]]"};
    return file;
  }
  std::map<std::string, int> names;
  for (const Layout& l : BuiltInLayouts()) {
    names.emplace(l.name, 0);
  }
  for (const toml::node& node : *list) {
    Layout layout;
    if (!reader.OneLayout(*node.as_table(), path, layout)) {
      file.problem = reader.problem;
      return file;
    }
    // Names are compared as written here, so two that differ only in case do not clash.
    if (const auto taken = names.find(layout.name); taken != names.end()) {
      file.problem = Problem{
          LineOf(node),
          "layout '" + layout.name + "' is " +
              (taken->second == 0 ? std::string("built in")
                                  : "named twice (line " + std::to_string(taken->second) + ")")};
      return file;
    }
    names.emplace(layout.name, LineOf(node));
    file.layouts.push_back(std::move(layout));
    file.lines.push_back(LineOf(node));
  }
  return file;
}

}  // namespace

// Gives either the layouts or exactly one error, never both.
LayoutFiles ReadLayoutText(const std::string& text, const std::string& path) {
  ReadFile file = ReadText(text, path);
  if (file.problem) {
    return {{}, {{path, file.problem->line, file.problem->message}}};
  }
  return {std::move(file.layouts), {}};
}

LayoutFiles ReadLayoutFolder(const QString& folder) {
  LayoutFiles all;
  const QDir dir(folder);
  // The empty path is tested by itself because QDir takes it for the current directory. A folder
  // that does not exist is no error, merely no layouts.
  if (folder.isEmpty() || !dir.exists()) {
    return all;
  }
  std::map<std::string, std::string> taken;  // a layout's name and the file that has it
  // Sorting by name settles which of two files with the same layout name keeps it: the earlier
  // one.
  for (const QString& name : dir.entryList({QStringLiteral("*.toml")}, QDir::Files, QDir::Name)) {
    const QString filePath = dir.filePath(name);
    const std::string path = filePath.toStdString();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
      all.errors.push_back({path, 0, "cannot be read: " + file.errorString().toStdString()});
      continue;
    }
    // One byte more than the limit is asked for, so that a file of exactly the limit passes and a
    // larger one is noticed without reading it all.
    const QByteArray bytes = file.read(kMaxLayoutFileBytes + 1);
    if (bytes.size() > kMaxLayoutFileBytes) {
      all.errors.push_back({path, 0, "the file is larger than 1 MiB"});
      continue;
    }
    // A read that fails midway can still return bytes; without this test the shortened text would
    // be parsed as if it were the file.
    if (file.error() != QFileDevice::NoError) {
      all.errors.push_back({path, 0, "cannot be read: " + file.errorString().toStdString()});
      continue;
    }
    ReadFile read = ReadText(bytes.toStdString(), path);
    // A single name already held by an earlier file refuses the whole later file, and the loop
    // ends at the first such clash.
    for (std::size_t i = 0; i < read.layouts.size() && !read.problem; ++i) {
      if (const auto other = taken.find(read.layouts[i].name); other != taken.end()) {
        read.problem = Problem{read.lines[i],
                               "layout '" + read.layouts[i].name + "' is also in " + other->second};
      }
    }
    if (read.problem) {
      all.errors.push_back({path, read.problem->line, read.problem->message});
      continue;
    }
    for (Layout& layout : read.layouts) {
      // Names are entered only once their file is accepted, so a refused file does not block a
      // later one from using them.
      taken.emplace(layout.name, path);
      all.layouts.push_back(std::move(layout));
    }
  }
  return all;
}

// Only puts the path together; the folder is not created, and ReadLayoutFolder accepts its
// absence. The generic location carries no application name, so the program's own part is added
// here.
QString UserLayoutFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/bitmill64/layouts");
}
