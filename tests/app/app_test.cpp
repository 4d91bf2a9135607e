// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The program's start-up and end, with the real application object.
#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "app/bitcalc_app.h"
#include "app/end_on_signals.h"
#include "platform/app.h"
#include "platform/environment.h"
#include "res/build_settings.h"
#include "res/resource.h"
#include "tests/support/gui_helpers.h"
#include "ui/about_dlg.h"
#include "ui/bitcalc_dlg.h"

namespace {

// Does something to the calculator window once the start-up has opened it.
void WhenTheWindowIsOpen(std::function<void(CBitCalcDlg&)> action) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, action] {
    auto* dlg = dynamic_cast<CBitCalcDlg*>(MainWindow());
    if (!dlg || !dlg->isVisible()) {
      return;
    }
    poll->stop();
    poll->deleteLater();
    action(*dlg);
  });
  poll->start();
}

// Runs the program as main() does, on the Qt application the test program has made already.
int RunProgram() {
  SetUpApplication(kDesktopId);
  const EndOnSignals endOnSignals;
  return theApp.InitInstance() ? QApplication::exec() : 0;
}

TEST(Application, GoesByTheProgramsName) {
  EXPECT_EQ(CBitCalcApp::kName, "The Vantor Bitmill 64");
}

TEST(Application, TellsTheDesktopWhichEntryIsItsOwn) {
  WhenTheWindowIsOpen([](CBitCalcDlg& dlg) { dlg.close(); });
  EXPECT_EQ(RunProgram(), 0);
  // The name of the desktop entry that dist/ installs, without its ending.
  EXPECT_EQ(QGuiApplication::desktopFileName(), "org.bitmill.Bitmill64");
}

// The calculator runs modal, and the Inspector beside it takes the user's input all the same: the
// keys go the way a display server's do, through the window, where a blocked one loses them.
// It goes with the calculator.
TEST(Application, TheInspectorIsUsableWhileTheCalculatorRunsAndEndsWithIt) {
  QPointer<Inspector> opened;
  std::uint64_t written = 0;
  WhenTheWindowIsOpen([&](CBitCalcDlg& dlg) {
    QTest::keyClick(dlg.ControlWidget(IDC_A_HEX), Qt::Key_I, Qt::ControlModifier);
    opened = dlg.InspectorWindow();
    if (!opened) {
      dlg.close();
      return;
    }
    QTest::qWait(50);
    opened->FieldInput()->setFocus();
    for (const char key : std::string("0x2a")) {
      QTest::keyClick(opened->windowHandle(), key);
    }
    QTest::keyClick(opened->windowHandle(), Qt::Key_Return);
    QTest::qWait(20);
    written = dlg.State().m_regA;
    dlg.close();
  });
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(written, 0x2Au);
  EXPECT_TRUE(opened.isNull());
}

TEST(Application, EachWayOfClosingTheWindowEndsTheProgramWithZero) {
  const std::function<void(CBitCalcDlg&)> ways[] = {
      [](CBitCalcDlg& dlg) { QTest::keyClick(dlg.ControlWidget(1001), Qt::Key_Escape); },
      [](CBitCalcDlg& dlg) { dlg.close(); },
      [](CBitCalcDlg& dlg) { QTest::keyClick(dlg.ControlWidget(1001), Qt::Key_Return); },
  };
  for (const auto& way : ways) {
    bool ended = false;
    WhenTheWindowIsOpen([&](CBitCalcDlg& dlg) {
      way(dlg);
      ended = dlg.IsEnded();
    });
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(ended);
    EXPECT_EQ(MainWindow(), nullptr);
  }
}

TEST(Application, EndingTheWindowReleasesItsBackgroundAndBrush) {
  for (const int depth : {32, 8}) {
    Environment screen = Desktop();
    screen.screenDepth = [=] { return ScreenDepth{1, depth}; };
    CBitCalcDlg dlg(nullptr, screen);
    dlg.Create();
    ASSERT_FALSE(dlg.Background().IsEmpty());
    dlg.EndDialog(IDCANCEL);
    EXPECT_TRUE(dlg.Background().IsEmpty());
    // The amber brush is the window's own and goes; the grey one is borrowed and stays.
    EXPECT_EQ(!dlg.ControlBrush().isValid(), depth > 8) << depth;
  }
}

