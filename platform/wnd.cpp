#include "platform/wnd.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "platform/control_host.h"
#include "platform/qt_text.h"

CWnd::~CWnd() = default;

void CWnd::Attach(QWidget* widget, int id, ControlHost* host) {
  m_hWnd = widget;
  m_id = id;
  m_host = host;
}

bool CWnd::ShowWindow(int command) {
  if (!m_hWnd || !m_host) {
    return false;
  }
  const bool show = command != SW_HIDE;
  const bool wasVisible = !m_hWnd->isHidden();
  if (wasVisible == show) {
    return wasVisible;  // the LED row asks this of 128 controls a tick; most stay as they are
  }
  // The window shows and hides its controls itself: it keeps the keyboard user's place and
  // knows where the pointer is.
  show ? m_host->ShowChildControl(m_hWnd) : m_host->HideChildControl(m_hWnd);
  return wasVisible;
}

bool CWnd::IsWindowVisible() const {
  return m_hWnd && !m_hWnd->isHidden();
}

void CWnd::SetFocus() {
  if (m_hWnd) {
    m_hWnd->setFocus(Qt::OtherFocusReason);
  }
}

std::string CWnd::GetWindowText() const {
  if (const auto* edit = qobject_cast<QLineEdit*>(m_hWnd)) {
    return edit->text().toStdString();
  }
  if (const auto* label = qobject_cast<QLabel*>(m_hWnd)) {
    return label->text().toStdString();
  }
  if (const auto* button = qobject_cast<QAbstractButton*>(m_hWnd)) {
    return button->text().toStdString();
  }
  return {};
}

CRect CWnd::GetWindowRect() const {
  if (!m_hWnd) {
    return {};
  }
  const QRect g = m_hWnd->geometry();
  return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

namespace {

bool CoveredBySibling(const QWidget* widget) {
  // Asked of every LED that lights up or goes out, so the cheap test comes first.
  const QRect place = widget->geometry();
  const QObjectList& siblings = widget->parentWidget()->children();
  for (auto it = siblings.begin() + siblings.indexOf(widget) + 1; it != siblings.end(); ++it) {
    if (!(*it)->isWidgetType()) {
      continue;
    }
    const auto* above = static_cast<const QWidget*>(*it);
    if (above->geometry().intersects(place) && !above->isHidden() && !above->isWindow()) {
      return true;
    }
  }
  return false;
}

}  // namespace

void CWnd::SetSizeAndRaise(int width, int height) {
  if (!m_hWnd || !m_hWnd->parentWidget() ||
      (m_hWnd->size() == QSize(width, height) && !CoveredBySibling(m_hWnd))) {
    return;
  }
  // Asked for while the control paints: Qt wants geometry and stacking changed outside a paint.
  QPointer<QWidget> widget = m_hWnd;
  QTimer::singleShot(0, widget, [widget, width, height] {
    if (!widget) {
      return;
    }
    widget->resize(width, height);
    // Raising repaints; it is worth it only when a visible sibling above overlaps the control.
    if (CoveredBySibling(widget)) {
      widget->raise();
    }
  });
}

void CWnd::RaiseIfCovered() {
  if (m_hWnd && m_hWnd->parentWidget() && CoveredBySibling(m_hWnd)) {
    m_hWnd->raise();
  }
}

void CWnd::Invalidate() {
  if (m_hWnd) {
    m_hWnd->update();
  }
}

void CWnd::SetAccessibleName(std::string_view name) {
  if (m_hWnd) {
    m_hWnd->setAccessibleName(FromUtf8(name));
  }
}

void CEdit::SetSel(int start, int end) {
  if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd)) {
    if (start == end) {
      edit->setCursorPosition(start);
    } else {
      edit->setSelection(start, end - start);
    }
  }
}

void CEdit::SetLimitText(int limit) {
  if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd)) {
    edit->setMaxLength(limit);
  }
}

void CEdit::ScrollCaret() {
  // A line edit keeps its caret in view whenever the caret moves; nothing more to do.
}

CButton::~CButton() {
  if (auto* button = qobject_cast<OwnerDrawButton*>(m_hWnd); button && button->Owner() == this) {
    button->SetOwner(nullptr);
  }
}

bool CButton::SubclassDlgItem(int id, ControlHost* parent) {
  QWidget* widget = parent ? parent->ControlWidget(id) : nullptr;
  if (!widget) {
    return false;
  }
  Attach(widget, id, parent);
  if (auto* button = qobject_cast<OwnerDrawButton*>(widget)) {
    button->SetOwner(this);
    button->update();
  }
  return true;
}

void CButton::DrawItem(const DRAWITEMSTRUCT& /*item*/) {}

void CButton::OnShowWindow(bool /*show*/) {}
