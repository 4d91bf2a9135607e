// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "app/end_on_signals.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#endif

#include "platform/app.h"

namespace {

#ifdef Q_OS_UNIX
// A request to end (the session closing, kill, Ctrl+C, the terminal going away) ends the program
// as the close box would, whatever is open, once the event loop runs: the signal only writes a
// byte, and the event loop does the rest. Where no loop reads it, the signal ends the process.
int g_signalPipe[2] = {-1, -1};
// The end of the pair a signal writes to, while an event loop that reads the other has started;
// -1 while none has, and then the signal ends the process at once.
std::atomic<int> g_loopReads{-1};
static_assert(std::atomic<int>::is_always_lock_free, "read and written by a signal handler");
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
// How long the loop has to end the program after a signal, before the process ends anyway.
constexpr unsigned kSecondsToEnd = 2;
struct sigaction g_before[NSIG];

// Async-signal-safe, as a signal handler must be: write, alarm and _exit, nothing else.
void OnEndSignal(int) {
  const int savedErrno = errno;
  const int loop = g_loopReads.load();
  const char byte = 1;
  if (loop >= 0 && ::write(loop, &byte, 1) == 1) {
    ::alarm(kSecondsToEnd);  // a loop stuck in a call that never returns: OnEndOverdue
    errno = savedErrno;
    return;
  }
  ::_exit(0);
}

// The loop took a signal but has not ended the program since.
void OnEndOverdue(int) {
  ::_exit(0);
}

// Makes the end signals and the alarm call the handlers above; what they did before goes to
// `before` when it is given.
void CatchEndSignals(struct sigaction* before) {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  for (const int signal : kEndSignals) {
    sigaddset(&action.sa_mask, signal);  // one handler at a time
  }
  action.sa_flags = SA_RESTART;
  action.sa_handler = OnEndSignal;
  for (const int signal : kEndSignals) {
    sigaction(signal, &action, before ? &before[signal] : nullptr);
  }
  action.sa_handler = OnEndOverdue;
  sigaction(SIGALRM, &action, before ? &before[SIGALRM] : nullptr);
}

void StartEndingOnSignals(QObject* context) {
  // Neither end goes to the programs started from here (a browser for a link): a byte written
  // there would end the calculator. A signal that finds the pair full (the loop has not read
  // for a long time) ends the process rather than wait for room.
  if (g_signalPipe[0] < 0 &&
      ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalPipe) != 0) {
    return;
  }
  auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, context);
  QObject::connect(notifier, &QSocketNotifier::activated, context, [] {
    char byte = 0;
    [[maybe_unused]] const auto read = ::read(g_signalPipe[0], &byte, 1);
    // What is open over the window ends first, innermost first: a menu, then each modal window
    // (a dialog, a message box) in turn. Each one's own loop returns once it has ended, and the
    // loop beneath it then finds its window ended too.
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
    }
    QWidget* window = MainWindow();
    QWidget* modal = QApplication::activeModalWidget();
    for (int left = 32; modal && modal != window && left > 0;
         modal = QApplication::activeModalWidget(), --left) {
      if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
      }
      if (modal->isVisible()) {
        modal->hide();  // one that would not be rejected
      }
    }
    // A window that has ended is hidden, and the program is on its way out already.
    if (window && window->isVisible()) {
      window->close();
    } else {
      QApplication::quit();
    }
  });
  CatchEndSignals(g_before);
  // The signals go to the loop from the moment it first handles what waits for it. Until then
  // the program may be anywhere (building the window, waiting for a server), and a signal ends
  // the process at once.
  QMetaObject::invokeMethod(
      context, [] { g_loopReads.store(g_signalPipe[1]); }, Qt::QueuedConnection);
}

// After the run the signals do what they did before it, and none left unread ends the next run.
void StopEndingOnSignals() {
  g_loopReads.store(-1);
  ::alarm(0);
  for (const int signal : kEndSignals) {
    sigaction(signal, &g_before[signal], nullptr);
  }
  sigaction(SIGALRM, &g_before[SIGALRM], nullptr);
  char byte = 0;
  while (::recv(g_signalPipe[0], &byte, 1, MSG_DONTWAIT) == 1) {
  }
}
#endif

}  // namespace

void EndAtOnceOnSignals() {
#ifdef Q_OS_UNIX
  CatchEndSignals(nullptr);
  // Whoever started the program may have blocked them; a signal that waits already ends it now.
  sigset_t endSignals;
  sigemptyset(&endSignals);
  for (const int signal : kEndSignals) {
    sigaddset(&endSignals, signal);
  }
  sigaddset(&endSignals, SIGALRM);
  pthread_sigmask(SIG_UNBLOCK, &endSignals, nullptr);
#endif
}

EndOnSignals::EndOnSignals() : m_context(std::make_unique<QObject>()) {
#ifdef Q_OS_UNIX
  StartEndingOnSignals(m_context.get());
#endif
}

EndOnSignals::~EndOnSignals() {
#ifdef Q_OS_UNIX
  StopEndingOnSignals();
#endif
}
