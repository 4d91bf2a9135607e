// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// What the program keeps across runs, run after run of the real application object, each ended as
// a user ends it.
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "app/bitcalc_app.h"
#include "app/end_on_signals.h"
#include "platform/app.h"
#include "res/build_settings.h"
#include "res/resource.h"
#include "store/state_store.h"
#include "tests/support/gui_helpers.h"
#include "ui/bitcalc_dlg.h"
#include "ui/layout_panel.h"

namespace {

// Runs the real application several times within one test, against a store in a temporary folder,
// and checks in a later run what an earlier one left. Run opens the program, waits for its window
// and hands it to the test's action, which works the controls, checks the state and must end the
// window, or Run does not return. The runs of a test share the folder and the store, so their
// order matters; each test gets a fixture of its own and so starts without a file. Within this
// namespace the name hides the store's struct KeptState.
class KeptState : public testing::Test {
 protected:
  // One run of the program, as main() runs it, with the store on the test's own folder; the
  // action runs once the window is open and ends it.
  int Run(const std::function<void(CBitCalcDlg&)>& action) {
    // Set before the action is called, because the action may pump events and the timer, still
    // ticking, would otherwise start it a second time.
    bool acted = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dlg = dynamic_cast<CBitCalcDlg*>(MainWindow());
      // Until the window is there and visible, a tick does nothing and the next one looks again.
      if (acted || !dlg || !dlg->isVisible()) {
        return;
      }
      acted = true;
      action(*dlg);
    });
    // Started ahead of the program, because the statement that runs it comes back only after the
    // window has ended.
    poll.start();
    SetUpApplication(kDesktopId);
    // Lives as long as the run, which the case that raises a real SIGTERM depends on.
    const EndOnSignals endOnSignals;
    const int code = theApp.InitInstance(Desktop(), &m_store) ? QApplication::exec() : 0;
    // The code is also 0 when InitInstance returns false, so a 0 alone does not show that the
    // window opened and the action ran.
    EXPECT_TRUE(acted);
    return code;
  }

  static void TypeInto(CBitCalcDlg& dlg, int id, const char* text) {
    auto* edit = qobject_cast<QLineEdit*>(dlg.ControlWidget(id));
    edit->setFocus();
    // With the old text selected, the first key replaces it. The keys arrive one by one, so the
    // edit passes through the shorter values on the way to the full one.
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(text));
  }

  // Finds the item by the command number in its data, so a changed caption does not break the
  // search. Gives null when no item has that number.
  static QAction* MenuItem(CBitCalcDlg& dlg, unsigned id) {
    for (QAction* item : dlg.WindowMenu()->actions()) {
      if (item->data().toUInt() == id) {
        return item;
      }
    }
    return nullptr;
  }

  // Has a lasting effect: the Inspector stays open and follows A, and both are kept for the test's
  // next run unless the action closes it or chooses again.
  static LinesView* RecentOfA(CBitCalcDlg& dlg) {
    Inspector* inspector = dlg.OpenInspector();
    inspector->FollowChoice()->setCurrentIndex(1);  // A
    return inspector->Recent();
  }

  // Declared before the store, whose initializer asks it for the path. Members go in reverse
  // order, so the folder is removed after the store is gone.
  QTemporaryDir m_folder;
  StateStore m_store{m_folder.path()};
};

