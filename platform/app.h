// The application object and the program's entry: one object of a class derived from CWinApp
// exists for the process; RunApplication makes the Qt application and runs its start-up.
#pragma once

#include <QApplication>

#include <optional>
#include <string_view>

class CWinApp {
 public:
  CWinApp();
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  // The instance start-up: the whole life of the program, as the derived class writes it.
  // Returning false skips the application's own message loop.
  virtual bool InitInstance() { return false; }

  QWidget* m_pMainWnd = nullptr;
  std::string_view m_pszAppName;  // the caption of the application's own message boxes
  std::string_view m_desktopId;   // the name of its desktop entry, for the desktop's sake
};

CWinApp* AfxGetApp();
QWidget* AfxGetMainWnd();

// Builds the Qt application around the one CWinApp and runs its start-up; returns the exit code.
int RunApplication(int argc, char* argv[]);

// Makes the Qt application as the program runs it; RunApplication uses it, and so does a
// program that measures the window.
void MakeApplication(std::optional<QApplication>& app, int& argc, char* argv[]);

// The component-object libraries. There are none to start here; tests make the start fail
// through a seam (test_seams.h) to drive the program's failure path.
bool AfxOleInit();

// Support for embedded controls and the three-dimensional look: both are what Qt always gives.
void AfxEnableControlContainer();
bool Enable3dControls();

// A message box of the application, owned by its main window when there is one.
int AfxMessageBox(std::string_view text, unsigned type = 0);
