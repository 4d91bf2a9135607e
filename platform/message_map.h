// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Message maps: a dialog class names, in a constant table, which handler takes which notification
// of which controls. When the window is built each row is connected straight to the Qt signal of
// its controls; a command without a control of its own (a menu's), or a hidden button's, is run
// by CDialog::SendCommand, which searches the map for its row.
#pragma once

#include <vector>

class CDialog;

enum class Notification {
  Clicked,   // a button was pressed, or a menu command of the window chosen
  Changed,   // an edit's text changed by the user (never by the program itself)
  SetFocus,  // an edit took the focus
};

using MessageHandler = void (*)(CDialog& dialog, int id);

struct MessageMapEntry {
  Notification code;
  int firstId;
  int lastId;
  MessageHandler handler;
};
using MessageMap = std::vector<MessageMapEntry>;

namespace message_map_detail {

template <class D>
struct HandlerOf;
template <class D>
struct HandlerOf<void (D::*)()> {
  template <void (D::*Handler)()>
  static void Call(CDialog& dialog, int) {
    (static_cast<D&>(dialog).*Handler)();
  }
};
template <class D>
struct HandlerOf<void (D::*)(int)> {
  template <void (D::*Handler)(int)>
  static void Call(CDialog& dialog, int id) {
    (static_cast<D&>(dialog).*Handler)(id);
  }
};

template <auto Handler>
constexpr void (*kCall)(CDialog&, int) = &HandlerOf<decltype(Handler)>::template Call<Handler>;

}  // namespace message_map_detail

// Rows of a map: OnClicked<&CBitCalcDlg::OnAShl>(IDC_A_SHL). A handler of a range of controls
// takes the id of the one that spoke.
template <auto Handler>
MessageMapEntry OnClicked(int id) {
  return {Notification::Clicked, id, id, message_map_detail::kCall<Handler>};
}
template <auto Handler>
MessageMapEntry OnClickedRange(int firstId, int lastId) {
  return {Notification::Clicked, firstId, lastId, message_map_detail::kCall<Handler>};
}
template <auto Handler>
MessageMapEntry OnChange(int id) {
  return {Notification::Changed, id, id, message_map_detail::kCall<Handler>};
}
template <auto Handler>
MessageMapEntry OnSetFocus(int id) {
  return {Notification::SetFocus, id, id, message_map_detail::kCall<Handler>};
}
// A command of one of the window's own menus: it comes like a click of a button of that id.
template <auto Handler>
MessageMapEntry OnCommand(int id) {
  return OnClicked<Handler>(id);
}
