// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Prints the texts of the About dialog's template as the program is built with it, one a line,
// for the check that every place showing the version shows the project's.
#include <iostream>

#include "res/templates.h"

int main() {
  for (const ControlTemplate& control : kAboutTemplate.controls) {
    if (!control.text.empty()) {
      std::cout << control.text << '\n';
    }
  }
  return 0;
}
