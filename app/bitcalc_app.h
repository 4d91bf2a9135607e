// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The application object: its start-up is the program's whole life, one modal calculator window;
// making the Qt application is left to main(), which runs the start-up by name.
#pragma once

#include <string_view>

#include "platform/environment.h"

class StateStore;

class CBitCalcApp {
 public:
  // The caption of the program's own message boxes.
  static constexpr std::string_view kName = "The Vantor Bitmill 64";

  CBitCalcApp() = default;
  CBitCalcApp(const CBitCalcApp&) = delete;
  CBitCalcApp& operator=(const CBitCalcApp&) = delete;

  // Runs the calculator window until it ends, or tells the user why it cannot start. Returns
  // false either way: nothing is left for an event loop of the program's own to run. What the
  // user had is kept in the store, where one is given.
  bool InitInstance(const Environment& environment = Desktop(), StateStore* store = nullptr);
};

extern CBitCalcApp theApp;
