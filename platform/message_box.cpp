#include "platform/message_box.h"

#include <QMessageBox>

#include "platform/qt_text.h"
#include "platform/win_types.h"

int ShowMessageBox(QWidget* owner, std::string_view text, std::string_view caption, unsigned type) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (type & MB_ICONMASK) {
    case MB_ICONWARNING:
      icon = QMessageBox::Warning;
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
