// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The pictures built into the program and their sizes in pixels, one table for the tools that
// draw them and the tests that check what was built in. Every picture also comes at twice its
// size for HiDPI screens. It says nothing of how a picture looks.
#pragma once

#include "res/resource_ids.h"

struct PictureSize {
  int id;
  int width;
  int height;
};

// Drawn in code by tools/picture_generator, in this order (which is also the contact sheet's).
inline constexpr PictureSize kWindowPictures[] = {
    {IDB_LED_ON, 14, 13},         {IDB_LED_OFF, 14, 13},
    {IDB_AND_SEL, 45, 19},        {IDB_AND, 45, 19},
    {IDB_OR_SEL, 45, 19},         {IDB_OR, 45, 19},
    {IDB_XOR_SEL, 45, 19},        {IDB_XOR, 45, 19},
    {IDB_NOP_SEL, 45, 19},        {IDB_NOP, 45, 19},
    {IDB_BACKGROUND, 960, 354},   {IDB_BACKGROUND_LOW, 960, 354},
    {IDB_INFO, 38, 21},           {IDB_INFO_PRESSED, 38, 21},
    {IDB_TIPS_OFF, 86, 21},       {IDB_TIPS_OFF_PRESSED, 86, 21},
    {IDB_TIPS_ON, 84, 21},        {IDB_TIPS_ON_PRESSED, 84, 21},
    {IDB_ABOUT_PICTURE, 109, 52}, {IDB_MAIL, 48, 37},
    {IDB_MAIL_PRESSED, 48, 37},   {IDB_HOME, 48, 49},
    {IDB_HOME_PRESSED, 48, 49},   {IDB_DONATE, 80, 50},
    {IDB_DONATE_PRESSED, 80, 50},
};

// Cut from the calculator window by tools/help_pictures for the help balloons.
inline constexpr PictureSize kHelpPictures[] = {
    {IDB_TIP_AND, 91, 86},        {IDB_TIP_OR, 91, 86},      {IDB_TIP_XOR, 91, 86},
    {IDB_TIP_NOT_A, 106, 102},    {IDB_TIP_NOT_B, 106, 102}, {IDB_TIP_SHL_A, 116, 136},
    {IDB_TIP_SHL_B, 117, 132},    {IDB_TIP_SHR_A, 144, 132}, {IDB_TIP_SHR_B, 135, 143},
    {IDB_TIP_LED, 165, 66},       {IDB_TIP_INPUT, 342, 103}, {IDB_TIP_RESULT, 374, 191},
    {IDB_TIP_TOOLTIPS, 240, 227},
};

// The window's icon, IDR_MAINFRAME, is square: one picture a size, named by it ("128-16.png").
inline constexpr int kIconSizes[] = {16, 32};

// The row of picture id in either table; all zero when it has none.
constexpr PictureSize PictureSizeOf(int id) {
  for (const PictureSize& picture : kWindowPictures) {
    if (picture.id == id) {
      return picture;
    }
  }
  for (const PictureSize& picture : kHelpPictures) {
    if (picture.id == id) {
      return picture;
    }
  }
  return {0, 0, 0};
}
