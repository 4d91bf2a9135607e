// What a control asks of the window it lives in: its sibling controls by id, being shown or
// hidden the window's way (the keyboard user's place and the pointer kept), and whether focus
// cues show. The dialog offers it; controls and their handles reach their window through it
// alone.
#pragma once

class QWidget;

class ControlHost {
 public:
  virtual QWidget* ControlWidget(int id) const = 0;
  virtual void ShowChildControl(QWidget* control) = 0;
  virtual void HideChildControl(QWidget* control) = 0;
  // Whether the user has moved the focus with the keyboard since the last mouse click: only then
  // do controls show where the focus is.
  virtual bool ShowsFocusCues() const = 0;

 protected:
  ~ControlHost() = default;
};
