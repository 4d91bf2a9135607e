// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/layout.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// The low n bits, for n from 0 to 64.
std::uint64_t LowBits(int n) {
  if (n <= 0) {
    return 0;
  }
  return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
}

int PieceWidth(const BitPiece& piece) {
  return piece.high - piece.low + 1;
}

// The register bits a field's pieces cover.
std::uint64_t RegisterMask(const LayoutField& field) {
  std::uint64_t mask = 0;
  for (const BitPiece& p : field.pieces) {
    mask |= LowBits(PieceWidth(p)) << p.low;
  }
  return mask;
}

// The value bits a field's pieces fill; the others (holes) are always zero.
std::uint64_t ValueMask(const LayoutField& field) {
  std::uint64_t mask = 0;
  for (const BitPiece& p : field.pieces) {
    mask |= LowBits(PieceWidth(p)) << p.valueLow;
  }
  return mask;
}

std::string Quoted(const std::string& name) {
  return "'" + name + "'";
}

std::string PieceText(int high, int low) {
  return high == low ? std::to_string(high) : std::to_string(high) + ":" + std::to_string(low);
}

// What is wrong with one field's own pieces and values, or empty. Checked before anything reads
// the field, so the shifts below always stay inside 64 bits.
// Whether a name has a character that starts a new line or moves the text (a line per field, a
// C comment and a menu all take names whole).
bool HasControl(const std::string& name) {
  return std::any_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

std::string FieldError(const LayoutField& field, int width) {
  const std::string name = "field " + Quoted(field.name);
  if (field.name.empty()) {
    return "a field has no name";
  }
  if (HasControl(field.name)) {
    return name + ": its name has a control character";
  }
  if (field.pieces.empty()) {
    return name + " has no bits";
  }
  std::uint64_t regBits = 0;
  std::uint64_t valueBits = 0;
  for (const BitPiece& p : field.pieces) {
    if (p.low < 0 || p.high < p.low || p.high >= width) {
      return name + ": bits " + PieceText(p.high, p.low) + " are outside the register's " +
             std::to_string(width);
    }
    if (p.valueLow < 0 || p.valueLow + PieceWidth(p) > 64) {
      return name + ": bits " + PieceText(p.high, p.low) + " go past bit 63 of its value";
    }
    const std::uint64_t reg = LowBits(PieceWidth(p)) << p.low;
    const std::uint64_t value = LowBits(PieceWidth(p)) << p.valueLow;
    if ((regBits & reg) != 0 || (valueBits & value) != 0) {
      return name + ": its pieces overlap";
    }
    regBits |= reg;
    valueBits |= value;
  }
  if (field.defaultName && HasControl(*field.defaultName)) {
    return name + ": a value's name has a control character";
  }
  for (const ValueName& v : field.values) {
    if (HasControl(v.name)) {
      return name + ": a value's name has a control character";
    }
    if ((v.value & ~valueBits) != 0) {
      return name + ": value " + std::to_string(v.value) + " (" + v.name + ") does not fit its " +
             std::to_string(FieldWidth(field)) + " bits";
    }
  }
  return {};
}

bool SameWithoutCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The value as a line shows it: decimal, signed where the field is.
std::string ValueText(const LayoutField& field, std::uint64_t reg) {
  return field.isSigned ? std::to_string(ReadFieldSigned(field, reg))
                        : std::to_string(ReadField(field, reg));
}

// The words after a field's number: its value's name and, for permissions, their letters.
std::vector<std::string> ValueWords(const LayoutField& field, std::uint64_t reg) {
  std::vector<std::string> words;
  std::string name = ValueNameOf(field, ReadField(field, reg));
  if (!name.empty()) {
    words.push_back(std::move(name));
  }
  if (field.text == FieldText::Permissions) {
    // Nine permission bits alone take setuid, setgid and sticky from the three register bits
    // above them, where st_mode has them; a field of twelve bits holds them itself.
    std::uint64_t mode = ReadField(field, reg);
    if (FieldWidth(field) == 9 && field.pieces.size() == 1 && FieldLowBit(field) + 12 <= 64) {
      mode |= ((reg >> FieldLowBit(field)) >> 9 & 7) << 9;
    }
    words.push_back(PermissionsText(mode));
  }
  return words;
}

std::string Joined(const std::vector<std::string>& words, const char* between) {
  std::string text;
  for (const std::string& w : words) {
    text += (text.empty() ? "" : between) + w;
  }
  return text;
}

// Text that is safe inside a C comment on one line: no "*/" to end it early, no "/*" that
// compilers warn of, no line breaks.
std::string CommentSafe(const std::string& text) {
  std::string safe;
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      c = ' ';
    }
    if (!safe.empty() && ((c == '/' && safe.back() == '*') || (c == '*' && safe.back() == '/'))) {
      safe += ' ';
    }
    safe += c;
  }
  return safe;
}

