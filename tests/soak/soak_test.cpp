// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Long runs: the window's memory settles however long it runs, and huge pastes are turned away.
// BITMILL_SOAK_SCALE divides the counts (the sanitizer build runs a tenth of them).
#include <QClipboard>

#include <fstream>
#include <iostream>
#include <string>

#include "platform/tooltip.h"
#include "tests/ui/calc_fixture.h"
#include "ui/about_dlg.h"

namespace {

double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      return std::stod(line.substr(6)) / 1024.0;
    }
  }
  return 0;
}

int Scaled(int count) {
  const int scale = std::max(1, qEnvironmentVariableIntValue("BITMILL_SOAK_SCALE"));
  return std::max(100, count / scale);
}

// Runs body count times and checks that the memory of the second half stays where the first
// half left it.
template <class Body>
void Settles(const char* what, int count, Body body) {
  const double start = ResidentMiB();
  double half = 0;
  for (int i = 0; i < count; ++i) {
    body(i);
    if (i == count / 2) {
      half = ResidentMiB();
    }
  }
  const double end = ResidentMiB();
  std::cout << what << ": " << count << " times, resident " << start << " MiB at the start, "
            << half << " halfway, " << end << " at the end\n";
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer holds freed memory back on purpose; there LeakSanitizer, at the end of the
  // program, tells whether anything was lost.
  (void)end;
#else
  EXPECT_LT(end - half, 2.0) << what << " keeps taking memory";
#endif
}

using LongRun = CalcWindowTest;

TEST_F(LongRun, TheFastRunningLightRunsWithoutGrowing) {
  PasteOver(IDC_A_DEC, "7");
  PasteOver(IDC_B_DEC, "0");
  Command(IDC_DIV);  // the error: the light runs every 20 ms
  ASSERT_EQ(dlg->AnimationTimer().interval(), 20);
  Settles("running-light ticks", Scaled(100000), [this](int) {
    Tick();
    QApplication::processEvents();
  });
  EXPECT_EQ(Text(IDC_C_DEC), "Error: Division by 0");
}

TEST_F(LongRun, OpeningTheAboutDialogAgainAndAgainTakesNothing) {
  Settles("About dialog openings", Scaled(10000), [this](int) {
    CAboutDlg about(dlg.get());
    about.Create();
    about.show();
    QApplication::processEvents();
    about.EndDialog(IDCANCEL);
  });
}

TEST_F(LongRun, ShowingHelpBalloonsAgainAndAgainTakesNothing) {
  CPPToolTip& tips = dlg->Tooltip();
  const int controls[] = {IDC_OP_AND, IDC_A_HEX, IDC_NIBBLE_0, IDC_TIPS_ON, IDC_C_BIN, IDC_B_SHR};
  Settles("help balloons", Scaled(10000), [&](int i) {
    QWidget* control = Control(controls[i % std::size(controls)]);
    tips.ShowTipAt(control, control->mapToGlobal(QPoint(4, 4)));
    QApplication::processEvents();
    tips.Hide();
  });
}

TEST_F(LongRun, AMegabytePastedIntoAnyFieldIsTurnedAwayAndTheWindowGoesOn) {
  const std::string megabyte(1 << 20, '1');
  const std::string garbage = std::string(1 << 19, 'z') + std::string(1 << 19, '7');
  for (const int id :
       {IDC_A_BIN, IDC_A_DEC, IDC_A_HEX, IDC_B_DEC, IDC_B_BIN, IDC_B_HEX, IDC_SHIFT_VALUE}) {
    for (const std::string* text : {&megabyte, &garbage}) {
      MessageBoxAnswerer answers;  // a shift value of a megabyte of ones is out of range
      const std::string before = Text(id);
      PasteOver(id, *text);
      Pump();
      EXPECT_LT(Text(id).size(), 70u) << id;
      if (id != IDC_SHIFT_VALUE) {
        EXPECT_EQ(Text(id), before) << id;
      }
    }
  }
  PasteOver(IDC_A_HEX, "2A");  // and the window still answers
  EXPECT_EQ(Text(IDC_A_DEC), "42");
}

}  // namespace
