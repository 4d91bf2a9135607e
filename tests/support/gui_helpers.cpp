#include "tests/support/gui_helpers.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

void Pump(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  do {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::sendPostedEvents();
  } while (clock.elapsed() < milliseconds);
}

void AnswerNextMessageBox(MessageBoxSeen* seen) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      return;
    }
    poll->stop();
    poll->deleteLater();
    if (seen) {
      seen->shown = true;
      seen->text = box->text().toStdString();
      seen->caption = box->windowTitle().toStdString();
    }
    box->button(QMessageBox::Ok)->click();
  });
  poll->start();
}

void SaveScreenshotIfAsked(QWidget* widget, const char* name) {
  const QByteArray folder = qgetenv("BITMILL_SCREENSHOTS");
  if (!folder.isEmpty()) {
    widget->grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
  }
}

QColor PixelOf(QWidget* widget, int x, int y) {
  return widget->grab().toImage().pixelColor(x, y);
}
