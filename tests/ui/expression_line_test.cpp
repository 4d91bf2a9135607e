// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The Inspector's expression line, driven as a user would: Ctrl+E, typing with the value
// previewed, Enter putting it into a register, the expressions put before under Up, errors.
#include <QComboBox>
#include <QLabel>
#include <QMenu>

#include "tests/ui/calc_fixture.h"
#include "ui/inspector.h"
#include "ui/lines_view.h"

namespace {

class ExpressionLineTest : public CalcWindowTest {
 protected:
  Inspector* Opened() const { return dlg->InspectorWindow(); }
  QLineEdit* OpenByCtrlE() {
    Focus(IDC_A_DEC);
    QTest::keyClick(Edit(IDC_A_DEC), Qt::Key_E, Qt::ControlModifier);
    Pump();
    return Opened() ? Opened()->ExpressionInput() : nullptr;
  }
  std::string Decimal() const { return Opened()->LineValue("Unsigned", "Decimal"); }
  QString Message() const {
    return Opened()->ExpressionMessage()->isVisible() ? Opened()->ExpressionMessage()->text()
                                                      : QString();
  }
};

TEST_F(ExpressionLineTest, CtrlEPreviewsTheValueAndEnterPutsItIntoA) {
  ClearAndType(IDC_A_HEX, "12");
  QLineEdit* line = OpenByCtrlE();
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(Opened()->isVisible());
  EXPECT_EQ(Opened()->focusWidget(), line);
  EXPECT_EQ(line->accessibleName(), "Expression");

  QTest::keyClicks(line, "(A << 4) | 0x0F");
  Pump();
  EXPECT_EQ(Opened()->Heading()->text(), "Expression, not yet put into A");
  EXPECT_EQ(Decimal(), "303");
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(dlg->State().m_regA, 0x12u);  // only previewed
  EXPECT_EQ(Text(IDC_A_HEX), "12");

  QTest::keyClick(line, Qt::Key_Return);
  Pump();
  EXPECT_EQ(dlg->State().m_regA, 0x12Fu);
  EXPECT_EQ(Text(IDC_A_HEX), "12F");
  EXPECT_EQ(Text(IDC_A_DEC), "303");
  EXPECT_EQ(LedValue(), 0x12Fu);
  EXPECT_EQ(VisibleMarker(), IDC_MARK_A);
  EXPECT_EQ(line->text(), "");
  EXPECT_TRUE(Opened()->Heading()->text().startsWith("Register A"));
  EXPECT_EQ(Opened()->Recent()->AccessibleText(0), "0x12F, expression (A << 4) | 0x0F");

  // Up brings it back, and it previews at once (from the new A); Down returns to an empty line.
  QTest::keyClick(line, Qt::Key_Up);
  Pump();
  EXPECT_EQ(line->text(), "(A << 4) | 0x0F");
  EXPECT_EQ(Decimal(), "4863");  // 0x12FF
  QTest::keyClick(line, Qt::Key_Down);
  Pump();
  EXPECT_EQ(line->text(), "");
  EXPECT_EQ(Decimal(), "303");
}

TEST_F(ExpressionLineTest, AnErrorStandsUnderTheLineAndLeavesTheRegisters) {
  ClearAndType(IDC_A_HEX, "12");
  ClearAndType(IDC_B_HEX, "5");
  QLineEdit* line = OpenByCtrlE();
  ASSERT_NE(line, nullptr);
  Opened()->FollowChoice()->setCurrentIndex(2);  // B
  QTest::keyClicks(line, "A + 2 / 0");
  Pump();
  EXPECT_EQ(Message(), "division by zero at column 9");
  EXPECT_EQ(Decimal(), "5");  // B as it is
  QTest::keyClick(line, Qt::Key_Return);
  Pump();
  EXPECT_EQ(dlg->State().m_regA, 0x12u);
  EXPECT_EQ(dlg->State().m_regB, 0x5u);
  EXPECT_EQ(line->text(), "A + 2 / 0");  // the line keeps its text
  EXPECT_EQ(Message(), "division by zero at column 9");

  // A wrapped result says so, and goes in as it wrapped.
  line->selectAll();
  QTest::keyClicks(line, "-1 * 8");
  Pump();
  EXPECT_EQ(Message(), "wrapped: the exact result needs 67 bits");
  QTest::keyClick(line, Qt::Key_Return);
  Pump();
  EXPECT_EQ(dlg->State().m_regB, 0xFFFFFFFFFFFFFFF8u);
  EXPECT_EQ(dlg->State().m_regA, 0x12u);

  // Escape clears a line with text, and closes the Inspector on an empty one.
  QTest::keyClicks(line, "B");
  QTest::keyClick(line, Qt::Key_Escape);
  Pump();
  EXPECT_EQ(line->text(), "");
  EXPECT_TRUE(Opened()->isVisible());
  QTest::keyClick(line, Qt::Key_Escape);
  Pump();
  EXPECT_FALSE(Opened()->isVisible());
  EXPECT_FALSE(dlg->IsEnded());
}

TEST_F(ExpressionLineTest, WithCShownEnterPutsIntoAAndSaysSo) {
  ClearAndType(IDC_A_HEX, "F0");
  ClearAndType(IDC_B_HEX, "3C");
  Command(IDC_OP_AND);
  QLineEdit* line = OpenByCtrlE();
  ASSERT_NE(line, nullptr);
  Opened()->FollowChoice()->setCurrentIndex(3);  // C
  QTest::keyClicks(line, "c + 1");
  Pump();
  EXPECT_EQ(Opened()->Heading()->text(), "Expression, not yet put into A");
  EXPECT_EQ(Decimal(), "49");
  QTest::keyClick(line, Qt::Key_Return);
  Pump();
  EXPECT_EQ(dlg->State().m_regA, 0x31u);
  EXPECT_EQ(Text(IDC_C_HEX), "30");  // C computed again from the new A
  EXPECT_TRUE(Message().contains("into A"));
}

// A reader hears the value as the line's description, not on every keystroke of a fast typist:
// at most once in 300 ms, and the last one once the keys stop.
TEST_F(ExpressionLineTest, AReaderHearsTheResultAtMostEvery300Ms) {
  QLineEdit* line = OpenByCtrlE();
  ASSERT_NE(line, nullptr);
  QTest::keyClicks(line, "1");
  EXPECT_EQ(line->accessibleDescription(), "1");
  QTest::keyClicks(line, "23");
  EXPECT_EQ(line->accessibleDescription(), "1");  // the keys came within 300 ms
  QTRY_COMPARE_WITH_TIMEOUT(line->accessibleDescription(), QStringLiteral("123"), 2000);
  QTest::keyClicks(line, "/0");
  QTRY_COMPARE_WITH_TIMEOUT(line->accessibleDescription(),
                            QStringLiteral("division by zero at column 5"), 2000);
}

TEST_F(ExpressionLineTest, TheWindowMenuOffersEvaluateWithAKey) {
  QAction* fromWindow = nullptr;
  for (QAction* item : dlg->WindowMenu()->actions()) {
    fromWindow = item->data().toUInt() == IDM_EVALUATE ? item : fromWindow;
  }
  ASSERT_NE(fromWindow, nullptr);
  EXPECT_TRUE(fromWindow->text().startsWith("&Evaluate expression"));
  fromWindow->trigger();
  Pump();
  ASSERT_NE(Opened(), nullptr);
  EXPECT_EQ(Opened()->focusWidget(), Opened()->ExpressionInput());
}

}  // namespace
