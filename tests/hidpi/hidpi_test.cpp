// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The window on a screen of two device pixels per pixel (this program runs with
// QT_SCALE_FACTOR=2): twice the size, and the pictures drawn from their sharp twins.
#include <QSet>

#include <cstdlib>

#include "tests/ui/calc_fixture.h"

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

}  // namespace
