// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The calculator window: its handlers keep CalcState and the controls in step, and it paints its
// own background and captions. The rules of numbers and registers live in the engine; this class
// only turns window events into engine calls and shows the outcome.
#pragma once

#include <QPointer>

#include <QIcon>
#include <QLineEdit>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "controls/image_button.h"
#include "engine/calc_state.h"
#include "engine/recent_values.h"
#include "engine/transforms.h"
#include "platform/dialog.h"
#include "platform/pictures.h"
#include "platform/tooltip.h"
#include "res/resource.h"
#include "store/state_store.h"
#include "ui/inspector.h"
#include "ui/number_menus.h"

class CBitCalcDlg : public CDialog, public Inspector::Calculator {
 public:
  explicit CBitCalcDlg(QWidget* parent = nullptr, const Environment& environment = Desktop());
  ~CBitCalcDlg() override;

  // What the window knows, for tests and tools that look at it.
  const CalcState& State() const override { return m_state; }
  bool TipsOn() const { return m_tipsOn != 0; }
  int ColorDepth() const { return m_colorDepth; }
  const Picture& Background() const { return m_bmpBackground; }
  QColor ControlBrush() const { return m_brushControls; }
  // IDT_ANIMATION, which drives the running light.
  QTimer& AnimationTimer() { return m_animation; }

  // Handlers, as the message map routes them.
  void OnChangeABin();
  void OnChangeADec();
  void OnChangeAHex();
  void OnChangeBDec();
  void OnChangeBBin();
  void OnChangeBHex();
  void OnSetFocusA();
  void OnSetFocusB();
  void OnSetFocusC();
  void OnChangeShiftValue();
  void OnANot();
  void OnBNot();
  void OnAShl();
  void OnAShr();
  void OnBShl();
  void OnBShr();
  void OnASwapBytes();
  void OnARotateLeft();
  void OnARotateRight();
  void OnAReverseBits();
  void OnBSwapBytes();
  void OnBRotateLeft();
  void OnBRotateRight();
  void OnBReverseBits();
  void OnAdd();
  void OnSub();
  void OnMul();
  void OnDiv();
  void OnOpAnd();
  void OnOpOr();
  void OnOpXor();
  void OnOpNop();
  void OnLedOnClick(int id);
  void OnLedOffClick(int id);
  void OnTimer(unsigned id);
  // The icon a minimised window is dragged by. No desktop here asks for it; it stays because the
  // window has one to give.
  QIcon OnQueryDragIcon() const;
  void OnSysCommand(unsigned id) override;
  void OnInfo();
  void OnTipsOn();
  void OnTipsOff();
  void RebuildHelpTips();
  const CPPToolTip& Tooltip() const { return m_tooltip; }
  CPPToolTip& Tooltip() { return m_tooltip; }

  // The Inspector beside the window: made and shown, or brought to the front. Null while closed.
  Inspector* OpenInspector();
  Inspector* InspectorWindow() const { return m_inspector; }
  void OnInspector() { OpenInspector(); }
  // Opens the Inspector with the focus in its expression line.
  void OnEvaluate() { OpenInspector()->FocusExpression(); }
  // The same from a register field's menu, with the Inspector showing that field's register.
  template <int row>
  void OnEvaluateRow() {
    OpenInspector()->FocusExpression(row);
  }
  // The values A or B held, newest first.
  const RecentValues& Recent(int row) const override { return m_recent[row == kRowB ? 1 : 0]; }
  // Puts a value into A or B as a command does: the row is marked, the light stops, C and the
  // fields, LEDs and cells follow. The cause is what the register's recent values say of it.
  void PutRegister(int row, std::uint64_t value, std::string cause) override;

