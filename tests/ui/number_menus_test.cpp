// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The register fields' menus: copying a register in other notations, pasting a number written
// in any common way, the register commands of A and B, and keeping the window on top.
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QWindow>

#include <set>
#include <string>
#include <vector>

#include "engine/code_forms.h"
#include "engine/text_forms.h"

#include "tests/ui/calc_fixture.h"
#include "ui/inspector.h"

namespace {

class NumberMenusTest : public CalcWindowTest {
 protected:
  void TearDown() override {
    delete menu;
    CalcWindowTest::TearDown();
  }
  // The field's menu as a right click opens it.
  QMenu* OpenMenu(int id) {
    delete menu;
    menu = nullptr;
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            Control(id)->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Control(id), &click);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu;
  }
  QAction* WindowMenuItem(unsigned id) const {
    for (QAction* item : dlg->WindowMenu()->actions()) {
      if (!item->isSeparator() && item->data().toUInt() == id) {
        return item;
      }
    }
    return nullptr;
  }
  // The item of that label, with or without the key shown beside it.
  static QAction* Item(QMenu* in, const QString& label) {
    for (QAction* item : in->actions()) {
      const QString text = QString(item->text()).remove('&');
      if (text == label || text.section('\t', 0, 0) == label) {
        return item;
      }
      if (item->menu()) {
        if (QAction* inner = Item(item->menu(), label)) {
          return inner;
        }
      }
    }
    return nullptr;
  }
  std::string Clipboard() const { return QApplication::clipboard()->text().toStdString(); }

  struct RowFields {
    int hex, dec, bin;
  };
  static RowFields FieldsOf(int row) {
    return row == kRowA ? RowFields{IDC_A_HEX, IDC_A_DEC, IDC_A_BIN}
                        : RowFields{IDC_B_HEX, IDC_B_DEC, IDC_B_BIN};
  }
  // What the window shows of row A or B and of C, checked against the registers' values.
  void ExpectRowShows(int row, std::uint64_t v) const {
    const RowFields f = FieldsOf(row);
    EXPECT_EQ(Text(f.hex), HexText(v));
    EXPECT_EQ(Text(f.dec), DecimalText(v));
    EXPECT_EQ(Text(f.bin), ToBinaryText(v));
  }
  void ExpectCShows(std::uint64_t v) const {
    EXPECT_EQ(Text(IDC_C_HEX), HexText(v));
    EXPECT_EQ(Text(IDC_C_DEC), DecimalText(v));
    EXPECT_EQ(Text(IDC_C_BIN), ToBinaryText(v));
  }
  void ExpectLedsAndCellsShow(std::uint64_t v) const {
    EXPECT_EQ(LedValue(), v);
    const std::string hex = HexText(v);
    EXPECT_EQ(Nibbles(), std::string(16 - hex.size(), '0') + hex);
  }
  // Opens the field's menu and chooses the item, as a user would.
  void Choose(int id, const QString& label) {
    ASSERT_NE(OpenMenu(id), nullptr);
    QAction* item = Item(menu, label);
    ASSERT_NE(item, nullptr) << label.toStdString();
    ASSERT_TRUE(item->isEnabled()) << label.toStdString();
    item->trigger();
  }
  // The mnemonic letters of a menu's items; fails the test on a letter used twice.
  static std::set<QChar> Mnemonics(QMenu* in) {
    std::set<QChar> letters;
    for (QAction* item : in->actions()) {
      const QString text = item->text();
      const qsizetype at = text.indexOf('&');
      if (item->isSeparator() || at < 0 || at + 1 >= text.size()) {
        continue;
      }
      const QChar letter = text.at(at + 1).toLower();
      EXPECT_TRUE(letters.insert(letter).second) << "mnemonic " << QString(letter).toStdString()
                                                 << " used twice, again by " << text.toStdString();
    }
    return letters;
  }

  // A menu that deletes itself when it closes, as the field's menu does once an item is chosen.
  QPointer<QMenu> menu;
};

