// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The controls of a window that exist twice at one place (a lit and an unlit LED, a chosen and an
// unchosen operation, help on and off): which look stands for which, and the one way any control
// is shown or hidden. On the screen the two looks of a control are one widget, the first look's,
// which shows whichever look is shown: changing the look repaints it and nothing else, the focus
// stays where it is, and its clicks go to the look it shows. The second look never shows by
// itself. A screen reader hears of the control whose look changed, and a control that appears
// away from the pointer appears without Qt looking for the pointer. It knows nothing of what the
// looks mean.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/display_tuning.h"
#include "platform/pointer_tracker.h"

class AccessibleControls;

class TwoLooks {
 public:
  TwoLooks(QWidget& window, const PointerTracker& pointer, const AccessibleControls& accessible)
      : m_window(window), m_pointer(pointer), m_accessible(accessible) {}

  // a and b stand at one place, and one of them shows at a time. The widget on the screen is a's;
  // present is told which look it is to show whenever that changes.
  void Pair(QWidget* a, QWidget* b, std::function<void(QWidget* look)> present);
  // The other look of a paired control; null for any other control.
  QWidget* TwinOf(const QWidget* look) const;
  // The widget that stands for a control on the screen: the first look of a pair, or itself.
  QWidget* Stage(QWidget* control) const;
  // The control a widget on the screen shows now: one of a pair's looks, or itself.
  QWidget* ShownBy(QWidget* widget) const;

  // Shows or hides a control; nothing happens when it shows or hides already.
  void SetShown(QWidget* control, bool show);
  bool IsShown(const QWidget* control) const;

  // Whether the user moves the focus with the keyboard (since the last mouse click): only then
  // do controls show where the focus is. A mouse press hides the cues; a key that moves the
  // focus shows them.
  bool ShowsFocusCues() const { return m_cues; }
  void Observe(const QEvent& event);

 private:
  struct Looks {
    QWidget* first;
    QWidget* second;
    std::function<void(QWidget*)> present;
    bool firstShown;
    bool secondShown;
    QWidget* shown;   // the look the first look's widget shows
    QWidget* before;  // what came before the first look in the focus chain at the start
  };
  void ShowLook(Looks& looks, QWidget* look);
  QWidget* HomeOf(const Looks& looks) const;
  void SetWidgetShown(QWidget* widget, bool show);
  void SetCues(bool show);

  QWidget& m_window;
  const PointerTracker& m_pointer;
  const AccessibleControls& m_accessible;
  QuietShow m_quietShow;
  std::unordered_map<const QWidget*, Looks*> m_pairs;  // either look -> its pair
  std::vector<std::unique_ptr<Looks>> m_looks;
  bool m_cues = false;
};