TEST_F(KeptState, ATypedValueComesBackAsTheLastRunsAfterEveryEnd) {
  struct Way {
    const char* what;
    std::function<void(CBitCalcDlg&)> end;
  };
  // Each way gets two runs: one that types a value and ends in that way, and one that looks for
  // the value.
  const Way ways[] = {
      {"Enter",
       [](CBitCalcDlg& dlg) { QTest::keyClick(dlg.ControlWidget(IDC_A_HEX), Qt::Key_Return); }},
      {"Escape",
       [](CBitCalcDlg& dlg) { QTest::keyClick(dlg.ControlWidget(IDC_A_HEX), Qt::Key_Escape); }},
      {"the window menu's Close", [](CBitCalcDlg& dlg) { dlg.OnSysCommand(kWindowClose); }},
      {"the close box", [](CBitCalcDlg& dlg) { dlg.close(); }},
      {"SIGTERM", [](CBitCalcDlg&) { ::raise(SIGTERM); }},
  };
  std::uint64_t value = 0xBEEF;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    // Raised before use, so the five ways type BEF0 to BEF4. With a new value each time, one left
    // over from the way before cannot pass for this one's.
    const QString hex = QString::number(++value, 16).toUpper();
    EXPECT_EQ(Run([&](CBitCalcDlg& dlg) {
                TypeInto(dlg, IDC_A_HEX, hex.toLatin1().constData());
                way.end(dlg);
              }),
              0);
    EXPECT_EQ(Run([&](CBitCalcDlg& dlg) {
                // The window starts as always, the light playing over zeros.
                EXPECT_EQ(dlg.State().m_regA, 0u);
                EXPECT_TRUE(dlg.AnimationTimer().isActive());
                LinesView* recent = RecentOfA(dlg);
                ASSERT_GE(recent->Count(), 2);
                // The newest line must be the value just typed, now with "last run" as its cause
                // in place of what made it then.
                EXPECT_EQ(recent->AccessibleText(0).toStdString(),
                          "0x" + hex.toStdString() + ", last run");
                for (int line = 1; line < recent->Count(); ++line) {
                  // The comma and space end the number, so that a longer one starting with the
                  // same digits would not count as a repeat.
                  EXPECT_FALSE(recent->AccessibleText(line).startsWith("0x" + hex + ", "))
                      << "each value once";
                }
                // Choosing the line has to put the value back in the register and in its edit
                // field, which are checked apart.
                recent->SetCurrent(0);
                QTest::keyClick(recent, Qt::Key_Return);
                Pump();
                EXPECT_EQ(dlg.State().m_regA, value);
                EXPECT_EQ(qobject_cast<QLineEdit*>(dlg.ControlWidget(IDC_A_HEX))->text(), hex);
                dlg.close();
              }),
              0);
  }
}

// Written a second after a change, not when the running light steps: an idle window writes
// nothing.
TEST_F(KeptState, WrittenASecondAfterAChangeAndNeverWhileIdle) {
  EXPECT_EQ(Run([&](CBitCalcDlg& dlg) {
              // At 20 ms the light steps about 65 times during the wait, so a write tied to its
              // steps would show up.
              dlg.AnimationTimer().setInterval(20);  // as after an arithmetic error
              Pump(1300);
              EXPECT_FALSE(QFile::exists(m_store.FilePath())) << "nothing has changed";
              TypeInto(dlg, IDC_A_HEX, "C0FFEE");
              // A little over the second that the write waits after a change.
              Pump(1100);
              QFile file(m_store.FilePath());
              ASSERT_TRUE(file.open(QIODevice::ReadOnly));
              EXPECT_TRUE(file.readAll().contains("C0FFEE"));
              const QDateTime written = QFileInfo(file).lastModified();
              Pump(1300);
              // A new QFileInfo is made because one object remembers what it has read. It goes by
              // the path, so a new file renamed over the old one would be seen as well.
              EXPECT_EQ(QFileInfo(file).lastModified(), written) << "written again while idle";
              dlg.close();
            }),
            0);
}

