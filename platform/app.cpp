#include "platform/app.h"

#include <QApplication>

#include <optional>

#include "platform/dialog.h"
#include "platform/message_box.h"

namespace {

CWinApp* g_app = nullptr;
bool g_oleInitFails = false;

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

CDialog* AfxGetMainWnd() {
  return g_app ? g_app->m_pMainWnd : nullptr;
}

int RunApplication(int argc, char* argv[]) {
  // A caller that already has the application (a test) lends it.
  std::optional<QApplication> own;
  if (!QApplication::instance()) {
    own.emplace(argc, argv);
  }
  // One look on every desktop, the one the pictures are drawn for.
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setQuitOnLastWindowClosed(false);  // the start-up decides when the program ends
  if (g_app && g_app->InitInstance()) {
    return QApplication::exec();
  }
  return 0;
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
  return ShowMessageBox(AfxGetMainWnd(), text, caption, type);
}