// "(2u << 4)", "(0x12345ull << 12)": small numbers in decimal, larger ones in hexadecimal, and
// ull where the shifted value needs more than 32 bits.
std::string ShiftTerm(std::uint64_t bits, int low) {
  char number[24];
  if (bits < 10) {
    std::snprintf(number, sizeof number, "%llu", static_cast<unsigned long long>(bits));
  } else {
    std::snprintf(number, sizeof number, "0x%llX", static_cast<unsigned long long>(bits));
  }
  const bool wide = low >= 32 || (bits << low) > 0xFFFFFFFFu || (bits << low >> low) != bits;
  return std::string("(") + number + (wide ? "ull" : "u") + " << " + std::to_string(low) + ")";
}

}  // namespace

std::string LayoutError(const Layout& layout) {
  if (HasControl(layout.name)) {
    return "the layout's name has a control character";
  }
  if (layout.width < 8 || layout.width > 64) {
    return "width " + std::to_string(layout.width) + " is outside 8 to 64";
  }
  for (const LayoutField& field : layout.fields) {
    if (std::string error = FieldError(field, layout.width); !error.empty()) {
      return error;
    }
  }
  for (std::size_t i = 0; i < layout.fields.size(); ++i) {
    const LayoutField& a = layout.fields[i];
    for (std::size_t j = i + 1; j < layout.fields.size(); ++j) {
      const LayoutField& b = layout.fields[j];
      if (a.name == b.name) {
        return "two fields are named " + Quoted(a.name);
      }
      const std::uint64_t shared = RegisterMask(a) & RegisterMask(b);
      if (!a.composite && !b.composite && shared != 0) {
        int bit = 0;
        while ((shared >> bit & 1) == 0) {
          ++bit;
        }
        return "fields " + Quoted(a.name) + " and " + Quoted(b.name) + " overlap at bit " +
               std::to_string(bit);
      }
    }
  }
  return {};
}

int FieldWidth(const LayoutField& field) {
  int width = 0;
  for (const BitPiece& p : field.pieces) {
    width = std::max(width, p.valueLow + PieceWidth(p));
  }
  return width;
}

int FieldLowBit(const LayoutField& field) {
  int low = 64;
  for (const BitPiece& p : field.pieces) {
    low = std::min(low, p.low);
  }
  return field.pieces.empty() ? 0 : low;
}

int FieldHighBit(const LayoutField& field) {
  int high = 0;
  for (const BitPiece& p : field.pieces) {
    high = std::max(high, p.high);
  }
  return high;
}

std::uint64_t ReadField(const LayoutField& field, std::uint64_t reg) {
  std::uint64_t value = 0;
  for (const BitPiece& p : field.pieces) {
    value |= (reg >> p.low & LowBits(PieceWidth(p))) << p.valueLow;
  }
  return value;
}

std::int64_t ReadFieldSigned(const LayoutField& field, std::uint64_t reg) {
  std::uint64_t value = ReadField(field, reg);
  const int width = FieldWidth(field);
  if (field.isSigned && width > 0 && width < 64 && (value >> (width - 1) & 1) != 0) {
    value |= ~LowBits(width);
  }
  return static_cast<std::int64_t>(value);
}

bool FieldTakes(const LayoutField& field, std::uint64_t value) {
  const int width = FieldWidth(field);
  if (width == 0) {
    return false;
  }
  if (field.isSigned && width < 64) {
    // A signed field takes its signed range only: 4096 into a 13-bit branch offset would read
    // back as -4096. Every bit from the field's sign bit up is a copy of the sign.
    const std::uint64_t upper = ~LowBits(width - 1);
    if ((value & upper) != 0 && (value & upper) != upper) {
      return false;
    }
    value &= LowBits(width);
  }
  return (value & ~ValueMask(field)) == 0;
}

