// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The help balloon's own top-level window: placed with its pointer at a point of the screen,
// shaped or see-through as the desktop allows, shown and hidden, fading or at once; what it says
// and when it shows are for its owner to decide.
#pragma once

#include <QPoint>
#include <QRegion>
#include <QWidget>

#include <string_view>

#include "platform/balloon_renderer.h"

class BalloonWindow : public QWidget {
 public:
  // Where nothing composites the windows, see-through pixels would show as black, so a shaped
  // window takes the balloon's outline as its shape instead and goes without the shadow.
  BalloonWindow(QWidget* owner, bool shaped);

  // Lays out the text and places the balloon with its pointer at a point of the screen, below
  // and to the right of it where the screen has room.
  void Prepare(std::string_view markup, const QPoint& pointer);
  bool Shaped() const { return m_shaped; }
  // Whether a point of the screen lies on the balloon, its pointer or its body, not the shadow.
  bool Covers(const QPoint& global) const;
  // Shows the balloon above the other windows, fading in over ten steps of stepMs each; with 0
  // it shows at once.
  void Appear(int stepMs);
  // Hides it, fading out likewise.
  void Disappear(int stepMs);

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const bool m_shaped;
  BalloonRenderer m_balloon;
  QRegion m_outline;  // the balloon's pixels, kept for Covers and the shaped border
};
