// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// A few hundred random user actions, and after each one the window must still agree with itself.
// The user also opens About, the window's menu and the fields' menus, and meets the message
// boxes. After the run the widgets and timers it made must be gone again.
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QWindow>

#include <random>

#include "engine/text_forms.h"
#include "tests/ui/calc_fixture.h"

namespace {

const int kInputs[] = {IDC_A_BIN, IDC_A_DEC, IDC_A_HEX, IDC_B_DEC, IDC_B_BIN, IDC_B_HEX};
const int kAllFields[] = {IDC_A_BIN, IDC_A_DEC, IDC_A_HEX, IDC_B_DEC, IDC_B_BIN,
                          IDC_B_HEX, IDC_C_DEC, IDC_C_BIN, IDC_C_HEX};
const int kCommands[] = {IDC_A_NOT,      IDC_B_NOT,     IDC_A_SHL,      IDC_A_SHR,     IDC_B_SHL,
                         IDC_B_SHR,      IDC_OP_AND,    IDC_OP_OR,      IDC_OP_XOR,    IDC_OP_NOP,
                         IDC_OP_AND_SEL, IDC_OP_OR_SEL, IDC_OP_XOR_SEL, IDC_OP_NOP_SEL};
const std::string kKeys = "0123456789abcdefABCDEFxg -+";

class RandomActionsTest : public CalcWindowTest {
 protected:
  std::mt19937_64 random{std::random_device{}()};

  template <class T>
  const T& Pick(const T* items, std::size_t count) {
    return items[std::uniform_int_distribution<std::size_t>(0, count - 1)(random)];
  }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  // Texts of every kind a clipboard may hold: digits and letters of the three bases, other
  // letters, Unicode, control characters, and now and then 100 kB of it.
  std::string RandomText() {
    static const char* const kPieces[] = {"0",
                                          "1",
                                          "7",
                                          "9",
                                          "a",
                                          "F",
                                          "x",
                                          "-",
                                          " ",
                                          "\t",
                                          "\n",
                                          "\r",
                                          "\x01",
                                          "\x7f",
                                          "\xc3\xa9",
                                          "\xe2\x82\xac",
                                          "\xf0\x9f\x98\x80",
                                          "<<",
                                          "%s"};
    std::string text;
    const int length = Between(0, 60) == 0 ? 100 * 1024 : Between(0, 24);
    while (static_cast<int>(text.size()) < length) {
      text += Between(0, 3) == 0 ? kPieces[Between(0, static_cast<int>(std::size(kPieces)) - 1)]
                                 : std::string(1, kKeys[static_cast<std::size_t>(Between(
                                                      0, static_cast<int>(kKeys.size()) - 1))]);
    }
    return text;
  }

  // Walks a menu that is open as a keyboard user does: down a few items, perhaps into a submenu,
  // then chooses the item or leaves with Escape. Close stays unchosen: the run goes on.
  std::string WalkMenu() {
    std::string walked;
    for (int depth = 0; depth < 2; ++depth) {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) {
        return walked + " (closed)";
      }
      const int downs = Between(1, static_cast<int>(menu->actions().size()));
      for (int i = 0; i < downs; ++i) {
        QTest::keyClick(menu, Qt::Key_Down);
      }
      const QAction* item = menu->activeAction();
      walked += " " + std::to_string(downs) + " down";
      if (item && item->menu() && Between(0, 1) == 0) {
        QTest::keyClick(menu, Qt::Key_Right);
        walked += ", into " + QString(item->text()).remove('&').toStdString();
        continue;
      }
      if (!item || item->text().contains(QStringLiteral("Close")) || Between(0, 4) == 0) {
        QTest::keyClick(menu, Qt::Key_Escape);
        return walked + ", Escape";
      }
      walked += ", choose " + QString(item->text()).remove('&').toStdString();
      QTest::keyClick(menu, Qt::Key_Return);
      return walked;
    }
    return walked;
  }

