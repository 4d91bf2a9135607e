// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One piece whose lowest register bit is bit 0 of the value. The third number of a piece is the
// value bit that its low end maps to.
LayoutField Plain(const std::string& name, int high, int low) {
  LayoutField f;
  f.name = name;
  f.pieces = {{high, low, 0}};
  return f;
}

// A RISC-V B-type immediate: imm[12|10:5] at 31:25, imm[4:1|11] at 11:7, bit 0 always zero.
LayoutField BranchImmediate() {
  LayoutField f;
  f.name = "imm";
  // Each piece is high bit, low bit and target bit in the value: register bit 7 becomes value bit
  // 11, and bits 11:8 become 4:1. No piece reaches value bit 0, so odd values can't be stored.
  f.pieces = {{31, 31, 12}, {30, 25, 5}, {11, 8, 1}, {7, 7, 11}};
  f.isSigned = true;
  f.composite = true;
  return f;
}

Layout Control() {
  Layout l;
  l.name = "DMA control";
  l.width = 32;
  LayoutField mode = Plain("MODE", 6, 4);
  mode.values = {{0, "Off", ""}, {2, "Single_MATCH", ""}};
  LayoutField en = Plain("EN", 0, 0);
  LayoutField offset = Plain("OFFSET", 15, 12);
  offset.isSigned = true;
  // The fields are not in bit order, and the copied texts below follow this order. Tests also
  // reach them by index: 0 is MODE, 1 is EN, 2 is OFFSET.
  l.fields = {mode, en, offset};
  return l;
}

TEST(Layout, ErrorsNameWhatIsWrong) {
  // Starts from a fresh Control() for each case, so one change is the sole cause of the error it
  // gives.
  const auto with = [](auto change) {
    Layout l = Control();
    change(l);
    return LayoutError(l);
  };
  const struct {
    std::string error, expected;
  } cases[] = {
      {LayoutError(Control()), ""},
      {with([](Layout& l) { l.width = 7; }), "width 7 is outside 8 to 64"},
      {with([](Layout& l) { l.width = 65; }), "width 65 is outside 8 to 64"},
      {with([](Layout& l) { l.width = 8; }),
       "field 'OFFSET': bits 15:12 are outside the register's 8"},
      {with([](Layout& l) { l.fields[1].pieces.clear(); }), "field 'EN' has no bits"},
      {with([](Layout& l) {
         // High and low are swapped here. Such a piece is reported as lying outside the register.
         l.fields[1].pieces = {{2, 3, 0}};
       }),
       "field 'EN': bits 2:3 are outside the register's 32"},
      {with([](Layout& l) {
         l.fields[1].pieces = {{0, 0, 64}};
       }),
       "field 'EN': bits 0 go past bit 63 of its value"},
      {with([](Layout& l) {
         l.fields[1].pieces = {{0, 0, -1}};
       }),
       "field 'EN': bits 0 go past bit 63 of its value"},
      {with([](Layout& l) {
         // The register bits 1:0 and 3:2 are apart, but both pieces claim bit 1 of the value, so
         // the clash is in the value and not in the register.
         l.fields[1].pieces = {{1, 0, 0}, {3, 2, 1}};
       }),
       "field 'EN': its pieces overlap"},
      {with([](Layout& l) {
         l.fields[1].pieces = {{4, 3, 0}};
       }),
       "fields 'MODE' and 'EN' overlap at bit 4"},
      {with([](Layout& l) {
         l.fields[1].pieces = {{4, 3, 0}};
         // The same overlap as in the case before. Marking one of the two fields as composite is
         // enough to allow it.
         l.fields[1].composite = true;
       }),
       ""},
      {with([](Layout& l) {
         l.fields[0].values.push_back({8, "Eight", ""});
       }),
       "field 'MODE': value 8 (Eight) does not fit its 3 bits"},
      {with([](Layout& l) { l.fields[2].name = "EN"; }), "two fields are named 'EN'"},
      {with([](Layout& l) { l.fields[0].name = "MO\nDE"; }),
       "field 'MO\nDE': its name has a control character"},
      {with([](Layout& l) { l.fields[0].values[0].name = "Off\t"; }),
       "field 'MODE': a value's name has a control character"},
      {with([](Layout& l) { l.name = "DMA\r"; }), "the layout's name has a control character"},
      {with([](Layout& l) { l.fields[2].name.clear(); }), "a field has no name"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.error, c.expected);
  }
  // A composite field may overlap, but a value name on its holes is still too wide.
  Layout b;
  b.width = 32;
  b.fields = {Plain("imm[4:1|11]", 11, 7), BranchImmediate()};
  EXPECT_EQ(LayoutError(b), "");
  // The value 1 is far below 2^13, but it needs value bit 0, which no piece holds. Fitting is thus
  // a matter of bits and not just of size.
  b.fields[1].values = {{1, "odd", ""}};
  EXPECT_EQ(LayoutError(b), "field 'imm': value 1 (odd) does not fit its 13 bits");
}

