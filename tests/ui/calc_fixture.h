// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// A calculator window opened modeless on the offscreen platform, and ways to look at it.
#pragma once

#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/environment.h"
#include "res/resource.h"
#include "tests/support/gui_helpers.h"
#include "ui/about_dlg.h"
#include "ui/bitcalc_dlg.h"

class CalcWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }
  void TearDown() override {
    if (dlg && !dlg->IsEnded()) {
      dlg->EndDialog(IDCANCEL);
    }
  }
  void Open() {
    dlg = std::make_unique<CBitCalcDlg>(nullptr, environment);
    dlg->Create();
    dlg->show();
    dlg->activateWindow();
    QApplication::setActiveWindow(dlg.get());
    Pump(20);
  }

  // What the window takes from the machine and the desktop: the desktop's unless a test changes
  // it before it opens the window again.
  Environment environment = Desktop();
  // A screen of that many colour planes of that many bits per pixel.
  void ScreenOf(int planes, int bitsPerPixel) {
    environment.screenDepth = [=] { return ScreenDepth{planes, bitsPerPixel}; };
  }

  QWidget* Control(int id) const { return dlg->ControlWidget(id); }
  QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }
  std::string Text(int id) const { return Edit(id)->text().toStdString(); }
  bool Visible(int id) const { return dlg->IsControlShown(id); }
  void Click(int id) { QTest::mouseClick(Control(id), Qt::LeftButton, {}, QPoint(4, 4)); }
  void Focus(int id) {
    Control(id)->setFocus(Qt::MouseFocusReason);
    Pump();
  }
  // Types into a field as a user would: focus it, put the caret at the end, press the keys.
  void Type(int id, const std::string& keys) {
    Focus(id);
    Edit(id)->end(false);
    QTest::keyClicks(Edit(id), QString::fromStdString(keys));
  }
  void ClearAndType(int id, const std::string& keys) {
    Focus(id);
    Edit(id)->selectAll();
    QTest::keyClick(Edit(id), Qt::Key_Backspace);
    QTest::keyClicks(Edit(id), QString::fromStdString(keys));
  }
  // Replaces a field's whole text by pasting, as a user would with the selection and Ctrl+V.
  void PasteOver(int id, const std::string& text) {
    Focus(id);
    QApplication::clipboard()->setText(QString::fromStdString(text));
    Edit(id)->selectAll();
    QTest::keyClick(Edit(id), Qt::Key_V, Qt::ControlModifier);
  }
  int Caret(int id) const { return Edit(id)->cursorPosition(); }
  // A click notification of a control, as the kit delivers it (also for hidden buttons).
  void Command(int id) { dlg->SendCommand(id); }
  // The value the LED row shows, bit n lit where bit n's LED paints the lit picture (the running
  // light paints its frames over the looks); fails the test if not exactly one of a bit's two
  // controls is shown, or its LED is not on the screen.
  std::uint64_t LedValue() const {
    std::uint64_t v = 0;
    for (int n = 0; n < 64; ++n) {
      const bool on = Visible(IDC_LED_ON_0 + n);
      EXPECT_NE(on, Visible(IDC_LED_OFF_0 + n)) << "LED " << n;
      const auto* shown = static_cast<const CImageButton*>(Control(ShownLed(n)));
      EXPECT_FALSE(shown->isHidden()) << "LED " << n;
      v |= static_cast<std::uint64_t>(shown->ShownPicture() == IDB_LED_ON) << n;
    }
    return v;
  }
  // The value the LED row shows on the screen, read from its pixels: bit n is lit where the
  // middle of bit n's LED is bright.
  std::uint64_t LedsOnScreen() const {
    const QImage screen = OnScreen(dlg.get());
    std::uint64_t v = 0;
    for (int n = 0; n < 64; ++n) {
      const QPoint middle = Control(IDC_LED_ON_0 + n)->geometry().center();
      v |= static_cast<std::uint64_t>(screen.pixelColor(middle).green() > 128) << n;
    }
    return v;
  }
  // The look of bit n's LED that shows, and a click on it, where the user clicks.
  int ShownLed(int n) const {
    return Visible(IDC_LED_ON_0 + n) ? IDC_LED_ON_0 + n : IDC_LED_OFF_0 + n;
  }
  void ClickLed(int n) { Click(ShownLed(n)); }
  // The nibble cells from left (cell 15) to right (cell 0).
  std::string Nibbles() const {
    std::string cells;
    for (int k = 15; k >= 0; --k) {
      cells += Text(IDC_NIBBLE_0 + k);
    }
    return cells;
  }
  int VisibleMarker() const {
    int marker = 0;
    for (const int id : {IDC_MARK_A, IDC_MARK_B, IDC_MARK_C}) {
      if (Visible(id)) {
        EXPECT_EQ(marker, 0) << "more than one row marker";
        marker = id;
      }
    }
    return marker;
  }
  // Runs action on the About dialog as soon as it is the open modal window; returns whether it
  // opened. The action must end it.
  static bool WhileAboutIsOpen(const std::function<void(CAboutDlg&)>& action,
                               const std::function<void()>& open) {
    bool opened = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (auto* about = dynamic_cast<CAboutDlg*>(QApplication::activeModalWidget());
          about && about->isVisible() && !opened) {
        opened = true;
        action(*about);
        if (!about->IsEnded()) {
          about->EndDialog(IDCANCEL);
        }
      }
    });
    poll.start();
    open();
    Pump(20);
    return opened;
  }
  // Moves the pointer to a point of the screen over the window, as a user's mouse would: the
  // move goes to the control beneath, or to the window between the controls; a balloon lets the
  // pointer pass through to them. On a display server the move arrives as the server reports
  // it, so this waits until it has (for at most a second).
  void MovePointerTo(const QPoint& global) {
    struct MoveSeen : QObject {
      QPoint at;
      bool seen = false;
      bool eventFilter(QObject*, QEvent* event) override {
        seen |= event->type() == QEvent::MouseMove &&
                static_cast<QMouseEvent*>(event)->globalPosition().toPoint() == at;
        return false;
      }
    } watch;
    watch.at = global;
    qApp->installEventFilter(&watch);
    QWidget* under = dlg->childAt(dlg->mapFromGlobal(global));
    QWidget* target = under ? under : dlg.get();
    QTest::mouseMove(target, target->mapFromGlobal(global));
    QElapsedTimer clock;
    clock.start();
    while (!watch.seen && clock.elapsed() < 1000) {
      Pump(5);
    }
    qApp->removeEventFilter(&watch);
  }
  // Rests the pointer on a control until its help shows, then moves it step by step from there
  // down along the balloon's pointer into its body, and on out of the balloon again: the help
  // stays all the way to the body and closes off the balloon.
  void ExpectTheHelpToStayAlongItsPointer(int id) {
    CPPToolTip& tips = dlg->Tooltip();
    tips.SetTipDelay(PPTT_DELAY_INITIAL, 100);
    const QPoint start = Control(id)->mapToGlobal(QPoint(6, 6));
    MovePointerTo(start);
    Pump(300);
    ASSERT_TRUE(tips.IsTipShown());
    const QRect balloon = tips.TipWidget()->geometry();
    ASSERT_EQ(balloon.top(), start.y()) << "the balloon should hang below the pointer";
    for (int down = 1; down <= 24; down += 2) {
      // Straight down at first, then slanting towards the body's middle.
      const QPoint step = start + QPoint(down / 3, down);
      MovePointerTo(step);
      EXPECT_TRUE(tips.IsTipShown()) << down << " pixels down";
    }
    MovePointerTo(start + QPoint(0, -3));  // back onto the control, off the balloon
    EXPECT_FALSE(tips.IsTipShown());
  }
  // One expiry of the animation timer.
  void Tick() { dlg->OnTimer(IDT_ANIMATION); }

  std::unique_ptr<CBitCalcDlg> dlg;
};