  // Keeps what the user had in that store across runs: read as the window opens, written a
  // moment after each change and as the window ends. Without one the window keeps nothing.
  void KeepWith(StateStore& store) { m_store = &store; }
  bool StartsWithLastValues() const { return m_kept.startWithLast; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnDestroy() override;
  bool PreTranslateMessage(QObject* target, QEvent* event) override;
  const MessageMap& GetMessageMap() const override;
  ControlColors OnCtlColor(int id, ControlKind kind) override;
  bool OnEraseBkgnd(QPainter& painter, const QRegion& region) override;
  void OnPaint(QPainter& painter, const QRegion& region) override;

 private:
  // The view operations: the only ways the calculator logic acts on the window.
  // The text mirrors into the fields that differ (never counted as typing), and the fields
  // back into the mirrors; reading fails on a shift value that is no integer.
  void UpdateView();
  bool ReadView();
  void PlaceCaret(QLineEdit& edit, int index);
  void StopAnimation();
  // The running light is a decoration: its frames are painted over the LEDs that show, which
  // keep showing the register; nothing of a frame reaches a screen reader or a click.
  void ShowLightFrame(std::uint64_t picture);
  void EndLightFrame();

  void MarkRow(int row);
  void ShowMarker(int row);
  void ShowOnLeds(std::uint64_t v);
  // The register of a row on the LED row and in the nibble cells, ending with UpdateView.
  void ShowRegister(int row);
  int ApplyAndRecompute(int row, std::uint64_t value, int maskMode);
  void RefreshActiveRow();
  void OnFieldChange(int row, Base base, QLineEdit& edit);
  void OnSetFocusRow(int row);
  // The chosen operation's button in its yellow look, the others plain.
  void ShowChosenOperation(int opCode);
  void OnOperation(int opCode);
  // What every command does first: the start-up light is over, the row is marked and the
  // running light stops.
  void StartCommand(int row);
  // NOT, byte swap and bit reversal: they change the register whatever the shift value.
  // The cause is what the register's recent values say of the change.
  void OnTransform(int row, void (*transform)(CalcState&, int), const char* cause);
  // The shifts and rotates, which refuse a shift value outside 1...63 and say so.
  void OnShift(int row, ShiftOutcome (*shift)(CalcState&, int), const char* cause);
  void OnArithmetic(int opCode);
  void DrawCaption(QPainter& painter, int x, int y, std::string_view text, std::string_view face,
                   int charWidth, int charHeight, const QColor& color, int weight, int escapement);
  // The window's start, step by step, in the order OnInitDialog takes them: the fields and their
  // mirrors, the fields' lengths and fonts, the pictures of the image buttons, the looks shown
  // at the start, the window menu's commands, the background and its colours, the screen
  // reader's names and the help tips.
  void BindFields();
  void LimitFields();
  void LoadImageButtons();
  void ShowStartingLooks();
  void AddWindowMenuCommands();
  void LoadBackground();
  void SetAccessibleNames();
  void StartHelpTips();
  // What a screen reader is told beyond the controls' own names: the names of the fields and
  // plain buttons, the nibble cells with their digits, one object for the two looks of a control,
  // and the row markers as a choice of three.
  void NameControls();
  void DescribeNibbleCells();
  void DescribeLooks();
  void DescribeMarkers();
  // Whether the control of that id shows, asked when a reader wants its state.
  std::function<bool()> Shows(int id) const;
  // Notes what changed A or B since the last time, and shows it in the Inspector.
  void NoteChanges();
  // Puts the Inspector beside the calculator, wholly on the calculator's screen.
  void PlaceBeside(Inspector& window) const;
  // What the last run kept: the recent values to start from, and the registers where the user
  // wants them back.
  void StartFromKept();
  void ReopenInspector();
  // What there is to keep, as it is now.
  KeptState StateToKeep() const;
  void KeepSoon();
  void KeepNow(StateStore::Lists lists = StateStore::Lists::kMerge);
  void OnStartWithLast();
  void OnForgetRecent();
  void CheckMenuItem(unsigned id, bool checked);
  CImageButton* ImageButton(int id) const { return static_cast<CImageButton*>(ControlWidget(id)); }

  CalcState m_state;
  // The image buttons are widgets of the window, which owns them.
  std::array<CImageButton*, 65> m_btnLedOn{};   // element n + 1: bit n
  std::array<CImageButton*, 65> m_btnLedOff{};  // element 0 stays empty
  CImageButton* m_btnAnd = nullptr;
  CImageButton* m_btnAndSel = nullptr;
  CImageButton* m_btnOr = nullptr;
  CImageButton* m_btnOrSel = nullptr;
  CImageButton* m_btnXor = nullptr;
  CImageButton* m_btnXorSel = nullptr;
  CImageButton* m_btnNop = nullptr;
  CImageButton* m_btnNopSel = nullptr;
  CImageButton* m_btnInfo = nullptr;
  CImageButton* m_btnTipsOn = nullptr;
  CImageButton* m_btnTipsOff = nullptr;
  int m_tipsOn = 0;  // 0 or 1: an int, as the description keeps it
  CPPToolTip m_tooltip;
  Picture m_bmpBackground;
  QColor m_brushControls;
  int m_bkWidth = 0;
  int m_bkHeight = 0;
  int m_colorDepth = 32;
  QLineEdit* m_editBHex = nullptr;
  QLineEdit* m_editBBin = nullptr;
  QLineEdit* m_editBDec = nullptr;
  QLineEdit* m_editAHex = nullptr;
  QLineEdit* m_editADec = nullptr;
  QLineEdit* m_editABin = nullptr;
  // The register fields and the nibble cells with their mirrors, in the order the view is
  // written; the shift value comes last.
  struct Field {
    QLineEdit* edit;
    std::string* mirror;
  };
  std::vector<Field> m_fields;
  QLineEdit* m_editShift = nullptr;
  QTimer m_animation;
  QIcon m_hIcon;
  NumberMenus m_numberMenus;  // the register fields' own menus
  // The value the LED row shows, once ShowOnLeds has set every pair; LED clicks keep it.
  std::optional<std::uint64_t> m_ledsShown;
  // The running light's frame painted over the LED row, while one is.
  std::optional<std::uint64_t> m_lightFrame;
  // What A and B held, and what the command under way does to them ("typed", "NOT").
  std::array<RecentValues, 2> m_recent{RecentValues(0), RecentValues(0)};
  std::string m_cause;
  QPointer<Inspector> m_inspector;
  StateStore* m_store = nullptr;
  KeptState m_kept;                   // what was read, and the choices of what is kept
  QTimer m_keepSoon;                  // a write at most a second after a change
  bool m_registersForgotten = false;  // since the user forgot, until a register changes
  // What of the registers' settings was last seen, to tell a change to keep.
  struct Noted {
    int operation = kOpNop;
    int shiftValue = 1;
  } m_noted;
};
