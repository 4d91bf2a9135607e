// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// What the windows take from the machine and the desktop: the screen's colour depth, the opening
// of links, and whether the program can start at all. The program runs with the desktop's own; a
// test gives the windows it opens one of its own instead.
#pragma once

#include <functional>
#include <string_view>

struct ScreenDepth {
  int planes = 1;
  int bitsPerPixel = 32;
};

struct Environment {
  // The screen's colour planes and bits per pixel.
  std::function<ScreenDepth()> screenDepth;
  // Opens a link in the desktop's program for it, never through a shell; false when none did.
  std::function<bool(std::string_view link)> openLink;
  // The start-up step that can fail before any window opens. On Qt nothing has to be started.
  std::function<bool()> canStart;
};

// The machine's and the desktop's.
const Environment& Desktop();

// The screen's colour depth in bits per pixel: planes times bits per pixel. A screen of 8 bits or
// fewer gets the pictures of few colours.
int ScreenColorDepth(const Environment& environment);
