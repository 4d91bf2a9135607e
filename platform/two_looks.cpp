#include "platform/two_looks.h"

#include <QKeyEvent>

#include "platform/accessibility.h"

void TwoLooks::Pair(QWidget* a, QWidget* b) {
  m_twins[a] = b;
  m_twins[b] = a;
}

QWidget* TwoLooks::TwinOf(const QWidget* look) const {
  const auto it = m_twins.find(look);
  return it == m_twins.end() ? nullptr : it->second;
}

void TwoLooks::SetShown(QWidget* control, bool show) {
  // The LED row asks this of many controls a step; most stay as they are.
  if (control->isHidden() != show) {
    return;
  }
  show ? Appear(control) : Disappear(control);
}

void TwoLooks::Appear(QWidget* control) {
  // The window has seen every pointer event over it, so it knows when a control appears away
  // from the pointer: nothing changes under the pointer then, and Qt need not find out.
  if (m_pointer.IsAwayFrom(*control)) {
    m_quietShow.ShowAwayFromPointer(control);
  } else {
    control->setVisible(true);
  }
  if (m_focusLeftBy && TwinOf(m_focusLeftBy) == control && m_window.focusWidget() == &m_window) {
    control->setFocus(Qt::OtherFocusReason);
  }
  if (m_focusLeftBy == control || m_window.focusWidget() != &m_window) {
    m_focusLeftBy = nullptr;
  }
  m_accessible.LooksChanged(control);
}

void TwoLooks::Disappear(QWidget* control) {
  if (m_window.focusWidget() == control) {
    // Qt would hand the focus on to the next control, and an edit taking it would tell its
    // window in the middle of whatever hides this one. The twin takes it if it shows already;
    // otherwise the window holds it until the twin appears.
    if (QWidget* twin = TwinOf(control); twin && !twin->isHidden()) {
      twin->setFocus(Qt::OtherFocusReason);
    } else {
      m_focusLeftBy = control;
      m_window.setFocus(Qt::OtherFocusReason);
    }
  }
  control->setVisible(false);
  m_accessible.LooksChanged(control);
}

void TwoLooks::Observe(const QEvent& event) {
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

void TwoLooks::SetCues(bool show) {
  if (m_cues == show) {
    return;
  }
  m_cues = show;
  if (QWidget* focused = m_window.focusWidget()) {
    focused->update();
  }
}
