// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The program's entry: the end signals first, then the terminal's options, then the Qt application
// as the program runs it, then the application object's start-up, which returns once the calculator
// window has ended.
#include <QApplication>
#include <QStringList>

#include <optional>

#include "app/bitcalc_app.h"
#include "app/end_on_signals.h"
#include "app/terminal_mode.h"
#include "platform/app.h"
#include "platform/display_tuning.h"
#include "res/build_settings.h"
#include "store/state_store.h"

int main(int argc, char* argv[]) {
  EndAtOnceOnSignals();
  // A terminal's question is answered before any GUI object exists: no display server needed.
  if (WantsTerminal(argc, argv)) {
    return RunInTerminal(argc, argv);
  }
  std::optional<QApplication> application;
  ConnectApplication(application, argc, argv);
  SetUpApplication(kDesktopId);
  const EndOnSignals endOnSignals;
  // --private keeps nothing of this run and reads nothing of the last.
  std::optional<StateStore> store;
  if (!QCoreApplication::arguments().contains(QStringLiteral("--private"))) {
    store.emplace(StateStore::DefaultFolder());
  }
  return theApp.InitInstance(Desktop(), store ? &*store : nullptr) ? QApplication::exec() : 0;
}
