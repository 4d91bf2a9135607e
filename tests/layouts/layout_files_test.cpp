// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "layouts/layout_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "layouts/layout_catalog.h"

namespace {

const char kDma[] = R"(# A DMA channel's control register.
[[layout]]
name = "My DMA control"
width = 32
description = "Channel control"
reset = 0x10

  [[layout.field]]
  name = "MODE"
  bits = "6:4"
  description = "Transfer mode"
  access = "read-write"
  other = "Reserved"
  values = { 0 = "Off", 1 = "Continuous", 0x2 = { name = "Single", description = "One transfer" } }

  [[layout.field]]
  name = "EN"
  bits = 0

  [[layout.field]]
  name = "DELTA"
  bits = "15:12"
  signed = true
  access = "read-only"
  values = { -1 = "Back", 1 = "On" }

  [[layout.field]]
  name = "SPLIT"
  bits = "31:28, 11:8"

[[layout]]
name = "Mode bits"
width = 16
reset = "0xFFFF"

  [[layout.field]]
  name = "permissions"
  bits = "8:0"
  text = "permissions"
)";

// A failed ASSERT leaves this helper but not the test that called it, so a file that could not be
// written shows again in the caller's own checks. The size is passed along, so the bytes go out as
// they are, with no stop at a zero byte. Closing is left to QFile's destructor, which flushes the
// text before the caller reads it back.
void WriteFile(const QString& path, const std::string& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text.data(), static_cast<qint64>(text.size()));
}

// The sample mixes the forms a file may use: a number or a string for reset, a single bit, a range
// or pieces for bits, and a plain name or a table for a value.
TEST(LayoutFiles, ReadsAGoodFile) {
  const LayoutFiles files = ReadLayoutText(kDma, "dma.toml");
  // The streamed part runs on failure alone, when errors[0] does exist; the ASSERT then ends the
  // test before layouts[0] is touched.
  ASSERT_TRUE(files.errors.empty()) << files.errors[0].line << ": " << files.errors[0].message;
  ASSERT_EQ(files.layouts.size(), 2u);
  const Layout& dma = files.layouts[0];
  EXPECT_EQ(dma.name, "My DMA control");
  EXPECT_EQ(dma.width, 32);
  EXPECT_EQ(dma.description, "Channel control");
  EXPECT_EQ(dma.resetValue, 0x10u);
  EXPECT_EQ(dma.source, "dma.toml");
  EXPECT_EQ(LayoutError(dma), "");
  // 0xA000F321 by hand: bits 6:4 hold 2, Single; bit 0 is 1; bits 15:12 hold 0xF, which a signed
  // field of four bits reads as -1, Back. SPLIT puts 0xA from bits 31:28 above 0x3 from bits 11:8,
  // giving 0xA3, or 163.
  EXPECT_EQ(CopyFieldsText(dma, 0xA000F321),
            "MODE = 2 (Single)\nEN = 1\nDELTA = -1 (Back)\nSPLIT = 163\n");
  // 0x71 puts 7 in MODE, which has no name of its own, so the field's "other" text stands in.
  // DELTA has no such text, and its unnamed 0 is printed bare.
  EXPECT_EQ(CopyFieldsText(dma, 0x71), "MODE = 7 (Reserved)\nEN = 1\nDELTA = 0\nSPLIT = 0\n");
  EXPECT_EQ(dma.fields[0].values[2].description, "One transfer");
  EXPECT_TRUE(dma.fields[0].writable);
  EXPECT_FALSE(dma.fields[2].writable);
  // The pieces come out in the file's order, without the blank that the file has after the comma.
  EXPECT_EQ(FieldBitsText(dma.fields[3]), "31:28,11:8");
  const Layout& mode = files.layouts[1];
  EXPECT_EQ(mode.resetValue, 0xFFFFu);
  // 0755 is octal, 493 in decimal; its digits 7, 5 and 5 give the three groups rwx, r-x and r-x.
  EXPECT_EQ(FieldLine(mode.fields[0], 0755), "permissions: 493, rwxr-xr-x");
  // Nothing, or only comments, is a file of no layouts.
  for (const char* empty : {"", "# nothing yet\n"}) {
    const LayoutFiles none = ReadLayoutText(empty, "empty.toml");
    EXPECT_TRUE(none.layouts.empty());
    EXPECT_TRUE(none.errors.empty());
  }
}

