#include "platform/message_box.h"

#include <QMessageBox>

#include "platform/qt_text.h"
#include "platform/win_types.h"

int ShowMessageBox(QWidget* owner, std::string_view text, std::string_view caption, unsigned type) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
      icon = QMessageBox::Critical;
      break;
    case MB_ICONWARNING:
      icon = QMessageBox::Warning;
      break;
    case MB_ICONINFORMATION:
      icon = QMessageBox::Information;
      break;
    default:
      break;
  }
  QMessageBox box(icon, FromUtf8(caption), FromUtf8(text), QMessageBox::Ok, owner);
  box.setObjectName(QStringLiteral("MessageBox"));
  box.setTextFormat(Qt::PlainText);
  box.exec();
  return IDOK;
}
