// A window's menu: the menu the window system keeps for a window (minimise, close), to which the
// program may add its own commands. Choosing an item delivers a system command to the window.
#pragma once

#include <QMenu>
#include <QPointer>

#include <string_view>

constexpr unsigned MF_STRING = 0x0000;
constexpr unsigned MF_SEPARATOR = 0x0800;
constexpr unsigned MF_CHECKED = 0x0008;
constexpr unsigned MF_UNCHECKED = 0x0000;

class CMenu {
 public:
  explicit CMenu(QMenu* menu) : m_menu(menu) {}

  // Appends an item; "&" marks its mnemonic letter. A separator needs neither id nor text.
  bool AppendMenu(unsigned flags, unsigned id = 0, std::string_view text = {});
  // Ticks or unticks an item, by command; returns the previous state or -1 for no such item.
  int CheckMenuItem(unsigned id, unsigned check);
  QMenu* Menu() const { return m_menu; }
  QAction* FindItem(unsigned id) const;

 private:
  QPointer<QMenu> m_menu;
};
