// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The SVD reader on ARM's example, on a file of the forms the example lacks, and on hostile and
// broken files: each refused or cut with its file and line, within its time and memory.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <set>
#include <string>

#include "layouts/svd_forms.h"
#include "layouts/svd_reader.h"

namespace {

// Runs the SVD reader from its smallest parts up: the parsers of numbers, patterns, indexes and
// bit ranges, then whole files from disk or built as strings. Device wraps register XML into a
// complete document, and Read gives a text to the reader under the name t.svd and checks the
// result with ExpectSound before a test looks at it. FieldRows, Names and Joined flatten layouts
// into text, so that expected tables are plain strings compared in one go. Expected line numbers
// count Device's wrapper, so a line added there moves them.
const QString kData = QStringLiteral(BITMILL_SVD_DATA);

// What every reading must give, whatever the file: layouts the rest of the program can trust.
void ExpectSound(const SvdDevice& device) {
  // An error means the whole file was refused, so no half-read registers may come with it; what
  // was merely cut is told in warnings instead.
  if (!device.error.empty()) {
    EXPECT_TRUE(device.registers.empty());
  }
  // insert() returns false in second for a name already there, so one pass over the registers
  // finds duplicates. Names must be unique for a register to be looked up by name.
  std::set<std::string> registers;
  for (const Layout& layout : device.registers) {
    EXPECT_FALSE(layout.name.empty());
    EXPECT_TRUE(registers.insert(layout.name).second) << layout.name;
    // These bounds are ASSERTs because the shifts below rely on them: a width outside 8 to 64 ends
    // the check here instead of reaching a shift that C++ does not define.
    ASSERT_GE(layout.width, 8) << layout.name;
    ASSERT_LE(layout.width, 64) << layout.name;
    // A shift by 64 is undefined for a 64-bit value, and a reset value cannot exceed that width
    // anyway. For a narrower register nothing may remain above it: 0x100 in 8 bits leaves 1 and
    // fails.
    if (layout.resetValue && layout.width < 64) {
      EXPECT_EQ(*layout.resetValue >> layout.width, 0u) << layout.name;
    }
    // The register's bits claimed so far, one bit set for each; it starts afresh with each
    // register, as do the field names.
    std::uint64_t used = 0;
    std::set<std::string> names;
    for (const LayoutField& field : layout.fields) {
      EXPECT_FALSE(field.name.empty()) << layout.name;
      EXPECT_TRUE(names.insert(field.name).second) << layout.name << " " << field.name;
      // The reader makes one unbroken piece for a field, unlike the layout files with their split
      // fields. front() here and in FieldRows depends on it.
      ASSERT_EQ(field.pieces.size(), 1u) << field.name;
      const BitPiece& piece = field.pieces.front();
      ASSERT_LE(0, piece.low);
      ASSERT_LE(piece.low, piece.high);
      ASSERT_LT(piece.high, layout.width) << layout.name << " " << field.name;
      const int width = piece.high - piece.low + 1;
      // As many ones as the field has bits, not yet shifted to its place. A field 6:4 has width 3,
      // so ones is 0b111, and shifted by 4 it claims 0x70. Width 64 is apart because a shift by 64
      // is undefined.
      const std::uint64_t ones = width == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
      // A bit already in used belongs to an earlier field, so a common bit means an overlap. The
      // check comes before the field's own bits are added, or the field would collide with itself.
      EXPECT_EQ(used & (ones << piece.low), 0u) << layout.name << " " << field.name;
      used |= ones << piece.low;
      for (const ValueName& value : field.values) {
        EXPECT_FALSE(value.name.empty());
        // A named value is held unshifted, so it is compared with ones: 4 in a field of two bits
        // has a bit outside 0b11 and fails.
        EXPECT_EQ(value.value & ~ones, 0u) << field.name << " " << value.name;
      }
    }
  }
}

// The pointer leads into the device's own list, so it is good while that device lives and its
// registers are not changed. A missing name gives nullptr.
const Layout* Find(const SvdDevice& device, const std::string& name) {
  for (const Layout& layout : device.registers) {
    if (layout.name == name) {
      return &layout;
    }
  }
  return nullptr;
}

// Two values come out as "0=Disable,1=Enable", in the order the layout holds them; an empty list
// gives an empty text.
std::string Names(const std::vector<ValueName>& values) {
  std::string text;
  for (const ValueName& value : values) {
    text += (text.empty() ? "" : ",") + std::to_string(value.value) + "=" + value.name;
  }
  return text;
}

// "name hi:lo rw|ro values" for each field, as a table compares them.
std::vector<std::string> FieldRows(const Layout& layout) {
  std::vector<std::string> rows;
  for (const LayoutField& field : layout.fields) {
    const BitPiece& piece = field.pieces.front();
    std::string row = field.name + " " + std::to_string(piece.high) + ":" +
                      std::to_string(piece.low) + (field.writable ? " rw" : " ro");
    if (!field.values.empty()) {
      row += " " + Names(field.values);
    }
    // Stands after the values, as in "14=Analog default=Reserved", and is added even if the field
    // names no values.
    if (field.defaultName) {
      row += " default=" + *field.defaultName;
    }
    rows.push_back(row);
  }
  return rows;
}

// One text instead of a vector, so that googletest can show a failed comparison as a diff by
// lines. Each entry ends with a line break, so an empty last entry still counts.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  return text;
}

