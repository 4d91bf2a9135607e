#include "ui/bitcalc_dlg.h"

#include <QKeyEvent>

#include <string>

#include "engine/text_forms.h"
#include "help/help_table.h"
#include "platform/display_tuning.h"
#include "res/strings.h"
#include "res/templates.h"
#include "ui/about_dlg.h"

namespace {

constexpr std::uint64_t Bit(int n) {
  return std::uint64_t{1} << n;
}

// The controls of each row, and the two looks of each operation, in the order they are shown.
constexpr int kMarkers[] = {IDC_MARK_A, IDC_MARK_B, IDC_MARK_C};

struct OperationLooks {
  int opCode;
  int unselected;
  int selected;
};
constexpr OperationLooks kOperations[] = {
    {kOpAnd, IDC_OP_AND, IDC_OP_AND_SEL},
    {kOpOr, IDC_OP_OR, IDC_OP_OR_SEL},
    {kOpXor, IDC_OP_XOR, IDC_OP_XOR_SEL},
    {kOpNop, IDC_OP_NOP, IDC_OP_NOP_SEL},
};

struct ImageButtonSpec {
  CImageButton CBitCalcDlg::*button;
  int id;
  int normal;
  int pressed;
};

// The captions painted onto the background; the bit numbers follow them.
struct Caption {
  std::string_view text;
  int x, y, charWidth, charHeight;
  COLORREF color;
};
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr Caption kCaptions[] = {
    {"A", 25, 66, 12, 22, kBlack},
    {"B", 25, 93, 12, 22, kBlack},
    {"C", 25, 131, 12, 22, kBlack},
    {"C=", 25, 163, 8, 20, kBlack},
    {"input dec", 52, 52, 7, 14, kBlue},
    {"input bin", 208, 52, 7, 14, kBlue},
    {"input hex", 620, 52, 7, 14, kBlue},
    {"result dec", 52, 116, 7, 14, kBlue},
    {"result bin", 208, 116, 7, 14, kBlue},
    {"result hex", 620, 116, 7, 14, kBlue},
    {"Shift-Value:", 495, 166, 7, 14, kBlue},
};
constexpr std::string_view kCaptionFace = "Arial";

// "0" to "63", made once rather than at every paint.
const std::array<std::string, 64> kBitNumbers = [] {
  std::array<std::string, 64> numbers;
  for (std::size_t n = 0; n < numbers.size(); ++n) {
    numbers[n] = std::to_string(n);
  }
  return numbers;
}();
constexpr int kCaptionWeight = 900;

constexpr COLORREF kAmber = RGB(255, 228, 122);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);

}  // namespace

CBitCalcDlg::CBitCalcDlg(QWidget* parent)
    : CDialog(kCalcTemplate, parent),
      m_hIcon(LoadIcon(IDR_MAINFRAME)),
      m_numberMenus(m_state, *this, [this](int commandId) { Notify(commandId, BN_CLICKED); }) {}

CBitCalcDlg::~CBitCalcDlg() = default;

