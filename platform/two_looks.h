// The controls of a window that exist twice at one place (a lit and an unlit LED, a chosen and an
// unchosen operation, help on and off): which look stands for which, and the one way any control
// is shown or hidden. The keyboard focus passes from a look to its twin in whichever order the
// two are shown and hidden, a screen reader hears of the control whose look changed, and a
// control that appears away from the pointer appears without Qt looking for the pointer. It
// knows nothing of what the looks mean.
#pragma once

#include <QPointer>
#include <QWidget>

#include <unordered_map>

#include "platform/display_tuning.h"
#include "platform/pointer_tracker.h"

class AccessibleControls;

class TwoLooks {
 public:
  TwoLooks(QWidget& window, const PointerTracker& pointer, const AccessibleControls& accessible)
      : m_window(window), m_pointer(pointer), m_accessible(accessible) {}

  // a and b stand at one place, and one of them shows at a time.
  void Pair(QWidget* a, QWidget* b);
  // The other look of a paired control; null for any other control.
  QWidget* TwinOf(const QWidget* look) const;

  // Shows or hides a control; nothing happens when it shows or hides already.
  void SetShown(QWidget* control, bool show);

  // Whether the user moves the focus with the keyboard (since the last mouse click): only then
  // do controls show where the focus is. A mouse press hides the cues; a key that moves the
  // focus shows them.
  bool ShowsFocusCues() const { return m_cues; }
  void Observe(const QEvent& event);

 private:
  void Appear(QWidget* control);
  void Disappear(QWidget* control);
  void SetCues(bool show);

  QWidget& m_window;
  const PointerTracker& m_pointer;
  const AccessibleControls& m_accessible;
  QuietShow m_quietShow;
  std::unordered_map<const QWidget*, QWidget*> m_twins;
  // A look that had the focus when it went while its twin was still hidden: the twin takes it
  // as it appears.
  QPointer<QWidget> m_focusLeftBy;
  bool m_cues = false;
};
