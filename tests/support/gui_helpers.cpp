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

MessageBoxAnswerer::MessageBoxAnswerer() : m_poll(new QTimer) {
  m_poll->setInterval(5);
  QObject::connect(m_poll, &QTimer::timeout, [this] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
      return;
    }
    shown = true;
    ++count;
    text = box->text().toStdString();
    caption = box->windowTitle().toStdString();
    box->button(QMessageBox::Ok)->click();
  });
  m_poll->start();
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
  delete m_poll;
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
