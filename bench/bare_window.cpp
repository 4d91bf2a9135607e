// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The yardstick of the start-up benchmark: a bare Qt window with as many widgets as the
// calculator (185: edits and buttons). It reports its first paint through the same reporter as
// the calculator's benchmark build, linked in beside it.
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

namespace {

class Window : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(216, 217, 217)); }
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  Window window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.setFixedSize(768, 196);
  for (int i = 0; i < 185; ++i) {
    QWidget* w = i % 2 ? static_cast<QWidget*>(new QLineEdit(QStringLiteral("0"), &window))
                       : static_cast<QWidget*>(new QPushButton(QStringLiteral("B"), &window));
    w->setGeometry((i * 37) % 740, (i / 20) * 20, 28, 18);
  }
  window.show();
  return QApplication::exec();
}
