// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Everything the window does, done from the keyboard alone.
#include <QMenu>
#include <QPixmap>
#include <QTimer>

#include "res/templates.h"
#include "tests/ui/calc_fixture.h"
#include "ui/about_dlg.h"

namespace {

class KeyboardTest : public CalcWindowTest {
 protected:
  // The control that has the focus.
  QWidget* Focused() const { return dlg->focusWidget(); }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(dlg->focusWidget() ? dlg->focusWidget() : dlg.get(), key, modifiers);
    Pump();
  }
  // Tabs forward until the control has the focus; false if it never comes.
  bool TabTo(int id) {
    for (int i = 0; i < 200 && Focused() != Control(id); ++i) {
      Press(Qt::Key_Tab);
    }
    return Focused() == Control(id);
  }
  void Activate(int id) {
    ASSERT_TRUE(TabTo(id)) << id;
    Press(Qt::Key_Space);
  }
};

// Also where a chosen look stands far from its unchosen one in the template: AND's chosen look
// comes after NOP's, and an operation chosen and chosen away again goes back to its place.
TEST_F(KeyboardTest, TabFollowsTheTemplatesOrderOverTheVisibleControls) {
  Focus(IDC_A_DEC);  // ends the running light, which would change the visible LEDs meanwhile
  for (const int chosen : {0, IDC_OP_AND, IDC_OP_OR, IDC_OP_NOP}) {
    if (chosen != 0) {
      Command(chosen);
    }
    Focus(IDC_NIBBLE_0);
    std::vector<QWidget*> expected;
    for (const ControlTemplate& c : kCalcTemplate.controls) {
      if ((c.style & cs::kTabStop) && Visible(c.id)) {
        expected.push_back(Control(c.id));
      }
    }
    ASSERT_EQ(Focused(), expected.front());
    for (std::size_t i = 1; i < expected.size(); ++i) {
      Press(Qt::Key_Tab);
      ASSERT_EQ(Focused(), expected[i]) << "step " << i << " with " << chosen << " chosen";
    }
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), expected.front());  // round again
  }
}

TEST_F(KeyboardTest, SpaceOnAnLedSwitchesItsBitAndKeepsThePlace) {
  ASSERT_TRUE(TabTo(IDC_A_DEC));  // row A
  ASSERT_TRUE(TabTo(IDC_NIBBLE_0));
  Press(Qt::Key_Backtab);
  for (int n = 0; Focused() != Control(IDC_LED_OFF_0 + 7) && n < 200; ++n) {
    Press(Qt::Key_Backtab);
  }
  ASSERT_EQ(Focused(), Control(IDC_LED_OFF_0 + 7));
  Press(Qt::Key_Space);
  EXPECT_EQ(dlg->State().m_regA, 128u);
  EXPECT_EQ(Focused(), Control(IDC_LED_ON_0 + 7));
  Press(Qt::Key_Space);
  EXPECT_EQ(dlg->State().m_regA, 0u);
  EXPECT_EQ(Focused(), Control(IDC_LED_OFF_0 + 7));
}

TEST_F(KeyboardTest, EveryCommandWorksFromTheKeyboard) {
  ASSERT_TRUE(TabTo(IDC_A_DEC));
  QTest::keyClicks(Focused(), "12");  // the field held "0": "012"
  EXPECT_EQ(dlg->State().m_regA, 12u);
  ASSERT_TRUE(TabTo(IDC_B_HEX));
  Edit(IDC_B_HEX)->selectAll();
  QTest::keyClicks(Focused(), "a");
  EXPECT_EQ(dlg->State().m_regB, 10u);

  Activate(IDC_OP_AND);
  EXPECT_EQ(Text(IDC_C_DEC), "8");
  EXPECT_EQ(Focused(), Control(IDC_OP_AND_SEL));  // the chosen look keeps the focus
  Activate(IDC_OP_OR);
  EXPECT_EQ(Text(IDC_C_DEC), "14");
  Activate(IDC_OP_XOR);
  EXPECT_EQ(Text(IDC_C_DEC), "6");
  Activate(IDC_A_NOT);
  EXPECT_EQ(dlg->State().m_regA, ~12ull);
  Activate(IDC_A_NOT);
  Activate(IDC_A_SHL);
  EXPECT_EQ(dlg->State().m_regA, 24u);
  Activate(IDC_A_SHR);
  EXPECT_EQ(dlg->State().m_regA, 12u);
  Activate(IDC_B_SHL);
  EXPECT_EQ(dlg->State().m_regB, 20u);
  Activate(IDC_B_SHR);
  Activate(IDC_B_NOT);
  EXPECT_EQ(dlg->State().m_regB, ~10ull);
  ASSERT_TRUE(TabTo(IDC_SHIFT_VALUE));
  Edit(IDC_SHIFT_VALUE)->selectAll();
  QTest::keyClicks(Focused(), "4");
  EXPECT_EQ(dlg->State().m_shiftValue, 4);
  Activate(IDC_OP_NOP);
  EXPECT_EQ(Text(IDC_C_DEC), "0");

  Activate(IDC_TIPS_ON);
  EXPECT_FALSE(dlg->TipsOn());
  EXPECT_EQ(Focused(), Control(IDC_TIPS_OFF));
  Press(Qt::Key_Return);
  EXPECT_TRUE(dlg->TipsOn());

  // Info opens the About dialog; Escape closes it again.
  bool opened = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* about = dynamic_cast<CAboutDlg*>(QApplication::activeModalWidget())) {
      opened = true;
      QTest::keyClick(about, Qt::Key_Escape);
    }
  });
  poll.start(5);
  Activate(IDC_INFO);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(dlg->IsEnded());
}

