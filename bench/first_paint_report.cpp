// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Linked into a program, reports the first paint of any of its widgets for the start-up
// benchmark: once that frame has gone to the screen, the time of the steady clock, which the
// measuring process reads too, goes to the standard error as "first-paint-ns N". It needs no
// call and no header: the application picks it up as it is made. After the report it watches
// nothing more. With BITMILL_EXIT_AT_FIRST_PAINT set the program ends right after the report, so
// that a profiler's total is the cost of reaching the first frame.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

class FirstPaintReport : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      // Every event of the program passes through here until now; from now on none does.
      QCoreApplication::instance()->removeEventFilter(this);
      // Runs once the event loop is back: the window and all its controls have painted and the
      // frame has been handed to the screen.
      QTimer::singleShot(0, this, [this] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::fprintf(stderr, "first-paint-ns %lld\n",
                     static_cast<long long>(std::chrono::nanoseconds(now).count()));
        std::fflush(stderr);
        if (std::getenv("BITMILL_EXIT_AT_FIRST_PAINT") != nullptr) {
          std::_Exit(0);
        }
        deleteLater();
      });
    }
    return QObject::eventFilter(watched, event);
  }
};

void InstallFirstPaintReport() {
  QCoreApplication* app = QCoreApplication::instance();
  app->installEventFilter(new FirstPaintReport(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstPaintReport)