  // Whatever menu is still open closes, and a minimised window is brought back.
  void CloseMenus() {
    for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i) {
      QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    }
    if (dlg->isMinimized()) {
      dlg->showNormal();
    }
  }

  std::string Act() {
    const int field = Pick(kInputs, std::size(kInputs));
    switch (Between(0, 13)) {
      case 0: {
        Focus(field);
        Edit(field)->setCursorPosition(Between(0, static_cast<int>(Edit(field)->text().size())));
        const char key =
            kKeys[static_cast<std::size_t>(Between(0, static_cast<int>(kKeys.size()) - 1))];
        QTest::keyClicks(Edit(field), QString(QChar(key)));
        return "type '" + std::string(1, key) + "' into " + std::to_string(field);
      }
      case 1:
        Focus(field);
        QTest::keyClick(Edit(field), Qt::Key_Backspace);
        return "backspace in " + std::to_string(field);
      case 2: {
        std::string text = RandomText();  // typed: keys for printable characters only
        std::erase_if(text, [](char c) { return c < 0x20 || c > 0x7e; });
        text.resize(std::min<std::size_t>(text.size(), 40));
        Focus(field);
        Edit(field)->selectAll();
        QTest::keyClicks(Edit(field), QString::fromStdString(text));
        return "replace " + std::to_string(field) + " by typing \"" + text + "\"";
      }
      case 3: {
        const std::string text = RandomText();
        PasteOver(field, text);
        return "paste \"" + text + "\" over " + std::to_string(field);
      }
      case 4: {
        const int n = Between(0, 63);
        const int id = Visible(IDC_LED_ON_0 + n) ? IDC_LED_ON_0 + n : IDC_LED_OFF_0 + n;
        Click(id);
        return "click LED " + std::to_string(n);
      }
      case 5: {
        const int id = Pick(kCommands, std::size(kCommands));
        if (Visible(id)) {
          Click(id);
        }
        return "click " + std::to_string(id);
      }
      case 6: {
        // Any shift value a user may type, in range or not; the message boxes are answered.
        const std::string n = std::to_string(Between(-1, 70));
        if (Between(0, 4) == 0) {
          Focus(IDC_SHIFT_VALUE);
          QTest::keyClick(Edit(IDC_SHIFT_VALUE), Qt::Key_Backspace);
          return "backspace in the shift value";
        }
        PasteOver(IDC_SHIFT_VALUE, n);
        return "shift value " + n;
      }
      case 9: {
        const int id = Pick(kAllFields, std::size(kAllFields));
        QTest::mouseMove(Control(kCommands[0]), QPoint(Between(0, 12), Between(0, 12)));
        QTest::mouseMove(Control(id), QPoint(Between(0, 30), Between(0, 12)));
        return "hover over " + std::to_string(id);
      }
      case 7: {
        const int id = Pick(kAllFields, std::size(kAllFields));
        Focus(id);
        return "focus " + std::to_string(id);
      }
      case 8:
        Click(IDC_INFO);  // About opens and is closed at once by RunUser's closer
        return "Info";
      case 11: {
        const int id = Pick(kAllFields, std::size(kAllFields));
        Focus(id);
        QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(5, 5),
                               Control(id)->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(Control(id), &open);
        const std::string walked = WalkMenu();
        CloseMenus();
        return "menu of " + std::to_string(id) + ":" + walked;
      }
      case 12: {
        QTest::keyClick(dlg->windowHandle(), Qt::Key_Space, Qt::AltModifier);
        const std::string walked = WalkMenu();
        CloseMenus();
        return "window menu:" + walked;
      }
      default:
        if (dlg->AnimationTimer().isActive()) {
          Tick();  // a tick comes only while the timer runs
        }
        return "tick";
    }
  }

  // A decimal or hexadecimal field may keep leading zeros or the emptiness that was typed.
  static bool Denotes(const std::string& text, int base, std::uint64_t v) {
    if (text.empty()) {
      return v == 0;
    }
    if (base == 16 && text.find_first_of("abcdef") != std::string::npos) {
      return false;
    }
    std::size_t end = 0;
    try {
      const std::uint64_t parsed = std::stoull(text, &end, base);
      return end == text.size() && text.find_first_of("+- x") == std::string::npos && parsed == v;
    } catch (...) {
      return false;
    }
  }

  void CheckInvariants(const std::string& what) {
    SCOPED_TRACE("after " + what);
    const CalcState& s = dlg->State();
    EXPECT_EQ(Text(IDC_A_BIN), ToBinaryText(s.m_regA));
    EXPECT_EQ(Text(IDC_B_BIN), ToBinaryText(s.m_regB));
    EXPECT_TRUE(Denotes(Text(IDC_A_DEC), 10, s.m_regA)) << Text(IDC_A_DEC);
    EXPECT_TRUE(Denotes(Text(IDC_B_DEC), 10, s.m_regB)) << Text(IDC_B_DEC);
    EXPECT_TRUE(Denotes(Text(IDC_A_HEX), 16, s.m_regA)) << Text(IDC_A_HEX);
    EXPECT_TRUE(Denotes(Text(IDC_B_HEX), 16, s.m_regB)) << Text(IDC_B_HEX);
    EXPECT_EQ(s.m_regC, ResultOf(s.m_opCode, s.m_regA, s.m_regB));
    EXPECT_EQ(Text(IDC_C_DEC), DecimalText(s.m_regC));
    EXPECT_EQ(Text(IDC_C_BIN), ToBinaryText(s.m_regC));
    EXPECT_EQ(Text(IDC_C_HEX), HexText(s.m_regC));
    if (!s.m_startupLights) {
      const std::uint64_t shown = s.m_activeRow == kRowA   ? s.m_regA
                                  : s.m_activeRow == kRowB ? s.m_regB
                                                           : s.m_regC;
      EXPECT_EQ(LedValue(), shown);
      const std::string hex = HexText(shown);
      EXPECT_EQ(Nibbles(), std::string(16 - hex.size(), '0') + hex);
      EXPECT_NE(VisibleMarker(), 0);
    } else {
      VisibleMarker();
    }
    int chosen = 0;
    for (const auto& [plain, selected] :
         {std::pair{IDC_OP_AND, IDC_OP_AND_SEL}, std::pair{IDC_OP_OR, IDC_OP_OR_SEL},
          std::pair{IDC_OP_XOR, IDC_OP_XOR_SEL}, std::pair{IDC_OP_NOP, IDC_OP_NOP_SEL}}) {
      EXPECT_NE(Visible(plain), Visible(selected));
      chosen += Visible(selected);
    }
    EXPECT_EQ(chosen, 1);
  }

  // What lives now, less the widgets made once and then kept, one of each of which a run may
  // leave: the Inspector with all it holds (the window makes it when first asked for and keeps
  // it hidden), Qt's desktop widget (made when the first pop-up is placed on the screen) and the
  // window's stand-in for the pointer (never shown, platform/display_tuning). A widget left
  // behind again and again still shows.
  LiveObjects LiveNow() const {
    LiveObjects live = CountLiveObjects();
    bool desktop = false;
    bool standIn = false;
    for (const QWidget* widget : QApplication::allWidgets()) {
      desktop |= widget->windowType() == Qt::Desktop;
      standIn |= !widget->parent() && !widget->testAttribute(Qt::WA_WState_Created) &&
                 widget->metaObject() == &QWidget::staticMetaObject;
    }
    live.widgets -= int{desktop} + int{standIn};
    if (const QWidget* inspector = dlg->InspectorWindow()) {
      live.widgets -= 1 + inspector->findChildren<QWidget*>().size();
      // Its expression line, which Evaluate in the window menu gives the focus, blinks its caret
      // while it has the focus, as any line does: that timer is the focus's, not a leak.
      const QWidget* focus = QApplication::focusWidget();
      if (qobject_cast<const QLineEdit*>(focus) && inspector->isAncestorOf(focus)) {
        live.runningTimers -= 1;
      }
    }
    return live;
  }

  // Acts until the count or the time runs out, checking the window after every action.
  void RunUser(std::uint64_t seed, int actions, int seconds) {
    random.seed(seed);
    std::cout << "random user: seed " << seed << "\n";
    SCOPED_TRACE("seed " + std::to_string(seed));
    const LiveObjects before = LiveNow();
    MessageBoxAnswerer answers;  // the shift value's messages, answered as they come
    // About, from Info or the window menu, is closed as a user closes it: Escape or Enter.
    int abouts = 0;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (auto* about = dynamic_cast<CAboutDlg*>(QApplication::activeModalWidget());
          about && about->isVisible() && !about->IsEnded()) {
        ++abouts;
        QTest::keyClick(about, Between(0, 1) == 0 ? Qt::Key_Escape : Qt::Key_Return);
        if (!about->IsEnded()) {
          ADD_FAILURE() << "About stayed open after a key that closes it";
          about->EndDialog(IDCANCEL);
        }
      }
    });
    closer.start();
    QElapsedTimer clock;
    clock.start();
    int step = 0;
    for (; step < actions && !HasFailure(); ++step) {
      if (seconds > 0 && clock.elapsed() > seconds * 1000) {
        break;
      }
      const std::string what = Act();
      Pump();
      CheckInvariants(std::to_string(step) + ": " + what);
    }
    std::cout << "random user: " << step << " actions, " << answers.count << " messages, " << abouts
              << " About\n";
    CloseMenus();
    EXPECT_EQ(LiveNow(), before) << "the run left widgets or timers behind";
  }

  static int FromEnvironment(const char* name, int otherwise) {
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? otherwise : value.toInt();
  }
};

// The same run every time, so that CI compares like with like.
TEST_F(RandomActionsTest, FixedSeed) {
  RunUser(20261218, 400, 0);
}

// A new run each time, bounded in time. BITMILL_SEED replays a run that failed;
// BITMILL_ACTIONS=100000 BITMILL_SECONDS=0 makes it the long run.
TEST_F(RandomActionsTest, FreshSeed) {
  const QByteArray given = qgetenv("BITMILL_SEED");
  const std::uint64_t seed = given.isEmpty() ? std::random_device{}() : given.toULongLong();
  RunUser(seed, FromEnvironment("BITMILL_ACTIONS", 5000), FromEnvironment("BITMILL_SECONDS", 20));
}

}  // namespace