// The name given here begins the expected messages, as in "t.svd:3:". Going through ExpectSound
// means that broken and oversized texts are held to the same rules as good ones.
SvdDevice Read(const std::string& xml) {
  SvdDevice device = ReadSvdBytes(QByteArray::fromStdString(xml), QStringLiteral("t.svd"));
  ExpectSound(device);
  return device;
}

// A device of one peripheral P with the given registers.
std::string Device(const std::string& registers, const std::string& more = "") {
  return "<?xml version=\"1.0\"?>\n<device><name>D</name><size>32</size>\n<peripherals>\n"
         "<peripheral><name>P</name><baseAddress>0</baseAddress>\n<registers>\n" +
         registers + "\n</registers></peripheral>\n" + more + "</peripherals></device>\n";
}

// Looks for a part of a warning, for cases where the line or the other warnings around it do not
// matter.
bool Says(const SvdDevice& device, const std::string& text) {
  return std::any_of(device.warnings.begin(), device.warnings.end(),
                     [&](const std::string& w) { return w.find(text) != std::string::npos; });
}

TEST(SvdForms, ReadsTheNumberForms) {
  struct Case {
    const char* text;
    std::optional<std::uint64_t> value;
  };
  // The suffixes multiply by powers of 1024, so 0x10K is 16 * 1024. Overflow is refused, not
  // wrapped: 16777216t would be 2^24 * 2^40, just past 64 bits. What counts is the value, not the
  // number of digits, so a long run of leading zeros is taken.
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"+42", 42},
      {" 0x1F ", 31},
      {"0X1f", 31},
      {"#1010", 10},
      {"0b1010", 10},
      {"4k", 4096},
      {"0x10K", 16 * 1024},
      {"1m", 1u << 20},
      {"18446744073709551615", UINT64_MAX},
      {"0xFFFFFFFFFFFFFFFF", UINT64_MAX},
      {"0x00000000000000000001", 1},
      {"18446744073709551616", std::nullopt},
      {"0x10000000000000000", std::nullopt},
      {"16777216t", std::nullopt},
      {"", std::nullopt},
      {"0x", std::nullopt},
      {"#", std::nullopt},
      {"1A", std::nullopt},
      {"#102", std::nullopt},
      {"-1", std::nullopt},
      {"1.5", std::nullopt},
      {"#1x0", std::nullopt},
  };
  for (const Case& c : cases) {
    // Comparing optionals checks both at once: whether the text is taken, and as which number.
    EXPECT_EQ(ParseSvdNumber(c.text), c.value) << c.text;
  }
}

TEST(SvdForms, ReadsEnumeratedValuesWithOpenBits) {
  struct Case {
    const char* text;
    bool taken;
    std::uint64_t value;
    // The bits that must match; an open bit is 0 here and 0 in value. For "#1x0" value is 0b100
    // and care lacks bit 1, so the pattern covers 4 and 6.
    std::uint64_t care;
  };
  // An x is taken in the binary forms alone, so "0x1x" and "1x" are refused. A size suffix is
  // refused too, although ParseSvdNumber reads "4k".
  const Case cases[] = {
      {"3", true, 3, ~0ull},
      {"0x3", true, 3, ~0ull},
      {"#1x0", true, 0b100, ~0ull & ~0b010ull},
      {"#xx", true, 0, ~0b11ull},
      {"0b1X", true, 0b10, ~0b1ull},
      {"0x1x", false, 0, 0},
      {"1x", false, 0, 0},
      {"4k", false, 0, 0},
  };
  for (const Case& c : cases) {
    const auto pattern = ParseSvdPattern(c.text);
    // Ends the test if the outcome differs from the table, so a pattern that should have been
    // refused is not compared with the zeros of its row.
    ASSERT_EQ(pattern.has_value(), c.taken) << c.text;
    if (pattern) {
      EXPECT_EQ(pattern->value, c.value) << c.text;
      EXPECT_EQ(pattern->care, c.care) << c.text;
    }
  }
}

