// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The window keeps its own look whatever colours the desktop's theme hands the application.
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display_tuning.h"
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

// The relative luminance of a colour and the contrast of two, as WCAG 2 counts them.
double Luminance(const QColor& c) {
  const auto channel = [](double v) {
    v /= 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Under a dark desktop theme the window menu's "Always on top" shows its check box, ticked or
// not, at a contrast of at least 3:1 against the menu.
TEST_F(FixedLook, TheWindowMenusCheckItemStandsOutOnADarkMenu) {
  if (!WindowsCanStayOnTop()) {
    GTEST_SKIP() << "no such item here";
  }
  QApplication::setPalette(DarkDesktopPalette());
  CBitCalcDlg dlg;
  dlg.Create();
  dlg.show();
  Pump(20);
  QMenu* menu = dlg.WindowMenu();
  QAction* onTop = nullptr;
  for (QAction* item : menu->actions()) {
    onTop = item->data().toUInt() == IDM_ALWAYSONTOP ? item : onTop;
  }
  ASSERT_NE(onTop, nullptr);
  for (const bool ticked : {false, true}) {
    SCOPED_TRACE(ticked ? "ticked" : "not ticked");
    onTop->setChecked(ticked);
    menu->adjustSize();
    const QImage shown = menu->grab().toImage();
    SaveScreenshotIfAsked(menu, ticked ? "window_menu_dark_ticked" : "window_menu_dark");
    const qreal ratio = shown.devicePixelRatio();
    const QRect row = menu->actionGeometry(onTop);
    const QColor ground =
        shown.pixelColor(qRound((row.right() - 4) * ratio), qRound(row.center().y() * ratio));
    // The check box stands at the row's start, before its text.
    double best = 1;
    for (int y = row.top(); y <= row.bottom(); ++y) {
      for (int x = row.left(); x < row.left() + row.height() + 4; ++x) {
        best = std::max(best,
                        Contrast(shown.pixelColor(qRound(x * ratio), qRound(y * ratio)), ground));
      }
    }
    EXPECT_GE(best, 3.0);
  }
  dlg.EndDialog(IDCANCEL);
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
