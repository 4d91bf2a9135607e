// What the kit knows of the program as a whole (the settings its Qt application runs with, the end
// on a signal, the main window, the one start-up step that can fail), not the making of the Qt
// application, which is display_tuning's, nor the start-up itself, which is the program's (app/).
#pragma once

#include <memory>
#include <string_view>

class QObject;
class QWidget;

// Gives the Qt application what the program runs with: the kit's style on every desktop (the
// look the pictures are drawn for); the name of its desktop entry, by which the desktop finds
// the program's name and icon (on Wayland, the application id); and an end that the start-up
// decides, not the last window closing.
void SetUpApplication(std::string_view desktopId);

// The first thing main does: from here to the end of the process an end signal (SIGTERM, SIGINT,
// SIGHUP: the session closing, kill, Ctrl+C, the terminal going away) ends the program with exit
// code 0, even one that was blocked or already waiting as the program started. Until an
// EndOnSignals has its event loop running, the signal ends the process at once: nothing the
// program has is lost then, and it may be stuck where no loop would ever see the signal (a session
// bus or an X server that never answers).
void EndAtOnceOnSignals();

// While it lives, an end signal ends the program as the close box would, whatever is open over
// the window, once the event loop has started; should the program not have ended a few seconds
// later (stuck in a call that never returns), the process ends at once, with 0 too. Before the
// loop runs, a signal ends the process at once. Once it is gone the signals do what they did
// before.
class EndOnSignals {
 public:
  EndOnSignals();
  ~EndOnSignals();
  EndOnSignals(const EndOnSignals&) = delete;
  EndOnSignals& operator=(const EndOnSignals&) = delete;

 private:
  std::unique_ptr<QObject> m_context;  // what reads the signals lives and goes with it
};

// The program's main window while it is open: dialogs without an owner of their own belong to
// it, and an end signal closes it. Null when none is open.
QWidget* MainWindow();
void SetMainWindow(QWidget* window);

// The start-up step that can fail before any window opens. On Qt nothing has to be started, so
// it succeeds unless a test makes it fail (test_seams.h) to drive the program's failure path.
bool CanStart();