const MessageMap& CBitCalcDlg::GetMessageMap() const {
  using D = CBitCalcDlg;
  static const MessageMap map{
      OnSysCommandMessage(&D::OnSysCommand),
      OnPaintMessage(&D::OnPaint),
      OnQueryDragIconMessage(&D::OnQueryDragIcon),
      OnEraseBkgndMessage(&D::OnEraseBkgnd),
      OnCtlColorMessage(&D::OnCtlColor),
      OnTimerMessage(&D::OnTimer),
      OnDestroyMessage(&D::OnDestroy),
      OnNotify(EN_CHANGE, IDC_A_BIN, &D::OnChangeABin),
      OnNotify(EN_CHANGE, IDC_A_DEC, &D::OnChangeADec),
      OnNotify(EN_CHANGE, IDC_A_HEX, &D::OnChangeAHex),
      OnNotify(EN_CHANGE, IDC_B_DEC, &D::OnChangeBDec),
      OnNotify(EN_CHANGE, IDC_B_BIN, &D::OnChangeBBin),
      OnNotify(EN_CHANGE, IDC_B_HEX, &D::OnChangeBHex),
      OnNotify(EN_SETFOCUS, IDC_A_BIN, &D::OnSetFocusA),
      OnNotify(EN_SETFOCUS, IDC_A_DEC, &D::OnSetFocusA),
      OnNotify(EN_SETFOCUS, IDC_A_HEX, &D::OnSetFocusA),
      OnNotify(EN_SETFOCUS, IDC_B_DEC, &D::OnSetFocusB),
      OnNotify(EN_SETFOCUS, IDC_B_BIN, &D::OnSetFocusB),
      OnNotify(EN_SETFOCUS, IDC_B_HEX, &D::OnSetFocusB),
      OnNotify(EN_SETFOCUS, IDC_C_DEC, &D::OnSetFocusC),
      OnNotify(EN_SETFOCUS, IDC_C_BIN, &D::OnSetFocusC),
      OnNotify(EN_SETFOCUS, IDC_C_HEX, &D::OnSetFocusC),
      OnNotify(EN_CHANGE, IDC_SHIFT_VALUE, &D::OnChangeShiftValue),
      OnClicked(IDC_A_SHL, &D::OnAShl),
      OnClicked(IDC_A_SHR, &D::OnAShr),
      OnClicked(IDC_B_SHL, &D::OnBShl),
      OnClicked(IDC_B_SHR, &D::OnBShr),
      OnClicked(IDC_A_NOT, &D::OnANot),
      OnClicked(IDC_B_NOT, &D::OnBNot),
      OnCommand(IDM_A_SWAP_BYTES, &D::OnASwapBytes),
      OnCommand(IDM_A_ROTATE_LEFT, &D::OnARotateLeft),
      OnCommand(IDM_A_ROTATE_RIGHT, &D::OnARotateRight),
      OnCommand(IDM_A_REVERSE_BITS, &D::OnAReverseBits),
      OnCommand(IDM_B_SWAP_BYTES, &D::OnBSwapBytes),
      OnCommand(IDM_B_ROTATE_LEFT, &D::OnBRotateLeft),
      OnCommand(IDM_B_ROTATE_RIGHT, &D::OnBRotateRight),
      OnCommand(IDM_B_REVERSE_BITS, &D::OnBReverseBits),
      OnClicked(IDC_ADD, &D::OnAdd),
      OnClicked(IDC_SUB, &D::OnSub),
      OnClicked(IDC_MUL, &D::OnMul),
      OnClicked(IDC_DIV, &D::OnDiv),
      OnClicked(IDC_OP_AND, &D::OnOpAnd),
      OnClicked(IDC_OP_OR, &D::OnOpOr),
      OnClicked(IDC_OP_XOR, &D::OnOpXor),
      OnClicked(IDC_OP_NOP, &D::OnOpNop),
      // A click on a selected look chooses nothing: that operation is already the chosen one.
      OnClickedRange(IDC_LED_ON_0, IDC_LED_ON_63, &D::OnLedOnClick),
      OnClickedRange(IDC_LED_OFF_0, IDC_LED_OFF_63, &D::OnLedOffClick),
      OnClicked(IDC_INFO, &D::OnInfo),
      OnClicked(IDC_TIPS_ON, &D::OnTipsOn),
      OnClicked(IDC_TIPS_OFF, &D::OnTipsOff),
  };
  return map;
}

void CBitCalcDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Control(dx, IDC_B_HEX, m_editBHex);
  DDX_Control(dx, IDC_B_BIN, m_editBBin);
  DDX_Control(dx, IDC_B_DEC, m_editBDec);
  DDX_Control(dx, IDC_A_HEX, m_editAHex);
  DDX_Control(dx, IDC_A_DEC, m_editADec);
  DDX_Control(dx, IDC_A_BIN, m_editABin);
  DDX_Text(dx, IDC_A_DEC, m_state.m_strADec);
  DDX_Text(dx, IDC_A_HEX, m_state.m_strAHex);
  DDX_Text(dx, IDC_A_BIN, m_state.m_strABin);
  // The cells in the order 0, 1, 10 ... 15, 2 ... 9.
  for (const int k : {0, 1, 10, 11, 12, 13, 14, 15, 2, 3, 4, 5, 6, 7, 8, 9}) {
    DDX_Text(dx, IDC_NIBBLE_0 + k, m_state.m_strNibble[static_cast<std::size_t>(k)]);
  }
  DDX_Text(dx, IDC_B_DEC, m_state.m_strBDec);
  DDX_Text(dx, IDC_B_BIN, m_state.m_strBBin);
  DDX_Text(dx, IDC_B_HEX, m_state.m_strBHex);
  DDX_Text(dx, IDC_C_DEC, m_state.m_strCDec);
  DDX_Text(dx, IDC_C_BIN, m_state.m_strCBin);
  DDX_Text(dx, IDC_C_HEX, m_state.m_strCHex);
  DDX_Text(dx, IDC_SHIFT_VALUE, m_state.m_shiftValue);
}