TEST(Application, AFailedComponentStartIsReportedAndNoWindowOpens) {
  Environment failing = Desktop();
  failing.canStart = [] { return false; };
  MessageBoxAnswerer seen;
  bool windowSeen = false;
  QTimer spy;
  QObject::connect(&spy, &QTimer::timeout, [&] { windowSeen |= MainWindow() != nullptr; });
  spy.start(1);
  EXPECT_FALSE(theApp.InitInstance(failing));
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.text, "Unable to initialize OLE.\nTerminating application!");
  EXPECT_EQ(seen.caption, "The Vantor Bitmill 64");
  EXPECT_FALSE(windowSeen);
}

// The session ending, kill, Ctrl+C or the terminal going away end the program as closing the
// window does, with 0 and at once, whatever is open over the window.
TEST(Application, AnEndSignalEndsTheProgramWithZeroWhateverIsOpen) {
  struct Case {
    const char* what;
    int signal;
    std::function<void(CBitCalcDlg&)> open;
    std::function<bool(CBitCalcDlg&)> isOpen;
  };
  const Case cases[] = {
      {"nothing", SIGTERM, [](CBitCalcDlg&) {}, [](CBitCalcDlg&) { return true; }},
      {"the About dialog", SIGTERM,
       [](CBitCalcDlg& dlg) {
         QTimer::singleShot(0, &dlg, [&dlg] {
           static_cast<QAbstractButton*>(dlg.ControlWidget(IDC_INFO))->click();
         });
       },
       [](CBitCalcDlg&) {
         return dynamic_cast<CAboutDlg*>(QApplication::activeModalWidget()) != nullptr;
       }},
      {"a message box", SIGINT,
       [](CBitCalcDlg& dlg) {
         QTimer::singleShot(0, &dlg, [&dlg] { dlg.MessageBox("Shift-Value out of range", "x"); });
       },
       [](CBitCalcDlg&) {
         return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
       }},
      {"the window menu", SIGHUP,
       [](CBitCalcDlg& dlg) {
         QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(400, 122),
                                      dlg.mapToGlobal(QPoint(400, 122)));
         QApplication::sendEvent(&dlg, &rightClick);
       },
       [](CBitCalcDlg&) { return QApplication::activePopupWidget() != nullptr; }},
      {"a help balloon", SIGTERM,
       [](CBitCalcDlg& dlg) {
         QWidget* control = dlg.ControlWidget(IDC_OP_AND);
         dlg.Tooltip().ShowTipAt(control, control->mapToGlobal(QPoint(6, 6)));
       },
       [](CBitCalcDlg& dlg) { return dlg.Tooltip().IsTipShown(); }},
  };
  const MessageBoxExpected boxes;  // each is ended by the signal
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool signalled = false;
    bool stuck = false;
    QElapsedTimer sinceSignal;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dlg = dynamic_cast<CBitCalcDlg*>(MainWindow());
      if (!signalled && dlg && c.isOpen(*dlg)) {
        signalled = true;
        sinceSignal.start();
        ::raise(c.signal);
      } else if (signalled && !stuck && sinceSignal.elapsed() > 3000) {
        // Still running long after the signal: end it by hand so that the test can say so.
        stuck = true;
        while (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
          modal->reject();
        }
      }
    });
    WhenTheWindowIsOpen([&](CBitCalcDlg& dlg) {
      c.open(dlg);
      poll.start();
    });
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(signalled);
    EXPECT_FALSE(stuck) << "the program went on after the signal";
    EXPECT_LT(sinceSignal.elapsed(), 1000);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  }
}

// A loop that is stuck when the signal comes, in a call that does not return, does not keep the
// program running: the process ends with 0 a moment later all the same.
TEST(ApplicationDeathTest, AnEndSignalEndsTheProgramWithZeroWhileItsLoopIsStuck) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, not a fork of this one
  QElapsedTimer sinceStart;
  sinceStart.start();
  EXPECT_EXIT(
      {
        WhenTheWindowIsOpen([](CBitCalcDlg&) {
          ::raise(SIGTERM);
          // The loop does not get back to the signal, for ten seconds: then it is a failure.
          for (int tenths = 0; tenths < 100; ++tenths) {
            ::usleep(100000);
          }
          std::_Exit(1);
        });
        RunProgram();
        std::_Exit(2);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_LT(sinceStart.elapsed(), 8000);
}

}  // namespace
