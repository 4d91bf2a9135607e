// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Typing into the six input fields, and focus into any register field.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QMimeData>

#include "engine/text_forms.h"
#include "tests/ui/calc_fixture.h"

namespace {

// Checks that an edit in one field reaches its register, the other fields of that row, the LEDs
// and the result, and that text which cannot be taken is undone as a whole. Tests put text in
// through Type, PasteOver or ClearAndType and then compare dlg->State() with what the fields show.
// A refused edit brings back the text the field showed last, so many tests first enter a good
// value and look for it again afterwards. The two table-driven tests at the end open a new window
// for each case, so no register value or start-up state carries over.
const std::string k64Ones(64, '1');

TEST_F(CalcWindowTest, ABinaryTextShowsEverywhere) {
  PasteOver(IDC_A_BIN, "101");
  EXPECT_EQ(dlg->State().m_regA, 5u);
  EXPECT_EQ(Text(IDC_A_DEC), "5");
  EXPECT_EQ(Text(IDC_A_HEX), "5");
  EXPECT_EQ(LedValue(), 5u);
  EXPECT_EQ(Nibbles(), "0000000000000005");
  EXPECT_EQ(VisibleMarker(), IDC_MARK_A);
  EXPECT_FALSE(dlg->AnimationTimer().isActive());
}

TEST_F(CalcWindowTest, LeadingBinaryZerosVanishAtOnce) {
  Type(IDC_A_BIN, "1");  // the field showed "0": now "01"
  EXPECT_EQ(Text(IDC_A_BIN), "1");
  EXPECT_EQ(Caret(IDC_A_BIN), 1);
  // Typed at the end, so "1" becomes "10" and then "101": only zeros in front vanish.
  Type(IDC_A_BIN, "01");
  EXPECT_EQ(Text(IDC_A_BIN), "101");
  Edit(IDC_A_BIN)->home(false);
  QTest::keyClick(Edit(IDC_A_BIN), Qt::Key_Delete);  // "01": the caret keeps its place
  EXPECT_EQ(Text(IDC_A_BIN), "1");
  EXPECT_EQ(dlg->State().m_regA, 1u);
}

// Unlike the decimal field, which may stand empty and then means 0, the binary field gets its last
// digit back.
TEST_F(CalcWindowTest, DeletingTheOnlyBinaryDigitIsTakenBack) {
  PasteOver(IDC_B_BIN, "1");
  QTest::keyClick(Edit(IDC_B_BIN), Qt::Key_Backspace);
  EXPECT_EQ(Text(IDC_B_BIN), "1");
  EXPECT_EQ(Caret(IDC_B_BIN), 1);
  EXPECT_FALSE(Edit(IDC_B_BIN)->hasSelectedText());
  EXPECT_EQ(dlg->State().m_regB, 1u);
  EXPECT_EQ(VisibleMarker(), IDC_MARK_B);
}

TEST_F(CalcWindowTest, BinaryTakesSixtyFourDigitsAndNoMore) {
  PasteOver(IDC_A_BIN, k64Ones);
  EXPECT_EQ(Text(IDC_A_DEC), "18446744073709551615");
  // A 65th digit would not fit in the register, so the text and the caret behind its 64 digits
  // stay.
  Type(IDC_A_BIN, "1");
  EXPECT_EQ(Text(IDC_A_BIN), k64Ones);
  EXPECT_EQ(Caret(IDC_A_BIN), 64);
  PasteOver(IDC_A_BIN, "110");
  Type(IDC_A_BIN, "2");
  EXPECT_EQ(Text(IDC_A_BIN), "110");
  EXPECT_EQ(dlg->State().m_regA, 6u);
}

TEST_F(CalcWindowTest, DecimalKeepsWhatWasTypedWhileTheOthersFollow) {
  // The field being edited keeps its leading zero, while the other two are written anew from the
  // register, without one.
  Type(IDC_A_DEC, "5");
  EXPECT_EQ(Text(IDC_A_DEC), "05");
  EXPECT_EQ(dlg->State().m_regA, 5u);
  EXPECT_EQ(Text(IDC_A_HEX), "5");
  EXPECT_EQ(Text(IDC_A_BIN), "101");

  Focus(IDC_A_DEC);
  Edit(IDC_A_DEC)->selectAll();
  // An empty decimal field counts as 0. It stays empty under the user's hands, and the other
  // fields show "0".
  QTest::keyClick(Edit(IDC_A_DEC), Qt::Key_Backspace);
  EXPECT_EQ(Text(IDC_A_DEC), "");
  EXPECT_EQ(dlg->State().m_regA, 0u);
  EXPECT_EQ(Text(IDC_A_HEX), "0");
  EXPECT_EQ(Text(IDC_A_BIN), "0");
}

TEST_F(CalcWindowTest, DecimalTakesEveryValueUpTo2To64Minus1) {
  // Nineteen digits, yet above the largest signed 64-bit value, 9223372036854775807: the reading
  // has to be unsigned.
  PasteOver(IDC_A_DEC, "9999999999999999999");
  EXPECT_EQ(Text(IDC_A_HEX), "8AC7230489E7FFFF");
  PasteOver(IDC_A_DEC, "18446744073709551615");  // the text the program itself writes there
  EXPECT_EQ(dlg->State().m_regA, UINT64_MAX);
  EXPECT_EQ(Text(IDC_A_HEX), "FFFFFFFFFFFFFFFF");
  // One more than the register holds, but with the same twenty digits as the largest value, so a
  // check of length alone would let it through.
  PasteOver(IDC_A_DEC, "18446744073709551616");
  EXPECT_EQ(Text(IDC_A_DEC), "18446744073709551615");
  EXPECT_EQ(dlg->State().m_regA, UINT64_MAX);
  EXPECT_EQ(Caret(IDC_A_DEC), 20);
}

TEST_F(CalcWindowTest, ATooLongPasteIsTakenBackNotCutToSize) {
  PasteOver(IDC_A_DEC, "12");
  PasteOver(IDC_A_DEC, "000000000000000000001234");  // cut to twenty digits it would read 0
  EXPECT_EQ(Text(IDC_A_DEC), "12");
  EXPECT_EQ(dlg->State().m_regA, 12u);
  // The length decides, not the value: FF would fit, but with its zeros the text has more than
  // sixteen digits. The field keeps C, which is the 12 from above.
  PasteOver(IDC_A_HEX, "00000000000000000FF");
  EXPECT_EQ(Text(IDC_A_HEX), "C");
  // Here too the zeros count towards the length, although a shorter text would simply lose them;
  // 1100 is 12 again.
  PasteOver(IDC_A_BIN, std::string(70, '0') + "1");
  EXPECT_EQ(Text(IDC_A_BIN), "1100");
}

TEST_F(CalcWindowTest, SignsBlanksExponentsAndPrefixesAreTakenBackWhole) {
  PasteOver(IDC_B_DEC, "42");
  // Each text has digits that could be read in part, such as the 1 of "1e3". Neither the field nor
  // the register may take such a part.
  for (const char* text : {"-1", "+1", " 1", "1e3", "4 2"}) {
    PasteOver(IDC_B_DEC, text);
    EXPECT_EQ(Text(IDC_B_DEC), "42") << text;
    EXPECT_EQ(dlg->State().m_regB, 42u) << text;
  }
  PasteOver(IDC_B_HEX, "10");
  // 0x10 would mean the same 16 that B already holds, so only the text and the caret can show that
  // it was refused.
  PasteOver(IDC_B_HEX, "0x10");
  EXPECT_EQ(Text(IDC_B_HEX), "10");
  EXPECT_EQ(Text(IDC_B_DEC), "16");
  EXPECT_EQ(Caret(IDC_B_HEX), 2);
}

TEST_F(CalcWindowTest, HexLettersTurnUpperCaseWithTheCaretBehind) {
  ClearAndType(IDC_A_HEX, "ff");
  EXPECT_EQ(Text(IDC_A_HEX), "FF");
  EXPECT_EQ(Caret(IDC_A_HEX), 2);
  EXPECT_EQ(dlg->State().m_regA, 255u);
  EXPECT_EQ(Text(IDC_A_DEC), "255");
  EXPECT_EQ(Nibbles(), "00000000000000FF");

  // Turning the letter to upper case rewrites the text, which by itself would send the caret to
  // the end. With "a" typed between the two Fs it must stand at 2, behind the new letter, and not
  // at 3.
  Edit(IDC_A_HEX)->setCursorPosition(1);
  QTest::keyClicks(Edit(IDC_A_HEX), "a");
  EXPECT_EQ(Text(IDC_A_HEX), "FAF");
  EXPECT_EQ(Caret(IDC_A_HEX), 2);
}

TEST_F(CalcWindowTest, SixteenHexDigitsFillTheRegisterAndASeventeenthIsRefused) {
  PasteOver(IDC_A_HEX, "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(Text(IDC_A_DEC), "18446744073709551615");
  Type(IDC_A_HEX, "0");
  EXPECT_EQ(Text(IDC_A_HEX), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(dlg->State().m_regA, UINT64_MAX);
}

TEST_F(CalcWindowTest, ARejectedKeystrokeBringsBackWhatTheFieldShowed) {
  PasteOver(IDC_A_HEX, "1F");
  PasteOver(IDC_A_BIN, "101");  // the program writes "5" into the hexadecimal field
  // The text to bring back must therefore be renewed by the program's own writes as well as by the
  // user's edits.
  Type(IDC_A_HEX, "x");
  EXPECT_EQ(Text(IDC_A_HEX), "5");
  EXPECT_EQ(dlg->State().m_regA, 5u);  // not the older 0x1F
}

TEST_F(CalcWindowTest, CFollowsTheChosenOperationAsATypes) {
  PasteOver(IDC_A_HEX, "FF");
  EXPECT_EQ(Text(IDC_C_DEC), "0");  // NOP
  Click(IDC_OP_AND);
  PasteOver(IDC_B_HEX, "F0");
  // FF AND F0 is F0, which C shows as 240 and as 11110000.
  ClearAndType(IDC_A_HEX, "FF");
  EXPECT_EQ(dlg->State().m_regC, 0xF0u);
  EXPECT_EQ(Text(IDC_C_DEC), "240");
  EXPECT_EQ(Text(IDC_C_BIN), "11110000");
}

TEST_F(CalcWindowTest, FocusIntoAFieldShowsItsRegister) {
  PasteOver(IDC_B_DEC, "12");
  Click(IDC_OP_OR);
  // Focus alone, without an edit, moves the marker and the LEDs to another register: A is still 0,
  // and C is 0 OR 12, which is C in hexadecimal.
  Focus(IDC_A_DEC);
  EXPECT_EQ(VisibleMarker(), IDC_MARK_A);
  EXPECT_EQ(LedValue(), 0u);
  Focus(IDC_C_HEX);
  EXPECT_EQ(VisibleMarker(), IDC_MARK_C);
  EXPECT_EQ(LedValue(), 12u);
  EXPECT_EQ(Nibbles(), "000000000000000C");
  QTest::keyClicks(Edit(IDC_C_HEX), "1");
  EXPECT_EQ(Text(IDC_C_HEX), "C");  // read-only
}

TEST_F(CalcWindowTest, FocusIntoAFieldEndsTheRunningLightForGood) {
  // Puts a frame of the light on the LEDs first; without it, the dark row checked below would not
  // show that focus cleared anything.
  Tick();
  Focus(IDC_B_BIN);
  EXPECT_FALSE(dlg->State().m_startupLights);
  EXPECT_FALSE(dlg->AnimationTimer().isActive());
  EXPECT_EQ(LedValue(), 0u);
  EXPECT_EQ(Nibbles(), "0000000000000000");
}

TEST_F(CalcWindowTest, EmptyingTheShiftValueIsReportedAndTheKeptValueShows) {
  // Has to be in place before the field is cleared, because the message comes up during that very
  // call.
  MessageBoxAnswerer told;
  Focus(IDC_SHIFT_VALUE);
  Edit(IDC_SHIFT_VALUE)->clear();
  EXPECT_EQ(told.count, 1);
  EXPECT_EQ(told.text, kIntegerRequiredMessage);
  EXPECT_EQ(Text(IDC_SHIFT_VALUE), "1");
  EXPECT_EQ(dlg->State().m_shiftValue, 1);
}

TEST_F(CalcWindowTest, AKeystrokeThatCannotBeReadLeavesTheFieldAsItWas) {
  PasteOver(IDC_A_DEC, "7");
  PasteOver(IDC_B_DEC, "5");
  {
    // While this scope lives, clearing the field counts as the program's own write and brings no
    // message. It must end before the keystroke below, which has to count as the user's.
    const ProgramWrites::Scope quiet(dlg->Writes());
    Edit(IDC_SHIFT_VALUE)->clear();  // a shift value that is no number
  }
  MessageBoxAnswerer seen;
  Focus(IDC_B_DEC);
  Edit(IDC_B_DEC)->end(false);
  // The text becomes "59", but the empty shift value stops the change with a message, so B and
  // both of its fields go back to 5 and A is left alone.
  QTest::keyClicks(Edit(IDC_B_DEC), "9");
  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(seen.text, kIntegerRequiredMessage);
  EXPECT_EQ(VisibleMarker(), IDC_MARK_B);
  EXPECT_EQ(dlg->State().m_regB, 5u);
  EXPECT_EQ(Text(IDC_B_DEC), "5");  // not "59": the field agrees with B
  EXPECT_EQ(Text(IDC_B_HEX), "5");
  EXPECT_EQ(dlg->State().m_regA, 7u);
  // The focus and the refilled shift value are looked at only after the event loop has run.
  Pump();
  EXPECT_EQ(dlg->focusWidget(), Control(IDC_SHIFT_VALUE));
  EXPECT_EQ(Text(IDC_SHIFT_VALUE), "1");
}

TEST_F(CalcWindowTest, EnterInAFieldEndsTheWindow) {
  Type(IDC_A_DEC, "3");
  QTest::keyClick(Edit(IDC_A_DEC), Qt::Key_Return);
  EXPECT_TRUE(dlg->IsEnded());
  EXPECT_EQ(dlg->EndCode(), IDOK);
}

// Text dropped onto a field while the start-up light plays changes the register without any
// focus change; the first LED click after it still shows exactly the register on the LEDs.
TEST_F(CalcWindowTest, TextDroppedOntoAFieldEndsTheStartUpLightAsTypingDoes) {
  // The three texts of each row are the same value, 0xF0, in hexadecimal, decimal and binary.
  const struct {
    int field;
    const char* text;
    int row;
  } cases[] = {
      {IDC_A_HEX, "F0", kRowA}, {IDC_A_DEC, "240", kRowA}, {IDC_A_BIN, "11110000", kRowA},
      {IDC_B_HEX, "F0", kRowB}, {IDC_B_DEC, "240", kRowB}, {IDC_B_BIN, "11110000", kRowB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case needs a window whose start-up light still plays, and the case before has ended it
    // in its own.
    dlg.reset();
    Open();
    ASSERT_TRUE(dlg->State().m_startupLights);
    Tick();  // the light shows something on the LEDs
    {
      // A real drop behind the field's "0": the field has no focus, and "0F0" is 0xF0.
      QLineEdit* field = Edit(c.field);
      QMimeData data;
      data.setText(QString::fromLatin1(c.text));
      // Three pixels from the right edge lies behind the short text, so the drop adds to the "0"
      // and does not go in front of it.
      const QPointF at(field->width() - 3.0, field->height() / 2.0);
      QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(field, &enter);
      QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(field, &drop);
    }
    const std::uint64_t dropped = c.row == kRowA ? dlg->State().m_regA : dlg->State().m_regB;
    ASSERT_EQ(dropped, 0xF0u) << "the drop changed nothing";
    EXPECT_FALSE(dlg->State().m_startupLights);
    EXPECT_EQ(LedValue(), 0xF0u);
    // LED 16 stands for 0x10000, so 0xF0 becomes 0x100F0. With the start-up light still on, the
    // first click would darken the row and the dropped bits would be missing from it.
    Click(IDC_LED_OFF_0 + 16);
    const std::uint64_t now = c.row == kRowA ? dlg->State().m_regA : dlg->State().m_regB;
    EXPECT_EQ(now, 0x100F0u);
    EXPECT_EQ(LedValue(), now);
  }
}

// Each way a user changes a field's text reaches the field's handler: the register, the other
// fields of its row and the shift value follow. A screen reader's edit comes as a whole new text,
// as the program's own writes do, and counts as the user's all the same.
TEST_F(CalcWindowTest, EveryWayOfEditingAFieldReachesItsRegister) {
  // Goes through Qt's accessibility interface and replaces everything from 0 to the length of the
  // text, so nothing of the old text remains.
  const auto accessibleEdit = [this](int id, const char* text) {
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Edit(id));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->editableTextInterface(), nullptr);
    field->editableTextInterface()->replaceText(0, static_cast<int>(Edit(id)->text().size()),
                                                QString::fromLatin1(text));
  };
  const struct {
    const char* way;
    int field;
    // Runs after Open and looks its fields up only then, since the widgets of the previous case
    // are gone with their window.
    std::function<void()> edit;
    std::uint64_t a;
    std::uint64_t b;
    int shift;
  } cases[] = {
      {"typing", IDC_A_HEX, [this] { Type(IDC_A_HEX, "2a"); }, 0x2A, 0, 1},
      {"paste", IDC_B_DEC, [this] { PasteOver(IDC_B_DEC, "300"); }, 0, 300, 1},
      {"cut", IDC_A_HEX,
       [this] {
         PasteOver(IDC_A_HEX, "1F3");
         // Selects one character from position 2, the 3 of "1F3", so that the cut leaves 1F.
         Edit(IDC_A_HEX)->setSelection(2, 1);
         QTest::keyClick(Edit(IDC_A_HEX), Qt::Key_X, Qt::ControlModifier);
       },
       0x1F, 0, 1},
      {"undo", IDC_A_HEX,
       [this] {
         PasteOver(IDC_A_HEX, "1234");
         QTest::keyClick(Edit(IDC_A_HEX), Qt::Key_Backspace);
         // Backspace had left 123. If the undo changed only the text, A would stay at 0x123 and
         // miss the expected 0x1234.
         QTest::keyClick(Edit(IDC_A_HEX), Qt::Key_Z, Qt::ControlModifier);
       },
       0x1234, 0, 1},
      {"drop", IDC_B_HEX,
       [this] {
         QLineEdit* field = Edit(IDC_B_HEX);
         QMimeData data;
         data.setText(QStringLiteral("C"));
         // Behind the "0" again, which makes the text "0C", or 12.
         const QPoint at(field->width() - 3, field->height() / 2);
         QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(field, &enter);
         QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(field, &drop);
       },
       0, 0xC, 1},
      {"shift value typed", IDC_SHIFT_VALUE, [this] { PasteOver(IDC_SHIFT_VALUE, "7"); }, 0, 0, 7},
      {"screen reader", IDC_A_DEC, [&] { accessibleEdit(IDC_A_DEC, "77"); }, 77, 0, 1},
      {"screen reader, shift value", IDC_SHIFT_VALUE, [&] { accessibleEdit(IDC_SHIFT_VALUE, "5"); },
       0, 0, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    // A new window puts both registers back to 0 and the shift value to 1, which the table expects
    // wherever a case does not change them.
    dlg.reset();
    Open();
    c.edit();
    Pump();
    EXPECT_EQ(dlg->State().m_regA, c.a);
    EXPECT_EQ(dlg->State().m_regB, c.b);
    EXPECT_EQ(dlg->State().m_shiftValue, c.shift);
    // The register's other fields show it, so a later reading finds what the user left.
    const bool rowB = c.b != 0;
    // No case sets both registers, so a B other than 0 marks a case of row B. The shift value
    // cases fall to row A and expect "0" there.
    const std::uint64_t value = rowB ? c.b : c.a;
    EXPECT_EQ(Text(rowB ? IDC_B_DEC : IDC_A_DEC), std::to_string(value));
  }
}

}  // namespace
