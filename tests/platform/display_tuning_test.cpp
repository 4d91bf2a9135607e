// SPDX-FileCopyrightText: 2027 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "platform/display_tuning.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <vector>

namespace {

// What a line edit answers itself when asked whether it takes a key before the window's
// shortcuts may have it.
bool EditAnswers(QLineEdit& edit, int key, Qt::KeyboardModifiers modifiers) {
  const QString text = key >= Qt::Key_Space && key < Qt::Key_Escape &&
                               !(modifiers & ~Qt::ShiftModifier & ~Qt::KeypadModifier)
                           ? QString(QChar(key))
                           : QString();
  QKeyEvent override(QEvent::ShortcutOverride, key, modifiers, text);
  override.ignore();
  edit.event(&override);
  return override.isAccepted();
}

// Wherever the program decides for the line edit that it takes a key, the line edit itself
// takes it: a key the program claims for typing never takes a shortcut of the window away.
TEST(EditTakesKey, ClaimsOnlyKeysTheLineEditTakesItself) {
  std::vector<int> keys = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home,   Qt::Key_End,
                           Qt::Key_Left,      Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,
                           Qt::Key_Return,    Qt::Key_Enter,  Qt::Key_Escape, Qt::Key_Tab,
                           Qt::Key_Insert,    Qt::Key_F1,     Qt::Key_PageUp, Qt::Key_Menu};
  for (int key = Qt::Key_Space; key <= Qt::Key_ydiaeresis; ++key) {
    keys.push_back(key);
  }
  const Qt::KeyboardModifiers modifiers[] = {
      Qt::NoModifier,     Qt::ShiftModifier,
      Qt::KeypadModifier, Qt::ControlModifier,
      Qt::AltModifier,    Qt::ControlModifier | Qt::ShiftModifier,
      Qt::MetaModifier,   Qt::KeypadModifier | Qt::ShiftModifier};
  const bool tuned = qgetenv("BITMILL_DISPLAY_TUNING") != "off";
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read only" : "editable");
    QLineEdit edit;
    edit.setReadOnly(readOnly);
    for (const int key : keys) {
      for (const Qt::KeyboardModifiers modifier : modifiers) {
        const QKeyEvent press(QEvent::KeyPress, key, modifier);
        if (EditTakesKey(edit, press)) {
          EXPECT_TRUE(EditAnswers(edit, key, modifier))
              << "key 0x" << std::hex << key << ", modifiers 0x" << modifier.toInt();
        }
      }
    }
    // An editable field types a digit and takes Backspace without being asked; a read-only one,
    // or any with the measures off, is asked.
    for (const int key : {int{Qt::Key_5}, int{Qt::Key_Backspace}}) {
      EXPECT_EQ(EditTakesKey(edit, QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier)),
                tuned && !readOnly);
    }
  }
}

}  // namespace
