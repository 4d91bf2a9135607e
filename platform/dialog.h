// A dialog window built from a template: its controls by id, the data exchange between members
// and controls, notifications routed through a static message map, timers, the dialog keys, and
// modal or modeless running. What the calculator does with it lives in the derived class.
#pragma once

#include <QBasicTimer>
#include <QDialog>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/wnd.h"

class QMenu;

class CDialog;

// One message on its way to a handler.
struct MSG {
  Msg message = Msg::Command;
  int id = 0;    // Command: the control
  int code = 0;  // Command: the notification
  unsigned wParam = 0;
  long lParam = 0;
  CDC* dc = nullptr;        // Paint, EraseBkgnd, CtlColor
  CWnd* control = nullptr;  // CtlColor
  int ctlColorKind = 0;     // CtlColor
  // Results of the handlers that have one.
  const CBrush* brush = nullptr;  // CtlColor
  bool erased = false;            // EraseBkgnd
  HICON icon = nullptr;           // QueryDragIcon
};

struct MessageMapEntry {
  Msg message;
  int code;
  int firstId;
  int lastId;
  std::function<void(CDialog&, MSG&)> handler;
};
using MessageMap = std::vector<MessageMapEntry>;

// Message-map entries; D is the dialog class that owns the handler.
template <class D>
MessageMapEntry OnNotify(int code, int id, void (D::*handler)()) {
  return {Msg::Command, code, id, id,
          [handler](CDialog& d, MSG&) { (static_cast<D&>(d).*handler)(); }};
}
// One handler for a family of controls; it is told which control spoke.
template <class D>
MessageMapEntry OnNotifyRange(int code, int firstId, int lastId, void (D::*handler)(int id)) {
  return {Msg::Command, code, firstId, lastId,
          [handler](CDialog& d, MSG& m) { (static_cast<D&>(d).*handler)(m.id); }};
}
template <class D>
MessageMapEntry OnClicked(int id, void (D::*handler)()) {
  return OnNotify(BN_CLICKED, id, handler);
}
template <class D>
MessageMapEntry OnClickedRange(int firstId, int lastId, void (D::*handler)(int id)) {
  return OnNotifyRange(BN_CLICKED, firstId, lastId, handler);
}
template <class D>
MessageMapEntry OnTimerMessage(void (D::*handler)(unsigned timerId)) {
  return {Msg::Timer, 0, 0, 0,
          [handler](CDialog& d, MSG& m) { (static_cast<D&>(d).*handler)(m.wParam); }};
}
template <class D>
MessageMapEntry OnSysCommandMessage(void (D::*handler)(unsigned id, long lParam)) {
  return {Msg::SysCommand, 0, 0, 0,
          [handler](CDialog& d, MSG& m) { (static_cast<D&>(d).*handler)(m.wParam, m.lParam); }};
}
template <class D>
MessageMapEntry OnPaintMessage(void (D::*handler)()) {
  return {Msg::Paint, 0, 0, 0, [handler](CDialog& d, MSG&) { (static_cast<D&>(d).*handler)(); }};
}
template <class D>
MessageMapEntry OnEraseBkgndMessage(bool (D::*handler)(CDC* dc)) {
  return {Msg::EraseBkgnd, 0, 0, 0,
          [handler](CDialog& d, MSG& m) { m.erased = (static_cast<D&>(d).*handler)(m.dc); }};
}
template <class D>
MessageMapEntry OnCtlColorMessage(const CBrush* (D::*handler)(CDC* dc, CWnd* control, int kind)) {
  return {Msg::CtlColor, 0, 0, 0, [handler](CDialog& d, MSG& m) {
            m.brush = (static_cast<D&>(d).*handler)(m.dc, m.control, m.ctlColorKind);
          }};
}
template <class D>
MessageMapEntry OnQueryDragIconMessage(HICON (D::*handler)()) {
  return {Msg::QueryDragIcon, 0, 0, 0,
          [handler](CDialog& d, MSG& m) { m.icon = (static_cast<D&>(d).*handler)(); }};
}
template <class D>
MessageMapEntry OnDestroyMessage(void (D::*handler)()) {
  return {Msg::Destroy, 0, 0, 0, [handler](CDialog& d, MSG&) { (static_cast<D&>(d).*handler)(); }};
}

// The data exchange: a dialog's DoDataExchange names its bindings in order, and the same walk
// copies either way.
class CDataExchange {
 public:
  CDataExchange(CDialog& dialog, bool saveAndValidate)
      : m_bSaveAndValidate(saveAndValidate), m_dialog(dialog) {}
  const bool m_bSaveAndValidate;  // true: controls to members
  bool Failed() const { return m_failed; }

 private:
  friend void DDX_Text(CDataExchange&, int, std::string&);
  friend void DDX_Text(CDataExchange&, int, int&);
  friend void DDX_Control(CDataExchange&, int, CWnd&);
  CDialog& m_dialog;
  bool m_failed = false;
};

void DDX_Text(CDataExchange& dx, int id, std::string& value);
// A signed decimal integer; a text that is not one fails the exchange: the user is told, the
// focus goes back into the edit and the member keeps its value.
void DDX_Text(CDataExchange& dx, int id, int& value);
void DDX_Control(CDataExchange& dx, int id, CWnd& control);