std::uint64_t WriteField(const LayoutField& field, std::uint64_t reg, std::uint64_t value) {
  for (const BitPiece& p : field.pieces) {
    const std::uint64_t mask = LowBits(PieceWidth(p));
    reg = (reg & ~(mask << p.low)) | ((value >> p.valueLow & mask) << p.low);
  }
  return reg;
}

std::string ValueNameOf(const LayoutField& field, std::uint64_t value, bool* isDefault) {
  for (const ValueName& v : field.values) {
    if (v.value == value) {
      if (isDefault != nullptr) {
        *isDefault = false;
      }
      return v.name;
    }
  }
  if (isDefault != nullptr) {
    *isDefault = field.defaultName.has_value();
  }
  return field.defaultName.value_or(std::string());
}

std::optional<std::uint64_t> ValueOfName(const LayoutField& field, const std::string& name) {
  for (const ValueName& v : field.values) {
    if (SameWithoutCase(v.name, name)) {
      return v.value;
    }
  }
  return std::nullopt;
}

std::string PermissionsText(std::uint64_t mode) {
  std::string text = "rwxrwxrwx";
  for (int i = 0; i < 9; ++i) {
    if ((mode >> (8 - i) & 1) == 0) {
      text[i] = '-';
    }
  }
  // Setuid, setgid and sticky stand on the x of user, group and others.
  const struct {
    int bit, at;
    char withX, withoutX;
  } marks[] = {{11, 2, 's', 'S'}, {10, 5, 's', 'S'}, {9, 8, 't', 'T'}};
  for (const auto& s : marks) {
    if ((mode >> s.bit & 1) != 0) {
      text[s.at] = text[s.at] == 'x' ? s.withX : s.withoutX;
    }
  }
  return text;
}

std::string FieldBitsText(const LayoutField& field) {
  std::vector<BitPiece> pieces = field.pieces;
  std::sort(pieces.begin(), pieces.end(),
            [](const BitPiece& a, const BitPiece& b) { return a.high > b.high; });
  std::vector<std::string> parts;
  for (const BitPiece& p : pieces) {
    parts.push_back(PieceText(p.high, p.low));
  }
  return Joined(parts, ",");
}

std::string FieldLine(const LayoutField& field, std::uint64_t reg) {
  std::vector<std::string> parts{ValueText(field, reg)};
  for (std::string& w : ValueWords(field, reg)) {
    parts.push_back(std::move(w));
  }
  return field.name + ": " + Joined(parts, ", ");
}

std::string CopyFieldsText(const Layout& layout, std::uint64_t reg) {
  std::string text;
  for (const LayoutField& field : layout.fields) {
    text += field.name + " = " + ValueText(field, reg);
    if (const std::string words = Joined(ValueWords(field, reg), ", "); !words.empty()) {
      text += " (" + words + ")";
    }
    text += '\n';
  }
  return text;
}

std::string CInitializerText(const Layout& layout, std::uint64_t reg) {
  struct Term {
    std::string code, comment;
  };
  std::vector<Term> terms;
  std::uint64_t named = 0;
  for (const LayoutField& field : layout.fields) {
    if (field.composite) {
      continue;
    }
    named |= RegisterMask(field);
    std::string comment = field.name;
    if (const std::string words = Joined(ValueWords(field, reg), ", "); !words.empty()) {
      comment += ": " + words;
    }
    // A field of scattered bits is written piece by piece, each at its own place.
    std::vector<std::string> codes;
    for (const BitPiece& p : field.pieces) {
      codes.push_back(ShiftTerm(reg >> p.low & LowBits(PieceWidth(p)), p.low));
    }
    terms.push_back({Joined(codes, " | "), comment});
  }
  // Bits of the register that no field names are kept too, so the expression is the value.
  if (const std::uint64_t rest = reg & LowBits(layout.width) & ~named; rest != 0) {
    terms.push_back({ShiftTerm(rest, 0), "bits no field names"});
  }
  if (terms.empty()) {
    return "0u";
  }
  std::string text;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    text += terms[i].code + (i + 1 < terms.size() ? " |" : "") + " /* " +
            CommentSafe(terms[i].comment) + " */" + (i + 1 < terms.size() ? "\n" : "");
  }
  return text;
}
