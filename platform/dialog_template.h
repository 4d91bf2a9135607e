// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Dialog templates as constant data: the frame and its controls in tab order, in dialog units.
// The kit builds a window from one; the template itself does nothing.
#pragma once

#include <span>
#include <string_view>

#include <QRect>
#include <QSize>

enum class ControlKind {
  Edit,
  Static,         // a text
  StaticPicture,  // a bitmap of the program's resources
  GroupBox,
  PushButton,
  OwnerDrawButton,
};

// Control styles, combined with |.
namespace cs {
constexpr unsigned kVisible = 1u << 0;
constexpr unsigned kTabStop = 1u << 1;
constexpr unsigned kBorder = 1u << 2;
constexpr unsigned kReadOnly = 1u << 3;
constexpr unsigned kCenter = 1u << 4;  // text centred (edit, static)
constexpr unsigned kRight = 1u << 5;   // text right-aligned (edit)
constexpr unsigned kAutoHScroll = 1u << 6;
constexpr unsigned kNumber = 1u << 7;      // digits only (edit)
constexpr unsigned kGroup = 1u << 8;       // starts a group
constexpr unsigned kNoPrefix = 1u << 9;    // "&" is shown as it stands (static)
constexpr unsigned kVCenter = 1u << 10;    // text centred vertically (static)
constexpr unsigned kDefault = 1u << 11;    // the default push button: Enter clicks it
constexpr unsigned kMultiline = 1u << 12;  // text wraps onto several lines (static)
}  // namespace cs

// Frame styles, combined with |.
namespace fs {
constexpr unsigned kCaption = 1u << 0;
constexpr unsigned kSysMenu = 1u << 1;
constexpr unsigned kMinimizeBox = 1u << 2;
constexpr unsigned kAppWindow = 1u << 3;  // a window of its own in the task bar
constexpr unsigned kVisible = 1u << 4;
}  // namespace fs

struct ControlTemplate {
  int id;  // IDC_STATIC for controls without one
  ControlKind kind;
  unsigned style;
  QRect rect;  // in dialog units
  std::string_view text;
  int pictureId = 0;  // StaticPicture only
};

struct DialogTemplate {
  int id;
  QSize size;  // dialog units
  std::string_view caption;
  std::string_view fontFace;
  int fontPoints;
  unsigned frameStyle;
  std::span<const ControlTemplate> controls;  // in tab order
};

// A rectangle given as x, y, width, height in dialog units.
constexpr QRect DlgRect(int x, int y, int w, int h) {
  return {x, y, w, h};
}

// The id of controls that have none of their own.
constexpr int IDC_STATIC = -1;
// The buttons that end a dialog, and its end codes.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// The standard base units in pixels: the average width of the dialog font's letters, A to Z and
// a to z, and the font's cell height.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

// Dialog units to pixels with the standard base units: 4 horizontal units are one base width and
// 8 vertical units one base height, rounded down.
constexpr int DluToPixelsX(int x) {
  return x * kBaseUnitX / 4;
}
constexpr int DluToPixelsY(int y) {
  return y * kBaseUnitY / 8;
}
// Each edge is rounded on its own, as the template's grid has it.
constexpr QRect DluToPixels(const QRect& r) {
  const int left = DluToPixelsX(r.x());
  const int top = DluToPixelsY(r.y());
  return {left, top, DluToPixelsX(r.x() + r.width()) - left,
          DluToPixelsY(r.y() + r.height()) - top};
}