bool CBitCalcDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  // One character more than each base accepts: a text cut at the limit is still too long and
  // is taken back whole, and a megabyte pasted in costs no more than a few digits.
  for (CEdit* edit : {&m_editABin, &m_editBBin}) {
    edit->SetLimitText(65);
  }
  for (CEdit* edit : {&m_editADec, &m_editBDec}) {
    edit->SetLimitText(21);
  }
  for (CEdit* edit : {&m_editAHex, &m_editBHex}) {
    edit->SetLimitText(17);
  }

  for (int n = 0; n < 64; ++n) {
    CImageButton& on = m_btnLedOn[static_cast<std::size_t>(n) + 1];
    CImageButton& off = m_btnLedOff[static_cast<std::size_t>(n) + 1];
    on.LoadStateBitmaps(IDB_LED_ON, IDB_LED_ON);
    off.LoadStateBitmaps(IDB_LED_OFF, IDB_LED_OFF);
    on.SubclassDlgItem(IDC_LED_ON_0 + n, this);
    off.SubclassDlgItem(IDC_LED_OFF_0 + n, this);
  }
  static constexpr ImageButtonSpec kButtons[] = {
      {&CBitCalcDlg::m_btnAndSel, IDC_OP_AND_SEL, IDB_AND_SEL, IDB_AND_SEL},
      {&CBitCalcDlg::m_btnAnd, IDC_OP_AND, IDB_AND, IDB_AND},
      {&CBitCalcDlg::m_btnOrSel, IDC_OP_OR_SEL, IDB_OR_SEL, IDB_OR_SEL},
      {&CBitCalcDlg::m_btnOr, IDC_OP_OR, IDB_OR, IDB_OR},
      {&CBitCalcDlg::m_btnXorSel, IDC_OP_XOR_SEL, IDB_XOR_SEL, IDB_XOR_SEL},
      {&CBitCalcDlg::m_btnXor, IDC_OP_XOR, IDB_XOR, IDB_XOR},
      {&CBitCalcDlg::m_btnNopSel, IDC_OP_NOP_SEL, IDB_NOP_SEL, IDB_NOP_SEL},
      {&CBitCalcDlg::m_btnNop, IDC_OP_NOP, IDB_NOP, IDB_NOP},
      {&CBitCalcDlg::m_btnInfo, IDC_INFO, IDB_INFO, IDB_INFO_PRESSED},
      {&CBitCalcDlg::m_btnTipsOn, IDC_TIPS_ON, IDB_TIPS_ON, IDB_TIPS_ON_PRESSED},
      {&CBitCalcDlg::m_btnTipsOff, IDC_TIPS_OFF, IDB_TIPS_OFF, IDB_TIPS_OFF_PRESSED},
  };
  for (const ImageButtonSpec& looks : kButtons) {
    CImageButton& button = this->*looks.button;
    button.LoadStateBitmaps(looks.normal, looks.pressed);
    button.SubclassDlgItem(looks.id, this);
  }

  m_tipsOn = 1;

  ShowControl(IDC_TIPS_ON, true);
  ShowControl(IDC_TIPS_OFF, false);
  ShowControl(IDC_OP_AND, true);
  ShowControl(IDC_OP_AND_SEL, false);
  ShowControl(IDC_OP_OR, true);
  ShowControl(IDC_OP_OR_SEL, false);
  ShowControl(IDC_OP_XOR, true);
  ShowControl(IDC_OP_XOR_SEL, false);
  ShowControl(IDC_OP_NOP, false);
  ShowControl(IDC_OP_NOP_SEL, true);
  for (const int marker : kMarkers) {
    ShowControl(marker, false);
  }

  ShowOnLeds(0);

  if (CMenu* systemMenu = GetSystemMenu(false)) {
    const std::string_view about = LoadResString(IDS_ABOUTBOX);
    if (!about.empty()) {
      systemMenu->AppendMenu(MF_SEPARATOR);
      systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
    }
    if (WindowsCanStayOnTop()) {
      systemMenu->AppendMenu(MF_STRING, IDM_ALWAYSONTOP, "Always on &top");
      systemMenu->CheckMenuItem(IDM_ALWAYSONTOP, MF_UNCHECKED);
    }
  }
  m_numberMenus.Attach();

  SetIcon(m_hIcon, true);
  SetIcon(m_hIcon, false);

  m_colorDepth = GetDeviceCaps(PLANES) * GetDeviceCaps(BITSPIXEL);
  int background = IDB_BACKGROUND;
  if (m_colorDepth > 8) {
    m_brushControls.CreateSolidBrush(kAmber);
  } else {
    m_brushControls.AttachStockLightGray();
    background = IDB_BACKGROUND_LOW;
  }
  if (m_bmpBackground.LoadBitmap(background)) {
    const CSize size = m_bmpBackground.GetSize();
    m_bkWidth = size.cx;
    m_bkHeight = size.cy;
  }

  SetAccessibleNames();

  m_tooltip.CreateTipWindow(this, true);
  const unsigned behaviour = m_tooltip.GetBehaviourFlags();
  m_tooltip.SetTipDelay(PPTT_DELAY_INITIAL, 1000);
  m_tooltip.SetBehaviourFlags(behaviour | PPTT_STAY_OVER_TIP | PPTT_NO_AUTO_CLOSE);
  m_tooltip.SetPictureDescriber(
      [](int pictureId) { return std::string(HelpPictureDescription(pictureId)); });
  RebuildHelpTips();

  SetTimer(IDT_ANIMATION, 325);
  return true;
}

