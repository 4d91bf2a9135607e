#include "platform/app.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QWidget>

#include <optional>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#include <csignal>
#endif

#include "platform/dialog.h"
#include "platform/display_tuning.h"
#include "platform/kit_style.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"
#include "platform/test_seams.h"

namespace {

CWinApp* g_app = nullptr;
bool g_oleInitFails = false;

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

void EndOnSignals(QObject* context) {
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
    QWidget* window = AfxGetMainWnd();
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

CWinApp::CWinApp() {
  g_app = this;
}

CWinApp::~CWinApp() {
  if (g_app == this) {
    g_app = nullptr;
  }
}

CWinApp* AfxGetApp() {
  return g_app;
}

QWidget* AfxGetMainWnd() {
  return g_app ? g_app->m_pMainWnd : nullptr;
}

void MakeApplication(std::optional<QApplication>& app, int& argc, char* argv[]) {
  ConnectApplication(app, argc, argv);
}

int RunApplication(int argc, char* argv[]) {
  // A caller that already has the application (a test) lends it.
  std::optional<QApplication> own;
  if (!QApplication::instance()) {
    MakeApplication(own, argc, argv);
  }
  // One look on every desktop, the one the pictures are drawn for.
  QApplication::setStyle(new KitStyle);
  if (g_app && !g_app->m_desktopId.empty()) {
    QGuiApplication::setDesktopFileName(FromUtf8(g_app->m_desktopId));
  }
#ifdef Q_OS_UNIX
  QObject signalContext;
  EndOnSignals(&signalContext);
#endif
  QApplication::setQuitOnLastWindowClosed(false);  // the start-up decides when the program ends
  const int code = g_app && g_app->InitInstance() ? QApplication::exec() : 0;
#ifdef Q_OS_UNIX
  StopEndingOnSignals();
#endif
  return code;
}

bool AfxOleInit() {
  return !g_oleInitFails;
}

void SetOleInitFailsForTest(bool fails) {
  g_oleInitFails = fails;
}

void AfxEnableControlContainer() {}

bool Enable3dControls() {
  return true;
}

int AfxMessageBox(std::string_view text, unsigned type) {
  const std::string_view caption = g_app ? g_app->m_pszAppName : std::string_view{};
  ShowMessageBox(AfxGetMainWnd(), text, caption,
                 (type & 0x00F0u) == 0x0030u ? QMessageBox::Warning : QMessageBox::NoIcon);
  return IDOK;
}
