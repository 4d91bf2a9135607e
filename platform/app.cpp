// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "platform/app.h"

#include <QApplication>
#include <QWidget>

#include "platform/kit_style.h"
#include "platform/qt_text.h"

namespace {

// Applies the program-wide Qt settings and keeps the main window's pointer without owning it; null
// until one is set.
QWidget* g_mainWindow = nullptr;

}  // namespace

void SetUpApplication(std::string_view desktopId) {
  // Qt takes ownership of the style, so nothing deletes it here.
  QApplication::setStyle(new KitStyle);
  QGuiApplication::setDesktopFileName(FromUtf8(desktopId));
  QApplication::setQuitOnLastWindowClosed(false);
}

QWidget* MainWindow() {
  return g_mainWindow;
}

void SetMainWindow(QWidget* window) {
  g_mainWindow = window;
}
