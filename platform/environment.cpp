// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "platform/environment.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

#include "platform/qt_text.h"

// Builds the desktop's callbacks once, on first use, and multiplies out the colour depth of
// whichever environment is passed.
const Environment& Desktop() {
  static const Environment desktop{
      [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Qt's depth already covers the whole pixel, hence one plane; with no screen, 1 * 32 gives
        // 32.
        return ScreenDepth{1, screen ? screen->depth() : 32};
      },
      [](std::string_view link) {
        // Strict parsing leaves a malformed link invalid, so it returns false unopened.
        const QUrl url(FromUtf8(link), QUrl::StrictMode);
        return url.isValid() && QDesktopServices::openUrl(url);
      },
      [] { return true; },
  };
  return desktop;
}

int ScreenColorDepth(const Environment& environment) {
  const ScreenDepth depth = environment.screenDepth();
  return depth.planes * depth.bitsPerPixel;
}