void CBitCalcDlg::SetAccessibleNames() {
  static constexpr std::pair<int, std::string_view> kNames[] = {
      {IDC_A_DEC, "A decimal"},
      {IDC_A_BIN, "A binary"},
      {IDC_A_HEX, "A hexadecimal"},
      {IDC_B_DEC, "B decimal"},
      {IDC_B_BIN, "B binary"},
      {IDC_B_HEX, "B hexadecimal"},
      {IDC_C_DEC, "Result decimal"},
      {IDC_C_BIN, "Result binary"},
      {IDC_C_HEX, "Result hexadecimal"},
      {IDC_SHIFT_VALUE, "Shift value"},
      {IDC_A_NOT, "NOT A"},
      {IDC_B_NOT, "NOT B"},
      {IDC_A_SHL, "Shift A left"},
      {IDC_A_SHR, "Shift A right"},
      {IDC_B_SHL, "Shift B left"},
      {IDC_B_SHR, "Shift B right"},
      {IDC_INFO, "Info"},
  };
  for (const auto& [id, name] : kNames) {
    GetDlgItem(id)->SetAccessibleName(name);
  }
  for (int k = 0; k < 16; ++k) {
    GetDlgItem(IDC_NIBBLE_0 + k)->SetAccessibleName("Nibble " + std::to_string(k));
  }

  // The two looks of a control are one object for a screen reader, its state what they show.
  AccessibleControls& accessible = Accessible();
  const auto shows = [this](int id) {
    return [widget = ControlWidget(id)] { return !widget->isHidden(); };
  };
  const auto pair = [&](int id, int otherId, QAccessible::Role role, std::string name, int onId) {
    accessible.Describe(ControlWidget(id),
                        {role, std::move(name), ControlWidget(otherId), shows(onId)});
  };
  for (int n = 0; n < 64; ++n) {
    pair(IDC_LED_OFF_0 + n, IDC_LED_ON_0 + n, QAccessible::CheckBox, "Bit " + std::to_string(n),
         IDC_LED_ON_0 + n);
  }
  static constexpr struct {
    int unchosen;
    int chosen;
    const char* name;
  } kOperations[] = {{IDC_OP_AND, IDC_OP_AND_SEL, "AND"},
                     {IDC_OP_OR, IDC_OP_OR_SEL, "OR"},
                     {IDC_OP_XOR, IDC_OP_XOR_SEL, "XOR"},
                     {IDC_OP_NOP, IDC_OP_NOP_SEL, "NOP"}};
  for (const auto& op : kOperations) {
    pair(op.unchosen, op.chosen, QAccessible::RadioButton, op.name, op.chosen);
  }
  pair(IDC_TIPS_ON, IDC_TIPS_OFF, QAccessible::CheckBox, "Tooltips", IDC_TIPS_ON);
  // The marker that is on says which row the LED row and its clicks belong to.
  static constexpr std::pair<int, const char*> kMarkers[] = {
      {IDC_MARK_A, "Row A"}, {IDC_MARK_B, "Row B"}, {IDC_MARK_C, "Row C"}};
  for (const auto& [id, name] : kMarkers) {
    accessible.Describe(ControlWidget(id), {QAccessible::Indicator, name, nullptr, shows(id)});
  }
}

