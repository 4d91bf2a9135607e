// Message maps: a dialog class names, in a constant table, which handler takes which message or
// which notification of which controls. Routing a message finds its row; the dialog gives the
// default handling to a message that has none.
#pragma once

#include <functional>
#include <vector>

#include "platform/win_types.h"

class CBrush;
class CDC;
class CDialog;
class CWnd;

// One message on its way to a handler.
struct MSG {
  Msg message = Msg::Command;
  int id = 0;    // Command: the control
  int code = 0;  // Command: the notification
  unsigned wParam = 0;
  long lParam = 0;
  CDC* dc = nullptr;        // Paint, EraseBkgnd, CtlColor
  CWnd* control = nullptr;  // CtlColor
  int ctlColorKind = 0;     // CtlColor
  // Results of the handlers that have one.
  const CBrush* brush = nullptr;  // CtlColor
  bool erased = false;            // EraseBkgnd
  HICON icon = nullptr;           // QueryDragIcon
};

struct MessageMapEntry {
  Msg message;
  int code;
  int firstId;
  int lastId;
  std::function<void(CDialog&, MSG&)> handler;
};
using MessageMap = std::vector<MessageMapEntry>;

// Hands the message to the first row of the map that takes it; false when none does.
bool RouteMessage(const MessageMap& map, CDialog& dialog, MSG& message);

// Message-map entries; D is the dialog class that owns the handler.
template <class D>
MessageMapEntry OnNotify(int code, int id, void (D::*handler)()) {
  return {Msg::Command, code, id, id,
          [handler](CDialog& d, MSG&) { (static_cast<D&>(d).*handler)(); }};
}
// One handler for a family of controls; it is told which control spoke.
template <class D>
MessageMapEntry OnNotifyRange(int code, int firstId, int lastId, void (D::*handler)(int id)) {
  return {Msg::Command, code, firstId, lastId,
          [handler](CDialog& d, MSG& m) { (static_cast<D&>(d).*handler)(m.id); }};
}
template <class D>
MessageMapEntry OnClicked(int id, void (D::*handler)()) {
  return OnNotify(BN_CLICKED, id, handler);
}
// A menu command: it comes with the code of a button click, as on the platform it stands in for.
template <class D>
MessageMapEntry OnCommand(int id, void (D::*handler)()) {
  return OnNotify(BN_CLICKED, id, handler);
}
template <class D>
MessageMapEntry OnClickedRange(int firstId, int lastId, void (D::*handler)(int id)) {
  return OnNotifyRange(BN_CLICKED, firstId, lastId, handler);
}
template <class D>
MessageMapEntry OnTimerMessage(void (D::*handler)(unsigned timerId)) {
  return {Msg::Timer, 0, 0, 0,
          [handler](CDialog& d, MSG& m) { (static_cast<D&>(d).*handler)(m.wParam); }};
}
template <class D>
MessageMapEntry OnSysCommandMessage(void (D::*handler)(unsigned id, long lParam)) {
  return {Msg::SysCommand, 0, 0, 0,
          [handler](CDialog& d, MSG& m) { (static_cast<D&>(d).*handler)(m.wParam, m.lParam); }};
}
template <class D>
MessageMapEntry OnPaintMessage(void (D::*handler)()) {
  return {Msg::Paint, 0, 0, 0, [handler](CDialog& d, MSG&) { (static_cast<D&>(d).*handler)(); }};
}
template <class D>
MessageMapEntry OnEraseBkgndMessage(bool (D::*handler)(CDC* dc)) {
  return {Msg::EraseBkgnd, 0, 0, 0,
          [handler](CDialog& d, MSG& m) { m.erased = (static_cast<D&>(d).*handler)(m.dc); }};
}
template <class D>
MessageMapEntry OnCtlColorMessage(const CBrush* (D::*handler)(CDC* dc, CWnd* control, int kind)) {
  return {Msg::CtlColor, 0, 0, 0, [handler](CDialog& d, MSG& m) {
            m.brush = (static_cast<D&>(d).*handler)(m.dc, m.control, m.ctlColorKind);
          }};
}
template <class D>
MessageMapEntry OnQueryDragIconMessage(HICON (D::*handler)()) {
  return {Msg::QueryDragIcon, 0, 0, 0,
          [handler](CDialog& d, MSG& m) { m.icon = (static_cast<D&>(d).*handler)(); }};
}
template <class D>
MessageMapEntry OnDestroyMessage(void (D::*handler)()) {
  return {Msg::Destroy, 0, 0, 0, [handler](CDialog& d, MSG&) { (static_cast<D&>(d).*handler)(); }};
}
