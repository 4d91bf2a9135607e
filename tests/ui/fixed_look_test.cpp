// The window keeps its own look whatever colours the desktop's theme hands the application.
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <vector>

#include "tests/ui/calc_fixture.h"
#include "ui/about_dlg.h"

namespace {

// What a dark desktop theme gives every application: light texts on dark grounds.
QPalette DarkDesktopPalette() {
  QPalette dark(QColor(53, 53, 53), QColor(50, 50, 50));
  dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
  dark.setColor(QPalette::Text, QColor(240, 240, 240));
  dark.setColor(QPalette::ButtonText, QColor(240, 240, 240));
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::ToolTipBase, QColor(20, 20, 20));
  dark.setColor(QPalette::ToolTipText, QColor(250, 250, 250));
  return dark;
}

// The calculator window with a field being typed in, the About dialog and a help balloon, as
// they show.
std::vector<QImage> WhatTheProgramShows() {
  CBitCalcDlg dlg;
  dlg.Create();
  dlg.AnimationTimer().stop();  // the same LEDs in every picture
  dlg.show();
  Pump(20);
  QTest::keyClicks(dlg.ControlWidget(IDC_A_HEX), "c0ffee");
  std::vector<QImage> shown{dlg.grab().toImage()};
  {
    CAboutDlg about;
    about.Create();
    about.show();
    Pump(20);
    shown.push_back(about.grab().toImage());
  }
  QWidget* control = dlg.ControlWidget(IDC_OP_XOR);
  dlg.Tooltip().ShowTipAt(control, control->mapToGlobal(QPoint(6, 6)));
  shown.push_back(dlg.Tooltip().TipWidget()->grab().toImage());
  dlg.EndDialog(IDCANCEL);
  return shown;
}

class FixedLook : public ::testing::Test {
 protected:
  void TearDown() override { QApplication::setPalette(desktop); }
  const QPalette desktop = QApplication::palette();
};

TEST_F(FixedLook, WindowAboutAndBalloonLookTheSameUnderADarkTheme) {
  const std::vector<QImage> light = WhatTheProgramShows();
  QApplication::setPalette(DarkDesktopPalette());
  const std::vector<QImage> dark = WhatTheProgramShows();
  ASSERT_EQ(light.size(), dark.size());
  for (std::size_t i = 0; i < light.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(light[i], dark[i]);
  }
}

TEST_F(FixedLook, MenusAndMessageBoxesFollowTheDesktop) {
  QApplication::setPalette(DarkDesktopPalette());
  CBitCalcDlg dlg;
  dlg.Create();
  dlg.show();
  Pump(20);
  EXPECT_EQ(dlg.palette().color(QPalette::Text), QColor(Qt::black));
  QMenu* windowMenu = dlg.WindowMenu();
  EXPECT_EQ(windowMenu->palette().color(QPalette::Window),
            DarkDesktopPalette().color(QPalette::Window));
  QColor boxGround;
  const MessageBoxExpected box;
  QTimer::singleShot(50, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      boxGround = box->palette().color(QPalette::Window);
      box->accept();
    }
  });
  dlg.MessageBox("A message", "Caption");
  EXPECT_EQ(boxGround, DarkDesktopPalette().color(QPalette::Window));
  dlg.EndDialog(IDCANCEL);
}

}  // namespace
