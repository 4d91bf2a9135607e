// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The keys every kit window knows (Enter, Escape, the window menu's and the context menu's keys)
// and the window menu itself.
#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include "platform/dialog.h"

namespace {

bool IsWindowMenuKey(const QKeyEvent* key) {
  return key->key() == Qt::Key_Space && key->modifiers() == Qt::AltModifier;
}

bool IsContextMenuKey(const QKeyEvent* key) {
  return (key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier) ||
         (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
}

}  // namespace

bool CDialog::IsMenuKey(const QKeyEvent* key) {
  return IsWindowMenuKey(key) || IsContextMenuKey(key);
}

void CDialog::BuildWindowMenu() {
  if (!(m_template.frameStyle & fs::kSysMenu)) {
    return;
  }
  m_windowMenu = new QMenu(this);
  m_windowMenu->setObjectName(QStringLiteral("SystemMenu"));
  if (m_template.frameStyle & fs::kMinimizeBox) {
    m_windowMenu->addAction(QStringLiteral("Mi&nimize"))->setData(kWindowMinimize);
  }
  m_windowMenu->addAction(QStringLiteral("&Close\tAlt+F4"))->setData(kWindowClose);
  connect(m_windowMenu, &QMenu::triggered, this,
          [this](QAction* item) { OnSysCommand(item->data().toUInt()); });
}

void CDialog::ShowWindowMenu(const QPoint& globalPosition) {
  if (m_windowMenu && !m_ended) {
    m_windowMenu->popup(globalPosition);
  }
}

void CDialog::contextMenuEvent(QContextMenuEvent* event) {
  ShowWindowMenu(event->globalPos());
  event->accept();
}

void CDialog::OnSysCommand(unsigned id) {
  // The low four bits of a window command are the system's own: commands differ above them.
  switch (id & 0xFFF0u) {
    case kWindowClose:
      OnCancel();
      break;
    case kWindowMinimize:
      showMinimized();
      break;
    default:
      break;
  }
}

bool CDialog::HandleDialogKey(QObject* target, QKeyEvent* key) {
  if (IsWindowMenuKey(key)) {
    ShowWindowMenu(mapToGlobal(QPoint(0, 0)));
    return true;
  }
  if (IsContextMenuKey(key)) {
    OpenMenuByKeyboard(key->modifiers());
    return true;
  }
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
    return false;
  }
  switch (key->key()) {
    case Qt::Key_Escape:
      OnCancel();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      if (auto* button = qobject_cast<QAbstractButton*>(target); button && button->isEnabled()) {
        button->click();
        return true;
      }
      for (const BuiltControl& c : m_built) {
        if (c.tmpl->kind == ControlKind::PushButton && (c.tmpl->style & cs::kDefault)) {
          SendCommand(c.tmpl->id);
          return true;
        }
      }
      OnOK();
      return true;
    }
    default:
      return false;
  }
}

void CDialog::OpenMenuByKeyboard(Qt::KeyboardModifiers modifiers) {
  // The menu of what has the focus, as a right click on it would open: a register field's own
  // menu in a field, the window menu on a button (a button has none, so the request goes on to
  // the window). Whatever the platform makes of the key itself comes once the menu is open, and
  // goes to the menu.
  QWidget* target = focusWidget() ? focusWidget() : this;
  const QRect caret = target->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const QPoint at = caret.isValid() ? caret.center() : target->rect().center();
  QContextMenuEvent request(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at), modifiers);
  QApplication::sendEvent(target, &request);
}