TEST_F(KeyboardTest, TheFocusedImageButtonShowsAFrameOnlyForKeyboardUse) {
  Pump(30);
  const QImage plain = Control(IDC_OP_AND)->grab().toImage();
  Control(IDC_OP_AND)->setFocus(Qt::MouseFocusReason);
  Pump(10);
  EXPECT_EQ(Control(IDC_OP_AND)->grab().toImage(), plain);  // a mouse user sees no frame

  const QImage xorPlain = Control(IDC_OP_XOR)->grab().toImage();
  ASSERT_TRUE(TabTo(IDC_OP_XOR));
  const QImage framed = Control(IDC_OP_XOR)->grab().toImage();
  EXPECT_NE(framed, xorPlain);
  int dots = 0;  // black and white alternate along the frame's top edge
  for (int x = 1; x < 12; ++x) {
    dots += framed.pixelColor(x, 1) == QColor(Qt::black);
  }
  EXPECT_GE(dots, 3);
  EXPECT_LE(dots, 8);

  Click(IDC_OP_XOR);
  Pump(10);
  // A click ends the keyboard's cues.
  EXPECT_EQ(Control(IDC_OP_XOR_SEL)->grab().toImage(),
            QPixmap(PicturePath(IDB_XOR_SEL)).toImage().convertToFormat(framed.format()));
}

TEST_F(KeyboardTest, TheMenuKeyAndShiftF10OpenTheMenuOfWhatHasTheFocus) {
  QMenu* windowMenu = dlg->WindowMenu();
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } menuKeys[] = {{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}};
  for (const auto& k : menuKeys) {
    SCOPED_TRACE(k.key);
    // On a button, picture buttons too: the window menu, at the button.
    for (const int button : {IDC_A_NOT, IDC_TIPS_ON}) {
      ASSERT_TRUE(TabTo(button));
      Press(k.key, k.modifiers);
      ASSERT_TRUE(windowMenu->isVisible()) << button;
      EXPECT_TRUE(windowMenu->geometry().contains(
          Control(button)->mapToGlobal(Control(button)->rect().center() + QPoint(1, 1))));
      windowMenu->hide();
      Pump();
    }
    // In a register field: the field's own menu, and the window menu stays shut.
    Focus(IDC_B_HEX);
    Press(k.key, k.modifiers);
    auto* fieldMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(fieldMenu, nullptr);
    EXPECT_EQ(fieldMenu->objectName(), "FieldMenu");
    EXPECT_FALSE(windowMenu->isVisible());
    fieldMenu->close();
    Pump();
  }
  Press(Qt::Key_F10);  // F10 alone opens nothing
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Keys from the keyboard pass the shortcuts first: a button's mnemonic must not take Alt+Space
// (a caption "A & B" once made it AND's), and the window's menu keys must win over any shortcut.
TEST_F(KeyboardTest, AltSpaceFromTheKeyboardOpensTheWindowMenuNotAButtonsMnemonic) {
  QMenu* windowMenu = dlg->WindowMenu();
  for (const int focus : {IDC_A_DEC, IDC_A_NOT}) {
    SCOPED_TRACE(focus);
    if (focus == IDC_A_DEC) {
      Focus(focus);
    } else {
      ASSERT_TRUE(TabTo(focus));
    }
    QTest::keyClick(dlg->windowHandle(), Qt::Key_Space, Qt::AltModifier);
    Pump();
    EXPECT_TRUE(windowMenu->isVisible());
    EXPECT_TRUE(Visible(IDC_OP_NOP_SEL)) << "the key chose an operation";
    windowMenu->hide();
    Pump();
  }
  ASSERT_TRUE(TabTo(IDC_A_NOT));
  QTest::keyClick(dlg->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
  Pump();
  EXPECT_TRUE(windowMenu->isVisible());
  windowMenu->hide();
}

}  // namespace
