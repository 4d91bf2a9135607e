#include "platform/data_exchange.h"

#include <QAnyStringView>
#include <QLineEdit>

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/control_host.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"
#include "platform/wnd.h"

namespace {

std::optional<int> ParseInt(const QString& text) {
  const std::string s = text.trimmed().toStdString();
  if (s.empty()) {
    return std::nullopt;
  }
  const char* first = s.data();
  const char* last = s.data() + s.size();
  if (*first == '+') {
    ++first;
  }
  int value = 0;
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || first == last) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

void DDX_Text(CDataExchange& dx, int id, std::string& value) {
  if (dx.m_failed) {
    return;
  }
  auto* edit = qobject_cast<QLineEdit*>(dx.m_host.ControlWidget(id));
  if (!edit) {
    return;
  }
  if (dx.m_bSaveAndValidate) {
    value = edit->text().toStdString();
  } else if (const QString shown = edit->text();
             !QAnyStringView::equal(shown, QUtf8StringView(value.data(), value.size()))) {
    // A field the user is in keeps the caret as far from the end as it was, so that a text
    // the program rewrites ("01" becoming "1") does not throw the caret about.
    const QString text = FromUtf8(value);
    const qsizetype fromEnd = shown.size() - edit->cursorPosition();
    const bool typingHere = edit->hasFocus();
    edit->setText(text);
    if (typingHere) {
      edit->setCursorPosition(static_cast<int>(std::max<qsizetype>(0, text.size() - fromEnd)));
    }
  }
}

void DDX_Text(CDataExchange& dx, int id, int& value) {
  if (dx.m_failed) {
    return;
  }
  auto* edit = qobject_cast<QLineEdit*>(dx.m_host.ControlWidget(id));
  if (!edit) {
    return;
  }
  if (!dx.m_bSaveAndValidate) {
    if (const QString text = QString::number(value); edit->text() != text) {
      edit->setText(text);
    }
    return;
  }
  if (const std::optional<int> parsed = ParseInt(edit->text())) {
    value = *parsed;
    return;
  }
  dx.m_failed = true;
  // Tell the user outside the exchange, so that what happens meanwhile is not part of it.
  {
    const ProgramWrites::Pause userAgain(dx.m_writes);
    QWidget* window = edit->window();
    ShowMessageBox(window, kIntegerRequiredMessage, window->windowTitle().toStdString(),
                   MB_ICONWARNING);
  }
  // The field shows the value that is kept, selected, ready to be typed over: a text that is
  // not a number never stays behind to fail every later exchange.
  edit->setText(QString::number(value));
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}

void DDX_Control(CDataExchange& dx, int id, CWnd& control) {
  if (control.GetSafeHwnd() == nullptr) {
    if (QWidget* widget = dx.m_host.ControlWidget(id)) {
      control.Attach(widget, id, &dx.m_host);
    }
  }
}
