// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The Inspector, driven as a user would: opened from the window menu, a field's menu and Ctrl+I,
// following every change, writing a bit field and putting back a value.
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QToolTip>

#include <set>

#include "tests/ui/calc_fixture.h"
#include "ui/inspector.h"
#include "ui/lines_view.h"

namespace {

class InspectorTest : public CalcWindowTest {
 protected:
  Inspector* Opened() const { return dlg->InspectorWindow(); }
  Inspector* OpenByKey() {
    Focus(IDC_A_DEC);
    QTest::keyClick(Edit(IDC_A_DEC), Qt::Key_I, Qt::ControlModifier);
    Pump();
    return Opened();
  }
  std::string Line(const char* group, const char* label) const {
    return Opened()->LineValue(group, label);
  }
  void WriteField(int high, int low, const char* value) {
    Opened()->FieldHigh()->setValue(high);
    Opened()->FieldLow()->setValue(low);
    QLineEdit* input = Opened()->FieldInput();
    input->setFocus();
    input->selectAll();
    QTest::keyClicks(input, value);
    QTest::keyClick(input, Qt::Key_Return);
    Pump();
  }
};

TEST_F(InspectorTest, OpensFromTheMenusAndCtrlIOnceAndEscapeClosesOnlyIt) {
  EXPECT_EQ(Opened(), nullptr);  // nothing of it exists until it is opened
  Inspector* byKey = OpenByKey();
  ASSERT_NE(byKey, nullptr);
  EXPECT_TRUE(byKey->isVisible());
  EXPECT_EQ(byKey->windowTitle(), "Inspector");
  EXPECT_TRUE(byKey->windowFlags() & Qt::Tool);

  // The window menu's item and a field's menu bring the same one to the front.
  for (QAction* item : dlg->WindowMenu()->actions()) {
    if (item->data().toUInt() == IDM_INSPECTOR) {
      EXPECT_TRUE(item->text().startsWith("&Inspector"));
      item->trigger();
    }
  }
  Pump();
  EXPECT_EQ(Opened(), byKey);
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                          Control(IDC_C_HEX)->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(Control(IDC_C_HEX), &click);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QAction* fromField = nullptr;
  for (QAction* item : menu->actions()) {
    fromField = item->text().startsWith("Insp&ector") ? item : fromField;
  }
  ASSERT_NE(fromField, nullptr);
  fromField->trigger();
  menu->close();
  Pump();
  EXPECT_EQ(Opened(), byKey);

  QTest::keyClick(byKey->FieldInput(), Qt::Key_Escape);
  Pump();
  EXPECT_FALSE(byKey->isVisible());
  EXPECT_FALSE(dlg->IsEnded());
  EXPECT_TRUE(dlg->isVisible());

  // Closed, it follows nothing; opened again, it shows the register as it is now.
  ClearAndType(IDC_A_HEX, "2A");
  EXPECT_EQ(OpenByKey(), byKey);
  EXPECT_EQ(Line("Unsigned", "Decimal"), "42");
}

TEST_F(InspectorTest, FollowsTheActiveRowAndEveryChangeOrTheRegisterItIsPinnedTo) {
  ASSERT_NE(OpenByKey(), nullptr);
  ClearAndType(IDC_A_HEX, "3ff0000000000000");
  EXPECT_EQ(Opened()->Heading()->text(), "Register A, the active row");
  EXPECT_EQ(Line("Unsigned", "Hexadecimal"), "0x3FF0_0000_0000_0000");
  EXPECT_EQ(Line("IEEE 754 binary64", "Value"), "1");
  EXPECT_EQ(Line("Bit counts", "Set bits at"), "61-52");
  Command(IDC_A_NOT);
  EXPECT_EQ(Line("Unsigned", "Hexadecimal"), "0xC00F_FFFF_FFFF_FFFF");
  ClickLed(0);
  EXPECT_EQ(Line("Unsigned", "Hexadecimal"), "0xC00F_FFFF_FFFF_FFFE");

  // Pinned to A, it says when A stops being the active row, though A stays as it was.
  Opened()->FollowChoice()->setCurrentIndex(1);
  Pump();
  EXPECT_EQ(Opened()->Heading()->text(), "Register A, the active row");
  ClearAndType(IDC_B_DEC, "255");
  EXPECT_EQ(Opened()->Heading()->text(), "Register A");
  Opened()->FollowChoice()->setCurrentIndex(0);
  Pump();
  EXPECT_EQ(Opened()->Heading()->text(), "Register B, the active row");
  EXPECT_EQ(Line("Signed", "8-bit"), "-1");
  EXPECT_EQ(Line("Bytes", "Characters, little-endian"), "\\xFF\\0\\0\\0\\0\\0\\0\\0");

  Opened()->FollowChoice()->setCurrentIndex(1);  // A, whatever the active row
  Pump();
  EXPECT_EQ(Opened()->Heading()->text(), "Register A");
  EXPECT_EQ(Line("Unsigned", "Hexadecimal"), "0xC00F_FFFF_FFFF_FFFE");
  Command(IDC_OP_OR);
  Opened()->FollowChoice()->setCurrentIndex(0);
  Pump();
  EXPECT_EQ(Opened()->Heading()->text(), "Register C, the active row");
  EXPECT_EQ(Line("Unsigned", "Hexadecimal"), "0xC00F_FFFF_FFFF_FFFF");
  EXPECT_FALSE(Opened()->FieldInput()->isEnabled());  // C is read, not written
}

// Enter writes only the field's bits, as a command does; a value too wide for the field is
// refused in the Inspector itself, and nothing changes.
TEST_F(InspectorTest, ABitFieldIsWrittenIntoItsBitsAlone) {
  ClearAndType(IDC_A_HEX, "DEADBEEFCAFEBABE");
  ASSERT_NE(OpenByKey(), nullptr);
  WriteField(31, 23, "0");
  EXPECT_EQ(dlg->State().m_regA, 0xDEADBEEF007EBABEu);
  EXPECT_EQ(Text(IDC_A_HEX), "DEADBEEF007EBABE");
  EXPECT_EQ(LedValue(), 0xDEADBEEF007EBABEu);
  EXPECT_EQ(VisibleMarker(), IDC_MARK_A);
  EXPECT_EQ(Line("Bit field", "Hexadecimal"), "0x0");
  EXPECT_EQ(Opened()->Recent()->AccessibleText(0), "0xDEADBEEF007EBABE, bit field 31:23");

  WriteField(7, 0, "0x1FF");
  EXPECT_EQ(dlg->State().m_regA, 0xDEADBEEF007EBABEu);
  EXPECT_TRUE(Opened()->FieldMessage()->text().contains("does not fit in the 8 bits"));
  WriteField(7, 0, "hello");
  EXPECT_EQ(dlg->State().m_regA, 0xDEADBEEF007EBABEu);
  EXPECT_FALSE(Opened()->FieldMessage()->text().isEmpty());
  WriteField(63, 60, "0x1");
  EXPECT_EQ(dlg->State().m_regA, 0x1EADBEEF007EBABEu);
  EXPECT_TRUE(Opened()->FieldMessage()->text().isEmpty());
  EXPECT_EQ(Line("Bit field", "Signed"), "1");

  // The high and the low end keep their order.
  Opened()->FieldHigh()->setValue(3);
  Opened()->FieldLow()->setValue(10);
  EXPECT_EQ(Opened()->FieldHigh()->value(), 10);
}

// A negative number goes into a field as the field's signed reading shows it; a refusal quotes
// what was typed and says why.
TEST_F(InspectorTest, ANewValueIsTakenAsTypedOrRefusedWithItsReason) {
  ClearAndType(IDC_A_HEX, "1234");
  ASSERT_NE(OpenByKey(), nullptr);
  const struct {
    int high, low;
    const char* typed;
    std::uint64_t a;
    const char* message;  // empty when written
  } cases[] = {
      {3, 0, "-1", 0x123F, ""},
      {15, 8, "-128", 0x803F, ""},
      {15, 8, "-0x7F", 0x813F, ""},
      {3, 0, "-8", 0x8138, ""},
      {3, 0, "-9", 0x8138,
       "\u201C-9\u201D does not fit in the 4 bits of 3:0 (0 to 15, or -8 to -1 as a signed "
       "number). Nothing was changed."},
      {5, 5, "2", 0x8138,
       "\u201C2\u201D does not fit in bit 5 (0 or 1, or -1 as a signed number). Nothing was "
       "changed."},
      {5, 5, "-1", 0x8138, ""},
      {7, 0, "0755", 0x8138,
       "\u201C0755\u201D is 493 read as octal, as C, Go and gdb write it, and 755 read as "
       "decimal: write 0o755 or 755. Nothing was changed."},
      {7, 0, "12 34", 0x8138, "holds several numbers"},
      {7, 0, "0x80i8", 0x8138, "does not fit in i8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    WriteField(c.high, c.low, c.typed);
    EXPECT_EQ(dlg->State().m_regA, c.a);
    EXPECT_TRUE(Opened()->FieldMessage()->text().contains(QString::fromUtf8(c.message)))
        << Opened()->FieldMessage()->text().toStdString();
    EXPECT_EQ(Opened()->FieldMessage()->isVisibleTo(Opened()), *c.message != '\0');
    // However many lines the message takes, the window makes room: nothing lies over another.
    Pump();
    int bottom = -1;
    for (const QWidget* below :
         {static_cast<QWidget*>(Opened()->Lines()), static_cast<QWidget*>(Opened()->FieldHigh()),
          static_cast<QWidget*>(Opened()->FieldInput()),
          static_cast<QWidget*>(Opened()->FieldMessage()),
          static_cast<QWidget*>(Opened()->Recent())}) {
      if (below->isVisibleTo(Opened())) {
        EXPECT_LT(bottom, below->geometry().top()) << below->accessibleName().toStdString();
        bottom = below->geometry().bottom();
      }
    }
  }
}

// The order of the two bounds is settled when the user is done with a box, not at each
// keystroke: typing 15 into Bits with down to at 8 passes through 1, below 8.
TEST_F(InspectorTest, ABoundIsTakenWhenItsBoxIsDoneWith) {
  ClearAndType(IDC_A_HEX, "1234");
  ASSERT_NE(OpenByKey(), nullptr);
  const auto typeInto = [](QSpinBox* box, const char* text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  };
  typeInto(Opened()->FieldLow(), "8");
  QTest::keyClick(Opened()->FieldLow(), Qt::Key_Tab);
  EXPECT_EQ(Opened()->FieldLow()->value(), 8);

  typeInto(Opened()->FieldHigh(), "1");
  EXPECT_EQ(Opened()->FieldLow()->value(), 8);
  EXPECT_EQ(Opened()->Lines()->Label(Opened()->Lines()->Count() - 4).toStdString(),
            "Bit field not yet valid: Enter or Tab sets its bits");
  // New value does nothing while a bound is being typed.
  QTest::keyClicks(Opened()->FieldInput(), "255");
  QTest::keyClick(Opened()->FieldInput(), Qt::Key_Return);
  EXPECT_EQ(dlg->State().m_regA, 0x1234u);
  EXPECT_TRUE(Opened()->FieldMessage()->text().contains("not set yet"));

  QTest::keyClicks(Opened()->FieldHigh(), "5");
  QTest::keyClick(Opened()->FieldHigh(), Qt::Key_Tab);
  EXPECT_EQ(Opened()->FieldHigh()->value(), 15);
  EXPECT_EQ(Opened()->FieldLow()->value(), 8);
  EXPECT_EQ(Opened()->Lines()->Label(Opened()->Lines()->Count() - 4).toStdString(),
            "Bit field 15:8");
  WriteField(15, 8, "255");
  EXPECT_EQ(dlg->State().m_regA, 0xFF34u);

  // Done with, a bound below the other pulls it along; the arrow keys step at once.
  typeInto(Opened()->FieldHigh(), "3");
  QTest::keyClick(Opened()->FieldHigh(), Qt::Key_Return);
  EXPECT_EQ(Opened()->FieldHigh()->value(), 3);
  EXPECT_EQ(Opened()->FieldLow()->value(), 3);
  QTest::keyClick(Opened()->FieldLow(), Qt::Key_Down);
  EXPECT_EQ(Opened()->FieldLow()->value(), 2);
  EXPECT_EQ(Opened()->Lines()->Label(Opened()->Lines()->Count() - 4).toStdString(),
            "Bit field 3:2");
}

TEST_F(InspectorTest, AnEarlierValueIsPutBackAfterNot) {
  ClearAndType(IDC_A_HEX, "1234");
  Command(IDC_A_NOT);
  ASSERT_NE(OpenByKey(), nullptr);
  LinesView* recent = Opened()->Recent();
  ASSERT_GE(recent->Count(), 3);
  EXPECT_EQ(recent->AccessibleText(0), "0xFFFFFFFFFFFFEDCB, NOT");
  EXPECT_EQ(recent->AccessibleText(1), "0x1234, typed");
  EXPECT_EQ(recent->AccessibleText(2), "0x0, at start");
  Opened()->FollowChoice()->setCurrentIndex(1);  // A, while C becomes the active row
  Command(IDC_OP_XOR);
  ASSERT_EQ(recent->Count(), 3);
  recent->setFocus();  // on the newest
  QTest::keyClick(recent, Qt::Key_Down);
  QTest::keyClick(recent, Qt::Key_Return);
  Pump();
  EXPECT_EQ(dlg->State().m_regA, 0x1234u);
  EXPECT_EQ(Text(IDC_A_HEX), "1234");
  EXPECT_EQ(Text(IDC_C_HEX), "1234");  // C follows, as after any command
  EXPECT_EQ(VisibleMarker(), IDC_MARK_A);
  EXPECT_EQ(Opened()->Recent()->AccessibleText(0), "0x1234, put back");
}

}  // namespace

namespace {

// F1 on any of its controls shows what the control does, as on the calculator's controls; a
// reader meets each line as its label and its value.
TEST_F(InspectorTest, F1ExplainsEachControlAndEachLineHasItsLabel) {
  ASSERT_NE(OpenByKey(), nullptr);
  for (QWidget* control : std::initializer_list<QWidget*>{
           Opened()->FieldInput(), Opened()->FieldHigh(), Opened()->Recent(), Opened()->Lines(),
           Opened()->FollowChoice()}) {
    EXPECT_FALSE(control->toolTip().isEmpty()) << control->metaObject()->className();
    EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
  }
  Opened()->FieldInput()->setFocus();
  QTest::keyClick(Opened()->FieldInput(), Qt::Key_F1);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), Opened()->FieldInput()->toolTip());
  QToolTip::hideText();
  LinesView* lines = Opened()->Lines();
  EXPECT_EQ(lines->Label(1), "Decimal");
  EXPECT_EQ(lines->Value(1), "0");
  // A reader hears a value with its label, and its group where the label needs it.
  ClearAndType(IDC_A_DEC, "5");
  EXPECT_EQ(lines->AccessibleText(1), "Unsigned decimal: 5");
  EXPECT_EQ(lines->Text(1), "Decimal: 5");
}

