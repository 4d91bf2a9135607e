/*
 * Passes Qt's paint and show events on to the attached owner; without one the button paints
 * nothing.
 */
#include "platform/owner_draw_button.h"

#include <QPainter>

#include "platform/control_host.h"
#include "platform/gdi.h"

void OwnerDrawButton::setVisible(bool visible) {
  // Only a hidden button tells its owner here, before Qt shows it; showEvent then tells it a
  // second time.
  if (visible && isHidden() && m_owner) {
    m_owner->OnShowWindow(true);
  }
  QAbstractButton::setVisible(visible);
}

void OwnerDrawButton::paintEvent(QPaintEvent* /*event*/) {
  if (!m_owner) {
    return;
  }
  QPainter painter(this);
  CDC dc(painter);
  DRAWITEMSTRUCT item;
  item.CtlType = ODT_BUTTON;
  // A pressed, enabled button with focus but no focus cues gives ODS_SELECTED | ODS_FOCUS |
  // ODS_NOFOCUSRECT.
  item.itemState = (isDown() ? ODS_SELECTED : 0u) | (isEnabled() ? 0u : ODS_DISABLED) |
                   (hasFocus() ? ODS_FOCUS : 0u) | (m_host.ShowsFocusCues() ? 0u : ODS_NOFOCUSRECT);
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