TEST(SvdForms, NamesArrayElementsAndBitRanges) {
  struct Case {
    const char* index;
    std::uint64_t count;
    const char* names;  // nullptr: refused
  };
  // An empty index counts from 0. Ranges include both ends, so "3-5" makes three names while "0-3"
  // makes four and does not suit a count of 3. A list or range whose length differs from the count
  // is refused rather than cut or filled up, and so is a range that runs backwards.
  const Case cases[] = {
      {"", 3, "0,1,2"},        {"0,1,2,3", 4, "0,1,2,3"}, {"A, B ,C", 3, "A,B,C"},
      {"3-5", 3, "3,4,5"},     {"A-D", 4, "A,B,C,D"},     {"RISE,FALL", 2, "RISE,FALL"},
      {"0-3", 3, nullptr},     {"A-D", 5, nullptr},       {"0,1", 3, nullptr},
      {"0,1,2,3", 3, nullptr}, {"0,,1", 3, nullptr},      {"D-A", 4, nullptr},
      {"a-d", 4, nullptr},     {"0,1%", 2, nullptr},      {"0-999999999999", 3, nullptr},
  };
  for (const Case& c : cases) {
    const auto index = SvdDimIndex::Read(c.index, c.count);
    ASSERT_EQ(index.has_value(), c.names != nullptr) << c.index;
    if (index) {
      std::string names;
      // Names are asked for one by one through Name(i), with i below Count(); blanks around the
      // list's entries are gone by then.
      for (std::uint64_t i = 0; i < index->Count(); ++i) {
        names += (i == 0 ? "" : ",") + index->Name(i);
      }
      EXPECT_EQ(names, c.names) << c.index;
    }
  }
  EXPECT_EQ(ParseSvdBitRange("[7:4]")->high, 7u);
  EXPECT_EQ(ParseSvdBitRange(" [ 31 : 0 ] ")->low, 0u);
  // The order must be high before low, both numbers must be there, and the brackets and the colon
  // are needed. Blanks inside and around them are allowed, as the line above shows.
  for (const char* bad : {"[4:7]", "7:4", "[7-4]", "[x:0]", "[:0]", "[1000:0]"}) {
    EXPECT_FALSE(ParseSvdBitRange(bad)) << bad;
  }
}

// Every register of TIMER0 and of TIMER1 and TIMER2 derived from it, field by field.
TEST(SvdReader, ReadsArmsExampleWhole) {
  const SvdDevice device = ReadSvdFile(kData + "/ARM_Example.svd");
  ExpectSound(device);
  ASSERT_EQ(device.error, "");
  EXPECT_EQ(device.name, "ARM_Example");
  EXPECT_TRUE(device.warnings.empty()) << Joined(device.warnings);
  struct Register {
    // Without the peripheral, which the loop below puts in front, so one table serves three
    // peripherals.
    const char* name;
    int width;
    const char* description;
    std::vector<std::string> fields;
  };
  // Eleven entries in the order the reader must give them; the array RELOAD stands as four
  // registers with their index in brackets. An empty list of fields means that the register has
  // none.
  const std::vector<Register> timer = {
      {"CR",
       32,
       "Control Register",
       {"EN 0:0 rw 0=Disable,1=Enable", "RST 1:1 rw 0=No_Action,1=Reset_Timer",
        "CNT 3:2 rw 0=Count_UP,1=Count_DOWN,2=Toggle",
        "MODE 6:4 rw 0=Continous,1=Single_ZERO_MAX,2=Single_MATCH,3=Reload_ZERO_MAX,"
        "4=Reload_MATCH",
        "PSC 7:7 rw 0=Disabled,1=Enabled",
        "CNTSRC 11:8 rw 0=CAP_SRC,1=CAP_SRC_div2,2=CAP_SRC_div4,3=CAP_SRC_div8,4=CAP_SRC_div16,"
        "5=CAP_SRC_div32,6=CAP_SRC_div64,7=CAP_SRC_div128,8=CAP_SRC_div256",
        "CAPSRC 15:12 rw 0=CClk,1=GPIOA_0,2=GPIOA_1,3=GPIOA_2,4=GPIOA_3,5=GPIOA_4,6=GPIOA_5,"
        "7=GPIOA_6,8=GPIOA_7,9=GPIOB_0,10=GPIOB_1,11=GPIOB_2,12=GPIOB_3,13=GPIOC_0,14=GPIOC_5,"
        "15=GPIOC_6",
        "CAPEDGE 17:16 rw 0=RISING,1=FALLING,2=BOTH", "TRGEXT 21:20 rw 0=NONE,1=DMA1,2=DMA2,3=UART",
        "RELOAD 25:24 rw 0=RELOAD0,1=RELOAD1,2=RELOAD2,3=RELOAD3",
        "IDR 27:26 rw 0=KEEP,1=INCREMENT,2=DECREMENT", "S 31:31 rw 0=STOP,1=START"}},
      {"SR",
       16,
       "Status Register",
       {"RUN 0:0 ro 0=Stopped,1=Running", "MATCH 8:8 rw 0=No_Match,1=Match_Hit",
        "UN 9:9 rw 0=No_Underflow,1=Underflow", "OV 10:10 rw 0=No_Overflow,1=Overflow_occured",
        "RST 12:12 ro 0=Ready,1=In_Reset",
        "RELOAD 15:14 ro 0=RELOAD0,1=RELOAD1,2=RELOAD2,3=RELOAD3"}},
      {"INT",
       16,
       "Interrupt Register",
       {"EN 0:0 rw 0=Disabled,1=Enable", "MODE 6:4 rw 0=Match,1=Underflow,2=Overflow"}},
      {"COUNT", 32, "The Counter Register reflects the actual Value of the Timer/Counter", {}},
      {"MATCH", 32, "The Match Register stores the compare Value for the MATCH condition", {}},
      {"PRESCALE_RD", 32, nullptr, {}},
      {"PRESCALE_WR", 32, nullptr, {}},
      {"RELOAD[0]", 32, nullptr, {}},
      {"RELOAD[1]", 32, nullptr, {}},
      {"RELOAD[2]", 32, nullptr, {}},
      {"RELOAD[3]", 32, nullptr, {}},
  };
  // Three timers of eleven registers make 33. The ASSERT keeps the running index below within the
  // list.
  ASSERT_EQ(device.registers.size(), 3 * timer.size());
  std::size_t at = 0;
  // The index runs on through both loops, so this also checks the order: the registers of TIMER0
  // first, then the same set again for each derived timer.
  for (const std::string peripheral : {"TIMER0", "TIMER1", "TIMER2"}) {
    for (const Register& r : timer) {
      const Layout& layout = device.registers[at++];
      SCOPED_TRACE(layout.name);
      EXPECT_EQ(layout.name, peripheral + "." + r.name);
      EXPECT_EQ(layout.width, r.width);
      // A null description in the table is left unchecked, not expected to be empty.
      if (r.description != nullptr) {
        EXPECT_EQ(layout.description, r.description);
      }
      // The optional must hold 0; a register without a reset value would compare unequal.
      EXPECT_EQ(layout.resetValue, std::optional<std::uint64_t>(0));
      EXPECT_EQ(layout.source, "ARM_Example.svd");
      EXPECT_EQ(Joined(FieldRows(layout)), Joined(r.fields));
    }
  }
  // Rows leave descriptions out, so two are checked by hand: value Enable of field EN and field
  // MODE, both in TIMER0.CR.
  EXPECT_EQ(device.registers[0].fields[0].values[1].description,
            "Timer is enabled and can operate");
  EXPECT_EQ(device.registers[0].fields[3].description, "Operation Mode");
}

