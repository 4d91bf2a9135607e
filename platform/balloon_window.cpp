// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "platform/balloon_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include "platform/display_tuning.h"
#include "platform/kit_style.h"

// Wraps a BalloonRenderer in a top-level window that takes no input and no activation. Prepare
// lays out the text, picks the pointer's corner by the room on the screen, moves the window and
// keeps the outline; Covers and the shaped painting then rely on that outline, so Prepare comes
// before Appear. Whether the window is shaped is settled at construction, and it decides between a
// mask with no shadow and a see-through background with one.
BalloonWindow::BalloonWindow(QWidget* owner, bool shaped)
    // The pointer passes through the balloon to the window beneath, which relays the moves; the
    // owner itself knows when the pointer is over the balloon.
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowTransparentForInput),
      m_shaped(shaped) {
  if (!shaped) {
    setAttribute(Qt::WA_TranslucentBackground);
  }
  setAttribute(Qt::WA_ShowWithoutActivating);
  setPalette(FixedPalette());
  setMouseTracking(true);
  setObjectName(QStringLiteral("HelpTip"));
  setAccessibleName(QStringLiteral("Help"));
}

void BalloonWindow::Prepare(std::string_view markup, const QPoint& pointer) {
  constexpr int kInset = BalloonRenderer::kPointerInset;
  constexpr int kLength = BalloonRenderer::kPointerLength;
  const int shadow = m_shaped ? 0 : BalloonRenderer::kShadow;
  m_balloon.Layout(markup);
  const QSize body = m_balloon.BodySize();

  // Below and to the right of the pointer, unless the screen ends there.
  const QScreen* screen = QGuiApplication::screenAt(pointer);
  const QRect room = screen ? screen->availableGeometry()
                            : (QGuiApplication::primaryScreen()
                                   ? QGuiApplication::primaryScreen()->availableGeometry()
                                   : QRect(0, 0, 1920, 1080));
  // right() is the last pixel inside, hence the + 1. On a screen 1920 wide, a pointer at 1800 and
  // a body of 200 need 1800 - 16 + 200 + 6 = 1990, so the balloon goes to the left and starts at
  // 1800 - 184 = 1616.
  const bool pointerLeft = pointer.x() - kInset + body.width() + shadow <= room.right() + 1;
  const bool pointerTop = pointer.y() + kLength + body.height() + shadow <= room.bottom() + 1;
  m_balloon.Shape(pointerTop, pointerLeft, shadow);
  const QSize whole = m_balloon.Size();
  int x = pointerLeft ? pointer.x() - kInset : pointer.x() - (body.width() - kInset);
  int y = pointerTop ? pointer.y() : pointer.y() - (body.height() + kLength);
  // Where neither side has room for the whole balloon, it stays on the screen regardless.
  x = std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - whole.width()));
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow; a balloon taller than the screen starts at its top.
  y = std::clamp(y, room.top(), std::max(room.top(), room.bottom() + 1 - whole.height()));
  setGeometry(QRect(QPoint(x, y), whole));
  m_outline = m_balloon.Outline();
  if (m_shaped) {
    setMask(m_outline);
  }
  update();
}

bool BalloonWindow::Covers(const QPoint& global) const {
  // The outline is in window coordinates, so the screen point is shifted first. Before the first
  // Prepare it is empty and covers nothing.
  return m_outline.contains(global - geometry().topLeft());
}

void BalloonWindow::Appear(int stepMs) {
  if (stepMs > 0) {
    setWindowOpacity(0.0);
    for (int step = 1; step <= 10; ++step) {
      // With 20 ms a step, opacity is 0.1 after 20 ms and full after 200. Naming the window as
      // context drops the pending steps if it is destroyed.
      QTimer::singleShot(step * stepMs, this, [this, step] { setWindowOpacity(step / 10.0); });
    }
  } else {
    setWindowOpacity(1.0);
  }
  show();
  raise();
}

void BalloonWindow::Disappear(int stepMs) {
  if (stepMs > 0) {
    for (int step = 1; step <= 10; ++step) {
      QTimer::singleShot(step * stepMs, this, [this, step] {
        setWindowOpacity(1.0 - step / 10.0);
        // The window has to stay shown while it fades, so only the last step hides it.
        if (step == 10) {
          hide();
        }
      });
    }
  } else {
    hide();
  }
}

void BalloonWindow::showEvent(QShowEvent* event) {
  KeepTransparentForInput(this);
  QWidget::showEvent(event);
}

void BalloonWindow::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  m_balloon.Paint(p, palette(), m_shaped ? &m_outline : nullptr);
}
