// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Long runs: the window's memory settles however long it runs, and huge pastes are turned away.
// BITMILL_SOAK_SCALE divides the counts (the sanitizer build runs a tenth of them).
#include <QClipboard>
#include <QSemaphore>
#include <QThreadPool>

#include <malloc.h>

#include <cstddef>
#include <iostream>
#include <string>

#include "platform/tooltip.h"
#include "tests/ui/calc_fixture.h"
#include "ui/about_dlg.h"
#include "ui/inspector.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// The bytes the program holds on the heap. Resident memory moves by whole pages and with what
// the allocator keeps for later, and cannot show a few bytes a step; glibc's count of the bytes
// in use, in its chunks and in the blocks it maps on its own, can. Chunks freed into a thread's
// small cache still count as in use, a bounded amount. AddressSanitizer keeps freed memory back
// on purpose, and its own count of what the program holds leaves that out.
double BytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd);
#endif
}

// Qt's raster engine spreads a wide fill over the global thread pool, which starts a thread when
// all of its threads are busy, up to one a core, and ends one that has waited for 30 seconds; each
// thread holds some 20 kB. Started all at once before the measuring and kept, they are part of
// where the memory starts and not of its growth.
void StartQtWorkerThreads() {
  QThreadPool* pool = QThreadPool::globalInstance();
  pool->setExpiryTimeout(-1);
  const int count = pool->maxThreadCount();
  QSemaphore started;
  QSemaphore go;
  QSemaphore done;
  for (int i = 0; i < count; ++i) {
    pool->start([&] {
      started.release();
      go.acquire();  // each holds its thread until all have one
      done.release();
    });
  }
  started.acquire(count);
  go.release(count);
  done.acquire(count);
}

int Scaled(int count) {
  const int scale = std::max(1, qEnvironmentVariableIntValue("BITMILL_SOAK_SCALE"));
  return std::max(100, count / scale);
}

// Runs body a tenth of count times to warm up (caches fill once), then count times, and compares
// the heap's growth per step over the first and the last tenth of those. The last tenth must grow
// by less than 20 bytes a step: half the smallest leak this is meant to see, 40 bytes a step
// (48 with glibc's chunk header), with room for what happens to be allocated at the ends of the
// tenth (a few kB, a few bytes a step over a thousand steps). A cache still filling shows in the
// first tenth alone. Where what a step leaves depends on which step it is, the steps repeat in
// rounds of `round`: each tenth is a whole number of rounds, so that it ends in the state it
// began in. Widgets and timers must be as many at the end as after the warm-up.
template <class Body>
void Settles(const char* what, int count, Body body, int round = 1) {
  StartQtWorkerThreads();
  const int tenth = std::max(round, count / 10 / round * round);
  int step = 0;
  const auto run = [&](int steps) {
    for (const int end = step + steps; step < end; ++step) {
      body(step);
    }
  };
  run(count / 10);
  const LiveObjects live = CountLiveObjects();
  const double start = BytesInUse();
  run(tenth);
  const double first = (BytesInUse() - start) / tenth;
  run(count - 2 * tenth);
  const double lastStart = BytesInUse();
  run(tenth);
  const double end = BytesInUse();
  const double last = (end - lastStart) / tenth;
  std::cout << what << ": " << count << " times after " << count / 10 << " to warm up, "
            << end / (1 << 20) << " MiB on the heap at the end; growth per step " << first
            << " bytes in the first tenth, " << last << " in the last\n";
  EXPECT_LT(last, 20.0) << what << " keeps taking memory";
  EXPECT_EQ(CountLiveObjects(), live) << what << " leaves widgets or timers behind";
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

// The balloon's window keeps its backing store, the pixels of the balloon it showed last (its width
// times its height times four bytes): the heap holds 380 kB more after the biggest of these
// balloons than after the smallest, and a round is all six.
TEST_F(LongRun, ShowingHelpBalloonsAgainAndAgainTakesNothing) {
  CPPToolTip& tips = dlg->Tooltip();
  const int controls[] = {IDC_OP_AND, IDC_A_HEX, IDC_NIBBLE_0, IDC_TIPS_ON, IDC_C_BIN, IDC_B_SHR};
  Settles(
      "help balloons", Scaled(10000),
      [&](int i) {
        QWidget* control = Control(controls[i % std::size(controls)]);
        tips.ShowTipAt(control, control->mapToGlobal(QPoint(4, 4)));
        QApplication::processEvents();
        tips.Hide();
      },
      static_cast<int>(std::size(controls)));
}

// Closed, the Inspector keeps nothing more than it held the first time.
TEST_F(LongRun, OpeningTheInspectorAgainAndAgainTakesNothing) {
  PasteOver(IDC_A_HEX, "DEADBEEFDEADBEEF");
  Settles("Inspector openings", Scaled(8000), [this](int) {
    Inspector* inspector = dlg->OpenInspector();
    QApplication::processEvents();
    inspector->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  });
}

// Nothing keeps a refused text: not the message that says why, not the clipboard's reader.
TEST_F(LongRun, ARefusedPasteAsNumberOfTenMegabytesKeepsNothing) {
  const std::string tenMegabytes(10 << 20, '1');
  const std::string severalNumbers = [] {
    std::string text;
    while (text.size() < (10u << 20)) {
      text += "12 ";
    }
    return text;
  }();
  for (const std::string* text : {&tenMegabytes, &severalNumbers}) {
    QApplication::clipboard()->setText(QString::fromStdString(*text));
    QApplication::setActiveWindow(dlg.get());  // the message box before took it
    Focus(IDC_A_HEX);
    const double before = BytesInUse();
    {
      MessageBoxAnswerer told;
      QTest::keyClick(Edit(IDC_A_HEX), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
      Pump(30);
      EXPECT_EQ(told.count, 1);
      EXPECT_LT(told.text.size(), 400u);
    }
    Pump();
    EXPECT_LT(BytesInUse() - before, 1 << 20) << "after " << text->size() << " bytes refused";
    EXPECT_EQ(dlg->State().m_regA, 0u);
  }
  QApplication::clipboard()->clear();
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
