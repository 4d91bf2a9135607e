// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// A register layout: named fields over a register's bits, read and written field by field, and
// the texts the Inspector and the terminal show of them. Plain C++; the built-in layouts, the
// TOML files and the SVD files all end up as one of these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Bits high down to low of the register (high >= low), and where they land in the field's value:
// bit `low` of the register is bit `valueLow` of the value.
struct BitPiece {
  int high = 0;
  int low = 0;
  int valueLow = 0;
};

struct ValueName {
  std::uint64_t value = 0;
  std::string name;         // "Single_MATCH"
  std::string description;  // may be empty
};

// How a field's value is also shown in words.
enum class FieldText {
  None,
  Permissions,  // nine permission bits as "rwxr-xr-x", with setuid, setgid and sticky when present
};

struct LayoutField {
  std::string name;
  // One piece for a plain field (hi:lo); several for a value put together from scattered bits, as
  // a RISC-V immediate is. The value's width is the highest valueLow + piece width.
  std::vector<BitPiece> pieces;
  std::string description;
  std::vector<ValueName> values;
  std::optional<std::string> defaultName;  // the name of every value the list does not name
  bool isSigned = false;                   // the value read as two's complement of its width
  bool writable = true;
  // A reading put together from bits other fields already name (the immediate of a RISC-V
  // S-type beside imm[11:5] and imm[4:0]): it may overlap them, and the diagram draws it not.
  bool composite = false;
  FieldText text = FieldText::None;
};

struct Layout {
  std::string name;  // "x86 RFLAGS", "TIMER0.CR"
  int width = 64;    // 8 to 64
  std::vector<LayoutField> fields;
  std::string description;
  std::optional<std::uint64_t> resetValue;
  std::string source;  // "built in", a file's path, "ARM_Example.svd"
};

// What is wrong with a layout, or empty: a width outside 8..64, a field with no name, no bits or
// bits outside the width, a piece's bits past the value's 64, pieces of one field that overlap,
// two fields (not composite) sharing a bit ("fields 'A' and 'B' overlap at bit 3"), a value name
// too wide for its field, two fields of one name, a name with a control character (a line per
// field and a C comment take names whole). The functions below take sound layouts.
std::string LayoutError(const Layout& layout);

// The width of the field's value in bits, and its lowest and highest register bit.
int FieldWidth(const LayoutField& field);
int FieldLowBit(const LayoutField& field);
int FieldHighBit(const LayoutField& field);
// The field's value as its pieces put it together (unsigned), and read as signed when the field is
// (sign-extended to 64 bits; an unsigned field's value as it is).
std::uint64_t ReadField(const LayoutField& field, std::uint64_t reg);
std::int64_t ReadFieldSigned(const LayoutField& field, std::uint64_t reg);
// Whether a value can be written to the field: it fits the field's width, unsigned or, for a
// signed field, signed (given as its 64-bit two's complement; a signed field of 12 bits takes
// -2048 to 2047 and not 4095, which would read back as -1), and has no bit set where the field
// has none (an immediate whose low bit is always 0).
bool FieldTakes(const LayoutField& field, std::uint64_t value);
// reg with the field's bits replaced by the value, every other bit kept. FieldTakes must hold.
std::uint64_t WriteField(const LayoutField& field, std::uint64_t reg, std::uint64_t value);
// The name of the field's value, the default name when the list has none, or empty. Values are
// named by the field's bits read unsigned, for a signed field too (a 4-bit -1 is named as 15).
// isDefault, where given, says whether the name is the default one (the Inspector may set it
// apart).
std::string ValueNameOf(const LayoutField& field, std::uint64_t value, bool* isDefault = nullptr);
// The field's value whose name this is, compared without case, or nothing.
std::optional<std::uint64_t> ValueOfName(const LayoutField& field, const std::string& name);
// "rwxr-xr-x" of the low nine bits, with s/S, t/T where bits 11, 10 and 9 of the field say so.
std::string PermissionsText(std::uint64_t mode);

// "31:28", "7" or, for pieces, "31:25,11:7".
std::string FieldBitsText(const LayoutField& field);
// The Inspector's line of a field: "MODE: 2, Single_MATCH", "imm: -16", "PE: 1",
// "permissions: 493, rwxr-xr-x". The value is decimal (signed where the field is); the Inspector
// shows hexadecimal beside it. Then the value's name, when it has one, and a permissions field's
// letters; a nine-bit permissions field takes setuid, setgid and sticky from the three register
// bits above it, as st_mode has them.
std::string FieldLine(const LayoutField& field, std::uint64_t reg);
// One line per field, each ending in a line break, as "Copy fields" copies it:
// "MODE = 2 (Single_MATCH)"; the same words as FieldLine's in parentheses.
std::string CopyFieldsText(const Layout& layout, std::uint64_t reg);
// The fields as C shifts and ORs with a comment per field, as "Copy as C initializer" copies it:
// "(2u << 4) | /* MODE: Single_MATCH */ ...", one field a line. Fields whose value is 0 are still
// listed; a field of scattered bits is written piece by piece; a signed field as its bits;
// composite fields are left out (other fields write their bits); bits of the register no field
// names follow last, so the expression is the register's value (its bits within the width).
// Numbers from 10 up are hexadecimal, and a term takes `ull` where its shifted value needs more
// than 32 bits. Names are made safe for the comment ("*/" and "/*" are broken up, line breaks
// become spaces). With no field and no bit set it is "0u".
std::string CInitializerText(const Layout& layout, std::uint64_t reg);
