// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// How the program ends when it is asked to from outside: the session closing, kill, Ctrl+C, the
// terminal going away.
#pragma once

#include <QObject>

#include <memory>

// The first thing main does: from here to the end of the process an end signal (SIGTERM, SIGINT,
// SIGHUP: the session closing, kill, Ctrl+C, the terminal going away) ends the program with exit
// code 0, even one that was blocked or already waiting as the program started. Until an
// EndOnSignals has its event loop running, the signal ends the process at once: nothing the
// program has is lost then, and it may be stuck where no loop would ever see the signal (a session
// bus or an X server that never answers).
void EndAtOnceOnSignals();

// While it lives, an end signal ends the program as the close box would, whatever is open over
// the window, once the event loop has started; should the program not have ended a few seconds
// later (stuck in a call that never returns), the process ends at once, with 0 too. Before the
// loop runs, a signal ends the process at once. Once it is gone the signals do what they did
// before.
class EndOnSignals {
 public:
  EndOnSignals();
  ~EndOnSignals();
  EndOnSignals(const EndOnSignals&) = delete;
  EndOnSignals& operator=(const EndOnSignals&) = delete;

 private:
  std::unique_ptr<QObject> m_context;  // what reads the signals lives and goes with it
};
