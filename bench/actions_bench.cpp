// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// What one user action costs on the real window (offscreen), until the window has repainted,
// and what the idle window costs with its running light. BITMILL_IDLE_ONLY set: the idle figures
// alone, which also run under X (QT_QPA_PLATFORM=xcb); BITMILL_IDLE_SECONDS: how long each;
// BITMILL_XSERVER_PID: the X server's process, whose work over the same seconds is counted too.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cpu_time.h"
#include "platform/display_tuning.h"
#include "platform/kit_style.h"
#include "res/resource.h"
#include "ui/bitcalc_dlg.h"

namespace {

std::unique_ptr<CBitCalcDlg> OpenWindow() {
  auto dlg = std::make_unique<CBitCalcDlg>();
  dlg->Create();
  dlg->show();
  QApplication::setActiveWindow(dlg.get());
  for (int i = 0; i < 10; ++i) {
    QApplication::processEvents();
  }
  return dlg;
}

// Runs the event loop until nothing is left to do: posted events, repaints.
void Settle() {
  QApplication::sendPostedEvents();
  QApplication::processEvents();
}

void Click(CBitCalcDlg& dlg, int id) {
  // Where the user clicks: of two looks, the widget both are shown by.
  QTest::mouseClick(dlg.ControlWidget(id), Qt::LeftButton, {}, QPoint(3, 3));
}

// With the Inspector open beside the window (the second run), each keystroke is shown there too.
void BM_KeystrokeInAHex(benchmark::State& state) {
  auto dlg = OpenWindow();
  if (state.range(0) != 0) {
    dlg->OpenInspector();
    Settle();
    // The user types into the calculator, which is then the active window, not the Inspector.
    QApplication::setActiveWindow(dlg.get());
    Settle();
  }
  auto* hex = qobject_cast<QLineEdit*>(dlg->ControlWidget(IDC_A_HEX));
  hex->setFocus();
  hex->end(false);
  Settle();
  bool grow = true;
  for (auto _ : state) {
    QTest::keyClick(hex, grow ? Qt::Key_F : Qt::Key_Backspace);
    grow = !grow;
    Settle();
  }
  dlg->EndDialog(IDCANCEL);
}
BENCHMARK(BM_KeystrokeInAHex)->Arg(0)->Arg(1)->ArgName("inspector")->Unit(benchmark::kMicrosecond);

void BM_LedClick(benchmark::State& state) {
  auto dlg = OpenWindow();
  dlg->ControlWidget(IDC_A_DEC)->setFocus();
  Settle();
  for (auto _ : state) {
    Click(*dlg, IDC_LED_ON_0 + 5);
    Settle();
  }
  dlg->EndDialog(IDCANCEL);
}
BENCHMARK(BM_LedClick)->Unit(benchmark::kMicrosecond);

// The window with its light stopped, so that the benchmark sends the steps itself.
std::unique_ptr<CBitCalcDlg> OpenStillWindow() {
  auto dlg = OpenWindow();
  dlg->AnimationTimer().stop();
  return dlg;
}

void BM_RunningLightTick(benchmark::State& state) {
  auto dlg = OpenStillWindow();
  for (auto _ : state) {
    dlg->OnTimer(IDT_ANIMATION);
    Settle();
  }
  dlg->EndDialog(IDCANCEL);
}
BENCHMARK(BM_RunningLightTick)->Unit(benchmark::kMicrosecond);

// The same tick with the processor's caches emptied before it, as they are when the light ticks
// in an otherwise idle program: this, not the tick above, is what the idle figures are made of.
void BM_RunningLightTickColdCaches(benchmark::State& state) {
  auto dlg = OpenStillWindow();
  std::vector<char> flood(std::size_t{128} << 20);
  char sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t i = 0; i < flood.size(); i += 64) {
      flood[i] = static_cast<char>(flood[i] + 1);
      sum = static_cast<char>(sum + flood[i]);
    }
    state.ResumeTiming();
    dlg->OnTimer(IDT_ANIMATION);
    Settle();
  }
  benchmark::DoNotOptimize(sum);
  dlg->EndDialog(IDCANCEL);
}
BENCHMARK(BM_RunningLightTickColdCaches)->Unit(benchmark::kMicrosecond);

void BM_OperationButtonClick(benchmark::State& state) {
  auto dlg = OpenWindow();
  bool useAnd = true;
  for (auto _ : state) {
    Click(*dlg, useAnd ? IDC_OP_AND : IDC_OP_OR);
    useAnd = !useAnd;
    Settle();
  }
  dlg->EndDialog(IDCANCEL);
}
BENCHMARK(BM_OperationButtonClick)->Unit(benchmark::kMicrosecond);

