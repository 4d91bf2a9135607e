// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "platform/two_looks.h"

#include <QKeyEvent>

#include "platform/accessibility.h"

void TwoLooks::Pair(QWidget* a, QWidget* b, std::function<void(QWidget* look)> present) {
  auto looks = std::make_unique<Looks>(Looks{a, b, std::move(present), !a->isHidden(),
                                             !b->isHidden(), a, a->previousInFocusChain()});
  m_pairs[a] = looks.get();
  m_pairs[b] = looks.get();
  b->setVisible(false);
  if (looks->secondShown && !looks->firstShown) {
    ShowLook(*looks, b);
    a->setVisible(true);
  }
  m_looks.push_back(std::move(looks));
}

QWidget* TwoLooks::TwinOf(const QWidget* look) const {
  const auto it = m_pairs.find(look);
  return it == m_pairs.end() ? nullptr
                             : (it->second->first == look ? it->second->second : it->second->first);
}

QWidget* TwoLooks::Stage(QWidget* control) const {
  const auto it = m_pairs.find(control);
  return it == m_pairs.end() ? control : it->second->first;
}

QWidget* TwoLooks::ShownBy(QWidget* widget) const {
  const auto it = m_pairs.find(widget);
  return it == m_pairs.end() || it->second->first != widget ? widget : it->second->shown;
}

bool TwoLooks::IsShown(const QWidget* control) const {
  const auto it = m_pairs.find(control);
  if (it == m_pairs.end()) {
    return !control->isHidden();
  }
  return it->second->first == control ? it->second->firstShown : it->second->secondShown;
}

void TwoLooks::SetShown(QWidget* control, bool show) {
  const auto it = m_pairs.find(control);
  if (it == m_pairs.end()) {
    // The LED row asks this of many controls a step; most stay as they are.
    if (control->isHidden() == show) {
      SetWidgetShown(control, show);
      m_accessible.LooksChanged(control);
    }
    return;
  }
  Looks& looks = *it->second;
  const QWidget* const before = looks.shown;
  const bool first = control == looks.first;
  bool& shown = first ? looks.firstShown : looks.secondShown;
  if (shown == show) {
    return;
  }
  shown = show;
  const bool otherShown = first ? looks.secondShown : looks.firstShown;
  if (show || otherShown) {
    ShowLook(looks, show ? control : TwinOf(control));
    if (looks.first->isHidden()) {
      SetWidgetShown(looks.first, true);
    }
  } else {
    // Neither look shows. A handler that swaps the looks often hides the one before it shows
    // the other: the control goes only if it still has no look once the handler is done.
    QMetaObject::invokeMethod(
        &m_window,
        [this, &looks] {
          if (!looks.firstShown && !looks.secondShown) {
            SetWidgetShown(looks.first, false);
          }
        },
        Qt::QueuedConnection);
  }
  // A handler shows one look and hides the other: the reader hears of the change once.
  if (looks.shown != before) {
    m_accessible.LooksChanged(control);
  }
}

QWidget* TwoLooks::HomeOf(const Looks& looks) const {
  // Where the first look came in the focus chain: after what came before it then, or, where that
  // is a first look that stands at its second's place now, where that one would come.
  QWidget* before = looks.before;
  for (auto it = m_pairs.find(before);
       it != m_pairs.end() && it->second->first == before && it->second->shown != before;
       it = m_pairs.find(before)) {
    before = it->second->before;
  }
  return before;
}

void TwoLooks::ShowLook(Looks& looks, QWidget* look) {
  if (looks.shown == look) {
    return;
  }
  looks.shown = look;
  // The Tab key reaches the control where it reaches the look it shows.
  QWidget* after = look == looks.first ? HomeOf(looks) : looks.second;
  if (after && looks.first->previousInFocusChain() != after) {
    QWidget::setTabOrder(after, looks.first);
  }
  looks.present(look);
}

void TwoLooks::SetWidgetShown(QWidget* widget, bool show) {
  if (!show && m_window.focusWidget() == widget) {
    // Qt would hand the focus on to the next control, and an edit taking it would tell its
    // window in the middle of whatever hides this one: the window holds it.
    m_window.setFocus(Qt::OtherFocusReason);
  }
  // The window has seen every pointer event over it, so it knows when a control appears away
  // from the pointer: nothing changes under the pointer then, and Qt need not find out.
  if (show && m_pointer.IsAwayFrom(*widget)) {
    m_quietShow.ShowAwayFromPointer(widget);
  } else {
    widget->setVisible(show);
  }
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
