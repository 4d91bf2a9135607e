// The program's start-up and end, with the real application object.
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/bitcalc_app.h"
#include "platform/app.h"
#include "platform/test_seams.h"
#include "tests/support/gui_helpers.h"
#include "ui/bitcalc_dlg.h"

namespace {

// Does something to the calculator window once the start-up has opened it.
void WhenTheWindowIsOpen(std::function<void(CBitCalcDlg&)> action) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, action] {
    auto* dlg = dynamic_cast<CBitCalcDlg*>(AfxGetMainWnd());
    if (!dlg || !dlg->isVisible()) {
      return;
    }
    poll->stop();
    poll->deleteLater();
    action(*dlg);
  });
  poll->start();
}

int RunProgram() {
  char name[] = "bitmill64";
  char* argv[] = {name, nullptr};
  return RunApplication(1, argv);
}

TEST(Application, TheOneApplicationObjectIsTheCalculators) {
  EXPECT_EQ(AfxGetApp(), &theApp);
  EXPECT_EQ(theApp.m_pszAppName, "The Vantor Bitmill 64");
}

TEST(Application, TellsTheDesktopWhichEntryIsItsOwn) {
  WhenTheWindowIsOpen([](CBitCalcDlg& dlg) { dlg.close(); });
  EXPECT_EQ(RunProgram(), 0);
  // The name of the desktop entry that dist/ installs, without its ending.
  EXPECT_EQ(QGuiApplication::desktopFileName(), "org.bitmill.Bitmill64");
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
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
  }
}

TEST(Application, EndingTheWindowReleasesItsBackgroundAndBrush) {
  for (const int depth : {32, 8}) {
    SetScreenDepthForTest(1, depth);
    CBitCalcDlg dlg;
    dlg.Create();
    ASSERT_FALSE(dlg.Background().IsEmpty());
    dlg.EndDialog(IDCANCEL);
    EXPECT_TRUE(dlg.Background().IsEmpty());
    // The amber brush is the window's own and goes; the grey one is borrowed and stays.
    EXPECT_EQ(dlg.ControlBrush().IsEmpty(), depth > 8) << depth;
  }
  SetScreenDepthForTest(0, 0);
}

TEST(Application, AFailedComponentStartIsReportedAndNoWindowOpens) {
  SetOleInitFailsForTest(true);
  MessageBoxAnswerer seen;
  bool windowSeen = false;
  QTimer spy;
  QObject::connect(&spy, &QTimer::timeout, [&] { windowSeen |= AfxGetMainWnd() != nullptr; });
  spy.start(1);
  EXPECT_FALSE(theApp.InitInstance());
  SetOleInitFailsForTest(false);
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.text, "Unable to initialize OLE.\nTerminating application!");
  EXPECT_EQ(seen.caption, "The Vantor Bitmill 64");
  EXPECT_FALSE(windowSeen);
}

}  // namespace