TEST_F(NumberMenusTest, CopyAsPutsTheRegisterOnTheClipboardInEachForm) {
  PasteOver(IDC_A_HEX, "FFFFFFFFFFFFFFFF");
  const struct {
    const char* label;
    const char* text;
  } cases[] = {
      {"Decimal", "18446744073709551615"},
      {"Hexadecimal (0x)", "0xFFFFFFFFFFFFFFFF"},
      {"Binary (0b)", "0b1111111111111111111111111111111111111111111111111111111111111111"},
      {"Octal (0o)", "0o1777777777777777777777"},
      {"Hexadecimal in groups of four (0x)", "0xFFFF_FFFF_FFFF_FFFF"},
      {"Binary in groups of four (0b)",
       "0b1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111"},
      {"Signed 8-bit", "-1"},
      {"Signed 16-bit", "-1"},
      {"Signed 32-bit", "-1"},
      {"Signed 64-bit", "-1"},
      {"All forms",
       "Decimal: 18446744073709551615\nHexadecimal: 0xFFFFFFFFFFFFFFFF\nHexadecimal grouped: "
       "0xFFFF_FFFF_FFFF_FFFF\nBinary: "
       "0b1111111111111111111111111111111111111111111111111111111111111111\nBinary grouped: "
       "0b1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111\n"
       "Octal: 0o1777777777777777777777\nSigned 8-bit: -1\nSigned 16-bit: -1\nSigned 32-bit: "
       "-1\nSigned 64-bit: -1\n"},
  };
  for (const auto& c : cases) {
    ASSERT_NE(OpenMenu(IDC_A_DEC), nullptr);
    QAction* item = Item(menu, c.label);
    ASSERT_NE(item, nullptr) << c.label;
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(Clipboard(), c.text) << c.label;
  }
  // The field's own entries stay.
  ASSERT_NE(OpenMenu(IDC_A_DEC), nullptr);
  EXPECT_NE(Item(menu, "Copy\tCtrl+C"), nullptr);
  EXPECT_NE(Item(menu, "Select All\tCtrl+A"), nullptr);
}

