// The register fields' menus: copying a register in other notations, pasting a number written
// in any common way, and keeping the window on top.
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWindow>

#include "tests/ui/calc_fixture.h"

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
  static QAction* Item(QMenu* in, const QString& label) {
    for (QAction* item : in->actions()) {
      if (QString(item->text()).remove('&') == label) {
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

  QMenu* menu = nullptr;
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
      {"Signed decimal", "-1"},
      {"All forms",
       "Decimal: 18446744073709551615\nHexadecimal: 0xFFFFFFFFFFFFFFFF\nBinary: "
       "0b1111111111111111111111111111111111111111111111111111111111111111\nOctal: "
       "0o1777777777777777777777\nSigned decimal: -1\n"},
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
  EXPECT_EQ(Text(IDC_B_HEX), "FFFFFFFFFFFFFFFE");
  EXPECT_EQ(Text(IDC_B_DEC), "18446744073709551614");
  EXPECT_EQ(Text(IDC_B_BIN), std::string(63, '1') + "0");
  EXPECT_EQ(Text(IDC_C_HEX), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(LedValue(), 0xFFFFFFFFFFFFFFFEu);
  EXPECT_EQ(VisibleMarker(), IDC_MARK_B);
  // The restore texts follow too: a rejected keystroke brings back the pasted value.
  Type(IDC_B_DEC, "x");
  EXPECT_EQ(Text(IDC_B_DEC), "18446744073709551614");

  for (const char* spelling : {"0x_ff", "0b1111_1111", "ffh", "0o377", "255", "1111 1111b"}) {
    QApplication::clipboard()->setText(spelling);
    ASSERT_NE(OpenMenu(IDC_A_BIN), nullptr);
    Item(menu, "Paste as number")->trigger();
    EXPECT_EQ(dlg->State().m_regA, 255u) << spelling;
    PasteOver(IDC_A_DEC, "0");
  }
}

TEST_F(NumberMenusTest, PasteAsNumberIsOffWithoutOneNumberOnTheClipboard) {
  for (const char* text : {"", "12, 34", "0x", "hello", "18446744073709551616"}) {
    QApplication::clipboard()->setText(text);
    ASSERT_NE(OpenMenu(IDC_A_HEX), nullptr);
    EXPECT_FALSE(Item(menu, "Paste as number")->isEnabled()) << text;
  }
  EXPECT_EQ(dlg->State().m_regA, 0u);
}

TEST_F(NumberMenusTest, AlwaysOnTopIsOfferedOnlyWhereAWindowCanAskForIt) {
  const bool wayland = QGuiApplication::platformName().startsWith("wayland");
  EXPECT_EQ(dlg->GetSystemMenu(false)->FindItem(IDM_ALWAYSONTOP) == nullptr, wayland);
}

TEST_F(NumberMenusTest, AlwaysOnTopIsAWindowMenuItemThatTogglesTheFlag) {
  if (QGuiApplication::platformName().startsWith("wayland")) {
    GTEST_SKIP() << "not offered on Wayland";
  }
  CMenu* windowMenu = dlg->GetSystemMenu(false);
  QAction* item = windowMenu->FindItem(IDM_ALWAYSONTOP);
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