TEST(SvdReader, ReadsTheFormsTheExampleLacks) {
  const SvdDevice device = ReadSvdFile(kData + "/forms.svd");
  ExpectSound(device);
  ASSERT_EQ(device.error, "");
  EXPECT_TRUE(device.warnings.empty()) << Joined(device.warnings);
  // 10 and 14 are 0b1010 and 0b1110 and share a name: the two numbers that a pattern with bit 2
  // open, such as "#1x10", stands for. The default name covers the values not listed.
  const std::string pinModes = "0=Input,1=Output,10=Analog,14=Analog default=Reserved";
  // LOCK at bit 31 stands before the PULL fields at bits 8 to 15, so fields are expected in this
  // order and not sorted by bit.
  const std::vector<std::string> mode = {
      "LOW 3:0 rw " + pinModes, "HIGH 7:4 rw " + pinModes, "LOCK 31:31 ro", "PULLA 9:8 rw",
      "PULLB 11:10 rw",         "PULLC 13:12 rw",          "PULLD 15:14 rw"};
  std::vector<std::string> shadow = mode;
  for (std::string& row : shadow) {
    const auto rw = row.find(" rw");  // the register's access, where a field has none
    // LOCK is read-only by itself, so its row has no " rw" and stays as it is.
    if (rw != std::string::npos) {
      row.replace(rw, 3, " ro");
    }
  }
  std::vector<std::string> names;
  for (const Layout& layout : device.registers) {
    names.push_back(layout.name + " " + std::to_string(layout.width));
  }
  // GPIOB repeats the eleven registers of GPIO under its own name and then adds EXTRA, so what a
  // peripheral takes over comes before what it describes itself.
  std::vector<std::string> expected;
  for (const std::string peripheral : {"GPIO", "GPIOB"}) {
    for (const char* reg : {"MODE 32", "MODE_SHADOW 32", "OUT1 32", "OUT2 32", "OUT3 32",
                            "CH[0].CTRL 8", "CH[0].EVT.RISE_FLAG 8", "CH[0].EVT.FALL_FLAG 8",
                            "CH[1].CTRL 8", "CH[1].EVT.RISE_FLAG 8", "CH[1].EVT.FALL_FLAG 8"}) {
      expected.push_back(peripheral + "." + reg);
    }
  }
  expected.push_back("GPIOB.EXTRA 64");
  EXPECT_EQ(Joined(names), Joined(expected));

  // The same checks for both peripherals: the derived one must give the same fields, values and
  // reset values as its base, not just the same names.
  for (const std::string peripheral : {"GPIO", "GPIOB"}) {
    const Layout* reg = Find(device, peripheral + ".MODE");
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(Joined(FieldRows(*reg)), Joined(mode));
    EXPECT_EQ(reg->resetValue, std::optional<std::uint64_t>(0xA5));
    EXPECT_EQ(reg->description, "Pin modes");
    EXPECT_EQ(reg->fields[0].values[0].description, "An input");
    // Derived from MODE: its fields, its description and reset value, its own access.
    reg = Find(device, peripheral + ".MODE_SHADOW");
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(Joined(FieldRows(*reg)), Joined(shadow));
    EXPECT_EQ(reg->resetValue, std::optional<std::uint64_t>(0xA5));
    EXPECT_EQ(reg->description, "Pin modes");
    // The peripheral's access and the device's reset value reach the registers.
    reg = Find(device, peripheral + ".OUT2");
    ASSERT_NE(reg, nullptr);
    // A list of values by its dotted path.
    EXPECT_EQ(Joined(FieldRows(*reg)), "SET 0:0 ro\nLEVEL 7:4 ro " + pinModes + "\n");
    EXPECT_EQ(reg->resetValue, std::optional<std::uint64_t>(0));
    // A field derived by a dotted path keeps its own bits and takes the rest.
    reg = Find(device, peripheral + ".CH[1].CTRL");
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(Joined(FieldRows(*reg)), "ON 0:0 ro\nKIND 7:4 ro " + pinModes + "\n");
    EXPECT_EQ(reg->fields[1].description, "Low nibble");
    reg = Find(device, peripheral + ".CH[0].EVT.FALL_FLAG");
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->resetValue, std::optional<std::uint64_t>(3));
    EXPECT_TRUE(reg->fields.empty());
  }
  // EXTRA is 64 bits wide and still has the fields of MODE, a register of 32 bits, at the same
  // places.
  const Layout* extra = Find(device, "GPIOB.EXTRA");
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(Joined(FieldRows(*extra)), Joined(mode));
}