void CBitCalcDlg::ShowControl(int id, bool show) {
  if (CWnd* control = GetDlgItem(id)) {
    control->ShowWindow(show ? SW_SHOW : SW_HIDE);
  }
}

void CBitCalcDlg::PlaceCaret(CEdit& edit, int index) {
  edit.SetFocus();
  edit.SetSel(index, index);
  edit.ScrollCaret();
}

void CBitCalcDlg::ShowMarker(int row) {
  for (int r = kRowA; r <= kRowC; ++r) {
    ShowControl(kMarkers[r - kRowA], r == row);
  }
}

void CBitCalcDlg::MarkRow(int row) {
  m_state.m_activeRow = row;
  ShowMarker(row);
}

void CBitCalcDlg::ShowOnLeds(std::uint64_t v) {
  // Only the pairs whose look changes are touched: a running-light step changes a dozen of 64.
  const std::uint64_t changed = m_ledsShown ? *m_ledsShown ^ v : ~std::uint64_t{0};
  for (int n = 0; n < 64; ++n) {
    if (changed & Bit(n)) {
      const bool lit = (v & Bit(n)) != 0;
      ShowControl(IDC_LED_ON_0 + n, lit);
      ShowControl(IDC_LED_OFF_0 + n, !lit);
    }
  }
  m_ledsShown = v;
  UpdateView();
}

void CBitCalcDlg::ShowRegister(int row) {
  // The register's own digits: C's hexadecimal field may hold an error text instead.
  const std::uint64_t v = m_state.Register(row);
  m_state.ShowNibbles(HexText(v));
  ShowOnLeds(v);
}

int CBitCalcDlg::ApplyAndRecompute(int row, std::uint64_t value, int maskMode) {
  StopAnimation();
  if (m_state.m_startupLights) {
    ShowOnLeds(0);
    m_state.m_startupLights = false;
  }
  ShowMarker(row);
  return m_state.ApplyToRegister(row, value, maskMode);
}

void CBitCalcDlg::RefreshActiveRow() {
  m_state.RefreshRowTexts(m_state.m_activeRow);
  UpdateView();
}

void CBitCalcDlg::OnLedOnClick(int id) {
  const int n = id - IDC_LED_ON_0;
  if (ApplyAndRecompute(m_state.m_activeRow, m_state.m_limit - Bit(n), kMaskModeAnd) == 0) {
    return;
  }
  ShowControl(IDC_LED_ON_0 + n, false);
  ShowControl(IDC_LED_OFF_0 + n, true);
  if (m_ledsShown) {
    *m_ledsShown &= ~Bit(n);
  }
  RefreshActiveRow();
}

void CBitCalcDlg::OnLedOffClick(int id) {
  const int n = id - IDC_LED_OFF_0;
  if (ApplyAndRecompute(m_state.m_activeRow, Bit(n), kMaskModeOr) == 0) {
    return;
  }
  ShowControl(IDC_LED_ON_0 + n, true);
  ShowControl(IDC_LED_OFF_0 + n, false);
  if (m_ledsShown) {
    *m_ledsShown |= Bit(n);
  }
  RefreshActiveRow();
}

