// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/builtin_layouts.h"

#include <utility>

// Sources: Intel 64 and IA-32 Architectures Software Developer's Manual (vol. 1 3.4.3, vol. 3A
// 2.5 and 4.5); Arm Architecture Reference Manual for A-profile (NZCV, ESR_EL1); The RISC-V
// Instruction Set Manual, volume I (2.2 and 2.3); IEEE 754-2019 (3.4); POSIX <sys/stat.h>.

namespace {

// Builds the ready-made layouts that BuiltInLayouts hands out. Small helpers fill one LayoutField
// or Layout from literals, and a function for each register or format lists its fields by bit
// position. AllBuiltIns runs these functions once and gathers their results into one vector, which
// is constant from then on. Adding a layout takes a function that returns it and a place in
// AllBuiltIns.
LayoutField Bits(std::string name, int high, int low, std::string description,
                 std::vector<ValueName> values = {}) {
  LayoutField f;
  f.name = std::move(name);
  // A piece names its highest and lowest bit in the word, then the bit of the value where its
  // lowest bit lands. With 0 there, the field reads as a plain number: bits 13:12 of 0x3000 give
  // 3.
  f.pieces = {{high, low, 0}};
  f.description = std::move(description);
  f.values = std::move(values);
  return f;
}

// A single bit is a range whose two ends are the same, so it goes through Bits and gets no named
// values.
LayoutField Bit(std::string name, int bit, std::string description) {
  return Bits(std::move(name), bit, bit, std::move(description));
}

// Takes the field by value and hands it back, so it can wrap a Bits call inside a field list. It
// suits an immediate that lies in one piece: 0xFFF in the 12 bits of the I-type then means -1.
LayoutField Signed(LayoutField f) {
  f.isSigned = true;
  return f;
}

// A RISC-V immediate put together from the pieces other fields name, sign-extended.
LayoutField Immediate(std::vector<BitPiece> pieces, std::string description) {
  LayoutField f;
  f.name = "imm";
  f.pieces = std::move(pieces);
  f.description = std::move(description);
  f.isSigned = true;
  // These bits are listed a second time under the fields that show them as encoded, so the flag
  // tells this deliberate overlap from two fields that claim the same bits.
  f.composite = true;
  return f;
}

// A reset value left out stays empty, which is not the same as a reset value of 0; of the layouts
// here only RFLAGS and CR0 pass one. The width is in bits, and field positions must lie below it.
Layout Make(std::string name, int width, std::string description, std::vector<LayoutField> fields,
            std::optional<std::uint64_t> reset = std::nullopt) {
  Layout l;
  l.name = std::move(name);
  l.width = width;
  l.description = std::move(description);
  l.fields = std::move(fields);
  l.resetValue = reset;
  l.source = "built in";
  return l;
}

// Bits without a field, such as 1, 3, 5 and 15, are the reserved ones; bit 1 shows up only in the
// reset value 0x2. As an example, 0x246 has bits 9, 6, 2 and 1 set, which reads as IF, ZF and PF.
Layout Rflags() {
  return Make(
      "x86 RFLAGS", 64,
      "The flags register of x86-64 (EFLAGS in its low 32 bits); bit 1 is always 1",
      {Bit("CF", 0, "Carry"), Bit("PF", 2, "Parity of the result's low byte"),
       Bit("AF", 4, "Auxiliary carry, out of bit 3"), Bit("ZF", 6, "Zero"), Bit("SF", 7, "Sign"),
       Bit("TF", 8, "Trap: single-step"), Bit("IF", 9, "Interrupts enabled"),
       Bit("DF", 10, "Direction of string instructions (1: down)"), Bit("OF", 11, "Overflow"),
       Bits("IOPL", 13, 12, "I/O privilege level"), Bit("NT", 14, "Nested task"),
       Bit("RF", 16, "Resume: debug faults off for one instruction"),
       Bit("VM", 17, "Virtual-8086 mode"), Bit("AC", 18, "Alignment check or access control"),
       Bit("VIF", 19, "Virtual interrupt flag"), Bit("VIP", 20, "Virtual interrupt pending"),
       Bit("ID", 21, "CPUID is supported where software can flip this")},
      0x2);
}

// The reset value 0x60000010 sets bits 30, 29 and 4, that is CD, NW and ET, and leaves PE and PG
// clear.
Layout Cr0() {
  return Make(
      "x86 CR0", 64, "x86 control register 0: operating mode and state of the processor",
      {Bit("PE", 0, "Protection enable"), Bit("MP", 1, "Monitor coprocessor"),
       Bit("EM", 2, "x87 emulation"), Bit("TS", 3, "Task switched"),
       Bit("ET", 4, "Extension type (always 1)"), Bit("NE", 5, "Numeric error: native x87 errors"),
       Bit("WP", 16, "Write protect: supervisor writes honour read-only pages"),
       Bit("AM", 18, "Alignment mask"), Bit("NW", 29, "Not write-through"),
       Bit("CD", 30, "Cache disable"), Bit("PG", 31, "Paging")},
      0x60000010);
}

// The bit numbers jump over 15, 26 and 27, which have no field here, so a position can't be told
// from a field's place in the list.
Layout Cr4() {
  return Make("x86 CR4", 64, "x86 control register 4: architectural extensions",
              {Bit("VME", 0, "Virtual-8086 mode extensions"),
               Bit("PVI", 1, "Protected-mode virtual interrupts"),
               Bit("TSD", 2, "Time stamp disable: RDTSC in ring 0 only"),
               Bit("DE", 3, "Debugging extensions"),
               Bit("PSE", 4, "Page size extensions"),
               Bit("PAE", 5, "Physical address extension"),
               Bit("MCE", 6, "Machine-check enable"),
               Bit("PGE", 7, "Page global enable"),
               Bit("PCE", 8, "RDPMC outside ring 0"),
               Bit("OSFXSR", 9, "OS supports FXSAVE and FXRSTOR"),
               Bit("OSXMMEXCPT", 10, "OS handles unmasked SIMD floating-point exceptions"),
               Bit("UMIP", 11, "User-mode instruction prevention"),
               Bit("LA57", 12, "57-bit linear addresses (5-level paging)"),
               Bit("VMXE", 13, "VMX enable"),
               Bit("SMXE", 14, "SMX enable"),
               Bit("FSGSBASE", 16, "RDFSBASE, WRFSBASE and the GS forms"),
               Bit("PCIDE", 17, "Process-context identifiers"),
               Bit("OSXSAVE", 18, "XSAVE and processor extended states"),
               Bit("KL", 19, "Key Locker"),
               Bit("SMEP", 20, "Supervisor-mode execution prevention"),
               Bit("SMAP", 21, "Supervisor-mode access prevention"),
               Bit("PKE", 22, "Protection keys for user-mode pages"),
               Bit("CET", 23, "Control-flow enforcement technology"),
               Bit("PKS", 24, "Protection keys for supervisor-mode pages"),
               Bit("UINTR", 25, "User interrupts"),
               Bit("LAM_SUP", 28, "Linear-address masking for supervisor pointers")});
}

Layout PageTableEntry() {
  LayoutField address = Bits(
      "Address", 51, 12, "Physical address of the 4 KiB page (bits 51:12; MAXPHYADDR at most 52)");
  // Replaces the piece that Bits made, so that the field reads as an address and not as a page
  // number: its lowest bit lands on bit 12 of the value. The entry 0x12345067 gives 0x12345000,
  // where a 0 in the third place would give 0x12345.
  address.pieces = {{51, 12, 12}};
  return Make(
      "x86-64 PTE (4 KiB)", 64, "x86-64 page-table entry that maps a 4 KiB page",
      {Bit("P", 0, "Present"), Bit("R/W", 1, "Writable"),
       Bit("U/S", 2, "User-mode accesses allowed"), Bit("PWT", 3, "Page-level write-through"),
       Bit("PCD", 4, "Page-level cache disable"), Bit("A", 5, "Accessed"), Bit("D", 6, "Dirty"),
       Bit("PAT", 7, "Memory type, with PCD and PWT"), Bit("G", 8, "Global translation"),
       std::move(address), Bits("PK", 62, 59, "Protection key"),
       Bit("XD", 63, "Execute disable (with IA32_EFER.NXE)")});
}

// The flags sit at the top of the low 32 bits, as the register holds them: 0x60000000 reads as Z
// and C.
Layout Nzcv() {
  return Make("AArch64 NZCV", 64, "AArch64 condition flags",
              {Bit("N", 31, "Negative"), Bit("Z", 30, "Zero"), Bit("C", 29, "Carry"),
               Bit("V", 28, "Overflow")});
}

Layout EsrEl1() {
  // The keys are the field's own value, already moved down to bit 0, and not the bits in their
  // place in the register. For 0x96000045 the top six bits of the low word are 100101, so the key
  // is 0x25, DABT_CUR. A code that isn't in the table has no name.
  LayoutField ec =
      Bits("EC", 31, 26, "Exception class",
           {{0x00, "UNKNOWN", "Unknown reason"},
            {0x01, "WFx", "Trapped WFI or WFE"},
            {0x03, "CP15_32", "Trapped MCR or MRC (coproc 0b1111), AArch32"},
            {0x04, "CP15_64", "Trapped MCRR or MRRC (coproc 0b1111), AArch32"},
            {0x05, "CP14_MR", "Trapped MCR or MRC (coproc 0b1110), AArch32"},
            {0x06, "CP14_LS", "Trapped LDC or STC, AArch32"},
            {0x07, "FP_ASIMD", "Access to SME, SVE, Advanced SIMD or floating point trapped"},
            {0x0C, "CP14_64", "Trapped MRRC (coproc 0b1110), AArch32"},
            {0x0D, "BTI", "Branch target exception"},
            {0x0E, "ILL", "Illegal execution state"},
            {0x11, "SVC32", "SVC in AArch32"},
            {0x15, "SVC64", "SVC in AArch64"},
            {0x18, "SYS64", "Trapped MSR, MRS or system instruction, AArch64"},
            {0x19, "SVE", "Access to SVE trapped"},
            {0x1C, "FPAC", "Pointer authentication failure"},
            {0x1D, "SME", "Access to SME trapped"},
            {0x20, "IABT_LOW", "Instruction abort from a lower exception level"},
            {0x21, "IABT_CUR", "Instruction abort at the same exception level"},
            {0x22, "PC_ALIGN", "PC alignment fault"},
            {0x24, "DABT_LOW", "Data abort from a lower exception level"},
            {0x25, "DABT_CUR", "Data abort at the same exception level"},
            {0x26, "SP_ALIGN", "SP alignment fault"},
            {0x28, "FP_EXC32", "Trapped floating-point exception, AArch32"},
            {0x2C, "FP_EXC64", "Trapped floating-point exception, AArch64"},
            {0x2F, "SERROR", "SError exception"},
            {0x30, "BREAKPT_LOW", "Breakpoint from a lower exception level"},
            {0x31, "BREAKPT_CUR", "Breakpoint at the same exception level"},
            {0x32, "SOFTSTP_LOW", "Software step from a lower exception level"},
            {0x33, "SOFTSTP_CUR", "Software step at the same exception level"},
            {0x34, "WATCHPT_LOW", "Watchpoint from a lower exception level"},
            {0x35, "WATCHPT_CUR", "Watchpoint at the same exception level"},
            {0x38, "BKPT32", "BKPT instruction, AArch32"},
            {0x3C, "BRK64", "BRK instruction, AArch64"}});
  return Make("AArch64 ESR_EL1", 64, "AArch64 exception syndrome register for EL1",
              {Bits("ISS2", 55, 32, "Instruction-specific syndrome 2"), std::move(ec),
               Bit("IL", 25, "Instruction length: 1 for a 32-bit instruction"),
               Bits("ISS", 24, 0, "Instruction-specific syndrome")});
}

// The integer registers' names in the standard calling convention.
std::vector<ValueName> RegisterNames() {
  // The place in the array is the register number in the instruction, so the order must not
  // change: a0 stands at index 10 and is x10. The 32 names cover the whole range of a five-bit
  // field.
  const char* const names[32] = {"zero", "ra", "sp",  "gp",  "tp", "t0", "t1", "t2",
                                 "s0",   "s1", "a0",  "a1",  "a2", "a3", "a4", "a5",
                                 "a6",   "a7", "s2",  "s3",  "s4", "s5", "s6", "s7",
                                 "s8",   "s9", "s10", "s11", "t3", "t4", "t5", "t6"};
  std::vector<ValueName> values;
  for (std::uint64_t i = 0; i < 32; ++i) {
    values.push_back({i, names[i], "x" + std::to_string(i)});
  }
  return values;
}

// The keys are the full seven bits, including the lowest two, which are 11 in all of these 32-bit
// instructions. That is why LOAD is 0x03 and OP is 0x33.
LayoutField Opcode() {
  return Bits(
      "opcode", 6, 0, "Major opcode",
      {{0x03, "LOAD", ""},  {0x07, "LOAD-FP", ""},   {0x0F, "MISC-MEM", ""}, {0x13, "OP-IMM", ""},
       {0x17, "AUIPC", ""}, {0x1B, "OP-IMM-32", ""}, {0x23, "STORE", ""},    {0x27, "STORE-FP", ""},
       {0x2F, "AMO", ""},   {0x33, "OP", ""},        {0x37, "LUI", ""},      {0x3B, "OP-32", ""},
       {0x43, "MADD", ""},  {0x47, "MSUB", ""},      {0x4B, "NMSUB", ""},    {0x4F, "NMADD", ""},
       {0x53, "OP-FP", ""}, {0x63, "BRANCH", ""},    {0x67, "JALR", ""},     {0x6F, "JAL", ""},
       {0x73, "SYSTEM", ""}});
}

// Register numbers are five bits wide, so the field runs from low to low + 4: rs1, from 15, takes
// bits 19:15.
LayoutField Register(const char* name, int low, const char* description) {
  return Bits(name, low + 4, low, description, RegisterNames());
}

// The S and B types leave this field out, because they keep immediate bits in 11:7.
LayoutField Rd() {
  return Register("rd", 7, "Destination register");
}
LayoutField Rs1() {
  return Register("rs1", 15, "First source register");
}
LayoutField Rs2() {
  return Register("rs2", 20, "Second source register");
}
LayoutField Funct3() {
  return Bits("funct3", 14, 12, "Minor opcode");
}

// The scattered immediates are listed both as encoded and put together. In the B-type word
// 0xFE000EE3, bit 31 gives 0x1000, bits 30:25 give 0x7E0, bits 11:8 give 0x1C and bit 7 gives
// 0x800; the sum 0x1FFC, sign-extended from bit 12, is -4. In each immediate here the sign comes
// from bit 31 of the instruction, and the third number of a piece has to match the bit ranges in
// the encoded field's name.
std::vector<Layout> RiscV() {
  const char* const format = "RISC-V base instruction format ";
  return {
      Make("RISC-V R-type", 32, std::string(format) + "R: register-register operations",
           {Opcode(), Rd(), Funct3(), Rs1(), Rs2(), Bits("funct7", 31, 25, "Minor opcode")}),
      Make("RISC-V I-type", 32, std::string(format) + "I: immediates, loads, JALR",
           {Opcode(), Rd(), Funct3(), Rs1(),
            Signed(Bits("imm", 31, 20, "Immediate imm[11:0], sign-extended"))}),
      Make("RISC-V S-type", 32, std::string(format) + "S: stores",
           {Opcode(), Bits("imm[4:0]", 11, 7, "Immediate bits 4:0"), Funct3(), Rs1(), Rs2(),
            Bits("imm[11:5]", 31, 25, "Immediate bits 11:5"),
            Immediate({{31, 25, 5}, {11, 7, 0}}, "Store offset, sign-extended")}),
      Make("RISC-V B-type", 32, std::string(format) + "B: conditional branches",
           {Opcode(), Bits("imm[4:1|11]", 11, 7, "Immediate bits 4:1 and 11"), Funct3(), Rs1(),
            Rs2(), Bits("imm[12|10:5]", 31, 25, "Immediate bits 12 and 10:5"),
            Immediate({{31, 31, 12}, {30, 25, 5}, {11, 8, 1}, {7, 7, 11}},
                      "Branch offset in bytes, sign-extended; bit 0 is always 0")}),
      Make("RISC-V U-type", 32, std::string(format) + "U: LUI and AUIPC",
           {Opcode(), Rd(), Bits("imm[31:12]", 31, 12, "Immediate bits 31:12"),
            Immediate({{31, 12, 12}}, "Upper immediate as added, sign-extended; bits 11:0 are 0")}),
      Make("RISC-V J-type", 32, std::string(format) + "J: JAL",
           {Opcode(), Rd(),
            Bits("imm[20|10:1|11|19:12]", 31, 12, "Immediate bits 20, 10:1, 11 and 19:12"),
            Immediate({{31, 31, 20}, {30, 21, 1}, {20, 20, 11}, {19, 12, 12}},
                      "Jump offset in bytes, sign-extended; bit 0 is always 0")}),
  };
}

// Derives the three fields from the width and the exponent's size, so that they always meet
// without a gap. For binary64, 64 - 1 - 11 leaves 52 fraction bits: the sign is bit 63, the
// exponent 62:52 and the fraction 51:0.
Layout Ieee754(const char* name, int width, int exponentBits) {
  const int fraction = width - 1 - exponentBits;
  // The highest exponent, 2047 for 11 bits. Halved by a shift it is also the bias, 1023; the 8
  // bits of binary32 give 255 and 127.
  const std::uint64_t allOnes = (std::uint64_t{1} << exponentBits) - 1;
  // Only the two extreme exponents get names, and each name holds two cases, since the fraction
  // decides between them: zero or infinity when it is 0, subnormal or NaN otherwise.
  return Make(name, width, "IEEE 754 binary floating point of " + std::to_string(width) + " bits",
              {Bit("sign", width - 1, "1: negative"),
               Bits("exponent", width - 2, fraction,
                    "Biased exponent; bias " + std::to_string(allOnes >> 1),
                    {{0, "zero or subnormal", ""}, {allOnes, "infinity or NaN", ""}}),
               Bits("fraction", fraction - 1, 0, "Trailing significand")});
}

Layout StMode() {
  LayoutField permissions =
      Bits("permissions", 8, 0, "Read, write and execute of user, group, others");
  // Nine independent bits would need 512 named values, so the field asks for a text form instead
  // of a table.
  permissions.text = FieldText::Permissions;
  // The type's keys are the S_IFMT constants moved down by 12 bits, so S_IFREG, octal 100000, is
  // 8. The mode 0x81A4 reads as type 8, a regular file, with permissions 0x1A4, which is octal
  // 644.
  return Make(
      "Unix st_mode", 32, "A file's type and mode, as stat() gives them",
      {Bits("type", 15, 12, "File type (S_IFMT)",
            {{1, "S_IFIFO", "FIFO"},
             {2, "S_IFCHR", "Character device"},
             {4, "S_IFDIR", "Directory"},
             {6, "S_IFBLK", "Block device"},
             {8, "S_IFREG", "Regular file"},
             {10, "S_IFLNK", "Symbolic link"},
             {12, "S_IFSOCK", "Socket"}}),
       Bit("setuid", 11, "S_ISUID: run as the file's owner"),
       Bit("setgid", 10, "S_ISGID: run as the file's group; in a folder, new files take its group"),
       Bit("sticky", 9, "S_ISVTX: in a folder, only owners remove their files"),
       std::move(permissions)});
}

// The order of the calls is the order in which callers find the layouts.
std::vector<Layout> AllBuiltIns() {
  std::vector<Layout> layouts{Rflags(), Cr0(), Cr4(), PageTableEntry(), Nzcv(), EsrEl1()};
  // The vector that RiscV returns lives until the loop ends, so its layouts can be moved out
  // instead of copied.
  for (Layout& l : RiscV()) {
    layouts.push_back(std::move(l));
  }
  layouts.push_back(Ieee754("IEEE 754 binary64", 64, 11));
  layouts.push_back(Ieee754("IEEE 754 binary32", 32, 8));
  layouts.push_back(Ieee754("IEEE 754 binary16", 16, 5));
  layouts.push_back(StMode());
  return layouts;
}

}  // namespace

const std::vector<Layout>& BuiltInLayouts() {
  // Built at the first call and kept until the program ends, so the reference stays valid between
  // calls. The language makes this first initialization happen once even when several threads
  // arrive together.
  static const std::vector<Layout> layouts = AllBuiltIns();
  return layouts;
}
