// Keeps a keyboard user's place in a window: whether focus cues show (the focus was moved with
// the keyboard since the last mouse click), and focus that a control had when it was hidden
// passes to the control shown next at its place, the other look of the same button.
#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

class QEvent;

class FocusKeeper {
 public:
  explicit FocusKeeper(QWidget& window) : m_window(window) {}

  bool ShowsCues() const { return m_cues; }
  // A mouse press hides the cues; a key that moves the focus shows them.
  void Observe(const QEvent& event);

  // The focused control is about to be hidden: the other look at its place takes the focus if it
  // shows already, or else the window holds it for the control shown there next.
  void Leaving(QWidget* control, const std::vector<QWidget*>& controls);
  // A control has just been shown.
  void Shown(QWidget* control);

 private:
  void SetCues(bool show);

  QWidget& m_window;
  bool m_cues = false;
  QPointer<QWidget> m_orphanedBy;
};
