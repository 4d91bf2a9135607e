// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The program run from a terminal: --eval (with --layout, a value's fields), --list-layouts,
// --help, --version and wrong options are answered on standard output and standard error with a
// QCoreApplication alone, before any GUI object exists, so that they need no display server. It
// knows nothing of the window.
#pragma once

#include <optional>

// Whether the arguments are for the terminal: any option of two dashes but --private (the
// window's one), -h or -v. Qt's own options of one dash (-platform, -style) stay the window's.
bool WantsTerminal(int argc, char* argv[]);

// Answers the arguments and returns the exit code: 0 for a value, help or the version, 2 for an
// error in the expression or the arguments or a layout not found.
int RunInTerminal(int argc, char* argv[]);
