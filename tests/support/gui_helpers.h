// Helpers for tests that drive real widgets as a user would.
#pragma once

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <functional>
#include <string>

// Runs the event loop for a while so that posted events, paints and timers happen.
void Pump(int milliseconds = 0);

// Arranges for the next message box to be answered with OK once it is open, and records its
// text and caption. The box is the kit's real modal box, found as the active modal widget.
struct MessageBoxSeen {
  bool shown = false;
  std::string text;
  std::string caption;
};
void AnswerNextMessageBox(MessageBoxSeen* seen);

// Saves what a widget shows as NAME.png into the folder named by BITMILL_SCREENSHOTS, when set:
// a way to look at what the tests drive.
void SaveScreenshotIfAsked(QWidget* widget, const char* name);

// The colour of one pixel of what a widget shows.
QColor PixelOf(QWidget* widget, int x, int y);
