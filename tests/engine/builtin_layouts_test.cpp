// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/builtin_layouts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Looks a layout up by its exact name, so the tables below can refer to layouts by the text users
// see. The reference points into what BuiltInLayouts() hands out, so that list has to outlive the
// call; a list returned by value would leave it dangling.
const Layout& Named(const std::string& name) {
  for (const Layout& l : BuiltInLayouts()) {
    if (l.name == name) {
      return l;
    }
  }
  // Records the failure without leaving the function, which an ASSERT could not do here because
  // the function returns a value. The test then goes on with its remaining cases.
  ADD_FAILURE() << "no built-in layout " << name;
  // Static, so that the reference returned for an unknown name stays valid after the return.
  static const Layout none;
  return none;
}

// Compares the names as a list, so their order and number count as well as their spelling: a
// layout added, dropped or moved has to be changed here too.
TEST(BuiltInLayouts, AreSoundAndNamedAsUsersExpect) {
  const std::vector<std::string> expected = {
      "x86 RFLAGS",        "x86 CR0",           "x86 CR4",           "x86-64 PTE (4 KiB)",
      "AArch64 NZCV",      "AArch64 ESR_EL1",   "RISC-V R-type",     "RISC-V I-type",
      "RISC-V S-type",     "RISC-V B-type",     "RISC-V U-type",     "RISC-V J-type",
      "IEEE 754 binary64", "IEEE 754 binary32", "IEEE 754 binary16", "Unix st_mode"};
  std::vector<std::string> names;
  for (const Layout& l : BuiltInLayouts()) {
    names.push_back(l.name);
    // An empty string is LayoutError's answer for a sound layout; otherwise the failure shows the
    // text it gave.
    EXPECT_EQ(LayoutError(l), "") << l.name;
    EXPECT_EQ(l.source, "built in");
    EXPECT_FALSE(l.description.empty()) << l.name;
    for (const LayoutField& f : l.fields) {
      EXPECT_FALSE(f.description.empty()) << l.name << " " << f.name;
    }
  }
  EXPECT_EQ(names, expected);
}

// Each flag register's fields and their bits, as the manuals list them.
TEST(BuiltInLayouts, FlagsSitWhereTheManualsPutThem) {
  using Bits = std::map<std::string, std::string>;
  // A field of one bit is written as its number, a wider one as high:low, so IOPL in bits 12 and
  // 13 is "13:12". The RISC-V formats are not in this table; the instruction words further down
  // check them.
  const struct {
    const char* layout;
    int width;
    Bits bits;
  } cases[] = {
      {"x86 RFLAGS",
       64,
       {{"CF", "0"},
        {"PF", "2"},
        {"AF", "4"},
        {"ZF", "6"},
        {"SF", "7"},
        {"TF", "8"},
        {"IF", "9"},
        {"DF", "10"},
        {"OF", "11"},
        {"IOPL", "13:12"},
        {"NT", "14"},
        {"RF", "16"},
        {"VM", "17"},
        {"AC", "18"},
        {"VIF", "19"},
        {"VIP", "20"},
        {"ID", "21"}}},
      {"x86 CR0",
       64,
       {{"PE", "0"},
        {"MP", "1"},
        {"EM", "2"},
        {"TS", "3"},
        {"ET", "4"},
        {"NE", "5"},
        {"WP", "16"},
        {"AM", "18"},
        {"NW", "29"},
        {"CD", "30"},
        {"PG", "31"}}},
      {"x86 CR4", 64, {{"VME", "0"},    {"PVI", "1"},      {"TSD", "2"},         {"DE", "3"},
                       {"PSE", "4"},    {"PAE", "5"},      {"MCE", "6"},         {"PGE", "7"},
                       {"PCE", "8"},    {"OSFXSR", "9"},   {"OSXMMEXCPT", "10"}, {"UMIP", "11"},
                       {"LA57", "12"},  {"VMXE", "13"},    {"SMXE", "14"},       {"FSGSBASE", "16"},
                       {"PCIDE", "17"}, {"OSXSAVE", "18"}, {"KL", "19"},         {"SMEP", "20"},
                       {"SMAP", "21"},  {"PKE", "22"},     {"CET", "23"},        {"PKS", "24"},
                       {"UINTR", "25"}, {"LAM_SUP", "28"}}},
      {"x86-64 PTE (4 KiB)",
       64,
       {{"P", "0"},
        {"R/W", "1"},
        {"U/S", "2"},
        {"PWT", "3"},
        {"PCD", "4"},
        {"A", "5"},
        {"D", "6"},
        {"PAT", "7"},
        {"G", "8"},
        {"Address", "51:12"},
        {"PK", "62:59"},
        {"XD", "63"}}},
      {"AArch64 NZCV", 64, {{"N", "31"}, {"Z", "30"}, {"C", "29"}, {"V", "28"}}},
      {"AArch64 ESR_EL1", 64, {{"ISS2", "55:32"}, {"EC", "31:26"}, {"IL", "25"}, {"ISS", "24:0"}}},
      {"IEEE 754 binary64", 64, {{"sign", "63"}, {"exponent", "62:52"}, {"fraction", "51:0"}}},
      {"IEEE 754 binary32", 32, {{"sign", "31"}, {"exponent", "30:23"}, {"fraction", "22:0"}}},
      {"IEEE 754 binary16", 16, {{"sign", "15"}, {"exponent", "14:10"}, {"fraction", "9:0"}}},
      {"Unix st_mode",
       32,
       {{"type", "15:12"},
        {"setuid", "11"},
        {"setgid", "10"},
        {"sticky", "9"},
        {"permissions", "8:0"}}},
  };
  for (const auto& c : cases) {
    const Layout& l = Named(c.layout);
    Bits bits;
    for (const LayoutField& f : l.fields) {
      // Keyed by name, so the order of the fields within a layout does not matter here. The whole
      // maps are compared afterwards, so a field too many fails just as a missing or misplaced one
      // does.
      bits[f.name] = FieldBitsText(f);
    }
    EXPECT_EQ(bits, c.bits) << c.layout;
    EXPECT_EQ(l.width, c.width) << c.layout;
  }
}