TEST(LayoutFiles, RefusesABadFileAtItsLine) {
  const std::string head = "[[layout]]\nname = \"R\"\nwidth = 32\n";
  const auto field = [](const std::string& body) {
    return "[[layout.field]]\nname = \"F\"\n" + body;
  };
  const struct {
    std::string text;
    int line;
    // Empty where the wording is the TOML parser's: then the line is compared, and the message
    // must merely not be empty.
    const char* message;
  } cases[] = {
      {"[[layout]]\nname = \"R\n", 2, ""},  // toml++'s own message
      {"[[layout]]\nwidth = 32\n", 1, "'name' is missing"},
      {"[[layout]]\nname = 5\n", 2, "'name' must be a string"},
      {"[[layout]]\nname = \"R\"\n", 1, "layout 'R': 'width' is missing"},
      {"[[layout]]\nname = \"R\"\nwidth = 72\n", 3, "layout 'R': 'width' must be 8 to 64"},
      {"[[layout]]\nname = \"R\"\nwidth = \"32\"\n", 3, "layout 'R': 'width' must be 8 to 64"},
      {head + "reset = 0x1_0000_0000\n", 4,
       "layout 'R': 'reset' must be a number of at most its width (\"0x...\" in a string for 64 "
       "bits)"},
      {head + "reset = \"0755\"\n", 4,
       "layout 'R': 'reset' must be a number of at most its width (\"0x...\" in a string for 64 "
       "bits)"},
      {head + "colour = \"red\"\n", 4, "unknown key 'colour' in a layout"},
      {"[layout]\nname = \"R\"\n", 1, "write layouts as [[layout]]"},
      {"name = \"R\"\n", 1, "unknown key 'name' in the file"},
      {head + "[[layout.field]]\nbits = 3\n", 4, "'name' is missing"},
      {head + field(""), 4, "field 'F': 'bits' is missing"},
      {head + field("bits = 64\n"), 6,
       "field 'F': 'bits' must be a bit from 0 to 63, \"high:low\" or pieces "
       "\"high:low,high:low\""},
      {head + field("bits = \"4:6\"\n"), 6,
       "field 'F': 'bits' must be a bit from 0 to 63, \"high:low\" or pieces "
       "\"high:low,high:low\""},
      {head + field("bits = \"4:\"\n"), 6,
       "field 'F': 'bits' must be a bit from 0 to 63, \"high:low\" or pieces "
       "\"high:low,high:low\""},
      {head + field("bits = 4.0\n"), 6,
       "field 'F': 'bits' must be a bit from 0 to 63, \"high:low\" or pieces "
       "\"high:low,high:low\""},
      {head + field("bits = \"40:33\"\n"), 4,
       "layout 'R': field 'F': bits 40:33 are outside the register's 32"},
      {head + field("bits = 3\nbit = 4\n"), 7, "unknown key 'bit' in a field"},
      {head + field("bits = 3\nsigned = \"yes\"\n"), 7, "'signed' must be true or false"},
      {head + field("bits = 3\naccess = \"write-only\"\n"), 7,
       "field 'F': 'access' is read-write or read-only"},
      {head + field("bits = 3\ntext = \"octal\"\n"), 7, "field 'F': 'text' is none or permissions"},
      {head + field("bits = \"2:0\"\nvalues = { 8 = \"Eight\" }\n"), 7,
       "field 'F': value '8' does not fit the field's 3 bits"},
      {head + field("bits = \"2:0\"\nvalues = { -1 = \"All\" }\n"), 7,
       "field 'F': value '-1' is negative, and the field is not signed"},
      {head + field("bits = \"2:0\"\nsigned = true\nvalues = { 3 = \"Three\", -5 = \"X\" }\n"), 8,
       "field 'F': value '-5' does not fit the field's 3 bits"},
      {head + field("bits = \"2:0\"\nvalues = { 07 = \"Seven\" }\n"), 7,
       "field 'F': value '07' is not a number"},
      {head + field("bits = \"2:0\"\nvalues = { 1 = \"One\", 0x1 = \"Uno\" }\n"), 7,
       "field 'F': value '1' is named twice"},
      {head + field("bits = \"2:0\"\nvalues = { 1 = \"One\", 2 = \"ONE\" }\n"), 7,
       "field 'F': value '2': the name 'ONE' is taken"},
      {head + field("bits = \"2:0\"\nvalues = { 1 = 1 }\n"), 7,
       "field 'F': value '1' must be a name or a table of name and description"},
      {head + field("bits = \"2:0\"\nvalues = { 1 = { name = \"One\", what = \"\" } }\n"), 7,
       "unknown key 'what' in a value"},
      // The field that makes the overlap is named with its line.
      {head + field("bits = \"6:4\"\n") + "[[layout.field]]\nname = \"G\"\nbits = 1\n" +
           "[[layout.field]]\nname = \"H\"\nbits = \"4:3\"\n",
       10, "layout 'R': fields 'F' and 'H' overlap at bit 4"},
      {head + field("bits = 1\n") + field("bits = 2\n"), 7, "layout 'R': two fields are named 'F'"},
      {head + "[[layout]]\nname = \"R\"\nwidth = 8\n", 4, "layout 'R' is named twice (line 1)"},
      {"[[layout]]\nname = \"x86 CR0\"\nwidth = 32\n", 1, "layout 'x86 CR0' is built in"},
      {"[[layout]]\nname = \"R\"\nwidth = 32\nfield = 3\n", 4,
       "layout 'R': write fields as [[layout.field]]"},
      {std::string("[[layout]]\nname = \"R\xff\"\n"), 2, ""},  // not UTF-8
      // Keys nested past what a layout file needs are refused before they fill the stack.
      {"[[layout]]\nname = \"R\"\n" + std::string("x") + std::string(400000, '.') + " = 1\n", 3,
       "a key of more than 64 parts"},
      {head + "\"x\"" + std::string(100000, '.') + " = 1\n", 4, "a key of more than 64 parts"},
      {head + "[" + std::string(100000, '.') + "]\n", 4, "a key of more than 64 parts"},
      // Dots in strings, comments and numbers are no key's.
      {"# " + std::string(100, '.') + "\n[[layout]]\nname = \"R\"\nwidth = 8\nreset = \"" +
           std::string(100, '.') + "\"\n",
       5,
       "layout 'R': 'reset' must be a number of at most its width (\"0x...\" in a string for 64 "
       "bits)"},
      {"[[layout]]\nname = \"\"\"\n" + std::string(100, '.') + "\\\n" + std::string(100, '.') +
           "\"\"\"\nwidth = 8\ncolour = 1\n",
       6, "unknown key 'colour' in a layout"},
  };
  for (const auto& c : cases) {
    const LayoutFiles files = ReadLayoutText(c.text, "bad.toml");
    // One fault refuses the whole text: the case with two layouts named R yields neither, though
    // the first would be good by itself.
    EXPECT_TRUE(files.layouts.empty()) << c.text;
    // Exactly one error, so a fault brings no further reports in its wake; the ASSERT also guards
    // errors[0] below.
    ASSERT_EQ(files.errors.size(), 1u) << c.text;
    EXPECT_EQ(files.errors[0].path, "bad.toml");
    EXPECT_EQ(files.errors[0].line, c.line) << c.text << files.errors[0].message;
    if (*c.message != '\0') {
      EXPECT_EQ(files.errors[0].message, c.message) << c.text;
    } else {
      EXPECT_FALSE(files.errors[0].message.empty());
    }
  }
}

