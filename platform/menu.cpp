/*
 * Adds commands to a QMenu and ticks them; each added command's id is kept in its action's data,
 * where FindItem looks for it.
 */
#include "platform/menu.h"

#include "platform/qt_text.h"

#include <QMenu>

bool CMenu::AppendMenu(unsigned flags, unsigned id, std::string_view text) {
  if (!m_menu) {
    return false;
  }
  if (flags & MF_SEPARATOR) {
    m_menu->addSeparator();
    return true;
  }
  QAction* item = m_menu->addAction(FromUtf8(text));
  item->setData(id);
  if (flags & MF_CHECKED) {
    item->setCheckable(true);
    item->setChecked(true);
  }
  return true;
}

QAction* CMenu::FindItem(unsigned id) const {
  if (!m_menu) {
    return nullptr;
  }
  for (QAction* item : m_menu->actions()) {
    // An action without data reads as 0, so id 0 also matches items that AppendMenu did not add.
    if (!item->isSeparator() && item->data().toUInt() == id) {
      return item;
    }
  }
  return nullptr;
}

int CMenu::CheckMenuItem(unsigned id, unsigned check) {
  QAction* item = FindItem(id);
  if (!item) {
    return -1;
  }
  const int previous = item->isChecked() ? static_cast<int>(MF_CHECKED) : 0;
  // Only a checkable action shows a tick; the previous state is read before this changes it.
  item->setCheckable(true);
  item->setChecked(check & MF_CHECKED);
  return previous;
}
