// The calculator window: its handlers keep CalcState and the controls in step, and it paints its
// own background and captions. The rules of numbers and registers live in the engine; this class
// only turns window events into engine calls and shows the outcome.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "controls/image_button.h"
#include "engine/calc_state.h"
#include "engine/transforms.h"
#include "platform/dialog.h"
#include "platform/tooltip.h"
#include "res/resource.h"
#include "ui/number_menus.h"

class CBitCalcDlg : public CDialog {
 public:
  explicit CBitCalcDlg(QWidget* parent = nullptr);
  ~CBitCalcDlg() override;

  // What the window knows, for tests and tools that look at it.
  const CalcState& State() const { return m_state; }
  bool TipsOn() const { return m_tipsOn != 0; }
  int ColorDepth() const { return m_colorDepth; }
  const CBitmap& Background() const { return m_bmpBackground; }
  const CBrush& ControlBrush() const { return m_brushControls; }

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
  void OnPaint();
  bool OnEraseBkgnd(CDC* dc);
  const CBrush* OnCtlColor(CDC* dc, CWnd* control, int kind);
  HICON OnQueryDragIcon();
  void OnDestroy();
  void OnSysCommand(unsigned id, long lParam);
  void OnInfo();
  void OnTipsOn();
  void OnTipsOff();
  void RebuildHelpTips();
  const CPPToolTip& Tooltip() const { return m_tooltip; }
  CPPToolTip& Tooltip() { return m_tooltip; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  bool PreTranslateMessage(QObject* target, QEvent* event) override;
  const MessageMap& GetMessageMap() const override;

 private:
  // The view operations: the only ways the calculator logic acts on the window.
  void UpdateView() { UpdateData(false); }
  bool ReadView() { return UpdateData(true); }
  void ShowControl(int id, bool show);
  void PlaceCaret(CEdit& edit, int index);
  void StopAnimation() { KillTimer(IDT_ANIMATION); }

  void MarkRow(int row);
  void ShowMarker(int row);
  void ShowOnLeds(std::uint64_t v);
  // The register of a row on the LED row and in the nibble cells, ending with UpdateView.
  void ShowRegister(int row);
  int ApplyAndRecompute(int row, std::uint64_t value, int maskMode);
  void RefreshActiveRow();
  void OnFieldChange(int row, Base base, CEdit& edit);
  void OnSetFocusRow(int row);
  void OnOperation(int opCode);
  // What every command does first: the start-up light is over, the row is marked and the
  // running light stops.
  void StartCommand(int row);
  // NOT, byte swap and bit reversal: they change the register whatever the shift value.
  void OnTransform(int row, void (*transform)(CalcState&, int));
  // The shifts and rotates, which refuse a shift value outside 1...63 and say so.
  void OnShift(int row, ShiftOutcome (*shift)(CalcState&, int));
  void OnArithmetic(int opCode);
  void DrawCaption(CDC* dc, int x, int y, std::string_view text, std::string_view face,
                   int charWidth, int charHeight, COLORREF color, int weight, bool transparent,
                   int escapement);
  void SetAccessibleNames();

  CalcState m_state;
  std::array<CImageButton, 65> m_btnLedOn;   // element n + 1: bit n
  std::array<CImageButton, 65> m_btnLedOff;  // element 0 stays unattached
  CImageButton m_btnAnd;
  CImageButton m_btnAndSel;
  CImageButton m_btnOr;
  CImageButton m_btnOrSel;
  CImageButton m_btnXor;
  CImageButton m_btnXorSel;
  CImageButton m_btnNop;
  CImageButton m_btnNopSel;
  CImageButton m_btnInfo;
  CImageButton m_btnTipsOn;
  CImageButton m_btnTipsOff;
  int m_tipsOn = 0;
  CPPToolTip m_tooltip;
  CBitmap m_bmpBackground;
  CBrush m_brushControls;
  int m_bkWidth = 0;
  int m_bkHeight = 0;
  int m_colorDepth = 32;
  CEdit m_editBHex;
  CEdit m_editBBin;
  CEdit m_editBDec;
  CEdit m_editAHex;
  CEdit m_editADec;
  CEdit m_editABin;
  HICON m_hIcon = nullptr;
  NumberMenus m_numberMenus;  // the register fields' own menus
  // The value the LED row shows, once ShowOnLeds has set every pair; LED clicks keep it.
  std::optional<std::uint64_t> m_ledsShown;
};
