// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// What the kit knows of the program as a whole (the settings its Qt application runs with, the main
// window), not the making of the Qt application, which is
// display_tuning's, nor the start-up and the end on a signal, which are the program's (app/).
#pragma once

#include <string_view>

class QWidget;

// Gives the Qt application what the program runs with: the kit's style on every desktop (the
// look the pictures are drawn for); the name of its desktop entry, by which the desktop finds
// the program's name and icon (on Wayland, the application id); and an end that the start-up
// decides, not the last window closing.
void SetUpApplication(std::string_view desktopId);

// The program's main window while it is open: dialogs without an owner of their own belong to
// it, and an end signal closes it. Null when none is open.
QWidget* MainWindow();
void SetMainWindow(QWidget* window);
