// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "app/bitcalc_app.h"

#include "platform/app.h"
#include "platform/message_box.h"
#include "ui/bitcalc_dlg.h"

CBitCalcApp theApp;

bool CBitCalcApp::InitInstance(const Environment& environment, StateStore* store) {
  if (!environment.canStart()) {
    // No window is open yet to own the message.
    ShowMessageBox(nullptr, "Unable to initialize OLE.\nTerminating application!", kName);
    return false;
  }
  CBitCalcDlg dlg(nullptr, environment);
  if (store) {
    dlg.KeepWith(*store);
  }
  SetMainWindow(&dlg);
  dlg.DoModal();
  SetMainWindow(nullptr);
  return false;
}
