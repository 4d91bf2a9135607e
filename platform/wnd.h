// Handles on the controls of a dialog, by id: show and hide, focus, enabling, the caret of an
// edit, and the owner-draw hook of a button. A handle holds no state of the control itself.
#pragma once

#include <QPointer>
#include <QWidget>

#include <string>
#include <string_view>

#include "platform/win_types.h"

class CDC;
class CDialog;

class CWnd {
 public:
  CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  virtual ~CWnd();

  QWidget* GetSafeHwnd() const { return m_hWnd; }
  int GetDlgCtrlID() const;

  bool ShowWindow(int command);  // SW_SHOW or SW_HIDE; returns whether it was visible before
  bool IsWindowVisible() const;
  bool EnableWindow(bool enable);
  bool IsWindowEnabled() const;
  void SetFocus();
  std::string GetWindowText() const;
  void SetWindowText(std::string_view text);
  CRect GetWindowRect() const;  // in the parent's client coordinates
  // Sets the size without moving and brings the control above its siblings; safe while the
  // control paints (the change is made once the paint is over). Nothing happens when the
  // control has that size and no visible sibling above overlaps it.
  void SetSizeAndRaise(int width, int height);
  // Brings the control above its siblings at once if a visible sibling above overlaps it.
  void RaiseIfCovered();
  void Invalidate();
  void SetAccessibleName(std::string_view name);
  void SetAccessibleValue(std::string_view value);

 protected:
  friend class CDialog;
  friend void DDX_Control(class CDataExchange&, int, CWnd&);
  void Attach(QWidget* widget, int id);
  QPointer<QWidget> m_hWnd;

 private:
  int m_id = 0;
};

class CEdit : public CWnd {
 public:
  // Selects from start to end (character positions); start = end places the caret there.
  void SetSel(int start, int end);
  void GetSel(int& start, int& end) const;
  void ScrollCaret();
  // The most characters the edit takes, typed or pasted; a longer paste is cut there.
  void SetLimitText(int limit);
};

// What an owner-drawn control is told when it must paint.
struct DRAWITEMSTRUCT {
  unsigned CtlType = ODT_BUTTON;
  int CtlID = 0;
  unsigned itemState = 0;  // ODS_* flags
  CWnd* hwndItem = nullptr;
  CDC* pDC = nullptr;
  CRect rcItem;
};

class CButton : public CWnd {
 public:
  ~CButton() override;
  // Attaches the object to the dialog's control of that id; an owner-drawn control then asks
  // DrawItem to paint it. False when the dialog has no such control.
  bool SubclassDlgItem(int id, CDialog* parent);
  virtual void DrawItem(const DRAWITEMSTRUCT& item);
  // An owner-drawn control tells its object when it has just been shown, before it paints.
  virtual void OnShowWindow(bool show);
};
