// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "platform/message_box.h"

#include "platform/display_tuning.h"
#include "platform/qt_text.h"

void ShowMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                    QMessageBox::Icon icon) {
  QMessageBox box(icon, FromUtf8(caption), FromUtf8(text), QMessageBox::Ok, owner);
  box.setObjectName(QStringLiteral("MessageBox"));
  // Keeps Qt from taking markup in the text for rich text.
  box.setTextFormat(Qt::PlainText);
  KeepFixedSize(&box);
  // Runs its own event loop until the box closes, so the box can live on the stack.
  box.exec();
}
