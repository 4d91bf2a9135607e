// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Repeats one action on the real window a given number of times and nothing else, so that a
// profiler's figures divide by a known count:
//   valgrind --tool=callgrind bench_profile_actions tick 200
// Actions: tick (running light), key (a digit typed and taken back in A's hex field), led, not
// (A inverted by its button), key-inspector (key with the Inspector open), key-layout (that with a
// layout's fields in view), key-expression (a digit
// in the Inspector's expression line), key-expression-error (a digit that ends an error there).
// BITMILL_FLOOD_MB: that much memory is written before each action, which empties the caches
// the way an idle spell does; with callgrind's --cache-sim=yes and
// --toggle-collect='(anonymous?namespace)::Act(*' (the one function named Act: a bare '*Act*'
// also takes RefreshActiveRow, isActiveWindow and the like), the misses then show what the
// action costs an idle program.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/kit_style.h"
#include "res/resource.h"
#include "ui/bitcalc_dlg.h"
#include "ui/inspector.h"
#include "ui/layout_panel.h"

namespace {

void Settle() {
  QApplication::sendPostedEvents();
  QApplication::processEvents();
}

void Flood(std::vector<char>& memory) {
  for (std::size_t i = 0; i < memory.size(); i += 64) {
    memory[i] = static_cast<char>(memory[i] + 1);
  }
}

// One action and the repaint it leads to; kept out of line so that a profiler can collect it
// alone.
[[gnu::noinline]] void Act(CBitCalcDlg& dlg, const char* action, int i) {
  if (std::strcmp(action, "tick") == 0) {
    dlg.OnTimer(IDT_ANIMATION);
  } else if (std::strcmp(action, "key") == 0) {
    auto* hex = dlg.ControlWidget(IDC_A_HEX);
    QTest::keyClick(hex, i % 2 ? Qt::Key_Backspace : Qt::Key_F);
  } else if (std::strcmp(action, "key-expression") == 0) {
    QTest::keyClick(dlg.InspectorWindow()->ExpressionInput(),
                    i % 2 ? Qt::Key_Backspace : Qt::Key_F);
  } else if (std::strcmp(action, "key-expression-error") == 0) {
    QTest::keyClick(dlg.InspectorWindow()->ExpressionInput(),
                    i % 2 ? Qt::Key_Backspace : Qt::Key_1);
  } else if (std::strcmp(action, "not") == 0) {
    QTest::mouseClick(dlg.ControlWidget(IDC_A_NOT), Qt::LeftButton, {}, QPoint(3, 3));
  } else {
    QTest::mouseClick(dlg.ControlWidget(IDC_LED_ON_0 + 5), Qt::LeftButton, {}, QPoint(3, 3));
  }
  Settle();
}

}  // namespace

int main(int argc, char* argv[]) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QApplication::setStyle(new KitStyle);
  if (argc < 3) {
    std::fprintf(
        stderr,
        "usage: bench_profile_actions "
        "tick|key|led|not|key-inspector|key-layout|key-expression|key-expression-error COUNT\n");
    return 2;
  }
  const char* action = argv[1];
  const int count = std::atoi(argv[2]);
  CBitCalcDlg dlg;
  dlg.Create();
  dlg.show();
  QApplication::setActiveWindow(&dlg);
  for (int i = 0; i < 10; ++i) {
    Settle();
  }
  dlg.AnimationTimer().stop();
  auto* hex = qobject_cast<QLineEdit*>(dlg.ControlWidget(IDC_A_HEX));
  // "key-inspector": the keystroke with the Inspector open beside the window.
  // "key-layout": the same with x86 RFLAGS chosen, its diagram and field lines in view.
  const bool layout = std::strcmp(action, "key-layout") == 0;
  if (layout || std::strcmp(action, "key-inspector") == 0) {
    dlg.OpenInspector();
    if (layout) {
      dlg.InspectorWindow()->Layouts()->ChooseLayout("x86 RFLAGS");
    }
    Settle();
    // The user types into the calculator, which is then the active window, not the Inspector.
    QApplication::setActiveWindow(&dlg);
    Settle();
    action = "key";
  }
  // "key-expression": a digit typed and taken back in the Inspector's expression line, which
  // previews "A + 0x1F" and "A + 0x1" in every reading; the Inspector is the active window then.
  // "key-expression-error": a digit that makes "A + " valid and its Backspace an error again.
  const bool error = std::strcmp(action, "key-expression-error") == 0;
  if (error || std::strcmp(action, "key-expression") == 0) {
    QLineEdit* line = dlg.OpenInspector()->ExpressionInput();
    QApplication::setActiveWindow(dlg.InspectorWindow());
    line->setFocus();
    QTest::keyClicks(line, error ? "A + " : "A + 0x1");
    Settle();
  }
  if (std::strcmp(action, "key") == 0) {
    hex->setFocus();
    hex->end(false);
    Settle();
  }
  const char* flood = std::getenv("BITMILL_FLOOD_MB");
  std::vector<char> memory(flood ? std::size_t(std::atoi(flood)) << 20 : 0);
  for (int i = 0; i < count; ++i) {
    Flood(memory);
    Act(dlg, action, i);
  }
  dlg.EndDialog(IDCANCEL);
  return 0;
}
