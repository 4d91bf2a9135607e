// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The program's entry: the end signals first, then the terminal's options, then the Qt application
// as the program runs it, then the application object's start-up, which returns once the calculator
// window has ended.
#include <QApplication>
#include <QStringList>

#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/bitcalc_app.h"
#include "app/end_on_signals.h"
#include "app/terminal_mode.h"
#include "platform/app.h"
#include "platform/display_tuning.h"
#include "res/build_settings.h"
#include "store/state_store.h"

int main(int argc, char* argv[]) {
#if defined(__GLIBC__)
  // Each thread that allocates would get an allocator arena of its own, which takes 64 MB of
  // address space (twice that while it is made). Qt's painting threads took the program to
  // 239 MB of address space at twice the scale, against 108 MB with one arena for all, so that
  // under a limit of 250 MB (ulimit -v) it could now and then abort before its first paint. The
  // few allocations of those threads need no arena of their own.
  mallopt(M_ARENA_MAX, 1);
#endif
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
