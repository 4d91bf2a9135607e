#include "platform/app.h"

#include <QApplication>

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
  QApplication application(argc, argv);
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
  return ShowMessageBox(AfxGetMainWnd(), text, QApplication::applicationDisplayName().toStdString(),
                        type);
}
