// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The main of every test program that needs widgets: a QApplication on the offscreen platform
// (unless the caller chose another), then GoogleTest.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include "platform/kit_style.h"
#include "tests/support/gui_helpers.h"

int main(int argc, char* argv[]) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QApplication::setStyle(new KitStyle);
  ::testing::InitGoogleTest(&argc, argv);
  const UnexpectedMessageBoxes failFast;
  return RUN_ALL_TESTS();
}
