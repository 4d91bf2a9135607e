// Handles on the controls of a dialog, by id: show and hide, focus, the caret of an edit, and the
// owner-draw hook of a button. A handle holds no state of the control itself, and reaches its
// window only through the window's ControlHost.
#pragma once

#include <QPointer>
#include <QWidget>

#include <string>
#include <string_view>

#include "platform/owner_draw_button.h"
#include "platform/win_types.h"

class ControlHost;

class CWnd {
 public:
  CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  virtual ~CWnd();

  QWidget* GetSafeHwnd() const { return m_hWnd; }
  int GetDlgCtrlID() const { return m_id; }

  bool ShowWindow(int command);  // SW_SHOW or SW_HIDE; returns whether it was visible before
  bool IsWindowVisible() const;
  void SetFocus();
  std::string GetWindowText() const;
  CRect GetWindowRect() const;  // in the parent's client coordinates
  // Sets the size without moving and brings the control above its siblings; safe while the
  // control paints (the change is made once the paint is over). Nothing happens when the
  // control has that size and no visible sibling above overlaps it.
  void SetSizeAndRaise(int width, int height);
  // Brings the control above its siblings at once if a visible sibling above overlaps it.
  void RaiseIfCovered();
  void Invalidate();
  void SetAccessibleName(std::string_view name);

  // Makes the object the handle of a control of a window; the dialog and the data exchange do.
  void Attach(QWidget* widget, int id, ControlHost* host);

 protected:
  QPointer<QWidget> m_hWnd;

 private:
  int m_id = 0;
  ControlHost* m_host = nullptr;
};

class CEdit : public CWnd {
 public:
  // Selects from start to end (character positions); start = end places the caret there.
  void SetSel(int start, int end);
  void ScrollCaret();
  // The most characters the edit takes, typed or pasted; a longer paste is cut there.
  void SetLimitText(int limit);
};

class CButton : public CWnd, public OwnerDraw {
 public:
  ~CButton() override;
  // Attaches the object to the window's control of that id; an owner-drawn control then asks
  // DrawItem to paint it. False when the window has no such control.
  bool SubclassDlgItem(int id, ControlHost* parent);
  void DrawItem(const DRAWITEMSTRUCT& item) override;
  // An owner-drawn control tells its object when it is about to be shown and as it is shown.
  void OnShowWindow(bool show) override;
};