// A file that cannot be read for sure is refused whole, naming the file and the line.
TEST(SvdReader, RefusesWhatIsNotAnSvdFile) {
  // Ten letters, made ten times as many by each of the eight entities b to i: expanded, the name
  // would be 10^9 letters long. The text itself stays tiny, so a bound on the file's size would
  // not help.
  const std::string laughs =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE device [\n <!ENTITY a \"aaaaaaaaaa\">\n"
      " <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
      " <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
      " <!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
      " <!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
      " <!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n"
      " <!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">\n"
      " <!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">\n"
      " <!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">\n"
      "]>\n<device><name>&i;</name></device>\n";
  const std::string dtd =
      "the file has a document type declaration (DTD), which SVD files do not have; refused";
  // The error is the beginning of what is expected, since the XML parser's own words may follow.
  struct Case {
    const char* what;
    std::string xml;
    std::string error;
  };
  const Case cases[] = {
      {"unclosed", "<device>\n<name>X</name>\n", "t.svd:3: not well-formed XML: "},
      {"mismatched", "<device>\n<name>X</nam>\n</device>", "t.svd:2: not well-formed XML: "},
      {"text only", "hello", "t.svd:1: not well-formed XML: "},
      {"empty", "", "t.svd:1: "},
      {"other root", "<?xml version=\"1.0\"?>\n<svg/>",
       "t.svd:2: the root element is 'svg', not 'device': not an SVD file"},
      {"two roots", "<device/>\n<device/>", "t.svd:2: not well-formed XML: "},
      {"doctype", "<?xml version=\"1.0\"?>\n<!DOCTYPE device>\n<device/>", "t.svd:2: " + dtd},
      {"external entity",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE device [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
       "<device><name>&x;</name></device>",
       "t.svd:2: " + dtd},
      {"external subset",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE device SYSTEM \"http://example.invalid/svd.dtd\">\n"
       "<device><name>&x;</name></device>",
       "t.svd:2: " + dtd},
      {"billion laughs", laughs, "t.svd:12: " + dtd},
      {"undeclared entity", "<device>\n<name>&x;</name></device>",
       "t.svd:2: not well-formed XML: "},
      {"undeclared entity in an attribute",
       "<device><peripherals>\n<peripheral derivedFrom=\"&x;\"/></peripherals></device>",
       "t.svd:2: not well-formed XML: "},
      {"parameter entities",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE device [\n<!ENTITY % a \"aaaaaaaaaa\">\n"
       "<!ENTITY % b \"%a;%a;%a;%a;%a;%a;%a;%a;%a;%a;\">\n%b;\n]>\n<device/>",
       "t.svd:"},
      {"element in a name", "<device>\n<name>A<b/></name></device>",
       "t.svd:2: not well-formed XML: "},
  };
  for (const Case& c : cases) {
    // Measures reading and ExpectSound together; the second allowed is far more than texts this
    // small need, and would be passed if entities were expanded.
    QElapsedTimer timer;
    timer.start();
    const SvdDevice device = Read(c.xml);
    EXPECT_EQ(device.error.substr(0, c.error.size()), c.error) << c.what << ": " << device.error;
    EXPECT_TRUE(device.registers.empty()) << c.what;
    EXPECT_LT(timer.elapsed(), 1000) << c.what;
  }
}

// A file over the bound is refused by its size, before a byte of it is read.
TEST(SvdReader, RefusesAFileTooLarge) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile big(dir.filePath("big.svd"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  ASSERT_TRUE(big.resize(100 * 1024 * 1024));  // sparse: takes no room on the disk
  big.close();
  const SvdDevice device = ReadSvdFile(big.fileName());
  EXPECT_EQ(device.error,
            "big.svd: 104857600 bytes, more than the 64 MiB the reader takes; refused");
  // One byte over the bound, 64 * 1024 * 1024 + 1 = 67108865, and given as bytes: the limit holds
  // there too, not just for files. A text of blanks would be a different error if it were parsed.
  const QByteArray over(kMaxSvdFileBytes + 1, ' ');
  EXPECT_EQ(ReadSvdBytes(over, "over.svd").error,
            "over.svd: 67108865 bytes, more than the 64 MiB the reader takes; refused");
  // Messages begin with the last part of the path, so for a folder the first letter must be that
  // of the folder's own name. The temporary name is random, hence the comparison of one letter
  // here and a search for the reason below.
  EXPECT_EQ(ReadSvdFile(dir.path()).error.substr(0, 1),
            dir.path().section('/', -1).left(1).toStdString());
  EXPECT_NE(ReadSvdFile(dir.path()).error.find("not a regular file"), std::string::npos);
  EXPECT_EQ(ReadSvdFile(dir.filePath("none.svd")).error, "none.svd: no such file");
}

// What can only be cut is cut, with a warning naming the file, the line and the register, and
// the rest of the file still read.
TEST(SvdReader, CutsFieldsThatCannotBeAndSaysWhere) {
  const SvdDevice device = Read(Device(
      "<register><name>R</name><addressOffset>0</addressOffset><size>16</size><fields>\n"
      "<field><name>A</name><bitRange>[3:0]</bitRange></field>\n"
      "<field><name>OUT</name><bitOffset>12</bitOffset><bitWidth>8</bitWidth></field>\n"
      "<field><name>B</name><lsb>3</lsb><msb>5</msb></field>\n"
      "<field><name>A</name><bitRange>[9:8]</bitRange></field>\n"
      "<field><name>FAR</name><bitOffset>4000000000</bitOffset></field>\n"
      "<field><name>BACK</name><lsb>5</lsb><msb>4</msb></field>\n"
      "<field><name>BAD</name><bitRange>[4:7]</bitRange></field>\n"
      "<field><name></name><bitRange>[10:10]</bitRange></field>\n"
      "<field><name>V</name><bitRange>[7:6]</bitRange><enumeratedValues>\n"
      "<enumeratedValue><name>Big</name><value>4</value></enumeratedValue>\n"
      "<enumeratedValue><name>One</name><value>1</value></enumeratedValue>\n"
      "<enumeratedValue><name>Uno</name><value>1</value></enumeratedValue>\n"
      "<enumeratedValue><name>Bad</name><value>0x1x</value></enumeratedValue>\n"
      "</enumeratedValues></field>\n"
      "</fields></register>\n"
      "<register><name>WIDE</name><addressOffset>4</addressOffset><size>128</size></register>\n"
      "<register><name>NARROW</name><addressOffset>4</addressOffset><size>4</size></register>\n"
      "<register><name>RV</name><addressOffset>8</addressOffset><size>8</size>"
      "<resetValue>0x100</resetValue></register>\n"
      "<register><name>R</name><addressOffset>12</addressOffset></register>\n"
      "<register><name>S</name><addressOffset>16</addressOffset><size>0xZZ</size></register>\n"
      "<register><name>S</name><alternateGroup>ALT</alternateGroup><addressOffset>16"
      "</addressOffset></register>\n"));
  ASSERT_EQ(device.error, "");
  // As the file is read, then as its registers are made.
  const std::vector<std::string> expected = {
      "t.svd:12: field 'BACK' has its msb 4 below its lsb 5; left out",
      "t.svd:13: bit range '[4:7]' of field 'BAD' is not [high:low]; left out",
      "t.svd:19: value '0x1x' is none of SVD's number forms; left out",
      "t.svd:26: '0xZZ' is not a number; the size left out",
      "t.svd:8: field 'OUT' of P.R lies outside the register's 16 bits; left out",
      "t.svd:9: field 'B' of P.R overlaps field 'A' at bit 3; left out",
      "t.svd:10: a second field 'A' of P.R; left out",
      "t.svd:11: field 'FAR' of P.R lies outside the register's 16 bits; left out",
      "t.svd:14: a field of P.R without a name; left out",
      "t.svd:16: value 0x4 'Big' does not fit the 2 bits of field 'V' of P.R; left out",
      "t.svd:18: value 1 of field 'V' of P.R named twice; 'Uno' left out",
      "t.svd:22: register P.WIDE is 128 bits wide; the reader takes 8 to 64 bits; left out",
      "t.svd:23: register P.NARROW is 4 bits wide; the reader takes 8 to 64 bits; left out",
      "t.svd:24: the reset value 0x100 of P.RV does not fit its 8 bits; left out",
      "t.svd:25: a second register P.R; left out",
  };

  EXPECT_EQ(Joined(device.warnings), Joined(expected));
  // Of seven registers, WIDE, NARROW and the second R are left out. RV stays and loses just its
  // reset value.
  ASSERT_EQ(device.registers.size(), 4u);
  // Where two claim the same bit, name or value, the first one read stays: A at 3:0, not B or the
  // second A, and One, not Uno.
  EXPECT_EQ(Joined(FieldRows(device.registers[0])), "A 3:0 rw\nV 7:6 rw 1=One\n");
  EXPECT_EQ(device.registers[1].name, "P.RV");
  EXPECT_FALSE(device.registers[1].resetValue);
  EXPECT_EQ(device.registers[2].name, "P.S");
  EXPECT_EQ(device.registers[2].width, 32);  // the device's size, its own unreadable
  // The alternate group becomes part of the name, so a second S at the same address is no
  // duplicate.
  EXPECT_EQ(device.registers[3].name, "P.S_ALT");
}

TEST(SvdReader, CutsDerivedFromLoopsAndMissingBases) {
  const SvdDevice device = Read(Device(
      "<register derivedFrom=\"B\"><name>A</name><addressOffset>0</addressOffset></register>\n"
      "<register derivedFrom=\"A\"><name>B</name><addressOffset>4</addressOffset><fields>\n"
      "<field derivedFrom=\"G\"><name>F</name><bitRange>[0:0]</bitRange></field>\n"
      "<field derivedFrom=\"F\"><name>G</name><bitRange>[1:1]</bitRange></field>\n"
      "<field derivedFrom=\"H\"><name>H</name><bitRange>[2:2]</bitRange>\n"
      "<enumeratedValues derivedFrom=\"L2\"><name>L1</name></enumeratedValues>\n"
      "<enumeratedValues derivedFrom=\"L1\"><name>L2</name></enumeratedValues></field>\n"
      "<field derivedFrom=\"NOWHERE\"><name>K</name><bitRange>[3:3]</bitRange></field>\n"
      "</fields></register>\n"
      "<register derivedFrom=\"B\"><name>C</name><addressOffset>8</addressOffset></register>",
      "<peripheral derivedFrom=\"Q\"><name>Q</name></peripheral>\n"
      "<peripheral derivedFrom=\"S\"><name>R</name></peripheral>\n"
      "<peripheral derivedFrom=\"R\"><name>S</name></peripheral>\n"
      "<peripheral derivedFrom=\"NONE\"><name>T</name><registers><register><name>X</name>"
      "</register></registers></peripheral>\n"));
  ASSERT_EQ(device.error, "");
  const std::vector<std::string> expected = {
      "t.svd:7: derivedFrom 'A' of register 'B' closes a loop; read without it",
      "t.svd:6: derivedFrom 'B' of register 'A' closes a loop; read without it",
      "t.svd:9: derivedFrom 'F' of field 'G' closes a loop; read without it",
      "t.svd:8: derivedFrom 'G' of field 'F' closes a loop; read without it",
      "t.svd:10: derivedFrom 'H' of field 'H' closes a loop; read without it",
      "t.svd:12: derivedFrom 'L1' of enumerated values 'L2' closes a loop; read without it",
      "t.svd:13: field 'K' derives from 'NOWHERE', which the file does not describe; read "
      "without it",
      "t.svd:17: derivedFrom 'Q' of peripheral 'Q' closes a loop; read without it",
      "t.svd:19: derivedFrom 'R' of peripheral 'S' closes a loop; read without it",
      "t.svd:18: derivedFrom 'S' of peripheral 'R' closes a loop; read without it",
      "t.svd:20: peripheral 'T' derives from 'NONE', which the file does not describe; read "
      "without it",
  };
  EXPECT_EQ(Joined(device.warnings), Joined(expected));
  std::vector<std::string> names;
  for (const Layout& layout : device.registers) {
    names.push_back(layout.name);
  }
  // Every element read, each loop cut at the link that closes it.
  EXPECT_EQ(Joined(names), "P.A\nP.B\nP.C\nT.X\n");
  // A describes no fields itself, so these four came from B: cutting the loop drops the link that
  // closes it, not what was already gained by following the other one.
  EXPECT_EQ(Joined(FieldRows(*Find(device, "P.A"))), "F 0:0 rw\nG 1:1 rw\nH 2:2 rw\nK 3:3 rw\n");
}

// Arrays and nesting a file could make without end are bounded, and the reading stays quick and
// within its memory.
TEST(SvdReader, BoundsArraysNestingAndMemory) {
  // 5000 clusters, one inside the other, with a single register at the bottom. A reader that went
  // down without a bound would use stack for each of them.
  std::string deep;
  for (int i = 0; i < 5000; ++i) {
    deep += "<cluster><name>C" + std::to_string(i) + "</name><addressOffset>0</addressOffset>";
  }
  deep += "<register><name>R</name><addressOffset>0</addressOffset></register>";
  for (int i = 0; i < 5000; ++i) {
    deep += "</cluster>";
  }
  // 32 fields of one bit fill a register of 32 bits without an overlap, so none is left out. Long
  // names and descriptions make each copy of such a register costly in memory.
  std::string fields;
  for (int i = 0; i < 32; ++i) {
    fields += "<field><name>F" + std::to_string(i) + "_WITH_A_LONGER_NAME</name><bitOffset>" +
              std::to_string(i) +
              "</bitOffset><description>a field with a description long "
              "enough to need room of its own</description></field>";
  }
  // A short line for each peripheral, yet each takes over what P describes: with the 4096
  // registers used below, 2000 of them would make over eight million.
  std::string derived;
  for (int i = 0; i < 2000; ++i) {
    derived += "<peripheral derivedFrom=\"P\"><name>Q" + std::to_string(i) + "</name></peripheral>";
  }
  // 200 arrays of 65536 peripherals, over thirteen million elements without a register in them.
  // Bounding finished registers would not stop this; elements that yield nothing have to count as
  // well.
  std::string empty;
  for (int i = 0; i < 200; ++i) {
    empty += "<peripheral><dim>65536</dim><dimIncrement>4</dimIncrement><name>E" +
             std::to_string(i) + "_%s</name></peripheral>";
  }
  struct Case {
    const char* what;
    std::string xml;
    std::string warning;
  };
  // An array of 65536 elements is taken and one of 1000000 is refused by itself. Arrays within the
  // bound still multiply when nested, 65536 * 65536 being over four billion, so a bound on the
  // whole file has to stop those.
  const Case cases[] = {
      {"a million elements",
       Device("<register><dim>1000000</dim><dimIncrement>4</dimIncrement><name>R%s</name>"
              "<addressOffset>0</addressOffset></register>"),
       "t.svd:6: register 'R%s' is an array of 1000000 elements, more than the 65536 the reader "
       "takes; left out"},
      {"arrays of arrays",
       Device("<cluster><dim>65536</dim><dimIncrement>4</dimIncrement><name>C%s</name>"
              "<addressOffset>0</addressOffset><register><dim>65536</dim><dimIncrement>4"
              "</dimIncrement><name>R%s</name><addressOffset>0</addressOffset><fields>" +
              fields + "</fields></register></cluster>"),
       "the file describes more registers than the reader keeps for a file of its size"},
      {"field arrays",
       Device("<register><name>R</name><addressOffset>0</addressOffset><size>64</size><fields>"
              "<field><dim>65536</dim><dimIncrement>1</dimIncrement><name>F%s</name>"
              "<bitOffset>0</bitOffset></field></fields></register>"),
       "field 'F64' of P.R lies outside the register's 64 bits; left out"},
      {"clusters in clusters", Device(deep),
       "t.svd:6: clusters nested deeper than 16; this one left out"},
      {"arrays of registers each left out",
       Device("<cluster><dim>65536</dim><dimIncrement>4</dimIncrement><name>C%s</name>"
              "<addressOffset>0</addressOffset><register><dim>65536</dim><dimIncrement>4"
              "</dimIncrement><name>R%s</name><size>128</size></register></cluster>"),
       "the file describes more registers than the reader keeps for a file of its size"},
      {"arrays of empty peripherals", Device("", empty),
       "the file describes more registers than the reader keeps for a file of its size"},
      {"derived peripherals",
       Device("<register><dim>4096</dim><dimIncrement>4</dimIncrement><name>R%s</name>"
              "<addressOffset>0</addressOffset><fields>" +
                  fields + "</fields></register>",
              derived),
       "the file describes more registers than the reader keeps for a file of its size"},
  };
  for (const Case& c : cases) {
    QElapsedTimer timer;
    timer.start();
    const SvdDevice device = Read(c.xml);
    // A generous bound for slow machines; spelling out the nested arrays in full would go far
    // beyond it.
    EXPECT_LT(timer.elapsed(), 5000) << c.what;
    // Reaching a bound cuts the reading short and leaves a warning, but does not refuse the file.
    EXPECT_EQ(device.error, "") << c.what;
    EXPECT_TRUE(Says(device, c.warning)) << c.what << "\n" << Joined(device.warnings);
    // The number of warnings is bounded as well: of the 65536 elements in the field array, those
    // from F64 on lie outside the register, and a line for each would fill memory by itself.
    EXPECT_LE(device.warnings.size(), 102u) << c.what;
    // What the layouts hold, counted as generously as the reader counts it.
    std::size_t bytes = 0;
    for (const Layout& layout : device.registers) {
      bytes += sizeof(Layout) + layout.name.size() + layout.description.size();
      for (const LayoutField& field : layout.fields) {
        // One BitPiece for each field, which ExpectSound has checked in Read.
        bytes +=
            sizeof(LayoutField) + sizeof(BitPiece) + field.name.size() + field.description.size();
      }
    }
    // Four times the text's size or 16 MiB, whichever is more: a small file gets a fixed
    // allowance, and a large one may grow in proportion.
    EXPECT_LE(bytes, std::max<std::size_t>(4 * c.xml.size(), 16 << 20)) << c.what;
  }
}

}  // namespace