void BM_Not(benchmark::State& state) {
  auto dlg = OpenWindow();
  for (auto _ : state) {
    Click(*dlg, IDC_A_NOT);
    Settle();
  }
  dlg->EndDialog(IDCANCEL);
}
BENCHMARK(BM_Not)->Unit(benchmark::kMicrosecond);

// A megabyte of sevens pasted over A's decimal field. The field's length limit cuts the paste to
// 21 characters before the program sees it, one digit more than the base takes, so the input
// rules turn it away whole: the figure is that cut, the refusal and the repaint, not the
// program handling a megabyte.
void BM_OversizedPasteIntoADecimalField(benchmark::State& state) {
  auto dlg = OpenWindow();
  auto* dec = qobject_cast<QLineEdit*>(dlg->ControlWidget(IDC_A_DEC));
  dec->setFocus();
  QApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('7')));
  Settle();
  for (auto _ : state) {
    dec->selectAll();
    QTest::keyClick(dec, Qt::Key_V, Qt::ControlModifier);
    Settle();
  }
  dlg->EndDialog(IDCANCEL);
}
BENCHMARK(BM_OversizedPasteIntoADecimalField)->Unit(benchmark::kMicrosecond);

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// What the window costs while left alone for some seconds with one timer at a period.
enum class Idle {
  RunningLight,  // the window's own running light
  // Yardsticks, on the same window with its light stopped: a timer that does nothing, and one
  // that has one nibble cell repainted, which shows what a single step costs Qt at the least.
  EmptyTimer,
  OneCellRepainted,
};

// Per cent of one core, of this process and of the X server (0 when not known).
struct IdleCpu {
  double program = 0;
  double server = 0;
};

IdleCpu IdleCpuPercent(Idle what, int periodMs, int seconds, pid_t server) {
  auto dlg = OpenWindow();
  QTimer yardstick;
  if (what == Idle::RunningLight) {
    dlg->AnimationTimer().start(periodMs);
  } else {
    dlg->AnimationTimer().stop();
    if (what == Idle::OneCellRepainted) {
      QWidget* cell = dlg->ControlWidget(IDC_NIBBLE_0);
      QObject::connect(&yardstick, &QTimer::timeout, cell, [cell] { cell->update(); });
    }
    yardstick.start(periodMs);  // unconnected, it still wakes the loop at its period
  }
  {
    QEventLoop settle;  // the first paints are start-up, not idling
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();
  }
  const double before = ProcessCpuSeconds();
  const double serverBefore = server ? CpuSeconds(server) : 0;
  QElapsedTimer clock;
  clock.start();
  QEventLoop idle;
  QTimer::singleShot(seconds * 1000, &idle, &QEventLoop::quit);
  idle.exec();
  const double used = ProcessCpuSeconds() - before;
  const double serverUsed = server ? CpuSeconds(server) - serverBefore : 0;
  const double elapsed = static_cast<double>(clock.elapsed()) / 1000.0;
  dlg->EndDialog(IDCANCEL);
  return {100.0 * used / elapsed, 100.0 * serverUsed / elapsed};
}

// The program's figure alone, or under X the server's and the sum beside it.
std::string Shares(const IdleCpu& idle, pid_t server) {
  char text[96];
  if (server) {
    std::snprintf(text, sizeof text, "%.2f %%, X server %.2f %%, together %.2f %%", idle.program,
                  idle.server, idle.program + idle.server);
  } else {
    std::snprintf(text, sizeof text, "%.2f %%", idle.program);
  }
  return text;
}

}  // namespace

int main(int argc, char* argv[]) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::optional<QApplication> app;
  ConnectApplication(app, argc, argv);  // as the program does
  QApplication::setStyle(new KitStyle);
  benchmark::Initialize(&argc, argv);
  if (!std::getenv("BITMILL_IDLE_ONLY")) {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  const int seconds =
      std::getenv("BITMILL_IDLE_SECONDS") ? std::atoi(std::getenv("BITMILL_IDLE_SECONDS")) : 10;
  const pid_t server = XServerPid();
  for (const int period : {325, 20}) {
    std::printf("idle window, running light every %d ms: %s of one core over %d s\n", period,
                Shares(IdleCpuPercent(Idle::RunningLight, period, seconds, server), server).c_str(),
                seconds);
  }
  std::printf("  yardstick, light stopped, a timer every 20 ms doing nothing:       %s\n",
              Shares(IdleCpuPercent(Idle::EmptyTimer, 20, seconds, server), server).c_str());
  std::printf("  yardstick, light stopped, one nibble cell repainted every 20 ms:   %s\n",
              Shares(IdleCpuPercent(Idle::OneCellRepainted, 20, seconds, server), server).c_str());
  return 0;
}
