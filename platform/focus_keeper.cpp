#include "platform/focus_keeper.h"

#include <QEvent>
#include <QKeyEvent>

void FocusKeeper::Observe(const QEvent& event) {
  if (event.type() == QEvent::MouseButtonPress) {
    SetCues(false);
    return;
  }
  if (event.type() != QEvent::KeyPress) {
    return;
  }
  switch (static_cast<const QKeyEvent&>(event).key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      SetCues(true);
      break;
    default:
      break;
  }
}

void FocusKeeper::SetCues(bool show) {
  if (m_cues == show) {
    return;
  }
  m_cues = show;
  if (QWidget* focused = m_window.focusWidget()) {
    focused->update();
  }
}

void FocusKeeper::Leaving(QWidget* control, const std::vector<QWidget*>& controls) {
  // Qt would hand the focus on to the next control, and an edit taking it would tell its window
  // in the middle of whatever hides this one.
  for (QWidget* other : controls) {
    if (other != control && !other->isHidden() && other->pos() == control->pos() &&
        other->focusPolicy() != Qt::NoFocus) {
      other->setFocus(Qt::OtherFocusReason);  // the other look is already showing
      return;
    }
  }
  m_orphanedBy = control;
  m_window.setFocus(Qt::OtherFocusReason);
}

void FocusKeeper::Shown(QWidget* control) {
  if (m_orphanedBy && m_orphanedBy != control && m_orphanedBy->pos() == control->pos() &&
      m_window.focusWidget() == &m_window) {
    control->setFocus(Qt::OtherFocusReason);
  }
  if (m_orphanedBy == control || m_window.focusWidget() != &m_window) {
    m_orphanedBy = nullptr;
  }
}
