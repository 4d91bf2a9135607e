// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Helpers for tests that drive real widgets as a user would.
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QWidget>

#include <functional>
#include <map>
#include <ostream>
#include <string>

// Runs the event loop for a while so that posted events, paints and timers happen.
void Pump(int milliseconds = 0);

// While it lives, answers every message box with OK once it is open, and records the text and
// caption of the last one. The box is the kit's real modal box, found as the active modal widget.
class MessageBoxAnswerer {
 public:
  MessageBoxAnswerer();
  ~MessageBoxAnswerer();
  MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
  MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

  bool shown = false;
  int count = 0;
  std::string text;
  std::string caption;

 private:
  class QTimer* m_poll;
};

// While it lives, a message box may open that the test itself deals with.
class MessageBoxExpected {
 public:
  MessageBoxExpected();
  ~MessageBoxExpected();
  MessageBoxExpected(const MessageBoxExpected&) = delete;
  MessageBoxExpected& operator=(const MessageBoxExpected&) = delete;
};

// While it lives (the test programs' main keeps one), a message box that opens while no
// MessageBoxAnswerer waits for one fails the test at once, naming its text, and is closed.
class UnexpectedMessageBoxes {
 public:
  UnexpectedMessageBoxes();
  ~UnexpectedMessageBoxes();
  UnexpectedMessageBoxes(const UnexpectedMessageBoxes&) = delete;
  UnexpectedMessageBoxes& operator=(const UnexpectedMessageBoxes&) = delete;

 private:
  class QTimer* m_poll;
};

// What a long run must give back: the widgets alive, and the QTimer objects and the timers running
// (QTimer, QBasicTimer and startTimer alike) among the descendants of the application and of the
// windows, the windows themselves and the pending single-shot timers. A timer of an object
// outside those trees (a member of a window that is no QObject child) is not seen.
struct LiveObjects {
  qsizetype widgets = 0;
  qsizetype timerObjects = 0;
  qsizetype runningTimers = 0;
  bool operator==(const LiveObjects&) const = default;
};
// Counts them after the posted events and the deferred deletions have been dealt with.
LiveObjects CountLiveObjects();
std::ostream& operator<<(std::ostream& out, const LiveObjects& live);

// The accessible object of a widget; a failure of the test, not a crash, when there is none.
QAccessibleInterface* AccessibleOf(QObject* object);

// Saves what a widget shows as NAME.png into the folder named by BITMILL_SCREENSHOTS, when set:
// a way to look at what the tests drive.
void SaveScreenshotIfAsked(QWidget* widget, const char* name);

// Counts the paints of the widgets it watches, from the moment it starts watching each.
class PaintCounter : public QObject {
 public:
  void Watch(QWidget* widget);
  int Paints(const QWidget* widget) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::map<const QObject*, int> m_paints;
};

// What a window shows on the screen once the pending paints are done, as its backing store
// holds it: unlike QWidget::grab(), which paints the window anew, it shows what partial repaints
// left behind.
QImage OnScreen(QWidget* window);

// The colour of one pixel of what a widget shows.
QColor PixelOf(QWidget* widget, int x, int y);