// The files are written out of order, b before a, so the expected names prove that the folder is
// read by file name. Faults stay with their file: c, d and e add one error apiece, and h after
// them still loads.
TEST(LayoutFiles, AFolderLoadsWhatItCanInTheOrderOfNames) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  WriteFile(dir.filePath("b.toml"), kDma);
  WriteFile(dir.filePath("a.toml"), "[[layout]]\nname = \"First\"\nwidth = 8\n");
  WriteFile(dir.filePath("c.toml"), "[[layout]]\nname = \"Bad\"\nwidth = 8\n[[layout.field]]\n");
  WriteFile(dir.filePath("d.toml"), "[[layout]]\nname = \"First\"\nwidth = 16\n");
  // A run of # is one long comment and valid TOML, so nothing but the size can refuse it.
  WriteFile(dir.filePath("e.toml"), std::string(kMaxLayoutFileBytes + 1, '#'));
  WriteFile(dir.filePath("f.txt"), "not a layout file");
  // A folder with the right suffix is passed over without an error, like the text file above and
  // the link to nowhere below.
  ASSERT_TRUE(QDir(dir.path()).mkdir("g.toml"));
  WriteFile(dir.filePath("h.toml"), "[[layout]]\nname = \"Last\"\nwidth = 64\n");
  ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("i.toml")));
  const LayoutFiles files = ReadLayoutFolder(dir.path());
  std::vector<std::string> names;
  for (const Layout& l : files.layouts) {
    names.push_back(l.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"First", "My DMA control", "Mode bits", "Last"}));
  // The source is the full path here, where ReadLayoutText kept the bare name it was given.
  EXPECT_EQ(files.layouts[0].source, dir.filePath("a.toml").toStdString());
  ASSERT_EQ(files.errors.size(), 3u);
  EXPECT_EQ(files.errors[0].path, dir.filePath("c.toml").toStdString());
  // The field header without a name is the fourth line of c.toml.
  EXPECT_EQ(files.errors[0].line, 4);
  EXPECT_EQ(files.errors[0].message, "'name' is missing");
  // From d.toml: its width differs from a.toml's, yet the name alone makes the clash, and the file
  // that comes first keeps it.
  EXPECT_EQ(files.errors[1].line, 1);
  EXPECT_EQ(files.errors[1].message,
            "layout 'First' is also in " + dir.filePath("a.toml").toStdString());
  EXPECT_EQ(files.errors[2].path, dir.filePath("e.toml").toStdString());
  EXPECT_EQ(files.errors[2].line, 0);
  EXPECT_EQ(files.errors[2].message, "the file is larger than 1 MiB");

  // A folder that does not exist reads as an empty one, so having no layout files is no error.
  const LayoutFiles none = ReadLayoutFolder(dir.filePath("missing"));
  EXPECT_TRUE(none.layouts.empty());
  EXPECT_TRUE(none.errors.empty());
}

