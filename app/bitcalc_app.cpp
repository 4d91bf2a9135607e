#include "app/bitcalc_app.h"

#include "platform/app.h"
#include "platform/message_box.h"
#include "ui/bitcalc_dlg.h"

CBitCalcApp theApp;

bool CBitCalcApp::InitInstance() {
  if (!CanStart()) {
    // No window is open yet to own the message.
    ShowMessageBox(nullptr, "Unable to initialize OLE.\nTerminating application!", kName);
    return false;
  }
  CBitCalcDlg dlg;
  SetMainWindow(&dlg);
  dlg.DoModal();
  SetMainWindow(nullptr);
  return false;
}
