// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// What a screen reader meets in a kit window: the state a control's look shows as a state (a lit
// LED as a checked box), in reading order (top to bottom, left to right) that never shuffles, and
// nothing the window hides on purpose.
#pragma once

#include <QAccessible>
#include <QPointer>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QComboBox;
class QWidget;

// What the window says of one of its controls.
struct AccessibleControl {
  QAccessible::Role role = QAccessible::Button;
  std::string name;
  // For check boxes, toggle buttons, radio buttons and indicators: whether it is on.
  std::function<bool()> checked;
  // For a text the window writes itself: what it stands for. A control described with one is
  // no text object to a reader, so the window's own rewriting of it (a decoration's frames, say)
  // is not told; a reader hears the value after the name ("Nibble 0, F"), as a label's text is
  // its name, and is told of it when ValuesChanged finds it changed.
  std::function<std::string()> value;
  // The controls whose pressing changes what it shows (a nibble cell's four bits): a reader then
  // takes it for their display, not for a caption of the window.
  std::vector<QWidget*> controlledBy{};
};

class AccessibleControls {
 public:
  explicit AccessibleControls(QWidget& window);
  ~AccessibleControls();
  AccessibleControls(const AccessibleControls&) = delete;
  AccessibleControls& operator=(const AccessibleControls&) = delete;

  void Describe(QWidget* control, AccessibleControl what);
  // Tells a listening screen reader that the state the control's look shows may have changed;
  // costs nothing while none listens.
  void LooksChanged(QWidget* control) const;
  // Tells a listening screen reader of each described value that differs from what it was last
  // told; costs nothing while none listens.
  void ValuesChanged();

  // The window's children as a reader meets them, in reading order.
  std::vector<QWidget*> Children() const;
  // What the window says of a control; null for a control it says nothing of.
  const AccessibleControl* Described(const QWidget* control) const;

 private:
  QWidget& m_window;
  std::map<const QWidget*, AccessibleControl> m_controls;
  std::map<const QWidget*, std::string> m_toldValues;
};

// Tells a screen reader of each new choice of the combo box made with the keys while its list is
// closed, as the list's item the reader's focus comes to: Qt tells only of a changed name and a
// changed selection there, which a reader does not speak for a combo box.
void TellChoiceChanges(QComboBox& box);
