// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "tests/support/gui_helpers.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

// Helpers for GUI tests that drive Qt's event loop by hand and look at what the program leaves on
// screen and in memory. Pump runs events and posted events at least once, even for zero
// milliseconds, and the object count and the screen grab both call it first so that they see a
// settled state. The message box classes share one counter: while it is above zero, the watcher
// for unexpected boxes keeps quiet.
void Pump(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  do {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::sendPostedEvents();
  } while (clock.elapsed() < milliseconds);
}

namespace {

int g_answerers = 0;  // MessageBoxAnswerers and MessageBoxExpecteds alive: a box is expected

}  // namespace

// A modal box runs its own event loop, in which this timer still fires, so the box is answered
// while the code that opened it is blocked. After several boxes, text and caption are those of the
// last.
MessageBoxAnswerer::MessageBoxAnswerer() : m_poll(new QTimer) {
  ++g_answerers;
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
  --g_answerers;
}

// Clicks nothing: it only silences the watcher, so the test has to close the box itself.
MessageBoxExpected::MessageBoxExpected() {
  ++g_answerers;
}

MessageBoxExpected::~MessageBoxExpected() {
  --g_answerers;
}

UnexpectedMessageBoxes::UnexpectedMessageBoxes() : m_poll(new QTimer) {
  m_poll->setInterval(20);
  QObject::connect(m_poll, &QTimer::timeout, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (g_answerers > 0 || !box || !box->isVisible()) {
      return;
    }
    // A box nobody waits for would wait for a click until the test's time runs out.
    ADD_FAILURE() << "an unexpected message box opened: \"" << box->windowTitle().toStdString()
                  << "\": \"" << box->text().toStdString() << "\"";
    // Ends the box's loop, so the blocked code goes on as if Ok had been chosen.
    box->done(QMessageBox::Ok);
  });
  m_poll->start();
}

UnexpectedMessageBoxes::~UnexpectedMessageBoxes() {
  delete m_poll;
}

LiveObjects CountLiveObjects() {
  Pump();
  // Objects given to deleteLater would otherwise still be counted as alive.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  LiveObjects live;
  live.widgets = QApplication::allWidgets().size();
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  const auto count = [&](QObject* object) {
    // A running QTimer adds to both counts, a timer begun with startTimer only to the running
    // ones.
    live.timerObjects += qobject_cast<QTimer*>(object) != nullptr;
    live.runningTimers += dispatcher->registeredTimers(object).size();
  };
  // The application's own timers are left out: they follow the pointer (a resting pointer
  // starts the wait for a tooltip), not what the program keeps. Qt keeps a pending single-shot
  // timer as a child of the event dispatcher.
  QObjectList roots{qApp, dispatcher};
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->parentWidget()) {  // a window with a parent is among its descendants
      roots.push_back(window);
      // findChildren leaves out the root itself, so the window is counted here.
      count(window);
    }
  }
  for (QObject* root : roots) {
    for (QObject* object : root->findChildren<QObject*>()) {
      count(object);
    }
  }
  return live;
}

std::ostream& operator<<(std::ostream& out, const LiveObjects& live) {
  return out << live.widgets << " widgets, " << live.timerObjects << " QTimer objects, "
             << live.runningTimers << " timers running";
}

// A null object or a missing interface fails the test but still returns null, which the caller
// must allow for.
QAccessibleInterface* AccessibleOf(QObject* object) {
  QAccessibleInterface* found = object ? QAccessible::queryAccessibleInterface(object) : nullptr;
  if (!found) {
    ADD_FAILURE() << "no accessible object for "
                  << (object ? object->metaObject()->className() : "a missing object");
  }
  return found;
}

void SaveScreenshotIfAsked(QWidget* widget, const char* name) {
  const QByteArray folder = qgetenv("BITMILL_SCREENSHOTS");
  if (!folder.isEmpty()) {
    widget->grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
  }
}

void PaintCounter::Watch(QWidget* widget) {
  // Watching a widget again keeps the count it has.
  m_paints.emplace(widget, 0);
  widget->installEventFilter(this);
}

int PaintCounter::Paints(const QWidget* widget) const {
  const auto it = m_paints.find(widget);
  return it == m_paints.end() ? 0 : it->second;
}

bool PaintCounter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint) {
    ++m_paints[watched];
  }
  // False passes the event on, so the widget still paints.
  return false;
}

QImage OnScreen(QWidget* window) {
  Pump();
  return window->screen()
      ->grabWindow(window->winId(), 0, 0, window->width(), window->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QColor PixelOf(QWidget* widget, int x, int y) {
  // Renders the widget itself, whatever covers it; x and y are image pixels, so at a device pixel
  // ratio of 2 the widget's point (10, 5) is at (20, 10).
  return widget->grab().toImage().pixelColor(x, y);
}