TEST_F(KeptState, StartWithTheLastValuesPutsThemBackUnderTheLight) {
  EXPECT_EQ(Run([](CBitCalcDlg& dlg) {
              QAction* item = MenuItem(dlg, IDM_START_WITH_LAST);
              ASSERT_NE(item, nullptr);
              EXPECT_EQ(item->text(), "Start with the &last values");
              EXPECT_TRUE(item->isCheckable());
              EXPECT_FALSE(item->isChecked()) << "off by default";
              ASSERT_NE(MenuItem(dlg, IDM_FORGET_RECENT), nullptr);
              EXPECT_EQ(MenuItem(dlg, IDM_FORGET_RECENT)->text(), "&Forget recent values");
              TypeInto(dlg, IDC_A_HEX, "F0F0");
              TypeInto(dlg, IDC_B_HEX, "FF00");
              // F0F0 or FF00 gives FFF0, which differs from both operands, so the result in the
              // next run cannot be mistaken for either.
              static_cast<QAbstractButton*>(dlg.ControlWidget(IDC_OP_OR))->click();
              TypeInto(dlg, IDC_SHIFT_VALUE, "5");
              // Switched on after the values are entered; the next run must start with them all
              // the same.
              item->trigger();
              EXPECT_TRUE(item->isChecked());
              dlg.close();
            }),
            0);
  EXPECT_EQ(Run([](CBitCalcDlg& dlg) {
              EXPECT_TRUE(MenuItem(dlg, IDM_START_WITH_LAST)->isChecked());
              EXPECT_EQ(dlg.State().m_regA, 0xF0F0u);
              EXPECT_EQ(dlg.State().m_regB, 0xFF00u);
              EXPECT_EQ(dlg.State().m_opCode, kOpOr);
              // The result is not among the kept fields, so it has to be worked out again from A,
              // B and the operation.
              EXPECT_EQ(dlg.State().m_regC, 0xFFF0u);
              EXPECT_EQ(dlg.State().m_shiftValue, 5);
              EXPECT_EQ(qobject_cast<QLineEdit*>(dlg.ControlWidget(IDC_C_HEX))->text(), "FFF0");
              // The marks of the chosen operation must follow too: the one for OR is shown and the
              // one for NOP is not.
              EXPECT_TRUE(dlg.IsControlShown(IDC_OP_OR_SEL));
              EXPECT_FALSE(dlg.IsControlShown(IDC_OP_NOP_SEL));
              EXPECT_TRUE(dlg.AnimationTimer().isActive())
                  << "the light plays until the first action";
              EXPECT_TRUE(dlg.State().m_startupLights);
              // Switched off again for the third run.
              MenuItem(dlg, IDM_START_WITH_LAST)->trigger();
              dlg.close();
            }),
            0);
  EXPECT_EQ(Run([](CBitCalcDlg& dlg) {
              EXPECT_FALSE(MenuItem(dlg, IDM_START_WITH_LAST)->isChecked());
              EXPECT_EQ(dlg.State().m_regA, 0u);
              EXPECT_EQ(dlg.State().m_regB, 0u);
              EXPECT_EQ(dlg.State().m_opCode, kOpNop);
              EXPECT_EQ(dlg.State().m_shiftValue, 1);
              // With the choice off, the registers, operation and shift value start at their
              // defaults, but the recent values are still kept, with the last B in front.
              EXPECT_EQ(dlg.Recent(kRowB).Entries().front().value, 0xFF00u);
              dlg.close();
            }),
            0);
}

TEST_F(KeptState, ForgettingEmptiesTheListsAndTheFile) {
  EXPECT_EQ(Run([&](CBitCalcDlg& dlg) {
              TypeInto(dlg, IDC_A_HEX, "1234");
              TypeInto(dlg, IDC_B_HEX, "5678");
              LinesView* recent = RecentOfA(dlg);
              EXPECT_GE(recent->Count(), 2);
              MenuItem(dlg, IDM_FORGET_RECENT)->trigger();
              EXPECT_EQ(recent->Count(), 0);
              EXPECT_TRUE(dlg.Recent(kRowB).Entries().empty());
              // Read with no wait after the command, so forgetting must write at once and not a
              // second later. It must also replace the lists in the file, as a merge would bring
              // the old values back from it.
              QFile file(m_store.FilePath());
              ASSERT_TRUE(file.open(QIODevice::ReadOnly));
              const QByteArray text = file.readAll();
              // The whole text is searched, so the last values of A and B must be gone from it as
              // well as the lists.
              EXPECT_FALSE(text.contains("1234")) << text.constData();
              EXPECT_FALSE(text.contains("5678")) << text.constData();
              dlg.close();
            }),
            0);
  EXPECT_EQ(Run([](CBitCalcDlg& dlg) {
              for (const int row : {kRowA, kRowB}) {
                for (const auto& entry : dlg.Recent(row).Entries()) {
                  // The lists need not be empty after a new start: an entry for zero is allowed,
                  // but nothing that was typed.
                  EXPECT_EQ(entry.value, 0u) << entry.cause;
                }
              }
              dlg.close();
            }),
            0);
}