// The text the kit shows when an integer field holds something else.
inline constexpr std::string_view kIntegerRequiredMessage = "Please enter an integer.";

class CDialog : public QDialog {
 public:
  explicit CDialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);
  ~CDialog() override;

  // Builds the window, runs OnInitDialog and the modal loop; returns the end code.
  int DoModal();
  // Builds the window, runs OnInitDialog and shows it without a loop of its own (tests).
  bool Create();
  void EndDialog(int result);
  bool IsEnded() const { return m_ended; }
  int EndCode() const { return m_endCode; }

  CWnd* GetDlgItem(int id) const;
  QWidget* ControlWidget(int id) const;
  // Every control in template order, also those that share the id IDC_STATIC.
  std::vector<QWidget*> Controls() const;

  bool UpdateData(bool saveAndValidate = true);
  // Sets an edit's text as the program's own: no change notification follows.
  void SetDlgItemTextQuietly(int id, std::string_view text);

  // (Re)starts the timer of that id with a period; KillTimer of one not running is harmless.
  void SetTimer(unsigned id, int milliseconds);
  void KillTimer(unsigned id);
  bool IsTimerRunning(unsigned id) const;
  int TimerInterval(unsigned id) const;

  // A modal message box over this window; a line feed breaks the line.
  int MessageBox(std::string_view text, std::string_view caption, unsigned type = MB_OK);

  // The window's menu: what the window system offers for the window, plus what the program adds.
  // On this desktop it opens with a right click on the window's background or Alt+Space.
  CMenu* GetSystemMenu(bool revert);
  void ShowSystemMenu(const QPoint& globalPosition);

  // Keeps the window above every other window, or lets it go back among them.
  void SetTopMost(bool topMost);
  bool IsTopMost() const;

  void SetIcon(HICON icon, bool bigIcon);
  bool IsIconic() const { return isMinimized(); }
  CRect GetClientRect() const;

  // Whether the user has moved the focus with the keyboard since the last mouse click: only then
  // do controls show where the focus is.
  bool ShowsFocusCues() const { return m_focusCues; }

  // Focus that a hidden control had passes to the control shown next at its place (the other
  // look of the same button), so that a keyboard user keeps their place.
  void FocusLeaving(QWidget* control);
  void ControlShown(QWidget* control);
  // Makes one of the dialog's controls visible (CWnd::ShowWindow).
  void ShowControl(QWidget* control);

  // Hands the message being handled to the default processing.
  void Default();

  // Delivers a message as the kit would (tests, and the window menu).
  void SendMessageToMap(MSG& message);

 protected:
  virtual bool OnInitDialog();  // false: the dialog has set the focus itself
  virtual void DoDataExchange(CDataExchange& dx);
  // Sees every input event of the dialog and its controls before it is dispatched; true eats it.
  virtual bool PreTranslateMessage(QObject* target, QEvent* event);
  virtual void OnOK();
  virtual void OnCancel();
  virtual const MessageMap& GetMessageMap() const;

  // Qt's side.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void reject() override;
  void accept() override;

 private:
  friend void DDX_Text(CDataExchange&, int, std::string&);
  friend void DDX_Text(CDataExchange&, int, int&);
  friend void DDX_Control(CDataExchange&, int, CWnd&);
  friend class CButton;
  friend class CPaintDC;

  struct Control {
    const ControlTemplate* tmpl;
    QWidget* widget;
    std::unique_ptr<CWnd> handle;
  };

  void BuildControls();
  QWidget* MakeControl(const ControlTemplate& c);
  void Notify(int id, int code);
  void Dispatch(MSG& message);
  void DefaultHandling(MSG& message);
  void ApplyControlColors();
  bool HandleDialogKey(QObject* target, QKeyEvent* key);
  const Control* FindControl(int id) const;
  const Control* FindControl(const QWidget* widget) const;

  void BuildSystemMenu();
  void SetFocusCues(bool show);

  const DialogTemplate& m_template;
  QMenu* m_systemMenuWidget = nullptr;
  std::unique_ptr<CMenu> m_systemMenu;
  std::deque<Control> m_controls;
  std::map<int, std::size_t> m_byId;
  std::map<unsigned, std::pair<QBasicTimer, int>> m_timers;
  MSG* m_current = nullptr;
  QPainter* m_painting = nullptr;  // while a paint is under way
  QRegion m_paintRegion;
  int m_exchanging = 0;
  bool m_built = false;
  bool m_focusCues = false;
  QPointer<QWidget> m_focusOrphanedBy;
  // Where the last pointer event over the window was, on the screen; empty once the pointer has
  // left the window, and before it first comes.
  std::optional<QPoint> m_pointer;
  std::unique_ptr<QWidget> m_pointerHolder;  // never shown; see ShowControl
  bool m_ended = false;
  int m_endCode = 0;
};

// With BITMILL_MEASURE_FIRST_PAINT set, the end of the first paint of a window (its frame drawn
// and handed to the screen) writes the time of the steady clock to the standard error
// ("first-paint-ns N"), for the start-up benchmark. Called as that paint begins.
void ReportFirstPaint();

// The drawing context of the paint under way, for a paint handler.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CDialog* dialog);
};