TEST(Layout, ReadsAndWritesFieldsOfOneAndOfScatteredBits) {
  const LayoutField imm = BranchImmediate();
  const LayoutField top = Plain("top", 63, 0);
  // Twelve bits are stored, but the width counts up to the highest value bit, 12, with the hole at
  // bit 0 included. Sign extension starts from that bit.
  EXPECT_EQ(FieldWidth(imm), 13);
  EXPECT_EQ(FieldLowBit(imm), 7);
  EXPECT_EQ(FieldHighBit(imm), 31);
  EXPECT_EQ(FieldBitsText(imm), "31,30:25,11:8,7");
  EXPECT_EQ(FieldBitsText(Plain("MODE", 31, 28)), "31:28");
  EXPECT_EQ(FieldBitsText(Plain("PE", 7, 7)), "7");
  EXPECT_EQ(FieldWidth(top), 64);
  const struct {
    LayoutField field;
    // The first word has bits 31 and 7 set, 30:25 all ones and 11:8 = 1100. That makes 0x1000 +
    // 0x800 + 0x7E0 + 0x18 = 0x1FF8, which is -8 in 13 bits.
    std::uint64_t reg, value;
    std::int64_t signedValue;
  } cases[] = {
      // beq x1, x2, -8; beq x0, x0, +8; bit 7 alone is imm[11]; bit 31 alone is imm[12].
      {imm, 0xFE208CE3, 0x1FF8, -8},     {imm, 0x00000463, 8, 8},
      {imm, 0x000000E3, 0x800, 0x800},   {imm, 0x80000063, 0x1000, -4096},
      {Plain("MODE", 6, 4), 0x25, 2, 2}, {top, ~std::uint64_t{0}, ~std::uint64_t{0}, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadField(c.field, c.reg), c.value) << c.reg;
    // For an unsigned field the signed read is the plain value converted, so the 64-bit field of
    // ones gives -1 without being marked as signed.
    EXPECT_EQ(ReadFieldSigned(c.field, c.reg),
              c.field.isSigned ? c.signedValue : static_cast<std::int64_t>(c.value))
        << c.reg;
    // Writing back what was read gives the register again, from its other bits alone too.
    const std::uint64_t others = c.reg & ~WriteField(c.field, 0, ~std::uint64_t{0});
    // Writing all ones to 0 gives the field's own mask, so others has those bits cleared and the
    // write has to bring back each one.
    EXPECT_EQ(WriteField(c.field, others, c.value), c.reg) << c.reg;
    // The same write with the sign-extended value. Bits above the field must be dropped: -8 and
    // 0x1FF8 give the same register.
    EXPECT_EQ(WriteField(c.field, others, static_cast<std::uint64_t>(c.signedValue)), c.reg)
        << c.reg;
  }
  // Only the field's bits change.
  EXPECT_EQ(WriteField(Plain("MODE", 6, 4), 0xFFFFFFFF, 0), 0xFFFFFF8Fu);
}

