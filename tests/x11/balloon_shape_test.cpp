// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The help balloon on a real X server: shaped to its outline while nothing composites, see-through
// with its shadow while a compositing manager runs, and switching when one starts or stops. Run
// by under_xvfb.sh, which provides a private server without a window manager or compositor.
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/display_tuning.h"
#include "tests/ui/calc_fixture.h"

namespace {

// What the server's screen holds, read from the framebuffer file Xvfb keeps (-fbdir): the
// pixels as a monitor would show them.
std::optional<QImage> Framebuffer() {
  QFile file(qEnvironmentVariable("BITMILL_TEST_FRAMEBUFFER"));
  if (!file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  const QByteArray data = file.readAll();
  const auto field = [&data](int n) -> std::uint32_t {
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData()) + 4 * n;
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
  };
  // The XWD header: its size, then the pixmap's format, depth and size; byte order, bits per
  // pixel, bytes per line and the colour count follow at fixed places.
  if (data.size() < 100 || field(11) != 32 || field(7) != 0) {
    return std::nullopt;
  }
  const qsizetype offset = field(0) + 12 * qsizetype{field(19)};
  const int width = static_cast<int>(field(4));
  const int height = static_cast<int>(field(5));
  const int stride = static_cast<int>(field(12));
  if (data.size() < offset + qsizetype{stride} * height) {
    return std::nullopt;
  }
  return QImage(reinterpret_cast<const uchar*>(data.constData() + offset), width, height, stride,
                QImage::Format_RGB32)
      .copy();
}

class BalloonOnX11 : public CalcWindowTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
      GTEST_SKIP() << "needs an X server (tests/x11/under_xvfb.sh)";
    }
    CalcWindowTest::SetUp();
    dlg->move(40, 40);
    Pump(200);
  }

  // The tip of a control, shown as after the pointer rested on it.
  QWidget* ShowTip(int id) {
    CPPToolTip& tips = dlg->Tooltip();
    tips.Hide();
    tips.ShowTipAt(Control(id), Control(id)->mapToGlobal(QPoint(6, 6)));
    Pump(300);
    return tips.TipWidget();
  }

  static bool WaitForCompositing(bool composites) {
    QElapsedTimer clock;
    clock.start();
    while (DesktopComposites() != composites && clock.elapsed() < 5000) {
      Pump(50);
    }
    return DesktopComposites() == composites;
  }
};

TEST_F(BalloonOnX11, WithoutACompositorTheBalloonTakesItsOutlineAsItsShape) {
  ASSERT_FALSE(DesktopComposites()) << "a compositing manager runs on this server";
  QWidget* tip = ShowTip(IDC_OP_AND);
  ASSERT_TRUE(tip->isVisible());
  EXPECT_FALSE(tip->testAttribute(Qt::WA_TranslucentBackground));
  const QRegion shape = tip->mask();
  ASSERT_FALSE(shape.isEmpty());
  // The corners of the pointer's strip and of the rounded body lie outside; the pointer's apex
  // and the body inside; and there is no room kept for a shadow.
  const QRect whole = tip->rect();
  EXPECT_FALSE(shape.contains(whole.topLeft()));
  EXPECT_FALSE(shape.contains(whole.topRight()));
  EXPECT_FALSE(shape.contains(whole.bottomLeft()));
  EXPECT_FALSE(shape.contains(whole.bottomRight()));
  EXPECT_TRUE(shape.contains(QPoint(16, 2)));
  EXPECT_TRUE(shape.contains(whole.center()));
  EXPECT_EQ(shape.boundingRect().width(), whole.width());

  // On the screen the corners show the calculator beneath, not black.
  const std::optional<QImage> screen = Framebuffer();
  if (!screen) {
    GTEST_SKIP() << "no framebuffer to read (BITMILL_TEST_FRAMEBUFFER)";
  }
  const QImage window = dlg->grab().toImage();
  const QPoint apexLeft = tip->mapToGlobal(QPoint(4, 4));
  ASSERT_TRUE(dlg->geometry().contains(apexLeft)) << "the balloon should lie over the window";
  const QPoint inWindow = dlg->mapFromGlobal(apexLeft);
  EXPECT_EQ(screen->pixelColor(apexLeft), window.pixelColor(inWindow));
  EXPECT_NE(screen->pixelColor(apexLeft), QColor(Qt::black));
  // Within the body's margin, below the pointer's strip: the balloon's own colour.
  EXPECT_EQ(screen->pixelColor(tip->mapToGlobal(QPoint(10, 24))), QColor(0xff, 0xff, 0xdc));
}

TEST_F(BalloonOnX11, MovingAlongTheShapedBalloonsPointerIntoItsBodyKeepsTheTip) {
  ASSERT_FALSE(DesktopComposites()) << "a compositing manager runs on this server";
  ExpectTheHelpToStayAlongItsPointer(IDC_A_DEC);
  EXPECT_FALSE(dlg->Tooltip().TipWidget()->mask().isEmpty());
}

TEST_F(BalloonOnX11, TheBalloonFollowsACompositorThatStartsAndStops) {
  const QString compositor = QStandardPaths::findExecutable(QStringLiteral("xcompmgr"));
  if (compositor.isEmpty()) {
    GTEST_SKIP() << "xcompmgr is not installed";
  }
  ASSERT_FALSE(DesktopComposites());
  QProcess manager;
  manager.start(compositor, {});
  ASSERT_TRUE(manager.waitForStarted());
  ASSERT_TRUE(WaitForCompositing(true));

  QWidget* tip = ShowTip(IDC_OP_OR);
  EXPECT_TRUE(tip->testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_TRUE(tip->mask().isEmpty());
  const int composited = tip->width();

  manager.terminate();
  ASSERT_TRUE(manager.waitForFinished());
  ASSERT_TRUE(WaitForCompositing(false));
  tip = ShowTip(IDC_OP_OR);
  EXPECT_FALSE(tip->testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_FALSE(tip->mask().isEmpty());
  EXPECT_LT(tip->width(), composited) << "the shadow's room should be gone";

  // A compositor that stops while a balloon shows: the shown balloon takes its shape at once,
  // and what lies beneath its corners shows, not black.
  dlg->Tooltip().Hide();
  manager.start(compositor, {});
  ASSERT_TRUE(manager.waitForStarted());
  ASSERT_TRUE(WaitForCompositing(true));
  ASSERT_TRUE(ShowTip(IDC_OP_AND)->testAttribute(Qt::WA_TranslucentBackground));
  manager.terminate();
  ASSERT_TRUE(manager.waitForFinished());
  ASSERT_TRUE(WaitForCompositing(false));
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 3000 &&
         dlg->Tooltip().TipWidget()->testAttribute(Qt::WA_TranslucentBackground)) {
    Pump(50);
  }
  Pump(100);
  ASSERT_TRUE(dlg->Tooltip().IsTipShown());
  tip = dlg->Tooltip().TipWidget();
  EXPECT_FALSE(tip->testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_FALSE(tip->mask().isEmpty());
  if (const std::optional<QImage> screen = Framebuffer()) {
    const QPoint apexLeft = tip->mapToGlobal(QPoint(4, 4));
    EXPECT_NE(screen->pixelColor(apexLeft), QColor(Qt::black));
  }
}

}  // namespace