void CBitCalcDlg::OnTimer(unsigned /*id*/) {
  const std::uint64_t picture = m_state.StepRunningLight();
  ShowOnLeds(picture);
  Default();
}

// Typing.

void CBitCalcDlg::OnFieldChange(int row, Base base, CEdit& edit) {
  MarkRow(row);
  StopAnimation();
  if (!ReadView()) {
    // The change was not taken, so the field shows again what it showed: a field never
    // disagrees with its register.
    std::string& mirror = m_state.Mirror(row, base);
    mirror = m_state.RestoreText(row, base);
    SetDlgItemTextQuietly(edit.GetDlgCtrlID(), mirror);
    return;
  }
  const FieldCheck check =
      CheckFieldText(base, m_state.Mirror(row, base), m_state.RestoreText(row, base));
  m_state.TakeFieldText(row, base, check);
  ShowOnLeds(check.value);
  if (!check.accepted) {
    PlaceCaret(edit, static_cast<int>(check.fieldText.size()));
  } else if (check.caretAfterUpperCase) {
    PlaceCaret(edit, static_cast<int>(*check.caretAfterUpperCase));
  }
}

void CBitCalcDlg::OnChangeABin() {
  OnFieldChange(kRowA, Base::Binary, m_editABin);
}
void CBitCalcDlg::OnChangeADec() {
  OnFieldChange(kRowA, Base::Decimal, m_editADec);
}
void CBitCalcDlg::OnChangeAHex() {
  OnFieldChange(kRowA, Base::Hexadecimal, m_editAHex);
}
void CBitCalcDlg::OnChangeBDec() {
  OnFieldChange(kRowB, Base::Decimal, m_editBDec);
}
void CBitCalcDlg::OnChangeBBin() {
  OnFieldChange(kRowB, Base::Binary, m_editBBin);
}
void CBitCalcDlg::OnChangeBHex() {
  OnFieldChange(kRowB, Base::Hexadecimal, m_editBHex);
}

void CBitCalcDlg::OnSetFocusRow(int row) {
  StartCommand(row);
  ShowRegister(row);
}

void CBitCalcDlg::OnSetFocusA() {
  OnSetFocusRow(kRowA);
}
void CBitCalcDlg::OnSetFocusB() {
  OnSetFocusRow(kRowB);
}
void CBitCalcDlg::OnSetFocusC() {
  OnSetFocusRow(kRowC);
}

// The operation buttons.

void CBitCalcDlg::OnOperation(int opCode) {
  for (const OperationLooks& op : kOperations) {
    const bool chosen = op.opCode == opCode;
    ShowControl(chosen ? op.unselected : op.selected, false);
    ShowControl(chosen ? op.selected : op.unselected, true);
  }
  StartCommand(kRowC);
  m_state.m_opCode = opCode;
  if (!ReadView()) {
    return;
  }
  m_state.RecomputeC();
  ShowRegister(kRowC);  // ends with the exchange that shows C and the cells
}

void CBitCalcDlg::OnOpAnd() {
  OnOperation(kOpAnd);
}
void CBitCalcDlg::OnOpOr() {
  OnOperation(kOpOr);
}
void CBitCalcDlg::OnOpXor() {
  OnOperation(kOpXor);
}
void CBitCalcDlg::OnOpNop() {
  OnOperation(kOpNop);
}

// The register transforms and the arithmetic commands.

void CBitCalcDlg::StartCommand(int row) {
  m_state.m_startupLights = false;
  MarkRow(row);
  StopAnimation();
}

void CBitCalcDlg::OnTransform(int row, void (*transform)(CalcState&, int)) {
  StartCommand(row);
  transform(m_state, row);
  ShowRegister(row);
}

void CBitCalcDlg::OnShift(int row, ShiftOutcome (*shift)(CalcState&, int)) {
  StartCommand(row);
  const ShiftOutcome outcome = shift(m_state, row);
  ShowRegister(row);
  if (outcome == ShiftOutcome::ValueOutOfRange) {
    MessageBox(kShiftValueMessage, kShiftValueCaption, MB_OK);
  }
}