TEST_F(NumberMenusTest, CopyAsSignedReadsTheLowBitsOfEachWidthAndGroupsFromTheRight) {
  const struct {
    const char* hex;
    const char* s8;
    const char* s16;
    const char* s32;
    const char* s64;
    const char* groupedHex;
    const char* groupedBin;
  } cases[] = {
      {"0", "0", "0", "0", "0", "0x0", "0b0"},
      {"1", "1", "1", "1", "1", "0x1", "0b1"},
      {"80", "-128", "128", "128", "128", "0x80", "0b1000_0000"},
      {"17F", "127", "383", "383", "383", "0x17F", "0b1_0111_1111"},
      {"8000", "0", "-32768", "32768", "32768", "0x8000", "0b1000_0000_0000_0000"},
      {"DEADBEEF", "-17", "-16657", "-559038737", "3735928559", "0xDEAD_BEEF",
       "0b1101_1110_1010_1101_1011_1110_1110_1111"},
      {"80000000", "0", "0", "-2147483648", "2147483648", "0x8000_0000",
       "0b1000_0000_0000_0000_0000_0000_0000_0000"},
      {"8000000000000000", "0", "0", "0", "-9223372036854775808", "0x8000_0000_0000_0000",
       "0b1000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    PasteOver(IDC_B_HEX, c.hex);
    const std::pair<const char*, const char*> items[] = {
        {"Signed 8-bit", c.s8},
        {"Signed 16-bit", c.s16},
        {"Signed 32-bit", c.s32},
        {"Signed 64-bit", c.s64},
        {"Hexadecimal in groups of four (0x)", c.groupedHex},
        {"Binary in groups of four (0b)", c.groupedBin},
    };
    for (const auto& [label, text] : items) {
      Choose(IDC_B_BIN, label);
      EXPECT_EQ(Clipboard(), text) << label;
    }
    // What the grouped forms copy, Paste as number reads back.
    for (const char* grouped : {c.groupedHex, c.groupedBin}) {
      PasteOver(IDC_A_DEC, "7");
      QApplication::clipboard()->setText(grouped);
      Choose(IDC_A_DEC, "Paste as number");
      EXPECT_EQ(Text(IDC_A_HEX), c.hex) << grouped;
    }
  }
}

// Each literal goes to the clipboard as it is written; the widths that do not hold the value are
// not offered; Java's item says what Java makes of a value with the top bit set.
TEST_F(NumberMenusTest, CopyAsCodeCopiesEachLiteral) {
  for (const char* hex : {"DEADBEEF", "8000000000000000"}) {
    SCOPED_TRACE(hex);
    PasteOver(IDC_B_HEX, hex);
    const std::uint64_t v = dlg->State().m_regB;
    const std::vector<CodeForm> forms = CodeForms(v);
    for (const CodeForm& form : forms) {
      const QString label = QString::fromUtf8(form.label.data(), form.label.size()).remove('&');
      Choose(IDC_B_BIN, label);
      EXPECT_EQ(Clipboard(), form.text) << form.label;
    }
    ASSERT_NE(OpenMenu(IDC_B_DEC), nullptr);
    QMenu* code = Item(menu, "Copy as code")->menu();
    int items = 0;
    for (QAction* item : code->actions()) {
      items += item->isSeparator() ? 0 : 1;
    }
    EXPECT_EQ(items, static_cast<int>(forms.size()));
    EXPECT_EQ(Item(code, "Hexadecimal, 16 bits"), nullptr);
    EXPECT_EQ(Item(code, "Java")->toolTip().toStdString(), kJavaSignedNote);
  }
}

// Plain copy and paste first, then the copies, then the paste of a number, then the commands.
TEST_F(NumberMenusTest, TheFieldsMenuKeepsItsOrder) {
  ASSERT_NE(OpenMenu(IDC_A_HEX), nullptr);
  std::vector<std::string> order;
  for (QAction* item : menu->actions()) {
    if (!item->isSeparator()) {
      order.push_back(QString(item->text()).remove('&').section('\t', 0, 0).toStdString());
    }
  }
  const std::vector<std::string> expected = {"Undo",
                                             "Redo",
                                             "Cut",
                                             "Copy",
                                             "Paste",
                                             "Delete",
                                             "Select All",
                                             "Copy as",
                                             "Copy as code",
                                             "Paste as number",
                                             "Swap bytes",
                                             "Rotate left by the shift value",
                                             "Rotate right by the shift value",
                                             "Reverse bits",
                                             "Evaluate expression\u2026",
                                             "Inspector\u2026"};
  EXPECT_EQ(order, expected);
  EXPECT_TRUE(Item(menu, "Paste as number")->text().endsWith("\tCtrl+Shift+V"));
}

// Evaluate in B's menu opens the Inspector on B with the focus in the expression line, and Enter
// puts the value into B; A's menu brings the Inspector back to A.
TEST_F(NumberMenusTest, EvaluateInAFieldsMenuWorksOnThatRegister) {
  ClearAndType(IDC_A_HEX, "5");
  ClearAndType(IDC_B_HEX, "2");
  Focus(IDC_A_HEX);
  ASSERT_NE(OpenMenu(IDC_B_HEX), nullptr);
  QAction* evaluate = Item(menu, "Evaluate expression\u2026");
  ASSERT_NE(evaluate, nullptr);
  EXPECT_TRUE(evaluate->text().endsWith("\tCtrl+E"));
  evaluate->trigger();
  Pump();
  Inspector* inspector = dlg->InspectorWindow();
  ASSERT_NE(inspector, nullptr);
  EXPECT_EQ(inspector->ShownRow(), kRowB);
  QLineEdit* line = inspector->ExpressionInput();
  EXPECT_EQ(inspector->focusWidget(), line);
  QTest::keyClicks(line, "B * 3 + 7");
  EXPECT_EQ(inspector->Heading()->text(), "Expression, not yet put into B");
  QTest::keyClick(line, Qt::Key_Return);
  Pump();
  EXPECT_EQ(Text(IDC_B_DEC), "13");
  EXPECT_EQ(Text(IDC_A_DEC), "5");

  ASSERT_NE(OpenMenu(IDC_A_DEC), nullptr);
  Item(menu, "Evaluate expression\u2026")->trigger();
  Pump();
  EXPECT_EQ(inspector->ShownRow(), kRowA);
  EXPECT_EQ(inspector->focusWidget(), line);
}

// Ctrl+Shift+V in a field of A or B pastes as number, whatever the field's base; Ctrl+V keeps
// the field's own rules; C takes nothing.
TEST_F(NumberMenusTest, CtrlShiftVPastesAsNumber) {
  const struct {
    int field;
    const char* clipboard;
    std::uint64_t a, b;
  } cases[] = {
      {IDC_A_DEC, "0xDEAD_BEEF_u64", 0xDEADBEEF, 0},
      {IDC_A_BIN, "0xFFu", 0xFF, 0},
      {IDC_B_HEX, "+1'000ull", 0xFF, 1000},
      {IDC_B_DEC, "-1LL", 0xFF, UINT64_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clipboard);
    QApplication::clipboard()->setText(c.clipboard);
    Focus(c.field);
    QTest::keyClick(Edit(c.field), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    Pump();
    EXPECT_EQ(dlg->State().m_regA, c.a);
    EXPECT_EQ(dlg->State().m_regB, c.b);
  }
  ExpectRowShows(kRowB, UINT64_MAX);

  QApplication::clipboard()->setText("{0xEF, 0xBE}");
  {
    MessageBoxAnswerer told;
    Focus(IDC_A_HEX);
    QTest::keyClick(Edit(IDC_A_HEX), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    Pump(30);
    EXPECT_EQ(told.count, 1);
    EXPECT_EQ(told.text,
              "\u201C{0xEF, 0xBE}\u201D is a list of bytes, and which of them comes "
              "first in the number is its writer's guess: copy one number instead.\n"
              "Nothing was pasted.");
  }
  EXPECT_EQ(dlg->State().m_regA, 0xFFu);

  QApplication::clipboard()->setText("12");
  const std::string c = Text(IDC_C_HEX);
  Focus(IDC_C_HEX);
  QTest::keyClick(Edit(IDC_C_HEX), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
  Pump();
  EXPECT_EQ(Text(IDC_C_HEX), c);

  PasteOver(IDC_A_DEC, "12");  // Ctrl+V, as the field's rules take it
  EXPECT_EQ(dlg->State().m_regA, 12u);
}

TEST_F(NumberMenusTest, CopyAsOfCFollowsTheResultAndIsOffWhileCShowsAnError) {
  PasteOver(IDC_A_DEC, "6");
  PasteOver(IDC_B_DEC, "3");
  Click(IDC_OP_XOR);
  ASSERT_NE(OpenMenu(IDC_C_BIN), nullptr);
  EXPECT_EQ(Item(menu, "Paste as number"), nullptr);  // C takes no input
  Item(menu, "Binary (0b)")->trigger();
  EXPECT_EQ(Clipboard(), "0b101");

  PasteOver(IDC_B_DEC, "0");
  Command(IDC_DIV);
  ASSERT_NE(OpenMenu(IDC_C_HEX), nullptr);
  EXPECT_FALSE(Item(menu, "Decimal")->isEnabled());
  EXPECT_FALSE(Item(menu, "All forms")->isEnabled());
  EXPECT_FALSE(Item(menu, "Copy as code")->isEnabled());
}

TEST_F(NumberMenusTest, PasteAsNumberSetsTheRegisterAsTypingWould) {
  Click(IDC_OP_OR);
  PasteOver(IDC_A_DEC, "1");
  QApplication::clipboard()->setText("  -2 ");
  ASSERT_NE(OpenMenu(IDC_B_BIN), nullptr);
  QAction* paste = Item(menu, "Paste as number");
  ASSERT_TRUE(paste->isEnabled());
  paste->trigger();
  EXPECT_EQ(dlg->State().m_regB, 0xFFFFFFFFFFFFFFFEu);
  EXPECT_EQ(dlg->Recent(kRowB).Entries().front(),
            (RecentValues::Entry{0xFFFFFFFFFFFFFFFE, "pasted"}));
  EXPECT_EQ(Text(IDC_B_HEX), "FFFFFFFFFFFFFFFE");
  EXPECT_EQ(Text(IDC_B_DEC), "18446744073709551614");
  EXPECT_EQ(Text(IDC_B_BIN), std::string(63, '1') + "0");
  EXPECT_EQ(Text(IDC_C_HEX), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(LedValue(), 0xFFFFFFFFFFFFFFFEu);
  EXPECT_EQ(VisibleMarker(), IDC_MARK_B);
  // The restore texts follow too: a rejected keystroke brings back the pasted value.
  Type(IDC_B_DEC, "x");
  EXPECT_EQ(Text(IDC_B_DEC), "18446744073709551614");

  for (const char* spelling :
       {"0x_ff", "0b1111_1111", "ffh", "0o377", "255", "1111_1111b", "0b1111 1111"}) {
    QApplication::clipboard()->setText(spelling);
    ASSERT_NE(OpenMenu(IDC_A_BIN), nullptr);
    Item(menu, "Paste as number")->trigger();
    EXPECT_EQ(dlg->State().m_regA, 255u) << spelling;
    PasteOver(IDC_A_DEC, "0");
  }
}

// The menu only looks at whether the clipboard offers text; what is not one number is refused
// when the item is chosen, with a message, and changes nothing.
TEST_F(NumberMenusTest, PasteAsNumberRefusesWhatIsNotOneNumber) {
  QApplication::clipboard()->clear();
  ASSERT_NE(OpenMenu(IDC_A_HEX), nullptr);
  EXPECT_FALSE(Item(menu, "Paste as number")->isEnabled());
  EXPECT_FALSE(Item(menu, "Paste\tCtrl+V")->isEnabled());
  PasteOver(IDC_A_DEC, "77");
  // Each message says why the text is no number, then that nothing changed.
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"", "The text is blank"},
      {"12, 34", "\u201C12, 34\u201D holds several numbers, not one"},
      {"40 30 20 10", "\u201C40 30 20 10\u201D holds several numbers, not one"},
      {"3,14", "\u201C3,14\u201D may be a fraction"},
      {"0755", "\u201C0755\u201D is 493 read as octal"},
      {"0x", "\u201C0x\u201D is not a number."},
      {"hello", "\u201Chello\u201D is not a number."},
      {"18446744073709551616", "\u201C18446744073709551616\u201D needs more than 64 bits."},
      {"0x80i8", "\u201C0x80i8\u201D does not fit in i8"},
  };
  for (const auto& [text, why] : cases) {
    SCOPED_TRACE(text);
    QApplication::clipboard()->setText(text);
    ASSERT_NE(OpenMenu(IDC_B_HEX), nullptr);
    QAction* paste = Item(menu, "Paste as number");
    ASSERT_TRUE(paste->isEnabled());
    MessageBoxAnswerer told;
    paste->trigger();
    Pump(30);
    EXPECT_EQ(told.count, 1);
    EXPECT_TRUE(told.text.starts_with(why)) << told.text;
    EXPECT_TRUE(told.text.ends_with(".\nNothing was pasted.")) << told.text;
    EXPECT_EQ(told.caption, kNoNumberCaption);
    EXPECT_EQ(dlg->State().m_regB, 0u);
    EXPECT_EQ(Text(IDC_B_HEX), "0");
  }
  EXPECT_EQ(dlg->State().m_regA, 77u);
}

// A text put on the clipboard is read once for a menu and once more only when Paste as number
// is chosen: the menu itself never reads it.
TEST_F(NumberMenusTest, OpeningAFieldsMenuDoesNotReadTheClipboardsText) {
  struct CountingData : QMimeData {
    mutable int reads = 0;
    QVariant retrieveData(const QString& type, QMetaType meta) const override {
      ++reads;
      return QMimeData::retrieveData(type, meta);
    }
  };
  auto* data = new CountingData;
  data->setText(QStringLiteral("0x2A"));
  QApplication::clipboard()->setMimeData(data);
  // What one reading of the clipboard's text asks of it (Qt tries more than one format).
  ASSERT_EQ(QApplication::clipboard()->text(), QStringLiteral("0x2A"));
  const int oneRead = std::exchange(data->reads, 0);
  ASSERT_GT(oneRead, 0);
  ASSERT_NE(OpenMenu(IDC_A_DEC), nullptr);
  EXPECT_EQ(data->reads, 0);
  Item(menu, "Paste as number")->trigger();
  EXPECT_EQ(data->reads, oneRead);
  EXPECT_EQ(dlg->State().m_regA, 42u);
}

TEST_F(NumberMenusTest, RegisterCommandsChangeTheRegisterAsNotAndTheShiftsDo) {
  const struct {
    int field;
    const char* label;
    const char* before;
    const char* shift;
    std::uint64_t after;
  } cases[] = {
      {IDC_A_HEX, "Swap bytes", "123456789ABCDEF", "1", 0xEFCDAB8967452301},
      {IDC_A_BIN, "Rotate left by the shift value", "8000000000000001", "1", 3},
      {IDC_A_DEC, "Rotate right by the shift value", "1", "4", 0x1000000000000000},
      {IDC_A_HEX, "Reverse bits", "1", "1", 0x8000000000000000},
      {IDC_B_DEC, "Swap bytes", "80", "1", 0x8000000000000000},
      {IDC_B_BIN, "Rotate left by the shift value", "80000000", "33", 1},
      {IDC_B_HEX, "Rotate right by the shift value", "8000", "63", 0x10000},
      {IDC_B_BIN, "Reverse bits", "80000000", "1", 0x100000000},
      {IDC_B_HEX, "Reverse bits", "FFFFFFFFFFFFFFFF", "1", UINT64_MAX},
      {IDC_A_HEX, "Swap bytes", "0", "1", 0},
  };
  Click(IDC_OP_XOR);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " of " + c.before);
    const int row = c.field <= IDC_A_HEX ? kRowA : kRowB;
    const int otherRow = row == kRowA ? kRowB : kRowA;
    constexpr std::uint64_t kOther = 0x00FF00FF00FF00FF;
    PasteOver(FieldsOf(row).hex, c.before);
    PasteOver(FieldsOf(otherRow).hex, HexText(kOther));
    PasteOver(IDC_SHIFT_VALUE, c.shift);
    Focus(IDC_C_DEC);  // C on the LED row: the command brings its register there
    Choose(c.field, c.label);
    ExpectRowShows(row, c.after);
    ExpectRowShows(otherRow, kOther);
    ExpectCShows(c.after ^ kOther);
    ExpectLedsAndCellsShow(c.after);
    EXPECT_EQ(VisibleMarker(), row == kRowA ? IDC_MARK_A : IDC_MARK_B);
    EXPECT_EQ(dlg->State().m_activeRow, row);

    // What the fields show is what a rejected keystroke there brings back.
    const RowFields f = FieldsOf(row);
    for (const int id : {f.hex, f.dec, f.bin}) {
      Type(id, "x");
      ExpectRowShows(row, c.after);
    }
  }
}

TEST_F(NumberMenusTest, ARegisterCommandEndsTheRunningLightAndRecomputesAnErrorInC) {
  Tick();
  ASSERT_TRUE(dlg->AnimationTimer().isActive());
  Choose(IDC_A_BIN, "Swap bytes");  // the menu opened without the field taking the focus
  EXPECT_FALSE(dlg->AnimationTimer().isActive());
  EXPECT_FALSE(dlg->State().m_startupLights);
  EXPECT_EQ(VisibleMarker(), IDC_MARK_A);
  ExpectLedsAndCellsShow(0);

  // After an arithmetic error the light runs fast and C shows the message; a command of B ends
  // both: C follows A / B again, which is 0 by that code.
  PasteOver(IDC_A_DEC, "7");
  Command(IDC_DIV);
  ASSERT_TRUE(dlg->AnimationTimer().isActive());
  ASSERT_EQ(Text(IDC_C_DEC), "Error: Division by 0");
  Tick();
  Choose(IDC_B_HEX, "Reverse bits");
  EXPECT_FALSE(dlg->AnimationTimer().isActive());
  EXPECT_EQ(VisibleMarker(), IDC_MARK_B);
  ExpectCShows(0);
  ExpectLedsAndCellsShow(0);
  ExpectRowShows(kRowA, 7);
}

TEST_F(NumberMenusTest, ARotateByAnOutOfRangeShiftValueRefusesAndSaysWhy) {
  PasteOver(IDC_A_HEX, "F0");
  PasteOver(IDC_B_HEX, "3");
  Click(IDC_OP_OR);
  for (const char* bad : {"64", "0"}) {
    SCOPED_TRACE(bad);
    {
      MessageBoxAnswerer warned;
      PasteOver(IDC_SHIFT_VALUE, bad);
    }
    for (const char* label :
         {"Rotate left by the shift value", "Rotate right by the shift value"}) {
      Focus(IDC_B_DEC);  // B is shown; the command of A shows A again
      MessageBoxAnswerer seen;
      Choose(IDC_A_DEC, label);
      EXPECT_EQ(seen.count, 1) << label;
      EXPECT_EQ(seen.text, "Value must be between 1...63");
      EXPECT_EQ(seen.caption, "Shift-Value Error");
      ExpectRowShows(kRowA, 0xF0);
      ExpectCShows(0xF3);
      ExpectLedsAndCellsShow(0xF0);
      EXPECT_EQ(VisibleMarker(), IDC_MARK_A);
      EXPECT_FALSE(dlg->AnimationTimer().isActive());
    }
  }
  // Swapping and reversing need no shift value.
  MessageBoxAnswerer none;
  Choose(IDC_A_DEC, "Swap bytes");
  Pump(30);
  EXPECT_FALSE(none.shown);
  ExpectRowShows(kRowA, 0xF000000000000000);
}

TEST_F(NumberMenusTest, EachItemHasItsOwnMnemonicAndOnlyAAndBHaveTheCommands) {
  const char* const commands[] = {"Swap bytes", "Rotate left by the shift value",
                                  "Rotate right by the shift value", "Reverse bits"};
  for (const int id : {IDC_A_BIN, IDC_A_DEC, IDC_A_HEX, IDC_B_DEC, IDC_B_BIN, IDC_B_HEX, IDC_C_DEC,
                       IDC_C_BIN, IDC_C_HEX}) {
    SCOPED_TRACE(id);
    ASSERT_NE(OpenMenu(id), nullptr);
    const bool cRow = id >= IDC_C_DEC;
    Mnemonics(menu);
    for (const char* label : commands) {
      QAction* item = Item(menu, label);
      EXPECT_EQ(item == nullptr, cRow) << label;
      if (item) {
        EXPECT_TRUE(item->text().contains('&')) << label;
      }
    }
    for (const char* submenu : {"Copy as", "Copy as code"}) {
      QMenu* copy = Item(menu, submenu)->menu();
      int copyItems = 0;
      for (QAction* item : copy->actions()) {
        copyItems += item->isSeparator() ? 0 : 1;
      }
      EXPECT_EQ(Mnemonics(copy).size(), static_cast<std::size_t>(copyItems)) << submenu;
    }
  }

  // A user at the keyboard: the menu key opens the field's menu, the letter chooses.
  PasteOver(IDC_B_HEX, "1");
  PasteOver(IDC_SHIFT_VALUE, "1");
  const std::pair<Qt::Key, std::uint64_t> keys[] = {
      {Qt::Key_B, 0x0100000000000000}, {Qt::Key_V, 0x80}, {Qt::Key_L, 0x100}, {Qt::Key_I, 0x80}};
  for (const auto& [key, after] : keys) {
    Focus(IDC_B_HEX);
    QTest::keyClick(Edit(IDC_B_HEX), Qt::Key_Menu);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, key);
    Pump();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(dlg->State().m_regB, after) << QKeySequence(key).toString().toStdString();
    ExpectRowShows(kRowB, after);
  }
}

TEST_F(NumberMenusTest, AlwaysOnTopIsOfferedOnlyWhereAWindowCanAskForIt) {
  const bool wayland = QGuiApplication::platformName().startsWith("wayland");
  EXPECT_EQ(WindowMenuItem(IDM_ALWAYSONTOP) == nullptr, wayland);
}

TEST_F(NumberMenusTest, AlwaysOnTopIsAWindowMenuItemThatTogglesTheFlag) {
  if (QGuiApplication::platformName().startsWith("wayland")) {
    GTEST_SKIP() << "not offered on Wayland";
  }
  QAction* item = WindowMenuItem(IDM_ALWAYSONTOP);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked());
  EXPECT_FALSE(dlg->IsTopMost());
  item->trigger();
  EXPECT_TRUE(dlg->IsTopMost());
  EXPECT_TRUE(dlg->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_FALSE(dlg->IsEnded());
  item->trigger();
  EXPECT_FALSE(dlg->IsTopMost());
  EXPECT_FALSE(dlg->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(item->isChecked());
}

}  // namespace