TEST(Layout, TakesWhatFitsTheFieldAndItsHoles) {
  LayoutField offset = Plain("OFFSET", 15, 12);
  LayoutField mode = Plain("MODE", 6, 4);
  offset.isSigned = true;
  // FieldTakes gets a register-wide unsigned value, so a negative number is passed in its 64-bit
  // two's complement form.
  const auto neg = [](std::int64_t v) { return static_cast<std::uint64_t>(v); };
  const struct {
    LayoutField field;
    std::uint64_t value;
    bool takes;
  } cases[] = {
      {mode, 7, true},
      {mode, 8, false},
      {mode, neg(-1), false},
      {offset, 7, true},
      {offset, 8, false},  // would read back as -8
      {offset, 16, false},
      {offset, neg(-8), true},
      {offset, neg(-9), false},
      {offset, neg(-1), true},
      {BranchImmediate(), neg(-4096), true},
      {BranchImmediate(), neg(-4098), false},
      {BranchImmediate(), 4094, true},
      {BranchImmediate(), 4096, false},  // would read back as -4096
      {BranchImmediate(), 3, false},     // bit 0 is always zero
      {BranchImmediate(), neg(-3), false},
      {Plain("top", 63, 0), neg(-1), true},
  };
  // A value is taken when it would read back unchanged. The four signed bits of OFFSET hold -8 to
  // 7, and the immediate holds even numbers from -4096 to 4094. An unsigned field narrower than
  // the register refuses -1.
  for (const auto& c : cases) {
    EXPECT_EQ(FieldTakes(c.field, c.value), c.takes) << c.field.name << " " << c.value;
  }
  // The start value has the immediate's bits clear, so its other bits must come through as they
  // are.
  EXPECT_EQ(WriteField(BranchImmediate(), 0x00208063, neg(-8)), 0xFE208CE3u);
}

TEST(Layout, NamesValuesBothWays) {
  // Taken as a copy, because the test later gives it a default name.
  LayoutField mode = Control().fields[0];
  EXPECT_EQ(ValueNameOf(mode, 2), "Single_MATCH");
  EXPECT_EQ(ValueNameOf(mode, 3), "");
  // Starts as true so that the check shows the call writing false, even when it finds no name.
  bool isDefault = true;
  EXPECT_EQ(ValueNameOf(mode, 3, &isDefault), "");
  EXPECT_FALSE(isDefault);
  mode.defaultName = "Reserved";
  EXPECT_EQ(ValueNameOf(mode, 3, &isDefault), "Reserved");
  EXPECT_TRUE(isDefault);
  EXPECT_EQ(ValueNameOf(mode, 0, &isDefault), "Off");
  EXPECT_FALSE(isDefault);
  EXPECT_EQ(ValueOfName(mode, "single_match"), 2u);
  EXPECT_EQ(ValueOfName(mode, "OFF"), 0u);
  // The default name stands for whichever values have no name of their own, so it can't be turned
  // back into one number.
  EXPECT_EQ(ValueOfName(mode, "Reserved"), std::nullopt);
  EXPECT_EQ(ValueOfName(mode, "Of"), std::nullopt);
}

TEST(Layout, PermissionsInLetters) {
  // The modes are octal. The setuid, setgid and sticky bits share the place of the execute letter:
  // lower case when execute is set too, upper case when it is not. So 04755 shows rws and 04644
  // shows rwS.
  const struct {
    std::uint64_t mode;
    const char* text;
  } cases[] = {
      {0, "---------"},     {0755, "rwxr-xr-x"},  {0644, "rw-r--r--"},  {04755, "rwsr-xr-x"},
      {04644, "rwSr--r--"}, {02755, "rwxr-sr-x"}, {02745, "rwxr-Sr-x"}, {01777, "rwxrwxrwt"},
      {01776, "rwxrwxrwT"}, {07777, "rwsrwsrwt"}, {07000, "--S--S--T"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PermissionsText(c.mode), c.text) << c.mode;
  }
}