// The right to read is taken away after the sample is written, so the text itself is good and the
// failed open is the one cause of the error.
TEST(LayoutFiles, AFileThatCannotBeReadIsAnErrorWithoutALine) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("locked.toml");
  WriteFile(path, kDma);
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
  QFile probe(path);
  // The superuser reads despite the permission bits, so the test tries the open itself and skips
  // where the setup has no effect.
  if (probe.open(QIODevice::ReadOnly)) {
    GTEST_SKIP() << "this user reads files whatever their permissions";
  }
  const LayoutFiles files = ReadLayoutFolder(dir.path());
  EXPECT_TRUE(files.layouts.empty());
  ASSERT_EQ(files.errors.size(), 1u);
  EXPECT_EQ(files.errors[0].line, 0);
  // rfind from position 0 tests for a prefix; the reason that follows it is left open.
  EXPECT_EQ(files.errors[0].message.rfind("cannot be read: ", 0), 0u) << files.errors[0].message;
}

TEST(LayoutFiles, TheUserFolderIsInTheDesktopsConfiguration) {
  const QByteArray old = qgetenv("XDG_CONFIG_HOME");
  // Set before the call, since the expected folder lies below the variable's value, with
  // bitmill64/layouts added.
  qputenv("XDG_CONFIG_HOME", "/tmp/bitmill-config-test");
  EXPECT_EQ(UserLayoutFolder(), QStringLiteral("/tmp/bitmill-config-test/bitmill64/layouts"));
  qputenv("XDG_CONFIG_HOME", old);
}

