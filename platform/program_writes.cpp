// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "platform/program_writes.h"

#include <QAnyStringView>
#include <QLineEdit>
#include <QMessageBox>

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/display_tuning.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"

namespace {

// Moves texts and numbers between line edits and the program without disturbing a user who is
// typing. The writers leave a field alone when it already shows the right text. The reader parses
// with ParseInt and, on failure, reports, puts the kept number back and selects it; it is meant to
// run under a ProgramWrites::Scope, one of which it lifts while the message box is open.
std::optional<int> ParseInt(const QString& text) {
  const std::string s = text.trimmed().toStdString();
  if (s.empty()) {
    return std::nullopt;
  }
  const char* first = s.data();
  const char* last = s.data() + s.size();
  // from_chars takes a minus sign but no plus, so "+5" is read from the "5".
  if (*first == '+') {
    ++first;
  }
  int value = 0;
  const auto [end, ec] = std::from_chars(first, last, value);
  // The whole text must be used up: "12a" stops at the "a", and a number beyond int fails through
  // ec.
  if (ec != std::errc() || end != last || first == last) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

void ShowFieldText(QLineEdit& field, std::string_view text) {
  const QString shown = field.text();
  if (QAnyStringView::equal(shown, QUtf8StringView(text.data(), text.size()))) {
    return;
  }
  const QString written = FromUtf8(text);
  const qsizetype fromEnd = shown.size() - field.cursorPosition();
  const bool typingHere = field.hasFocus();
  SetTextInsideFrame(field, written);
  if (typingHere) {
    // With "01" becoming "1", a caret behind the "0" is 1 from the end and lands at 1 - 1 = 0. The
    // lower bound serves a new text shorter than that distance.
    field.setCursorPosition(static_cast<int>(std::max<qsizetype>(0, written.size() - fromEnd)));
  }
}

void ShowFieldNumber(QLineEdit& field, int value) {
  if (const QString text = QString::number(value); field.text() != text) {
    field.setText(text);
  }
}

bool ReadFieldNumber(QLineEdit& field, int& value, ProgramWrites& writes) {
  if (const std::optional<int> parsed = ParseInt(field.text())) {
    value = *parsed;
    return true;
  }
  // Tell the user outside the program's writing, so that what happens meanwhile is theirs.
  {
    const ProgramWrites::Pause userAgain(writes);
    QWidget* window = field.window();
    ShowMessageBox(window, kIntegerRequiredMessage, window->windowTitle().toStdString(),
                   QMessageBox::Warning);
  }
  // A text that is not a number never stays behind to fail every later reading.
  field.setText(QString::number(value));
  field.setFocus(Qt::OtherFocusReason);
  // Selected last, because setText clears a selection.
  field.selectAll();
  return false;
}
