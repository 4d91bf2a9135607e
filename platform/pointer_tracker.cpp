// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "platform/pointer_tracker.h"

#include <QEvent>
#include <QSinglePointEvent>
#include <QWidget>

// Keeps the last position from the listed events, Enter among them, so the pointer is known before
// its first move inside.
void PointerTracker::Observe(const QObject* watched, const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Enter:
      if (const auto* pointer = dynamic_cast<const QSinglePointEvent*>(&event)) {
        m_pointer = pointer->globalPosition().toPoint();
      }
      break;
    case QEvent::Leave:
      // A control's own Leave may only mean a step onto its neighbour, so the position is kept.
      if (watched == &m_window) {
        m_pointer.reset();
      }
      break;
    default:
      break;
  }
}

bool PointerTracker::IsAwayFrom(const QWidget& control) const {
  // Both sides must be in window coordinates, hence the direct child. A control spanning x 10 to
  // 29 counts up to 30, so 31 is away.
  return m_pointer && control.parentWidget() == &m_window &&
         !control.geometry().adjusted(-1, -1, 1, 1).contains(m_window.mapFromGlobal(*m_pointer));
}
