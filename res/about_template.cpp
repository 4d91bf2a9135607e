// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "res/build_settings.h"
#include "res/resource.h"
#include "res/templates.h"

namespace {

using enum ControlKind;

// Style bits shared by the plain texts below; a row adds its own to these, as the version line
// does with kNoPrefix and the home page text with kMultiline.
constexpr unsigned kText = cs::kVisible | cs::kGroup;

// Rows with IDC_STATIC all carry -1, so an id can't single one out; the links and their captions
// have ids of their own. The button reads OK but sends IDCANCEL. Rectangles are x, y, width,
// height: the mail link spans 162 to 202 across and 106 to 128 down, inside its group box of 20 to
// 210 and 96 to 136. Move a box and its contents together.
constexpr ControlTemplate kAboutControls[] = {
    {IDC_STATIC, Static, kText | cs::kNoPrefix, DlgRect(44, 8, 124, 8), kAboutVersionLine},
    {IDC_STATIC, Static, kText, DlgRect(73, 25, 64, 8), "Vantor Software"},
    {IDCANCEL, PushButton, cs::kDefault | cs::kGroup | cs::kTabStop, DlgRect(15, 14, 25, 21), "OK"},
    {IDC_STATIC, Static, kText, DlgRect(53, 38, 120, 8), "Free to use, with no warranty"},
    {IDC_MAIL_LINK, OwnerDrawButton, cs::kVisible | cs::kTabStop, DlgRect(162, 106, 40, 22), ""},
    {IDC_MAIL_TEXT, Static, kText, DlgRect(32, 112, 96, 10), "Please send me a feedback"},
    {IDC_STATIC, GroupBox, cs::kVisible, DlgRect(20, 96, 190, 40), ""},
    {IDC_HOME_LINK, OwnerDrawButton, cs::kVisible | cs::kTabStop, DlgRect(164, 176, 40, 22), ""},
    {IDC_HOME_TEXT, Static, kText | cs::kMultiline, DlgRect(32, 156, 124, 72),
     "Please visit my homepage for updates .\n\nThere you also find my other tools for "
     "programmers."},
    {IDC_STATIC, GroupBox, cs::kVisible, DlgRect(20, 141, 190, 95), ""},
    {IDC_DONATE_LINK, OwnerDrawButton, cs::kVisible | cs::kTabStop, DlgRect(148, 252, 40, 22), ""},
    {IDC_DONATE_TEXT, Static, kText, DlgRect(68, 260, 56, 11), "Please donate"},
    {IDC_STATIC, GroupBox, cs::kVisible, DlgRect(20, 244, 190, 44), ""},
    {IDC_STATIC, Static, kText, DlgRect(73, 49, 64, 8), kHomePageHost},
    {IDC_STATIC, StaticPicture, cs::kVisible, DlgRect(68, 60, 73, 32), {}, IDB_ABOUT_PICTURE},
};

}  // namespace

// The size must leave room for every rectangle above: the lowest group box ends at 244 + 44 = 288
// of 305, and the boxes' right edge is 210 of 235.
const DialogTemplate kAboutTemplate{
    IDD_ABOUTBOX,    {235, 305}, "Info about \"The Vantor Bitmill 64\"",
    "MS Sans Serif", 8,          fs::kCaption | fs::kSysMenu,
    kAboutControls,
};
