// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The dialog's message map connected to its controls' Qt signals as the window is built, and a
// command sent by id.
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "platform/dialog.h"

void CDialog::ConnectMessageMap() {
  for (const MessageMapEntry& row : GetMessageMap()) {
    for (int id = row.firstId; id <= row.lastId; ++id) {
      QWidget* control = ControlWidget(id);
      if (!control) {
        continue;  // a command of a menu: SendCommand finds its row
      }
      const auto handler = row.handler;
      switch (row.code) {
        case Notification::Clicked:
          if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            connect(button, &QAbstractButton::clicked, this,
                    [this, handler, id] { handler(*this, id); });
          }
          break;
        case Notification::Changed:
          if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            // What the program writes into a field is not the user's typing. textChanged with
            // that guard, not textEdited: a screen reader's edit comes through setText.
            connect(edit, &QLineEdit::textChanged, this, [this, handler, id] {
              if (!m_programWrites.Active()) {
                handler(*this, id);
              }
            });
          }
          break;
        case Notification::SetFocus:
          m_onSetFocus.emplace(control, Focused{handler, id});
          break;
      }
    }
  }
  // OK and Cancel buttons without a handler of their own end the dialog.
  for (const BuiltControl& c : m_built) {
    auto* button = qobject_cast<QPushButton*>(c.widget);
    if (!button || (c.tmpl->id != IDOK && c.tmpl->id != IDCANCEL)) {
      continue;
    }
    const auto& map = GetMessageMap();
    const bool handled = std::any_of(map.begin(), map.end(), [&](const MessageMapEntry& row) {
      return row.code == Notification::Clicked && row.firstId <= c.tmpl->id &&
             c.tmpl->id <= row.lastId;
    });
    if (!handled) {
      connect(button, &QAbstractButton::clicked, this,
              [this, ok = c.tmpl->id == IDOK] { ok ? OnOK() : OnCancel(); });
    }
  }
}

MessageHandler CDialog::ClickHandler(int id) const {
  for (const MessageMapEntry& row : GetMessageMap()) {
    if (row.code == Notification::Clicked && row.firstId <= id && id <= row.lastId) {
      return row.handler;
    }
  }
  return nullptr;
}

void CDialog::SendCommand(int id) {
  if (const auto handler = ClickHandler(id)) {
    handler(*this, id);
  } else if (id == IDOK) {
    OnOK();
  } else if (id == IDCANCEL) {
    OnCancel();
  }
}
