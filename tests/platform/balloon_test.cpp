// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The help balloon without the calculator: the window shows what the picture tools draw of it,
// and a tip that covers an area of a control shows over that area alone.
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

#include "platform/balloon_renderer.h"
#include "platform/balloon_window.h"
#include "platform/tooltip.h"
#include "tests/support/gui_helpers.h"

namespace {

// Every kind of line, and a picture that is not among the resources, shown as its tag.
constexpr char kMarkup[] =
    "<center><h1>Heading</h1></center><br>A longer line of body text<hr color=red>"
    "Last <bmp idres=99999> line";

QImage Comparable(const QImage& image) {
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(BalloonWindow, ShowsWhatThePictureToolsDrawWhicheverWayItTurns) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Near each corner of the screen the balloon turns its body away from the edges.
  const struct {
    QPoint pointer;
    bool pointerTop;
    bool pointerLeft;
  } cases[] = {
      {screen.topLeft() + QPoint(40, 40), true, true},
      {screen.topRight() + QPoint(-40, 40), true, false},
      {screen.bottomLeft() + QPoint(40, -40), false, true},
      {screen.bottomRight() + QPoint(-40, -40), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "pointer top " << c.pointerTop << ", left " << c.pointerLeft);
    BalloonWindow window(nullptr, false);
    window.Prepare(kMarkup, c.pointer);
    EXPECT_TRUE(screen.contains(window.geometry()));
    EXPECT_EQ(Comparable(window.grab().toImage()),
              Comparable(BalloonRenderer::Image(kMarkup, c.pointerTop, c.pointerLeft)));
  }
}

// A control with a tip on an area of it, and one with a tip of its own as a whole.
class TipsOnAreas : public testing::Test {
 protected:
  static constexpr QRect kArea{80, 0, 40, 40};

  void SetUp() override {
    m_window.setGeometry(100, 100, 240, 100);
    m_control = new QWidget(&m_window);
    m_control->setGeometry(20, 20, 120, 40);
    m_whole = new QWidget(&m_window);
    m_whole->setGeometry(160, 20, 40, 40);
    m_window.show();
    Pump(50);
    m_tips.CreateTipWindow(&m_window, true);
    m_tips.SetTipDelay(PPTT_DELAY_INITIAL, 10);
    m_tips.RegisterTool(m_control, "area", &kArea);
    m_tips.RegisterTool(m_whole, "whole");
  }

  // Moves the pointer to a point of the window, as the window relays it.
  void MoveTo(QPoint inWindow) {
    QMouseEvent move(QEvent::MouseMove, QPointF(inWindow), QPointF(m_window.mapToGlobal(inWindow)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    m_tips.RelayMessage(&m_window, &move);
  }

  // Comes from off the controls, rests on a point of the window and says what the tip shows: ""
  // for none.
  std::string RestAt(QPoint inWindow) {
    MoveTo(QPoint(5, 5));
    MoveTo(inWindow);
    Pump(80);
    return m_tips.IsTipShown() ? m_tips.ShownText() : std::string();
  }
  std::string RestOnControl(QPoint inControl) {
    return RestAt(m_control->mapTo(&m_window, inControl));
  }

  QWidget m_window;
  QWidget* m_control = nullptr;
  QWidget* m_whole = nullptr;
  CPPToolTip m_tips;  // after the window: its balloon goes before the window that owns it
};

TEST_F(TipsOnAreas, AnAreasTipShowsOverThatAreaAlone) {
  const struct {
    QPoint at;
    const char* shown;
  } cases[] = {
      {{80, 0}, "area"}, {{119, 39}, "area"}, {{100, 20}, "area"},
      {{79, 20}, ""},    {{10, 10}, ""},      {{100, 40}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RestOnControl(c.at), c.shown) << c.at.x() << "," << c.at.y();
  }
  EXPECT_EQ(RestAt(m_whole->geometry().center()), "whole");
}

TEST_F(TipsOnAreas, RegisteringAnAreaAgainReplacesItsText) {
  m_tips.RegisterTool(m_control, "area again", &kArea);
  EXPECT_EQ(RestOnControl({100, 20}), "area again");
  // What a reader hears of a control is the tip of the whole control, which this one has none of.
  EXPECT_TRUE(m_control->accessibleDescription().isEmpty());
  EXPECT_EQ(m_whole->accessibleDescription(), QStringLiteral("whole"));
}

}  // namespace
