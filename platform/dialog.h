// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// A dialog window built from a template: its controls by id, the rows of its message map
// connected straight to the controls' Qt signals (dialog_message_map.cpp), the dialog keys and
// the window menu (dialog_keys.cpp), painting in two steps (background, then the rest), and modal
// or modeless running. What a window does with it lives in the derived class.
#pragma once

#include <QDialog>

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/accessibility.h"
#include "platform/dialog_template.h"
#include "platform/display_tuning.h"
#include "platform/environment.h"
#include "platform/message_box.h"
#include "platform/message_map.h"
#include "platform/pointer_tracker.h"
#include "platform/program_writes.h"
#include "platform/template_builder.h"

class QMenu;

// The commands of the window menu that every window has.
constexpr unsigned kWindowMinimize = 0xF020;
constexpr unsigned kWindowClose = 0xF060;

// The colours a window gives one of its edits or texts; an invalid colour keeps the control's.
struct ControlColors {
  QColor text;
  QColor background;
};

// A control whose one widget stands for two controls of the template at one place (a lit and a
// dark LED, a chosen and an unchosen operation) and shows the look of one of them.
class TwoLookControl {
 public:
  virtual void ShowSecondLook(bool second) = 0;

 protected:
  ~TwoLookControl() = default;
};

class CDialog : public QDialog {
 public:
  // Owner-drawn buttons of the template are made by makeButton (plain push buttons without it).
  explicit CDialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr,
                   OwnerDrawnButtonMaker makeButton = {},
                   const Environment& environment = Desktop());
  ~CDialog() override;

  // Builds the window, runs OnInitDialog and the modal loop; returns the end code.
  int DoModal();
  // Builds the window, runs OnInitDialog and shows it without a loop of its own (tests).
  bool Create();
  void EndDialog(int result);
  bool IsEnded() const { return m_ended; }
  int EndCode() const { return m_endCode; }

  QWidget* ControlWidget(int id) const;
  // Every control in template order, also those that share the id IDC_STATIC.
  const std::vector<QWidget*>& Controls() const { return m_widgets; }
  // What a screen reader is told of the controls beyond their own names.
  AccessibleControls& Accessible() { return m_accessible; }
  ProgramWrites& Writes() { return m_programWrites; }
  // What the window takes from the machine and the desktop.
  const Environment& GetEnvironment() const { return m_environment; }

  // Makes second's id name first's widget, which then shows the look of whichever of the two is
  // shown (the look of the one shown last while both are), takes a click for it and comes in the
  // focus chain where it comes in the template; second's widget goes. first's widget is a
  // TwoLookControl, or it is not told its look.
  void JoinLooks(int first, int second);

  // Shows or hides a control; nothing happens when it shows or hides already. Hiding the focused
  // widget leaves the focus on the window. Of two joined controls, hiding the one that shows
  // shows the other; the widget goes only if neither shows once the handler is done.
  void ShowControl(int id, bool show);
  bool IsControlShown(int id) const;

  // Whether the user moves the focus with the keyboard (since the last mouse click): only then
  // do controls show where the focus is. A mouse press hides the cues; a key that moves the
  // focus shows them.
  bool ShowsFocusCues() const { return m_cues; }

  // Runs the message map's handler of a command, as a click on a control of that id would; for
  // the commands of the window's own menus and for buttons that never show.
  void SendCommand(int id);

  // A modal message box over this window; a line feed breaks the line.
  void MessageBox(std::string_view text, std::string_view caption,
                  QMessageBox::Icon icon = QMessageBox::NoIcon);

  // The window's menu: minimise and close, plus what the program adds. On this desktop it opens
  // with a right click on the window's background or Alt+Space.
  QMenu* WindowMenu() const { return m_windowMenu; }

  // Keeps the window above every other window, or lets it go back among them.
  void SetTopMost(bool topMost);
  bool IsTopMost() const;

  // A window menu command, as choosing its item delivers it; minimise and close by default.
  virtual void OnSysCommand(unsigned id);

 protected:
  virtual bool OnInitDialog();  // false: the dialog has set the focus itself
  // Sees every input event of the dialog and its controls before it is dispatched; true eats it.
  virtual bool PreTranslateMessage(QObject* target, QEvent* event);
  virtual void OnOK();
  virtual void OnCancel();
  virtual void OnDestroy() {}
  virtual const MessageMap& GetMessageMap() const;
  // Asked once for each edit and text when the window is built.
  virtual ControlColors OnCtlColor(int /*id*/, ControlKind /*kind*/) { return {}; }
  // A paint: the background of the region first (the window's colour unless the handler
  // paints it), then the rest.
  virtual bool OnEraseBkgnd(QPainter& painter, const QRegion& region);
  virtual void OnPaint(QPainter& /*painter*/, const QRegion& /*region*/) {}

  // Qt's side.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void reject() override;
  void accept() override;

 private:
  void BuildControls();
  void ConnectMessageMap();
  // The message map's handler of a click on the control, or null where it has none.
  MessageHandler ClickHandler(int id) const;
  void ApplyControlColors();
  // The window menu's key and the context menu's keys.
  static bool IsMenuKey(const QKeyEvent* key);
  bool HandleDialogKey(QObject* target, QKeyEvent* key);
  void OpenMenuByKeyboard(Qt::KeyboardModifiers modifiers);
  void BuildWindowMenu();
  void ShowWindowMenu(const QPoint& globalPosition);

  struct Focused {
    void (*handler)(CDialog&, int);
    int id;
  };
  struct Joined {
    QWidget* widget;
    TwoLookControl* looks;
    int ids[2];
    std::size_t places[2];  // the two controls' indexes in the template
    bool shown[2];
    int showing;  // 0 for first's look, 1 for second's
  };
  void ShowLook(Joined& joined, int look);
  void PlaceInFocusChain(const Joined& joined);
  void SetWidgetShown(QWidget* widget, bool show);
  void ObserveFocusCues(const QEvent& event);

  const DialogTemplate& m_template;
  OwnerDrawnButtonMaker m_makeButton;
  const Environment& m_environment;
  QMenu* m_windowMenu = nullptr;
  std::vector<BuiltControl> m_built;
  std::vector<QWidget*> m_widgets;
  std::unordered_map<int, QWidget*> m_byId;
  // Qt has no signal for an edit taking the focus: the window's event filter sees it.
  std::unordered_map<const QWidget*, Focused> m_onSetFocus;
  ProgramWrites m_programWrites;
  PointerTracker m_pointer{*this};
  AccessibleControls m_accessible{*this};
  QuietShow m_quietShow;
  std::unordered_map<int, Joined*> m_joinedIds;            // either id -> its control
  std::unordered_map<const QWidget*, Joined*> m_joinedAt;  // the widget -> its control
  std::vector<std::unique_ptr<Joined>> m_joined;
  bool m_cues = false;
  bool m_ended = false;
  int m_endCode = 0;
};