// Lookup prefers the exact spelling, then ignores case, and refuses if that leaves several. "Mode
// bits" and "mode BITS" differ in case alone, so each is found by its own spelling, while "MODE
// bits" equals neither and the error names both, in the order of their files.
TEST(LayoutCatalog, FindsBuiltInsAndTheUsersLayouts) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  WriteFile(dir.filePath("dma.toml"), kDma);
  WriteFile(
      dir.filePath("case.toml"),
      "[[layout]]\nname = \"mode BITS\"\nwidth = 8\n[[layout]]\nname = \"Timer\"\nwidth = 8\n");
  WriteFile(dir.filePath("zbad.toml"), "[[layout]]\nname = 3\n");
  LayoutCatalog catalog = LayoutCatalog::WithUserFiles(dir.path());
  ASSERT_EQ(catalog.FileErrors().size(), 1u);
  EXPECT_EQ(catalog.FileErrors()[0].line, 2);
  const struct {
    const char* name;
    const char* found;  // nullptr: not found
    const char* error;
  } cases[] = {
      {"x86 CR0", "x86 CR0", ""},
      {"X86 cr0", "x86 CR0", ""},
      {"My DMA control", "My DMA control", ""},
      {"my dma CONTROL", "My DMA control", ""},
      {"Mode bits", "Mode bits", ""},
      {"mode BITS", "mode BITS", ""},
      {"timer", "Timer", ""},
      {"MODE bits", nullptr, "'MODE bits' could be any of 'mode BITS', 'Mode bits'"},
      {"x86 CR1", nullptr, "no layout is named 'x86 CR1'"},
      {"", nullptr, "no layout is named ''"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so no text from an earlier lookup can satisfy the comparison.
    std::string error;
    const Layout* layout = catalog.Find(c.name, &error);
    if (c.found == nullptr) {
      EXPECT_EQ(layout, nullptr) << c.name;
      EXPECT_EQ(error, c.error) << c.name;
    } else {
      ASSERT_NE(layout, nullptr) << c.name << ": " << error;
      EXPECT_EQ(layout->name, c.found);
    }
  }
  // Every built-in comes first, then the user's, in the order of their files.
  const std::size_t builtIns = catalog.Layouts().size() - 4;
  // Four user layouts end the list: "mode BITS" and "Timer" from case.toml, then "My DMA control"
  // and "Mode bits" from dma.toml. Taking 4 off the total finds the first of them without fixing
  // how many are built in.
  EXPECT_EQ(catalog.Layouts()[builtIns].name, "mode BITS");
  EXPECT_EQ(catalog.Layouts()[builtIns + 2].name, "My DMA control");
}

// A name with an SVD file before a colon goes to the SVD reader; the same register without the
// file is looked up as an ordinary layout name and fails as one.
TEST(LayoutCatalog, ASvdRegisterNamesItsFile) {
  LayoutCatalog catalog = LayoutCatalog::WithUserFiles(QString());
  std::string error;
  EXPECT_EQ(catalog.Find("missing.svd:TIMER0.CR", &error), nullptr);
  // The SVD reader's own error, which names the file.
  EXPECT_NE(error.find("missing.svd"), std::string::npos) << error;
  // The string still holds the first lookup's error, so this lookup has to replace it, not add to
  // it.
  EXPECT_EQ(catalog.Find("TIMER0.CR", &error), nullptr);
  EXPECT_EQ(error, "no layout is named 'TIMER0.CR'");
}

}  // namespace
