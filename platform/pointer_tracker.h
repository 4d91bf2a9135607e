// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Where the pointer is over a window, as the window's own pointer events tell: enough to know
// that a control appearing away from the pointer changes nothing under it.
#pragma once

#include <QPoint>

#include <optional>

class QEvent;
class QObject;
class QWidget;

class PointerTracker {
 public:
  explicit PointerTracker(const QWidget& window) : m_window(window) {}

  // Sees the input events of the window and its controls but the keys.
  void Observe(const QObject* watched, const QEvent& event);
  // Whether the pointer is known to be elsewhere than on a control of the window, or a pixel
  // around it.
  bool IsAwayFrom(const QWidget& control) const;

 private:
  const QWidget& m_window;
  // Where the last pointer event over the window was, on the screen; empty once the pointer has
  // left the window, and before it first comes.
  std::optional<QPoint> m_pointer;
};
