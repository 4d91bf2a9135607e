// The small vocabulary of the window kit: rectangles, colours, message and notification codes,
// and the constants the calculator passes to the kit. No behaviour lives here.
#pragma once

#include <cstdint>

class QIcon;

using COLORREF = std::uint32_t;  // 0x00BBGGRR, as RGB() builds it

constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c) {
  return static_cast<int>((c >> 16) & 0xFF);
}

// An icon of the program's resources; the kit keeps it for the life of the process.
using HICON = const QIcon*;

struct CRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  friend constexpr bool operator==(const CRect&, const CRect&) = default;
};

struct CSize {
  int cx = 0;
  int cy = 0;
  friend constexpr bool operator==(const CSize&, const CSize&) = default;
};

// Window messages the kit delivers to a dialog's message map.
enum class Msg {
  Command,     // a control's notification: id and code
  SysCommand,  // a window-menu command: wParam
  Paint,
  EraseBkgnd,
  CtlColor,
  QueryDragIcon,
  Timer,  // wParam = timer id
  Destroy,
};

// Notification codes of Msg::Command.
constexpr int BN_CLICKED = 0;
constexpr int EN_SETFOCUS = 0x0100;
constexpr int EN_CHANGE = 0x0300;

// End codes and standard command ids.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// ShowWindow.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 1;
constexpr int SW_SHOWNORMAL = 1;

// System commands.
constexpr unsigned SC_MINIMIZE = 0xF020;
constexpr unsigned SC_CLOSE = 0xF060;

// Control kinds handed to the control-colour handler.
constexpr int CTLCOLOR_EDIT = 1;
constexpr int CTLCOLOR_STATIC = 6;

// Owner-draw records.
constexpr unsigned ODT_BUTTON = 4;
constexpr unsigned ODS_SELECTED = 0x0001;
constexpr unsigned ODS_DISABLED = 0x0004;
constexpr unsigned ODS_FOCUS = 0x0010;
constexpr unsigned ODS_NOFOCUSRECT = 0x0200;  // the user works with the mouse: no focus cue

// Message-box flags.
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_ICONWARNING = 0x0030;
constexpr unsigned MB_ICONMASK = 0x00F0;

// Drawing.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr unsigned DT_NOCLIP = 0x0100;
constexpr unsigned DFC_BUTTON = 4;
constexpr unsigned DFCS_BUTTONPUSH = 0x0010;
constexpr unsigned DFCS_PUSHED = 0x0200;
constexpr int PLANES = 14;
constexpr int BITSPIXEL = 12;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;

// The id of controls that have none of their own.
constexpr int IDC_STATIC = -1;
