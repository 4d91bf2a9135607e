#include "platform/app.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#include <csignal>
#endif

#include "platform/kit_style.h"
#include "platform/qt_text.h"
#include "platform/test_seams.h"

namespace {

QWidget* g_mainWindow = nullptr;
bool g_startFails = false;

#ifdef Q_OS_UNIX
// A request to end (the session closing, kill, Ctrl+C, the terminal going away) ends the program
// as the close box would, whatever is open: the signal only writes a byte, and the event loop
// does the rest.
int g_signalPipe[2] = {-1, -1};
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction g_before[NSIG];

void OnEndSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

void StartEndingOnSignals(QObject* context) {
  if (g_signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) {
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
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kEndSignals) {
    sigaction(signal, &action, &g_before[signal]);
  }
}

// After the run the signals do what they did before it, and none left unread ends the next run.
void StopEndingOnSignals() {
  for (const int signal : kEndSignals) {
    sigaction(signal, &g_before[signal], nullptr);
  }
  char byte = 0;
  while (::recv(g_signalPipe[0], &byte, 1, MSG_DONTWAIT) == 1) {
  }
}
#endif

}  // namespace

void SetUpApplication(std::string_view desktopId) {
  QApplication::setStyle(new KitStyle);
  QGuiApplication::setDesktopFileName(FromUtf8(desktopId));
  QApplication::setQuitOnLastWindowClosed(false);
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

QWidget* MainWindow() {
  return g_mainWindow;
}

void SetMainWindow(QWidget* window) {
  g_mainWindow = window;
}

bool CanStart() {
  return !g_startFails;
}

void SetStartFailsForTest(bool fails) {
  g_startFails = fails;
}
