// A dialog window built from a template. It composes the units that do the work (the template
// builder, the message map, the data exchange, the focus keeper, the pointer tracker, the timers)
// and adds what is the window's own: the dialog keys, the window menu, painting through the erase
// and paint messages, and modal or modeless running. What the calculator does with it lives in
// the derived class.
#pragma once

#include <QDialog>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/accessibility.h"
#include "platform/control_host.h"
#include "platform/data_exchange.h"
#include "platform/dialog_template.h"
#include "platform/display_tuning.h"
#include "platform/focus_keeper.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/message_map.h"
#include "platform/pointer_tracker.h"
#include "platform/timer_set.h"
#include "platform/wnd.h"

class QMenu;

class CDialog : public QDialog, public ControlHost {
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
  QWidget* ControlWidget(int id) const override;
  // Every control in template order, also those that share the id IDC_STATIC.
  const std::vector<QWidget*>& Controls() const { return m_widgets; }
  // What a screen reader is told of the controls beyond their own names.
  AccessibleControls& Accessible() { return m_accessible; }

  bool UpdateData(bool saveAndValidate = true);
  // Sets an edit's text as the program's own: no change notification follows.
  void SetDlgItemTextQuietly(int id, std::string_view text);

  // (Re)starts the timer of that id with a period; KillTimer of one not running is harmless.
  void SetTimer(unsigned id, int milliseconds) { m_timers.Start(id, milliseconds, this); }
  void KillTimer(unsigned id) { m_timers.Stop(id); }
  bool IsTimerRunning(unsigned id) const { return m_timers.IsRunning(id); }
  int TimerInterval(unsigned id) const { return m_timers.Interval(id); }

  // A modal message box over this window; a line feed breaks the line.
  int MessageBox(std::string_view text, std::string_view caption, unsigned type = MB_OK);

  // The window's menu: what the window system offers for the window, plus what the program adds.
  // On this desktop it opens with a right click on the window's background or Alt+Space.
  CMenu* GetSystemMenu(bool revert);

  // Keeps the window above every other window, or lets it go back among them.
  void SetTopMost(bool topMost);
  bool IsTopMost() const;

  void SetIcon(HICON icon, bool bigIcon);
  bool IsIconic() const { return isMinimized(); }
  CRect GetClientRect() const;

  // What the controls ask of their window.
  bool ShowsFocusCues() const override { return m_focus.ShowsCues(); }
  void ShowChildControl(QWidget* control) override;
  void HideChildControl(QWidget* control) override;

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
  // Dispatches a command notification, as a control's own would be: for commands that come
  // from elsewhere, such as a menu of the dialog's own.
  void Notify(int id, int code);

  // Qt's side.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void reject() override;
  void accept() override;

 private:
  friend class CPaintDC;

  struct Control {
    const ControlTemplate* tmpl;
    QWidget* widget;
    std::unique_ptr<CWnd> handle;
  };

  void BuildControls();
  void OnControlNotification(int id, int code);
  void Dispatch(MSG& message);
  void DefaultHandling(MSG& message);
  void ApplyControlColors();
  bool HandleDialogKey(QObject* target, QKeyEvent* key);
  void OpenMenuByKeyboard(Qt::KeyboardModifiers modifiers);
  const Control* FindControl(int id) const;
  const Control* FindControl(const QWidget* widget) const;

  void BuildSystemMenu();
  void ShowSystemMenu(const QPoint& globalPosition);

  const DialogTemplate& m_template;
  QMenu* m_systemMenuWidget = nullptr;
  std::unique_ptr<CMenu> m_systemMenu;
  std::deque<Control> m_controls;
  std::vector<QWidget*> m_widgets;
  std::map<int, std::size_t> m_byId;
  TimerSet m_timers;
  ProgramWrites m_programWrites;
  FocusKeeper m_focus{*this};
  PointerTracker m_pointer{*this};
  QuietShow m_quietShow;
  AccessibleControls m_accessible{*this};
  MSG* m_current = nullptr;
  QPainter* m_painting = nullptr;  // while a paint is under way
  QRegion m_paintRegion;
  bool m_built = false;
  bool m_ended = false;
  int m_endCode = 0;
};

// The drawing context of the paint under way, for a paint handler.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CDialog* dialog);
};
