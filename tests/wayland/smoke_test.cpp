// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The calculator as a native Wayland client, run by under_weston.sh in a private headless Weston:
// the balloon beside its control and the About dialog. A headless Weston has no seat, so nothing
// here types, clicks through the compositor or opens a menu (real_input.sh does, with a seat).
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include "tests/ui/calc_fixture.h"

namespace {

class OnWayland : public CalcWindowTest {
 protected:
  void SetUp() override {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
      GTEST_SKIP() << "needs a Wayland compositor (tests/wayland/under_weston.sh)";
    }
    CalcWindowTest::SetUp();
    Pump(200);
  }
};

TEST_F(OnWayland, ABalloonAppearsBesideItsControl) {
  CPPToolTip& tips = dlg->Tooltip();
  QWidget* control = Control(IDC_OP_AND);
  const QPoint pointer = control->mapToGlobal(QPoint(6, 6));
  tips.ShowTipAt(control, pointer);
  Pump(300);
  QWidget* tip = tips.TipWidget();
  ASSERT_TRUE(tip->isVisible());
  ASSERT_NE(tip->windowHandle(), nullptr);
  EXPECT_EQ(tip->windowHandle()->transientParent(), dlg->windowHandle());
  // Below and to the right of the pointer, its own pointer's tip at the pointer.
  const QRect balloon = tip->geometry();
  EXPECT_LE(balloon.left(), pointer.x());
  EXPECT_GT(balloon.right(), pointer.x());
  EXPECT_EQ(balloon.top(), pointer.y());
  tips.Hide();
  Pump(50);
  EXPECT_FALSE(tip->isVisible());
}

// The About dialog and a message box are the calculator's (set_parent), so that the compositor
// can place them over it.
TEST_F(OnWayland, InfoOpensTheAboutDialogAndItCloses) {
  QWindow* parent = nullptr;
  EXPECT_TRUE(WhileAboutIsOpen(
      [&](CAboutDlg& about) {
        parent = about.windowHandle() ? about.windowHandle()->transientParent() : nullptr;
        about.close();
      },
      [&] { Click(IDC_INFO); }));
  EXPECT_EQ(parent, dlg->windowHandle());
  EXPECT_FALSE(dlg->IsEnded());
  EXPECT_TRUE(dlg->isVisible());

  MessageBoxExpected ours;
  QTimer::singleShot(300, [&] {
    QWidget* box = QApplication::activeModalWidget();
    parent = box && box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
    if (auto* dialog = qobject_cast<QDialog*>(box)) {
      dialog->done(0);
    }
  });
  parent = nullptr;
  dlg->MessageBox("A message", "Shift-Value Error");
  EXPECT_EQ(parent, dlg->windowHandle());
}

}  // namespace
