// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Prints what the generated header holds, one value a line, for configure_and_check.sh to compare
// with what the build was configured with.
#include <iostream>

#include "res/build_settings.h"

int main() {
  std::cout << kFeedbackAddress << '\n' << kHomePage << '\n' << kHomePageHost << '\n';
  return 0;
}