// A reader hears a line alone: each line is told with as much of its group as makes its label
// one of a kind ("Signed 8-bit"), while the lines show their labels as they were.
TEST_F(InspectorTest, AReaderHearsEachLineWithWhatItNeedsOfItsGroup) {
  ClearAndType(IDC_A_HEX, "FFFFFFFF");
  ASSERT_NE(OpenByKey(), nullptr);
  LinesView* lines = Opened()->Lines();
  QAccessibleInterface* list = AccessibleOf(lines);
  ASSERT_NE(list, nullptr);
  const auto heard = [&] {
    std::vector<std::string> names;
    for (int line = 0; line < lines->Count(); ++line) {
      if (!lines->IsHeading(line)) {
        names.push_back(list->child(line)->text(QAccessible::Name).toStdString());
      }
    }
    return names;
  };
  std::set<std::string> labels;
  for (int line = 0; line < lines->Count(); ++line) {
    const QString name = list->child(line)->text(QAccessible::Name);
    if (lines->IsHeading(line)) {
      EXPECT_EQ(name, lines->Label(line));
      continue;
    }
    const QString value = QStringLiteral(": ") + lines->Value(line);
    ASSERT_TRUE(name.endsWith(value)) << name.toStdString();
    EXPECT_TRUE(labels.insert(name.chopped(value.size()).toStdString()).second)
        << "told twice: " << name.toStdString();
  }
  const std::vector<std::string> names = heard();
  for (const char* expected :
       {"Unsigned decimal: 4294967295", "Unsigned octal: 0o37777777777", "Signed 8-bit: -1",
        "Signed 64-bit: 4294967295", "binary64 class: subnormal", "binary32 sign: 1 (negative)",
        "binary16 exponent: 16", "Set bits: 32", "Parity: even", "Bit field 31:0 signed: -1",
        "Bit field 31:0 decimal: 4294967295"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  }
  EXPECT_EQ(Line("Signed", "8-bit"), "-1");
  EXPECT_EQ(Line("Bit field", "Signed"), "-1");

  // The field's lines are told with its new bounds.
  Opened()->FieldHigh()->setValue(7);
  Opened()->FieldLow()->setValue(4);
  Pump();
  EXPECT_EQ(list->child(lines->Count() - 1)->text(QAccessible::Name).toStdString(),
            "Bit field 7:4 signed: -1");
  EXPECT_EQ(lines->Label(lines->Count() - 1).toStdString(), "Signed");
}

// It opens on the screen, beside the calculator where there is room, not over it.
TEST_F(InspectorTest, OpensOnTheScreenBesideTheCalculator) {
  const QRect screen = dlg->screen()->availableGeometry();
  dlg->move(screen.topLeft());
  Pump();
  ASSERT_NE(OpenByKey(), nullptr);
  EXPECT_TRUE(screen.contains(Opened()->frameGeometry()))
      << Opened()->frameGeometry().x() << "," << Opened()->frameGeometry().y() << " "
      << Opened()->frameGeometry().width() << "x" << Opened()->frameGeometry().height();
  EXPECT_FALSE(Opened()->frameGeometry().intersects(dlg->frameGeometry()));
}

}  // namespace
