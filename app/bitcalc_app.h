// The application object: its start-up is the program's whole life, one modal calculator window.
#pragma once

#include "platform/app.h"

class CBitCalcApp : public CWinApp {
 public:
  CBitCalcApp();
  bool InitInstance() override;
};

extern CBitCalcApp theApp;