void CBitCalcDlg::OnANot() {
  OnTransform(kRowA, NotRegister);
}
void CBitCalcDlg::OnBNot() {
  OnTransform(kRowB, NotRegister);
}
void CBitCalcDlg::OnAShl() {
  OnShift(kRowA, ShiftLeft);
}
void CBitCalcDlg::OnAShr() {
  OnShift(kRowA, ShiftRight);
}
void CBitCalcDlg::OnBShl() {
  OnShift(kRowB, ShiftLeft);
}
void CBitCalcDlg::OnBShr() {
  OnShift(kRowB, ShiftRight);
}
void CBitCalcDlg::OnASwapBytes() {
  OnTransform(kRowA, SwapBytes);
}
void CBitCalcDlg::OnARotateLeft() {
  OnShift(kRowA, RotateLeft);
}
void CBitCalcDlg::OnARotateRight() {
  OnShift(kRowA, RotateRight);
}
void CBitCalcDlg::OnAReverseBits() {
  OnTransform(kRowA, ReverseBits);
}
void CBitCalcDlg::OnBSwapBytes() {
  OnTransform(kRowB, SwapBytes);
}
void CBitCalcDlg::OnBRotateLeft() {
  OnShift(kRowB, RotateLeft);
}
void CBitCalcDlg::OnBRotateRight() {
  OnShift(kRowB, RotateRight);
}
void CBitCalcDlg::OnBReverseBits() {
  OnTransform(kRowB, ReverseBits);
}

void CBitCalcDlg::OnChangeShiftValue() {
  if (!ReadView()) {
    return;
  }
  if (!IsValidShift(m_state.m_shiftValue)) {
    MessageBox(kShiftValueMessage, kShiftValueCaption, MB_OK);
  }
}

void CBitCalcDlg::OnArithmetic(int opCode) {
  StartCommand(kRowC);
  m_state.m_opCode = opCode;
  if (!ReadView()) {
    return;
  }
  const ArithmeticResult result = Arithmetic(opCode, m_state.m_regA, m_state.m_regB);
  if (result.ok) {
    m_state.StoreResult(result.value);
    ShowRegister(kRowC);  // ends with the exchange
    return;
  }
  ShowArithmeticError(m_state, result.message);
  SetTimer(IDT_ANIMATION, 20);
  UpdateView();
}

void CBitCalcDlg::OnAdd() {
  OnArithmetic(kOpAdd);
}
void CBitCalcDlg::OnSub() {
  OnArithmetic(kOpSub);
}
void CBitCalcDlg::OnMul() {
  OnArithmetic(kOpMul);
}
void CBitCalcDlg::OnDiv() {
  OnArithmetic(kOpDiv);
}

// Painting.

void CBitCalcDlg::DrawCaption(CDC* dc, int x, int y, std::string_view text, std::string_view face,
                              int charWidth, int charHeight, COLORREF color, int weight,
                              bool transparent, int escapement) {
  dc->SetBkMode(transparent ? TRANSPARENT : OPAQUE);
  LOGFONT lf;
  lf.lfHeight = charHeight;
  lf.lfWidth = charWidth;
  lf.lfEscapement = escapement;
  lf.lfWeight = weight;
  lf.lfFaceName = face;
  CFont font;
  font.CreateFontIndirect(lf);
  const CFont* previous = dc->SelectObject(&font);
  const CSize extent = dc->GetTextExtent(text);
  dc->SetTextColor(color);
  dc->DrawText(text, {x, y, x + extent.cx, y + extent.cy}, DT_NOCLIP);
  dc->SelectObject(previous);
  font.DeleteObject();
}

