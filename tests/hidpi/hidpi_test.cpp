// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The window on a screen of two device pixels per pixel (this program runs with
// QT_SCALE_FACTOR=2): twice the size, and the pictures drawn from their sharp twins.
#include <QLineEdit>
#include <QSet>
#include <QTest>

#include <cstdlib>

#include "tests/ui/calc_fixture.h"
#include "ui/lines_view.h"

namespace {

// Before the application exists: the whole program runs at two device pixels per pixel.
const bool kScaled = setenv("QT_SCALE_FACTOR", "2", 1) == 0;

QSet<QRgb> Colours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      colours.insert(image.pixel(x, y) | 0xFF000000u);
    }
  }
  return colours;
}

using HiDpiWindow = CalcWindowTest;

TEST_F(HiDpiWindow, AtRatioTwoTheWindowIsTwiceAsLargeAndSharp) {
  ASSERT_TRUE(kScaled);
  ASSERT_EQ(dlg->devicePixelRatioF(), 2.0);
  Pump(50);
  const QImage shot = dlg->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shot.size(), QSize(1536, 392));
  SaveScreenshotIfAsked(dlg.get(), "calculator_at_2x");

  // The right part of the rightmost LED, where no neighbour overlaps it, shows only colours of
  // the twice-as-large picture: a picture stretched from its small form would blend them.
  QString sharp = PicturePath(IDB_LED_OFF);
  sharp.replace(".png", "@2x.png");
  const QSet<QRgb> drawn = Colours(QImage(sharp).convertToFormat(QImage::Format_RGB32));
  const QRect led = Control(IDC_LED_OFF_0)->geometry();
  const int right = std::min(led.right(), dlg->width() - 1);  // the window ends before the LED
  const QImage piece = shot.copy(
      QRect(2 * (led.left() + 4), 2 * led.top(), 2 * (right - led.left() - 3), 2 * led.height()));
  for (const QRgb c : Colours(piece)) {
    EXPECT_TRUE(drawn.contains(c)) << std::hex << c;
  }
  // The captions scale with the window: the row letter A is twice as tall as at ratio 1.
  int top = -1, bottom = -1;
  for (int y = 2 * 60; y < 2 * 95; ++y) {
    for (int x = 2 * 25; x < 2 * 38; ++x) {
      if (qGray(shot.pixel(x, y)) < 60) {
        top = top < 0 ? y : top;
        bottom = y;
      }
    }
  }
  EXPECT_GE(bottom - top, 2 * 12);
}

// The Inspector's lines repaint only what changes, down to the glyph: at ratio two as at one,
// moving the current line by the keys and changing values must leave on the screen what a
// repaint of the whole view draws, with no trace of the focus frame or of a glyph left behind.
TEST(HiDpiLines, ARepaintOfWhatChangedLeavesWhatAWholeRepaintDraws) {
  QWidget window;
  auto* view = new LinesView(&window, ": ");
  auto* before = new QLineEdit(&window);
  view->AddHeading("Unsigned");
  for (const char* label : {"Decimal", "Hexadecimal", "Octal"}) {
    view->AddLine(label, "0");
  }
  // The lines moved over stand in the window's top left quarter: the offscreen screen gives as
  // many device pixels as the window has pixels, from the top left.
  view->setGeometry(0, 0, 240, 100);
  before->setGeometry(250, 0, 50, 24);
  window.resize(300, 130);
  window.show();
  before->setFocus();
  Pump();
  QTest::keyClick(before, Qt::Key_Backtab);  // the focus comes by the keyboard, and shows
  ASSERT_TRUE(view->hasFocus());
  ASSERT_LT(view->LineRect(3).bottom(), window.height() / 2);
  const auto same = [&](const char* step) {
    const QImage partial = OnScreen(&window);
    view->viewport()->update();
    EXPECT_EQ(partial, OnScreen(&window)) << step;
  };
  same("at the start");
  QTest::keyClick(view, Qt::Key_Down);
  same("after Down");
  QTest::keyClick(view, Qt::Key_Down);
  same("after Down again");
  QTest::keyClick(view, Qt::Key_Up);
  same("after Up");
  for (const char* value : {"1", "0xFFFF", "0", "0xDEAD_BEEF_DEAD_BEEF"}) {
    for (const int line : {1, 2, 3}) {
      view->SetValue(line, value);
    }
    view->ShowChanges();
    same(value);
  }
}

}  // namespace