TEST_F(KeptState, TheInspectorOpensAgainAsItWasLeft) {
  // Declared outside the actions so that the second run can compare with what the first one
  // measured.
  QRect place;
  EXPECT_EQ(Run([&](CBitCalcDlg& dlg) {
              Inspector* inspector = dlg.OpenInspector();
              inspector->FollowChoice()->setCurrentIndex(2);  // B
              inspector->move(23, 17);                        // wholly on the 800 x 600 screen
              // Taken in screen coordinates, while the state keeps the place from the calculator's
              // corner. The match below therefore needs the calculator to open at the same spot in
              // both runs.
              place = QRect(inspector->pos(), inspector->size());
              dlg.close();
            }),
            0);
  EXPECT_EQ(Run([&](CBitCalcDlg& dlg) {
              // Waits up to 100 times 5 ms, and stops as soon as the Inspector is there.
              for (int wait = 0; wait < 100 && !dlg.InspectorWindow(); ++wait) {
                Pump(5);  // it opens once the calculator shows
              }
              Inspector* inspector = dlg.InspectorWindow();
              ASSERT_NE(inspector, nullptr);
              EXPECT_TRUE(inspector->isVisible());
              EXPECT_EQ(inspector->FollowChoice()->currentIndex(), 2);
              EXPECT_EQ(QRect(inspector->pos(), inspector->size()), place);
              // Closed before the calculator, so that the state kept at the end says closed. The
              // third run depends on this order.
              inspector->close();
              dlg.close();
            }),
            0);
  EXPECT_EQ(Run([](CBitCalcDlg& dlg) {
              // Gives an Inspector that opens late the time to appear, since the check would
              // otherwise pass too early.
              Pump(20);
              EXPECT_EQ(dlg.InspectorWindow(), nullptr) << "closed, it stays closed";
              dlg.close();
            }),
            0);
}

// The layouts chosen for A and B come back with the Inspector, opened again at the start or by
// the user later.
TEST_F(KeptState, TheLayoutsChosenComeBack) {
  EXPECT_EQ(Run([](CBitCalcDlg& dlg) {
              LayoutPanel* layouts = dlg.OpenInspector()->Layouts();
              EXPECT_TRUE(layouts->ChooseFor(kRowA, "x86 RFLAGS"));
              EXPECT_TRUE(layouts->ChooseFor(kRowB, "Unix st_mode"));
              // The Inspector is left open here, so the next run must open it without being asked.
              dlg.close();
            }),
            0);
  EXPECT_EQ(Run([](CBitCalcDlg& dlg) {
              for (int wait = 0; wait < 100 && !dlg.InspectorWindow(); ++wait) {
                Pump(5);
              }
              ASSERT_NE(dlg.InspectorWindow(), nullptr);
              LayoutPanel* layouts = dlg.InspectorWindow()->Layouts();
              EXPECT_EQ(layouts->ChosenName(kRowA), "x86 RFLAGS");
              EXPECT_EQ(layouts->ChosenName(kRowB), "Unix st_mode");
              // Two layouts are kept but the box shows one, so this also checks which row it
              // belongs to.
              EXPECT_EQ(layouts->LayoutChoice()->currentText(), "x86 RFLAGS");  // A is shown
              // Closed first, so that the last run starts without an Inspector.
              dlg.InspectorWindow()->close();
              dlg.close();
            }),
            0);
  EXPECT_EQ(Run([](CBitCalcDlg& dlg) {
              Pump(20);
              EXPECT_EQ(dlg.InspectorWindow(), nullptr);
              // The names must outlast a run that ended with the Inspector closed, and reach one
              // that is opened by hand.
              EXPECT_EQ(dlg.OpenInspector()->Layouts()->ChosenName(kRowB), "Unix st_mode");
              dlg.close();
            }),
            0);
}

}  // namespace