TEST(Layout, LinesOfFields) {
  const Layout control = Control();
  // The field covers bits 8:0, but its letters also depend on the bits above. With 0104755 the
  // number is 493, which is 0755, while the text shows the setuid bit as rws.
  LayoutField perms = Plain("permissions", 8, 0);
  perms.text = FieldText::Permissions;
  const struct {
    LayoutField field;
    std::uint64_t reg;
    const char* line;
  } cases[] = {
      {control.fields[0], 0x25, "MODE: 2, Single_MATCH"},
      {control.fields[0], 0x35, "MODE: 3"},
      {control.fields[1], 0x25, "EN: 1"},
      {control.fields[2], 0xF000, "OFFSET: -1"},
      {control.fields[2], 0x7000, "OFFSET: 7"},
      {BranchImmediate(), 0xFE208CE3, "imm: -8"},
      {perms, 0100755, "permissions: 493, rwxr-xr-x"},
      {perms, 0104755, "permissions: 493, rwsr-xr-x"},
      {perms, 041777, "permissions: 511, rwxrwxrwt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FieldLine(c.field, c.reg), c.line);
  }
  // EN has no value names, so it gets no brackets. Each line ends with a newline, the last one
  // included.
  EXPECT_EQ(CopyFieldsText(control, 0xF025), "MODE = 2 (Single_MATCH)\nEN = 1\nOFFSET = -1\n");
  Layout mode;
  mode.fields = {perms};
  EXPECT_EQ(CopyFieldsText(mode, 02750), "permissions = 488 (rwxr-s---)\n");
}

TEST(Layout, CInitializers) {
  Layout wide;
  wide.width = 64;
  LayoutField xd = Plain("XD", 63, 63);
  LayoutField addr = Plain("address", 51, 12);
  LayoutField low = Plain("P", 0, 0);
  low.values = {{1, "present */ oops /* */", ""}};
  wide.fields = {xd, addr, low};
  Layout b;
  b.width = 32;
  // The composite field gets no term of its own, since its bits belong to the plain fields beside
  // it. The bits 0x208000 lie in none of them and come as a last term, so the sum still equals the
  // register.
  b.fields = {Plain("imm[12|10:5]", 31, 25), Plain("imm[4:1|11]", 11, 7), Plain("opcode", 6, 0),
              BranchImmediate()};
  LayoutField scattered = BranchImmediate();
  // Without the composite mark the field is written out itself, one term per piece. The terms use
  // register positions, so the value bits that the pieces map to play no part.
  scattered.composite = false;
  scattered.name = "offset";
  Layout s;
  s.width = 32;
  s.fields = {scattered};
  const struct {
    Layout layout;
    std::uint64_t reg;
    std::string text;
  } cases[] = {
      {Control(), 0xF021,
       "(2u << 4) | /* MODE: Single_MATCH */\n(1u << 0) | /* EN */\n(0xFu << 12) /* OFFSET */"},
      {Control(), 0, "(0u << 4) | /* MODE: Off */\n(0u << 0) | /* EN */\n(0u << 12) /* OFFSET */"},
      {Control(), 0x80000001,
       "(0u << 4) | /* MODE: Off */\n(1u << 0) | /* EN */\n(0u << 12) | /* OFFSET */\n"
       "(0x80000000u << 0) /* bits no field names */"},
      {wide, 0x8000000123456001,
       "(1ull << 63) | /* XD */\n(0x123456ull << 12) | /* address */\n"
       "(1u << 0) /* P: present * / oops / * * / */"},
      {b, 0xFE208CE3,
       "(0x7Fu << 25) | /* imm[12|10:5] */\n(0x19u << 7) | /* imm[4:1|11] */\n"
       "(0x63u << 0) | /* opcode */\n(0x208000u << 0) /* bits no field names */"},
      {s, 0xFE000F80, "(1u << 31) | (0x3Fu << 25) | (0xFu << 8) | (1u << 7) /* offset */"},
      {Layout{}, 0, "0u"},
  };
  for (const auto& c : cases) {
    // Terms hold raw field bits, so a signed -1 in OFFSET is 0xFu. The suffix is ull when the
    // shifted term goes past 32 bits: 0x123456 << 12 needs 33. A layout without fields still gives
    // a valid expression, 0u.
    EXPECT_EQ(CInitializerText(c.layout, c.reg), c.text);
  }
#ifdef BITMILL_C_COMPILER
  // A C compiler reads each as a constant expression of the register's value.
  const std::string source = testing::TempDir() + "layout_initializers.c";
  {
    // The inner block closes the stream, and so writes the file out, before the compiler is
    // started on it.
    std::ofstream c(source);
    int n = 0;
    for (const auto& c2 : cases) {
      // The expected value is cut to the layout's width. Width 64 is handled apart, because 1ull
      // << 64 is undefined.
      c << "_Static_assert((" << c2.text
        << ") == " << (c2.reg & (c2.layout.width == 64 ? ~0ull : (1ull << c2.layout.width) - 1))
        << "ull, \"case " << n++ << "\");\n";
    }
  }
  const std::string command =
      std::string(BITMILL_C_COMPILER) + " -std=c11 -Wall -Wextra -Werror -fsyntax-only " + source;
  // With -Werror a mere warning makes the exit status nonzero, so the texts must compile without
  // any.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
#endif
}

}  // namespace
