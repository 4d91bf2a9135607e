// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Everything the program does differently for a particular display server, and every speed
// measure that rests on how Qt happens to work, in one place. Each rests on what Qt does, not on
// anything Qt promises, so each has earned its place in scripts/bench (with the measures on and
// with them off). All of them can be turned off at once: with the environment variable
// BITMILL_DISPLAY_TUNING=off the program behaves as plain Qt does there. What a platform can or
// cannot do (a window above the others, see-through pixels, a pointer passing through) is no
// measure and holds regardless.
#pragma once

#include <QApplication>

#include <memory>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QPainter;

// Makes the Qt application, connected to the display server the way the program runs best there.
void ConnectApplication(std::optional<QApplication>& app, int& argc, char* argv[]);

// Whether a window can ask to stay above all others. Wayland has no such request for an ordinary
// application window, so there the program does not offer what it cannot do.
bool WindowsCanStayOnTop();

// Whether the desktop composites its windows, so that a window's see-through pixels show what
// lies beneath. On X11 that takes a compositing manager, which may start or stop at any time, so
// each call asks the server afresh.
bool DesktopComposites();

// Lets the pointer pass through a window that has been made Qt::WindowTransparentForInput, on
// platforms where Qt does not do it itself (Wayland). Call it once the window exists.
void KeepTransparentForInput(QWidget* window);

// Keeps a window of a fixed size (its minimum and maximum sizes the same, now or once it shows) at
// that size on Wayland where Qt draws the window's decoration itself. That decoration offers to
// maximise any window, and the compositor may then insist on a frame of the maximised size,
// ending the connection over a frame of any other: there the window takes the maximised size for
// one frame and goes back at once, and any other size it is given is taken back. Elsewhere it
// does nothing.
void KeepFixedSize(QWidget* window);

// Writes a text the program shows into a line edit so that only the part its text can reach
// (inside the style's frame width) is repainted: Qt repaints a line edit whole at every change of
// its text, and the lines of its edge outside that part, which no text changes, are a tenth of
// the field's paint. Whatever else repaints the field repaints all of its edge.
void SetTextInsideFrame(QLineEdit& field, const QString& text);
// Whether all that the painter paints lies inside `inside` (in its own coordinates), so that
// what it painted around that before stands. False with the measures off.
bool PaintStaysInside(QPainter& painter, const QRect& inside);

// The height Qt gives the line of a scalable face at a pixel size, worked out from the face's
// ascent and descent in units of its em: measuring it would load the face at that size, a
// fontconfig match of some two million instructions, for a size that may never be drawn. None
// with the measures off.
std::optional<int> LineHeightOfFace(int unitsPerEm, int ascent, int descent, int pixels);

// Whether the line edit takes the key for its own, so that no shortcut of the window may have it:
// what the line edit itself answers to the key's shortcut override, for the keys it types or
// moves its caret with, found without its check of the key against each of the standard key
// sequences first (some 26,000 instructions a keystroke). False for every other key, and with
// the measures off: the line edit is asked then.
bool EditTakesKey(const QLineEdit& field, const QKeyEvent& key);

// Shows a control that appears away from the pointer without Qt asking the display server where
// the pointer is. The caller knows it is away (PointerTracker).
class QuietShow {
 public:
  QuietShow();
  ~QuietShow();
  QuietShow(const QuietShow&) = delete;
  QuietShow& operator=(const QuietShow&) = delete;

  void ShowAwayFromPointer(QWidget* control);

 private:
  std::unique_ptr<QWidget> m_pointerHolder;  // never shown
};