void CBitCalcDlg::OnPaint() {
  CPaintDC paintDC(this);
  CDC* dc = &paintDC;
  if (IsIconic()) {
    const CRect client = GetClientRect();
    dc->DrawIcon((client.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2,
                 (client.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2, m_hIcon);
    return;
  }
  // A repaint of one LED or field need not lay out all 75 texts: only those it touches. The
  // boxes are generous, so that no glyph of a caption is ever left out.
  for (const Caption& c : kCaptions) {
    const int width = static_cast<int>(c.text.size()) * c.charWidth * 2;
    if (dc->RectVisible({c.x - 2, c.y - 2, c.x + width, c.y + c.charHeight + 4})) {
      DrawCaption(dc, c.x, c.y, c.text, kCaptionFace, c.charWidth, c.charHeight, c.color,
                  kCaptionWeight, true, 0);
    }
  }
  for (int n = 0; n < 64; ++n) {
    const int x = 757 - 12 * n;
    const int y = n < 10 ? 20 : 26;
    // The number runs upwards from (x, y), 7 pixels a digit, its glyphs right of x; its ink
    // stays above y. The box must not reach the nibble cells below (from y = 26): each of the
    // running light's steps repaints some of them, and would draw the numbers again for nothing.
    const int digits = n < 10 ? 1 : 2;
    if (dc->RectVisible({x - 1, y - 7 * digits, x + 14, y})) {
      DrawCaption(dc, x, y, kBitNumbers[static_cast<std::size_t>(n)], kCaptionFace, 6, 12, kBlue,
                  kCaptionWeight, true, 900);
    }
  }
  Default();
}

bool CBitCalcDlg::OnEraseBkgnd(CDC* dc) {
  const CRect client = GetClientRect();
  if (m_bkWidth < client.Width() || m_bkHeight < client.Height()) {
    // Nothing of the window stays unpainted where the picture ends, or when it is missing.
    dc->FillSolidRect(client, m_colorDepth > 8 ? RGB(216, 217, 217) : kLightGrey);
  }
  dc->BitBlt(0, 0, m_bkWidth, m_bkHeight, m_bmpBackground, 0, 0);
  return true;
}

const CBrush* CBitCalcDlg::OnCtlColor(CDC* dc, CWnd* control, int /*kind*/) {
  dc->SetBkMode(TRANSPARENT);
  if (control && control->GetDlgCtrlID() == IDC_STATIC) {
    dc->SetTextColor(RGB(255, 0, 0));
  }
  return &m_brushControls;
}

HICON CBitCalcDlg::OnQueryDragIcon() {
  return m_hIcon;
}

void CBitCalcDlg::OnSysCommand(unsigned id, long /*lParam*/) {
  if ((id & 0xFFF0u) == IDM_ABOUTBOX) {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
  } else if ((id & 0xFFF0u) == IDM_ALWAYSONTOP) {
    const bool topMost = !IsTopMost();
    SetTopMost(topMost);
    GetSystemMenu(false)->CheckMenuItem(IDM_ALWAYSONTOP, topMost ? MF_CHECKED : MF_UNCHECKED);
  } else {
    Default();
  }
}

void CBitCalcDlg::OnInfo() {
  CAboutDlg dlgAbout;
  dlgAbout.DoModal();
}

bool CBitCalcDlg::PreTranslateMessage(QObject* target, QEvent* event) {
  // F1 shows the help of the control that has the focus next to it, as resting the pointer on
  // it does; the next key or click closes it.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
    if (QWidget* focus = focusWidget(); focus && m_tooltip.ToolText(focus)) {
      m_tooltip.Hide();
      m_tooltip.ShowTipAt(focus, focus->mapToGlobal(QPoint(focus->width() / 2, focus->height())));
      return true;
    }
  }
  m_tooltip.RelayMessage(target, event);
  return CDialog::PreTranslateMessage(target, event);
}

void CBitCalcDlg::RebuildHelpTips() {
  m_tooltip.ClearTools();
  const auto rows = HelpTable();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i == 1 && m_tipsOn == 0) {
      break;  // with help off only the switches explain themselves
    }
    const std::string markup = HelpMarkup(rows[i]);
    for (const int id : rows[i].controls) {
      m_tooltip.RegisterTool(ControlWidget(id), markup);
    }
  }
}

void CBitCalcDlg::OnTipsOn() {
  m_tipsOn = 0;
  ShowControl(IDC_TIPS_ON, false);
  ShowControl(IDC_TIPS_OFF, true);
  RebuildHelpTips();
}

void CBitCalcDlg::OnTipsOff() {
  m_tipsOn = 1;
  ShowControl(IDC_TIPS_ON, true);
  ShowControl(IDC_TIPS_OFF, false);
  RebuildHelpTips();
}

void CBitCalcDlg::OnDestroy() {
  Default();
  m_bmpBackground.DeleteObject();
  m_brushControls.DeleteObject();
}
