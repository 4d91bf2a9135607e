#include "platform/wnd.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

#include "platform/dialog.h"
#include "platform/owner_draw_button.h"
#include "platform/qt_text.h"

CWnd::~CWnd() = default;

void CWnd::Attach(QWidget* widget, int id) {
  m_hWnd = widget;
  m_id = id;
}

int CWnd::GetDlgCtrlID() const {
  return m_id;
}

bool CWnd::ShowWindow(int command) {
  if (!m_hWnd) {
    return false;
  }
  const bool wasVisible = !m_hWnd->isHidden();
  if (wasVisible == (command != SW_HIDE)) {
    return wasVisible;  // the LED row asks this of 128 controls a tick; most stay as they are
  }
  auto* dialog = dynamic_cast<CDialog*>(m_hWnd->window());
  if (command == SW_HIDE && m_hWnd->window()->focusWidget() == m_hWnd) {
    // Qt would hand the focus on to the next control, and an edit taking it would tell its
    // dialog in the middle of whatever hides this one. The window keeps it for the control
    // that takes this one's place.
    if (dialog) {
      dialog->FocusLeaving(m_hWnd);
    } else {
      m_hWnd->window()->setFocus(Qt::OtherFocusReason);
    }
  }
  if (command != SW_HIDE) {
    // Told before it appears, as a window is: a button that takes its place on top of its
    // neighbours while still hidden does so without a repaint of its own. Its show event finds
    // it on top already.
    if (auto* button = qobject_cast<OwnerDrawButton*>(m_hWnd); button && button->Owner()) {
      button->Owner()->OnShowWindow(true);
    }
  }
  if (command == SW_HIDE || !dialog) {
    m_hWnd->setVisible(command != SW_HIDE);
  } else {
    dialog->ShowControl(m_hWnd);
    dialog->ControlShown(m_hWnd);
  }
  return wasVisible;
}

bool CWnd::IsWindowVisible() const {
  return m_hWnd && !m_hWnd->isHidden();
}

bool CWnd::EnableWindow(bool enable) {
  if (!m_hWnd) {
    return false;
  }
  const bool wasDisabled = !m_hWnd->isEnabled();
  m_hWnd->setEnabled(enable);
  return wasDisabled;
}

bool CWnd::IsWindowEnabled() const {
  return m_hWnd && m_hWnd->isEnabled();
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

void CWnd::SetWindowText(std::string_view text) {
  if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd)) {
    edit->setText(FromUtf8(text));
  } else if (auto* label = qobject_cast<QLabel*>(m_hWnd)) {
    label->setText(FromUtf8(text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd)) {
    button->setText(FromUtf8(text));
  }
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

void CWnd::SetAccessibleValue(std::string_view value) {
  if (m_hWnd) {
    m_hWnd->setAccessibleDescription(FromUtf8(value));
    m_hWnd->setProperty("accessibleValue", FromUtf8(value));
    if (QAccessible::isActive()) {
      QAccessibleValueChangeEvent event(m_hWnd, FromUtf8(value));
      QAccessible::updateAccessibility(&event);
    }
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

void CEdit::GetSel(int& start, int& end) const {
  start = end = 0;
  if (const auto* edit = qobject_cast<QLineEdit*>(m_hWnd)) {
    if (edit->hasSelectedText()) {
      start = edit->selectionStart();
      end = edit->selectionEnd();
    } else {
      start = end = edit->cursorPosition();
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

bool CButton::SubclassDlgItem(int id, CDialog* parent) {
  QWidget* widget = parent ? parent->ControlWidget(id) : nullptr;
  if (!widget) {
    return false;
  }
  Attach(widget, id);
  if (auto* button = qobject_cast<OwnerDrawButton*>(widget)) {
    button->SetOwner(this);
    button->update();
  }
  return true;
}

void CButton::DrawItem(const DRAWITEMSTRUCT& /*item*/) {}

void CButton::OnShowWindow(bool /*show*/) {}

void OwnerDrawButton::paintEvent(QPaintEvent* /*event*/) {
  ++m_paintCount;
  if (!m_owner) {
    return;
  }
  QPainter painter(this);
  CDC dc(painter);
  DRAWITEMSTRUCT item;
  item.CtlType = ODT_BUTTON;
  item.CtlID = m_id;
  const auto* dialog = dynamic_cast<const CDialog*>(window());
  const bool cues = dialog && dialog->ShowsFocusCues();
  item.itemState = (isDown() ? ODS_SELECTED : 0u) | (isEnabled() ? 0u : ODS_DISABLED) |
                   (hasFocus() ? ODS_FOCUS : 0u) | (cues ? 0u : ODS_NOFOCUSRECT);
  item.hwndItem = m_owner;
  item.pDC = &dc;
  item.rcItem = {0, 0, width(), height()};
  m_owner->DrawItem(item);
}

void OwnerDrawButton::showEvent(QShowEvent* event) {
  QAbstractButton::showEvent(event);
  if (m_owner) {
    m_owner->OnShowWindow(true);
  }
}
