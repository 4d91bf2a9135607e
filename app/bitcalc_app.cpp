#include "app/bitcalc_app.h"

#include "res/build_settings.h"
#include "ui/bitcalc_dlg.h"

CBitCalcApp theApp;

CBitCalcApp::CBitCalcApp() {
  m_pszAppName = "The Vantor Bitmill 64";
  // The desktop finds the program's name and icon by it (the Wayland application id).
  m_desktopId = kDesktopId;
}

bool CBitCalcApp::InitInstance() {
  AfxEnableControlContainer();
  if (!AfxOleInit()) {
    AfxMessageBox("Unable to initialize OLE.\nTerminating application!");
    return false;
  }
  Enable3dControls();
  CBitCalcDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();
  m_pMainWnd = nullptr;
  return false;
}