// Values whose meaning the manuals give, field by field; fields not listed read 0.
TEST(BuiltInLayouts, ReadValuesAsTheManualsMeanThem) {
  using Lines = std::vector<std::string>;
  // Bits that belong to no field are not reported: 0x246 sets bits 1, 2, 6 and 9, and bit 1 has no
  // line. The page address is shown in place, not shifted down: bits 51:12 hold 0x123456, and the
  // line gives 0x123456000, which is 4886716416. A field that reads 0 is listed where its text for
  // 0 matters, as with "EC: 0, UNKNOWN".
  const struct {
    const char* layout;
    // The st_mode values are octal literals, so the leading 0 matters: 0100644 is type 8 with
    // permissions 0644, which is 420.
    std::uint64_t reg;
    Lines lines;
  } cases[] = {
      {"x86 RFLAGS", 0x246, {"PF: 1", "ZF: 1", "IF: 1"}},
      {"x86 RFLAGS", 0x3202, {"IF: 1", "IOPL: 3"}},
      // What Linux sets on x86-64: PE, MP, ET, NE, WP, AM and PG.
      {"x86 CR0", 0x80050033, {"PE: 1", "MP: 1", "ET: 1", "NE: 1", "WP: 1", "AM: 1", "PG: 1"}},
      {"x86 CR4", 0x1000, {"LA57: 1"}},
      {"x86 CR4", 0x1F00000, {"SMEP: 1", "SMAP: 1", "PKE: 1", "CET: 1", "PKS: 1"}},
      {"x86-64 PTE (4 KiB)",
       0xA800000123456067,
       {"P: 1", "R/W: 1", "U/S: 1", "A: 1", "D: 1", "Address: 4886716416", "PK: 5", "XD: 1"}},
      {"AArch64 NZCV", 0x60000000, {"Z: 1", "C: 1"}},
      // A data abort at EL1 (a translation fault, level 1, on a write) and an SVC from EL0.
      {"AArch64 ESR_EL1", 0x96000045, {"EC: 37, DABT_CUR", "IL: 1", "ISS: 69"}},
      {"AArch64 ESR_EL1", 0x56000000, {"EC: 21, SVC64", "IL: 1"}},
      {"AArch64 ESR_EL1", 0x0000000500000000, {"ISS2: 5", "EC: 0, UNKNOWN"}},
      {"IEEE 754 binary64", 0x3FF0000000000000, {"exponent: 1023"}},  // 1.0
      {"IEEE 754 binary64",
       0xC004000000000000,
       {"sign: 1", "exponent: 1024", "fraction: 1125899906842624"}},  // -2.5
      {"IEEE 754 binary64", 0x0000000000000001, {"exponent: 0, zero or subnormal", "fraction: 1"}},
      {"IEEE 754 binary32", 0x3F800000, {"exponent: 127"}},                              // 1.0
      {"IEEE 754 binary32", 0xFF800000, {"sign: 1", "exponent: 255, infinity or NaN"}},  // -inf
      {"IEEE 754 binary32", 0x7FC00000, {"exponent: 255, infinity or NaN", "fraction: 4194304"}},
      {"IEEE 754 binary16", 0x3C00, {"exponent: 15"}},             // 1.0
      {"IEEE 754 binary16", 0xC000, {"sign: 1", "exponent: 16"}},  // -2.0
      {"Unix st_mode", 0100644, {"type: 8, S_IFREG", "permissions: 420, rw-r--r--"}},
      {"Unix st_mode", 041777, {"type: 4, S_IFDIR", "sticky: 1", "permissions: 511, rwxrwxrwt"}},
      {"Unix st_mode", 0104755, {"type: 8, S_IFREG", "setuid: 1", "permissions: 493, rwsr-xr-x"}},
      {"Unix st_mode", 0120777, {"type: 10, S_IFLNK", "permissions: 511, rwxrwxrwx"}},
  };
  // Each case is checked both ways: first that no unlisted field holds a value, then that each
  // listed line is really produced. The first pass alone would miss a wrong text on a field that
  // reads 0.
  for (const auto& c : cases) {
    const Layout& l = Named(c.layout);
    const std::set<std::string> listed(c.lines.begin(), c.lines.end());
    for (const LayoutField& f : l.fields) {
      // The whole register is passed, not just the field's own bits, because a text can depend on
      // others: the permissions of 041777 end in "t" because of the sticky bit, and those of
      // 0104755 begin with "rws" because of setuid.
      const std::string line = FieldLine(f, c.reg);
      const bool expected = listed.count(line) != 0;
      if (!expected) {
        // Not listed: it must read zero.
        EXPECT_EQ(ReadField(f, c.reg), 0u) << c.layout << " " << c.reg << ": " << line;
      }
    }
    for (const std::string& line : c.lines) {
      bool found = false;
      for (const LayoutField& f : l.fields) {
        found = found || FieldLine(f, c.reg) == line;
      }
      EXPECT_TRUE(found) << c.layout << " " << c.reg << ": no line " << line;
    }
  }
}

