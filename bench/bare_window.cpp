// The yardstick of the start-up benchmark: a bare Qt window with as many widgets as the
// calculator (185: edits and buttons), reporting its first paint the way the calculator does.
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

class Window : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    static bool reported = false;
    if (!reported) {
      reported = true;
      // As the calculator does: once the whole frame, controls and all, has gone to the screen.
      QTimer::singleShot(0, [] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::fprintf(stderr, "first-paint-ns %lld\n",
                     static_cast<long long>(std::chrono::nanoseconds(now).count()));
        std::fflush(stderr);
      });
    }
    QPainter(this).fillRect(rect(), QColor(216, 217, 217));
  }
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