// Instructions as the GNU assembler for RISC-V encodes them, read back field by field.
TEST(BuiltInLayouts, RiscVInstructionsAsAssembled) {
  using Lines = std::vector<std::string>;
  // Lines holds all the fields in the layout's order, zeros included. The pieces of a split
  // immediate are shown as they lie, unsigned, and "imm" is the joined, signed value. For "beq x1,
  // x2, .-8" the pieces are 25 (11001: offset bits 4:1 are 1100, bit 11 is 1) and 127 (bit 12 and
  // bits 10:5 all 1); with bit 0 always 0 they join to -8.
  const struct {
    const char* format;
    std::uint32_t word;
    // Used just to name the case in a failure; nothing assembles it.
    const char* source;
    Lines lines;
  } cases[] = {
      {"RISC-V I-type",
       0xFF000093,
       "addi x1, x0, -16",
       {"opcode: 19, OP-IMM", "rd: 1, ra", "funct3: 0", "rs1: 0, zero", "imm: -16"}},
      {"RISC-V I-type",
       0xFF010093,
       "addi x1, x2, -16",
       {"opcode: 19, OP-IMM", "rd: 1, ra", "funct3: 0", "rs1: 2, sp", "imm: -16"}},
      {"RISC-V S-type",
       0xFE512E23,
       "sw x5, -4(x2)",
       {"opcode: 35, STORE", "imm[4:0]: 28", "funct3: 2", "rs1: 2, sp", "rs2: 5, t0",
        "imm[11:5]: 127", "imm: -4"}},
      {"RISC-V S-type",
       0x80B10023,
       "sb a1, -2048(sp)",
       {"opcode: 35, STORE", "imm[4:0]: 0", "funct3: 0", "rs1: 2, sp", "rs2: 11, a1",
        "imm[11:5]: 64", "imm: -2048"}},
      {"RISC-V B-type",
       0xFE208CE3,
       "beq x1, x2, .-8",
       {"opcode: 99, BRANCH", "imm[4:1|11]: 25", "funct3: 0", "rs1: 1, ra", "rs2: 2, sp",
        "imm[12|10:5]: 127", "imm: -8"}},
      {"RISC-V B-type",
       0x00000463,
       "beq x0, x0, .+8",
       {"opcode: 99, BRANCH", "imm[4:1|11]: 8", "funct3: 0", "rs1: 0, zero", "rs2: 0, zero",
        "imm[12|10:5]: 0", "imm: 8"}},
      {"RISC-V B-type",
       0x80051063,
       "bne a0, zero, .-4096",
       {"opcode: 99, BRANCH", "imm[4:1|11]: 0", "funct3: 1", "rs1: 10, a0", "rs2: 0, zero",
        "imm[12|10:5]: 64", "imm: -4096"}},
      {"RISC-V U-type",
       0x123452B7,
       "lui x5, 0x12345",
       {"opcode: 55, LUI", "rd: 5, t0", "imm[31:12]: 74565", "imm: 305418240"}},
      {"RISC-V U-type",
       0xFFFFF537,
       "lui a0, 0xfffff",
       {"opcode: 55, LUI", "rd: 10, a0", "imm[31:12]: 1048575", "imm: -4096"}},
      {"RISC-V J-type",
       0xFFDFF06F,
       "jal x0, .-4",
       {"opcode: 111, JAL", "rd: 0, zero", "imm[20|10:1|11|19:12]: 1048063", "imm: -4"}},
      {"RISC-V J-type",
       0x001000EF,
       "jal ra, .+2048",
       {"opcode: 111, JAL", "rd: 1, ra", "imm[20|10:1|11|19:12]: 256", "imm: 2048"}},
      {"RISC-V J-type",
       0x8000006F,
       "jal zero, .-1048576",
       {"opcode: 111, JAL", "rd: 0, zero", "imm[20|10:1|11|19:12]: 524288", "imm: -1048576"}},
      {"RISC-V R-type",
       0x40B50533,
       "sub a0, a0, a1",
       {"opcode: 51, OP", "rd: 10, a0", "funct3: 0", "rs1: 10, a0", "rs2: 11, a1", "funct7: 32"}},
  };
  for (const auto& c : cases) {
    const Layout& l = Named(c.format);
    Lines lines;
    for (const LayoutField& f : l.fields) {
      // The 32-bit word is widened with zeros, so a negative immediate has to get its sign from
      // the field itself: lui with 0xfffff reads -4096, not 4294963200.
      lines.push_back(FieldLine(f, c.word));
    }
    EXPECT_EQ(lines, c.lines) << c.source;
    // An assembler writer's way back: the immediate written into an empty instruction gives
    // the instruction's immediate bits.
    for (const LayoutField& f : l.fields) {
      // The R-type has no such field, so its case ends with the comparison of the lines.
      if (f.name == "imm") {
        // The cast keeps the sign extension: -8 becomes 0xFFFFFFFFFFFFFFF8, and FieldTakes and
        // WriteField must accept a negative value in that form.
        const std::uint64_t imm = static_cast<std::uint64_t>(ReadFieldSigned(f, c.word));
        // Stops the whole test, later cases included, since writing a value the field refuses
        // would prove nothing.
        ASSERT_TRUE(FieldTakes(f, imm)) << c.source;
        // Writing all ones into an empty word yields the bits the immediate occupies, however they
        // are scattered. For the B-type those are bits 31:25 and 11:7, or 0xFE000F80; the lowest
        // bit of the value has no place there and must be dropped.
        const std::uint64_t mask = WriteField(f, 0, ~std::uint64_t{0});
        // The immediate is cleared first, so the old bits cannot hide one that WriteField fails to
        // set. Opcode and registers have to come through unchanged for the word to match.
        EXPECT_EQ(WriteField(f, c.word & ~mask, imm), c.word) << c.source;
      }
    }
  }
  // A branch offset that is odd or out of reach does not go into the instruction.
  for (const LayoutField& f : Named("RISC-V B-type").fields) {
    // The field holds even offsets from -4096 to 4094. 4096 would need the sign bit and read back
    // as -4096, and -4098 is one step below the lowest offset, which the bne case above reaches.
    if (f.name == "imm") {
      EXPECT_FALSE(FieldTakes(f, 3));
      EXPECT_FALSE(FieldTakes(f, 4096));
      EXPECT_FALSE(FieldTakes(f, static_cast<std::uint64_t>(-4098)));
    }
  }
}

}  // namespace
