// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "ui/bitcalc_dlg.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <string>

#include "engine/text_forms.h"
#include "help/help_table.h"
#include "platform/display_tuning.h"
#include "platform/fonts.h"
#include "platform/painting.h"
#include "platform/qt_text.h"
#include "res/strings.h"
#include "res/templates.h"
#include "ui/about_dlg.h"
#include "ui/inspector.h"
#include "ui/layout_panel.h"
#include "ui/window_place.h"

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
  CImageButton* CBitCalcDlg::*button;
  int id;
  int normal;
  int pressed;
  bool secondLook;  // the look of the second control a joined button stands for
};

// The captions painted onto the background; the bit numbers follow them.
struct Caption {
  std::string_view text;
  int x, y, charWidth, charHeight;
  QRgb color;
};
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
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

constexpr QRgb kAmber = qRgb(255, 228, 122);
constexpr QRgb kLightGrey = qRgb(192, 192, 192);

}  // namespace

CBitCalcDlg::CBitCalcDlg(QWidget* parent, const Environment& environment)
    : CDialog(
          kCalcTemplate, parent,
          [this](QWidget* window) { return new CImageButton(window, *this); }, environment),
      m_hIcon(LoadIcon(IDR_MAINFRAME)),
      m_numberMenus(
          m_state, *this, [this](int commandId) { SendCommand(commandId); },
          [this] { m_cause = "pasted"; }) {
  connect(&m_animation, &QTimer::timeout, this, [this] { OnTimer(IDT_ANIMATION); });
  m_keepSoon.setSingleShot(true);
  m_keepSoon.setInterval(1000);
  connect(&m_keepSoon, &QTimer::timeout, this, [this] { KeepNow(); });
}

CBitCalcDlg::~CBitCalcDlg() = default;

const MessageMap& CBitCalcDlg::GetMessageMap() const {
  using D = CBitCalcDlg;
  // The window's timer, paint, background, control colours and window menu are not rows here:
  // they are the window's own (OnTimer, OnPaint, OnEraseBkgnd, OnCtlColor, OnSysCommand).
  static const MessageMap map{
      OnChange<&D::OnChangeABin>(IDC_A_BIN),
      OnChange<&D::OnChangeADec>(IDC_A_DEC),
      OnChange<&D::OnChangeAHex>(IDC_A_HEX),
      OnChange<&D::OnChangeBDec>(IDC_B_DEC),
      OnChange<&D::OnChangeBBin>(IDC_B_BIN),
      OnChange<&D::OnChangeBHex>(IDC_B_HEX),
      OnSetFocus<&D::OnSetFocusA>(IDC_A_BIN),
      OnSetFocus<&D::OnSetFocusA>(IDC_A_DEC),
      OnSetFocus<&D::OnSetFocusA>(IDC_A_HEX),
      OnSetFocus<&D::OnSetFocusB>(IDC_B_DEC),
      OnSetFocus<&D::OnSetFocusB>(IDC_B_BIN),
      OnSetFocus<&D::OnSetFocusB>(IDC_B_HEX),
      OnSetFocus<&D::OnSetFocusC>(IDC_C_DEC),
      OnSetFocus<&D::OnSetFocusC>(IDC_C_BIN),
      OnSetFocus<&D::OnSetFocusC>(IDC_C_HEX),
      OnChange<&D::OnChangeShiftValue>(IDC_SHIFT_VALUE),
      OnClicked<&D::OnAShl>(IDC_A_SHL),
      OnClicked<&D::OnAShr>(IDC_A_SHR),
      OnClicked<&D::OnBShl>(IDC_B_SHL),
      OnClicked<&D::OnBShr>(IDC_B_SHR),
      OnClicked<&D::OnANot>(IDC_A_NOT),
      OnClicked<&D::OnBNot>(IDC_B_NOT),
      OnCommand<&D::OnASwapBytes>(IDM_A_SWAP_BYTES),
      OnCommand<&D::OnARotateLeft>(IDM_A_ROTATE_LEFT),
      OnCommand<&D::OnARotateRight>(IDM_A_ROTATE_RIGHT),
      OnCommand<&D::OnAReverseBits>(IDM_A_REVERSE_BITS),
      OnCommand<&D::OnBSwapBytes>(IDM_B_SWAP_BYTES),
      OnCommand<&D::OnBRotateLeft>(IDM_B_ROTATE_LEFT),
      OnCommand<&D::OnBRotateRight>(IDM_B_ROTATE_RIGHT),
      OnCommand<&D::OnBReverseBits>(IDM_B_REVERSE_BITS),
      OnCommand<&D::OnInspector>(static_cast<int>(IDM_INSPECTOR)),
      OnCommand<&D::OnEvaluate>(static_cast<int>(IDM_EVALUATE)),
      OnCommand<&D::OnEvaluateRow<kRowA>>(static_cast<int>(IDM_EVALUATE_A)),
      OnCommand<&D::OnEvaluateRow<kRowB>>(static_cast<int>(IDM_EVALUATE_B)),
      OnCommand<&D::OnEvaluateRow<kRowC>>(static_cast<int>(IDM_EVALUATE_C)),
      OnClicked<&D::OnAdd>(IDC_ADD),
      OnClicked<&D::OnSub>(IDC_SUB),
      OnClicked<&D::OnMul>(IDC_MUL),
      OnClicked<&D::OnDiv>(IDC_DIV),
      OnClicked<&D::OnOpAnd>(IDC_OP_AND),
      OnClicked<&D::OnOpOr>(IDC_OP_OR),
      OnClicked<&D::OnOpXor>(IDC_OP_XOR),
      OnClicked<&D::OnOpNop>(IDC_OP_NOP),
      // A click on a selected look chooses nothing: that operation is already the chosen one.
      OnClickedRange<&D::OnLedOnClick>(IDC_LED_ON_0, IDC_LED_ON_63),
      OnClickedRange<&D::OnLedOffClick>(IDC_LED_OFF_0, IDC_LED_OFF_63),
      OnClicked<&D::OnInfo>(IDC_INFO),
      OnClicked<&D::OnTipsOn>(IDC_TIPS_ON),
      OnClicked<&D::OnTipsOff>(IDC_TIPS_OFF),
  };
  return map;
}

void CBitCalcDlg::UpdateView() {
  const ProgramWrites::Scope quiet(Writes());
  for (const Field& field : m_fields) {
    ShowFieldText(*field.edit, *field.mirror);
  }
  ShowFieldNumber(*m_editShift, m_state.m_shiftValue);
  // A nibble cell's digit is the LED row's: a reader hears of the cells whose digit changed (a
  // step of the light changes none).
  Accessible().ValuesChanged();
  NoteChanges();
}

void CBitCalcDlg::NoteChanges() {
  // A step of the light comes here too, every 20 ms after an error: only a change of what is
  // kept is written.
  bool changed =
      m_state.m_opCode != m_noted.operation || m_state.m_shiftValue != m_noted.shiftValue;
  for (const int row : {kRowA, kRowB}) {
    RecentValues& recent = m_recent[row == kRowB ? 1 : 0];
    if (m_state.Register(row) != recent.Newest()) {
      recent.Record(m_state.Register(row), m_cause.empty() ? "changed" : m_cause);
      m_cause.clear();
      m_registersForgotten = false;
      changed = true;
    }
  }
  if (m_inspector && m_inspector->isVisible()) {
    m_inspector->Refresh();
  }
  if (changed) {
    m_noted = {m_state.m_opCode, m_state.m_shiftValue};
    KeepSoon();
  }
}

Inspector* CBitCalcDlg::OpenInspector() {
  if (!m_inspector) {
    m_inspector = new Inspector(*this, *this);
    m_inspector->ensurePolished();
    m_inspector->layout()->activate();  // its real least size, before it is placed
    PlaceBeside(*m_inspector);
    connect(m_inspector->FollowChoice(), &QComboBox::currentIndexChanged, this,
            [this] { KeepSoon(); });
    // The layouts chosen in the last run, where they are still there: an SVD file's register
    // is not, until its file is opened again.
    for (const int row : {kRowA, kRowB}) {
      m_inspector->Layouts()->ChooseFor(row, row == kRowA ? m_kept.layoutA : m_kept.layoutB);
    }
    connect(m_inspector->Layouts()->LayoutChoice(), &QComboBox::activated, this,
            [this] { KeepSoon(); });
    connect(m_inspector, &QDialog::finished, this, [this] { KeepSoon(); });
  }
  KeepSoon();
  m_inspector->Refresh();  // closed, it followed nothing
  m_inspector->show();
  m_inspector->raise();
  m_inspector->activateWindow();
  return m_inspector;
}

void CBitCalcDlg::PlaceBeside(Inspector& window) const {
  const QScreen* shown = screen();
  if (!shown) {
    return;
  }
  const QRect own = frameGeometry();
  // The window's frame is not known before it shows: it is taken to be as wide as this one's.
  const QSize frame = own.size() - size();
  constexpr int kGap = 8;
  const QRect place = ::PlaceBeside(shown->availableGeometry(), own, window.size() + frame,
                                    window.minimumSize() + frame, kGap);
  window.FitHeight(place.height() - frame.height());
  window.resize(place.size() - frame);
  window.move(place.topLeft());
  window.KeepWithin(shown->availableGeometry());
}

void CBitCalcDlg::PutRegister(int row, std::uint64_t value, std::string cause) {
  if (row != kRowA && row != kRowB) {
    return;
  }
  m_cause = std::move(cause);
  StartCommand(row);
  TakeRegister(m_state, row, value);
  ShowRegister(row);
}

bool CBitCalcDlg::ReadView() {
  const ProgramWrites::Scope quiet(Writes());
  for (const Field& field : m_fields) {
    *field.mirror = field.edit->text().toStdString();
  }
  return ReadFieldNumber(*m_editShift, m_state.m_shiftValue, Writes());
}

bool CBitCalcDlg::OnInitDialog() {
  BindFields();
  LimitFields();
  LoadImageButtons();
  m_tipsOn = 1;
  ShowStartingLooks();
  AddWindowMenuCommands();
  StartFromKept();
  m_numberMenus.Attach();
  if (!m_hIcon.isNull()) {
    setWindowIcon(m_hIcon);
  }
  LoadBackground();
  SetAccessibleNames();
  StartHelpTips();
  m_animation.start(325);
  // Once the calculator is where it shows, which the Inspector's place is kept from.
  QTimer::singleShot(0, this, [this] { ReopenInspector(); });
  return true;
}

void CBitCalcDlg::BindFields() {
  const auto edit = [this](int id) { return qobject_cast<QLineEdit*>(ControlWidget(id)); };
  m_editBHex = edit(IDC_B_HEX);
  m_editBBin = edit(IDC_B_BIN);
  m_editBDec = edit(IDC_B_DEC);
  m_editAHex = edit(IDC_A_HEX);
  m_editADec = edit(IDC_A_DEC);
  m_editABin = edit(IDC_A_BIN);
  m_editShift = edit(IDC_SHIFT_VALUE);
  m_fields = {{m_editADec, &m_state.m_strADec},
              {m_editAHex, &m_state.m_strAHex},
              {m_editABin, &m_state.m_strABin}};
  // The cells in the order 0, 1, 10 ... 15, 2 ... 9.
  for (const int k : {0, 1, 10, 11, 12, 13, 14, 15, 2, 3, 4, 5, 6, 7, 8, 9}) {
    m_fields.push_back({edit(IDC_NIBBLE_0 + k), &m_state.m_strNibble[static_cast<std::size_t>(k)]});
  }
  m_fields.insert(m_fields.end(), {{m_editBDec, &m_state.m_strBDec},
                                   {m_editBBin, &m_state.m_strBBin},
                                   {m_editBHex, &m_state.m_strBHex},
                                   {edit(IDC_C_DEC), &m_state.m_strCDec},
                                   {edit(IDC_C_BIN), &m_state.m_strCBin},
                                   {edit(IDC_C_HEX), &m_state.m_strCHex}});
  UpdateView();
}

void CBitCalcDlg::LimitFields() {
  // One character more than each base accepts: a text cut at the limit is still too long and
  // is taken back whole, and a megabyte pasted in costs no more than a few digits.
  for (QLineEdit* field : {m_editABin, m_editBBin}) {
    field->setMaxLength(65);
  }
  for (QLineEdit* field : {m_editADec, m_editBDec}) {
    field->setMaxLength(21);
  }
  for (QLineEdit* field : {m_editAHex, m_editBHex}) {
    field->setMaxLength(17);
  }
  // Every register field shows the widest value it can hold whole, in the font it really gets.
  static constexpr struct {
    int id;
    const char* digits;
    int count;
  } kWidest[] = {
      {IDC_A_DEC, "0123456789", 20},
      {IDC_B_DEC, "0123456789", 20},
      {IDC_C_DEC, "0123456789", 20},
      {IDC_A_HEX, "0123456789ABCDEF", 16},
      {IDC_B_HEX, "0123456789ABCDEF", 16},
      {IDC_C_HEX, "0123456789ABCDEF", 16},
      {IDC_A_BIN, "01", 64},
      {IDC_B_BIN, "01", 64},
      {IDC_C_BIN, "01", 64},
  };
  for (const auto& field : kWidest) {
    FitFieldFont(*qobject_cast<QLineEdit*>(ControlWidget(field.id)),
                 QString::fromLatin1(field.digits), field.count);
  }
}

void CBitCalcDlg::LoadImageButtons() {
  // Each LED, operation and the tooltip switch is one button that shows the look of one of its
  // two controls.
  for (int n = 0; n < 64; ++n) {
    JoinLooks(IDC_LED_OFF_0 + n, IDC_LED_ON_0 + n);
    CImageButton* led = ImageButton(IDC_LED_OFF_0 + n);
    m_btnLedOn[static_cast<std::size_t>(n) + 1] = led;
    m_btnLedOff[static_cast<std::size_t>(n) + 1] = led;
    led->LoadStateBitmaps(IDB_LED_OFF, IDB_LED_OFF);
    led->LoadSecondLook(IDB_LED_ON, IDB_LED_ON);
  }
  for (const OperationLooks& op : kOperations) {
    JoinLooks(op.unselected, op.selected);
  }
  JoinLooks(IDC_TIPS_ON, IDC_TIPS_OFF);
  static constexpr ImageButtonSpec kButtons[] = {
      {&CBitCalcDlg::m_btnAndSel, IDC_OP_AND_SEL, IDB_AND_SEL, IDB_AND_SEL, true},
      {&CBitCalcDlg::m_btnAnd, IDC_OP_AND, IDB_AND, IDB_AND, false},
      {&CBitCalcDlg::m_btnOrSel, IDC_OP_OR_SEL, IDB_OR_SEL, IDB_OR_SEL, true},
      {&CBitCalcDlg::m_btnOr, IDC_OP_OR, IDB_OR, IDB_OR, false},
      {&CBitCalcDlg::m_btnXorSel, IDC_OP_XOR_SEL, IDB_XOR_SEL, IDB_XOR_SEL, true},
      {&CBitCalcDlg::m_btnXor, IDC_OP_XOR, IDB_XOR, IDB_XOR, false},
      {&CBitCalcDlg::m_btnNopSel, IDC_OP_NOP_SEL, IDB_NOP_SEL, IDB_NOP_SEL, true},
      {&CBitCalcDlg::m_btnNop, IDC_OP_NOP, IDB_NOP, IDB_NOP, false},
      {&CBitCalcDlg::m_btnInfo, IDC_INFO, IDB_INFO, IDB_INFO_PRESSED, false},
      {&CBitCalcDlg::m_btnTipsOn, IDC_TIPS_ON, IDB_TIPS_ON, IDB_TIPS_ON_PRESSED, false},
      {&CBitCalcDlg::m_btnTipsOff, IDC_TIPS_OFF, IDB_TIPS_OFF, IDB_TIPS_OFF_PRESSED, true},
  };
  for (const ImageButtonSpec& looks : kButtons) {
    CImageButton* button = ImageButton(looks.id);
    this->*looks.button = button;
    if (looks.secondLook) {
      button->LoadSecondLook(looks.normal, looks.pressed);
    } else {
      button->LoadStateBitmaps(looks.normal, looks.pressed);
    }
  }
}

void CBitCalcDlg::ShowStartingLooks() {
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
}

void CBitCalcDlg::AddWindowMenuCommands() {
  QMenu* windowMenu = WindowMenu();
  if (!windowMenu) {
    return;
  }
  const std::string_view about = LoadResString(IDS_ABOUTBOX);
  if (!about.empty()) {
    windowMenu->addSeparator();
    windowMenu->addAction(FromUtf8(about))->setData(IDM_ABOUTBOX);
  }
  windowMenu->addAction(QStringLiteral("&Inspector\u2026\tCtrl+I"))->setData(IDM_INSPECTOR);
  windowMenu->addAction(QStringLiteral("&Evaluate expression\u2026\tCtrl+E"))
      ->setData(IDM_EVALUATE);
  if (WindowsCanStayOnTop()) {
    QAction* onTop = windowMenu->addAction(QStringLiteral("Always on &top"));
    onTop->setData(IDM_ALWAYSONTOP);
    onTop->setCheckable(true);
  }
  if (m_store) {
    windowMenu->addSeparator();
    QAction* startWithLast = windowMenu->addAction(QStringLiteral("Start with the &last values"));
    startWithLast->setData(IDM_START_WITH_LAST);
    startWithLast->setCheckable(true);
    windowMenu->addAction(QStringLiteral("&Forget recent values"))->setData(IDM_FORGET_RECENT);
  }
}

void CBitCalcDlg::LoadBackground() {
  m_colorDepth = ScreenColorDepth(GetEnvironment());
  int background = IDB_BACKGROUND;
  if (m_colorDepth > 8) {
    m_brushControls = QColor(kAmber);
  } else {
    m_brushControls = QColor(kLightGrey);
    background = IDB_BACKGROUND_LOW;
  }
  m_bmpBackground = Picture(background);
  if (!m_bmpBackground.IsEmpty()) {
    const QSize size = m_bmpBackground.Size();
    m_bkWidth = size.width();
    m_bkHeight = size.height();
  }
}

void CBitCalcDlg::StartHelpTips() {
  m_tooltip.CreateTipWindow(this, true);
  const unsigned behaviour = m_tooltip.GetBehaviourFlags();
  m_tooltip.SetTipDelay(PPTT_DELAY_INITIAL, 1000);
  m_tooltip.SetBehaviourFlags(behaviour | PPTT_STAY_OVER_TIP | PPTT_NO_AUTO_CLOSE);
  m_tooltip.SetPictureDescriber(
      [](int pictureId) { return std::string(HelpPictureDescription(pictureId)); });
  RebuildHelpTips();
}

void CBitCalcDlg::StartFromKept() {
  if (!m_store) {
    return;
  }
  const std::optional<KeptState> kept = m_store->Load();
  if (!kept) {
    return;
  }
  m_kept = *kept;
  CheckMenuItem(IDM_START_WITH_LAST, m_kept.startWithLast);
  // The last run's registers are the newest lines, one Enter away, whatever the window starts
  // with.
  const auto withLastRun = [](std::uint64_t last, std::vector<RecentValues::Entry> list) {
    list.insert(list.begin(), {last, "last run"});
    return list;
  };
  if (m_kept.startWithLast) {
    // The registers as they were, under the running light as over zeros: nothing is marked.
    TakeRegister(m_state, kRowA, m_kept.lastA);
    TakeRegister(m_state, kRowB, m_kept.lastB);
    m_state.m_opCode = m_kept.operation;
    m_state.m_shiftValue = m_kept.shiftValue;
    m_state.RecomputeC();
    ShowChosenOperation(m_state.m_opCode);
    ShowOnLeds(m_state.m_regA);
  }
  m_recent = {RecentValues(m_state.m_regA, withLastRun(m_kept.lastA, m_kept.recentA)),
              RecentValues(m_state.m_regB, withLastRun(m_kept.lastB, m_kept.recentB))};
  UpdateView();
  m_keepSoon.stop();  // nothing has changed yet
}

void CBitCalcDlg::ReopenInspector() {
  if (!m_kept.inspectorOpen || IsEnded()) {
    return;
  }
  Inspector* inspector = OpenInspector();
  inspector->FollowChoice()->setCurrentIndex(m_kept.inspectorShows);
  // Where it was from the calculator, which opens where the desktop puts it, if that lies on the
  // calculator's screen and, where the screen has room beside the calculator, not over it; else
  // where it opens by itself. (Kept as a place on the screen, or over the calculator from a
  // screen too small, it lay over the calculator on the next, larger screen.)
  const QScreen* shown = screen();
  if (const auto& place = m_kept.inspectorPlace; place && shown) {
    const QRect own(pos(), frameGeometry().size());
    const QRect wanted(pos() + place->topLeft(),
                       place->size().expandedTo(inspector->minimumSize()));
    const bool roomBeside = !QRect(inspector->pos(), inspector->size()).intersects(own);
    if (shown->availableGeometry().contains(wanted) && !(roomBeside && wanted.intersects(own))) {
      inspector->resize(wanted.size());
      inspector->move(wanted.topLeft());
    }
  }
  activateWindow();  // the calculator keeps the keyboard, as after any start
}

KeptState CBitCalcDlg::StateToKeep() const {
  KeptState state = m_kept;
  state.recentA = m_recent[0].Entries();
  state.recentB = m_recent[1].Entries();
  // What the registers held when the user forgot does not come back as the last run's.
  state.lastA = m_registersForgotten ? 0 : m_state.m_regA;
  state.lastB = m_registersForgotten ? 0 : m_state.m_regB;
  state.operation =
      m_state.m_opCode >= kOpNop && m_state.m_opCode <= kOpXor ? m_state.m_opCode : kOpNop;
  state.shiftValue = std::clamp(m_state.m_shiftValue, 0, 999);
  state.inspectorOpen = m_inspector && m_inspector->isVisible();
  if (m_inspector) {
    state.inspectorShows = m_inspector->FollowChoice()->currentIndex();
    state.layoutA = m_inspector->Layouts()->ChosenName(kRowA);
    state.layoutB = m_inspector->Layouts()->ChosenName(kRowB);
    state.inspectorPlace = QRect(m_inspector->pos() - pos(), m_inspector->size());
  }
  return state;
}

void CBitCalcDlg::KeepSoon() {
  if (m_store && !m_keepSoon.isActive() && !IsEnded()) {
    m_keepSoon.start();
  }
}

void CBitCalcDlg::KeepNow(StateStore::Lists lists) {
  m_keepSoon.stop();
  if (m_store) {
    m_store->Save(StateToKeep(), lists);
  }
}

void CBitCalcDlg::OnStartWithLast() {
  m_kept.startWithLast = !m_kept.startWithLast;
  CheckMenuItem(IDM_START_WITH_LAST, m_kept.startWithLast);
  KeepNow();
}

void CBitCalcDlg::OnForgetRecent() {
  for (RecentValues& recent : m_recent) {
    recent.Forget();
  }
  m_registersForgotten = true;
  if (m_inspector && m_inspector->isVisible()) {
    m_inspector->Refresh();
  }
  KeepNow(StateStore::Lists::kReplace);
}

void CBitCalcDlg::CheckMenuItem(unsigned id, bool checked) {
  if (QMenu* windowMenu = WindowMenu()) {
    for (QAction* item : windowMenu->actions()) {
      if (item->data().toUInt() == id) {
        item->setChecked(checked);
      }
    }
  }
}

void CBitCalcDlg::SetAccessibleNames() {
  NameControls();
  DescribeNibbleCells();
  DescribeLooks();
  DescribeMarkers();
}

void CBitCalcDlg::NameControls() {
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
    ControlWidget(id)->setAccessibleName(FromUtf8(name));
  }
}

void CBitCalcDlg::DescribeNibbleCells() {
  // A nibble cell stands for a digit of the register on the LED row, which a reader hears with
  // its name ("Nibble 0, F"); the running light's frames that the cells show too are not told.
  for (int k = 0; k < 16; ++k) {
    ControlWidget(IDC_NIBBLE_0 + k)->setAccessibleName(QStringLiteral("Nibble %1").arg(k));
    std::vector<QWidget*> bits;
    for (int n = 4 * k; n < 4 * k + 4; ++n) {
      bits.push_back(ControlWidget(IDC_LED_OFF_0 + n));
    }
    Accessible().Describe(ControlWidget(IDC_NIBBLE_0 + k),
                          {QAccessible::StaticText,
                           "Nibble " + std::to_string(k),
                           {},
                           [this, k] {
                             const std::uint64_t v = m_ledsShown.value_or(0);
                             return std::string(1, "0123456789ABCDEF"[(v >> (4 * k)) & 0xF]);
                           },
                           std::move(bits)});
  }
}

std::function<bool()> CBitCalcDlg::Shows(int id) const {
  return [this, id] { return IsControlShown(id); };
}

void CBitCalcDlg::DescribeLooks() {
  // A control of two looks is one object for a screen reader, its state the look it shows.
  AccessibleControls& accessible = Accessible();
  const auto pair = [&](int id, QAccessible::Role role, std::string name, int onId) {
    accessible.Describe(ControlWidget(id), {role, std::move(name), Shows(onId), {}});
  };
  for (int n = 0; n < 64; ++n) {
    pair(IDC_LED_OFF_0 + n, QAccessible::CheckBox, "Bit " + std::to_string(n), IDC_LED_ON_0 + n);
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
    pair(op.unchosen, QAccessible::RadioButton, op.name, op.chosen);
  }
  pair(IDC_TIPS_ON, QAccessible::CheckBox, "Tooltips", IDC_TIPS_ON);
}

void CBitCalcDlg::DescribeMarkers() {
  // The marker that is on says which row the LED row and its clicks belong to: one of three, as
  // radio buttons are, and nothing to press. (An indicator would say the same, but reaches a
  // screen reader on this desktop as a role it does not know.)
  static constexpr std::pair<int, const char*> kMarkers[] = {
      {IDC_MARK_A, "Row A"}, {IDC_MARK_B, "Row B"}, {IDC_MARK_C, "Row C"}};
  for (const auto& [id, name] : kMarkers) {
    Accessible().Describe(ControlWidget(id), {QAccessible::RadioButton, name, Shows(id), {}});
  }
}

void CBitCalcDlg::PlaceCaret(QLineEdit& edit, int index) {
  // The line edit keeps its caret in view whenever the caret moves.
  edit.setFocus(Qt::OtherFocusReason);
  edit.setCursorPosition(index);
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
  EndLightFrame();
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
  // A click on an LED acts as the LED looks: dark in the running light's frame, it sets its bit.
  if (m_lightFrame && !(*m_lightFrame & Bit(n))) {
    OnLedOffClick(IDC_LED_OFF_0 + n);
    return;
  }
  m_cause = "LED " + std::to_string(n);
  if (ApplyAndRecompute(m_state.m_activeRow, m_state.m_limit - Bit(n), kMaskModeAnd) == 0) {
    m_cause.clear();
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
  if (m_lightFrame && (*m_lightFrame & Bit(n))) {
    OnLedOnClick(IDC_LED_ON_0 + n);
    return;
  }
  m_cause = "LED " + std::to_string(n);
  if (ApplyAndRecompute(m_state.m_activeRow, Bit(n), kMaskModeOr) == 0) {
    m_cause.clear();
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
  ShowLightFrame(m_state.StepRunningLight());
  UpdateView();  // the nibble cells show the frame too
}

void CBitCalcDlg::ShowLightFrame(std::uint64_t picture) {
  // Only the LEDs whose look in the frame changes are touched.
  const std::uint64_t changed = m_lightFrame.value_or(m_ledsShown.value_or(0)) ^ picture;
  for (int n = 0; n < 64; ++n) {
    if (changed & Bit(n)) {
      const bool lit = (picture & Bit(n)) != 0;
      m_btnLedOff[static_cast<std::size_t>(n) + 1]->PaintInstead(lit ? IDB_LED_ON : IDB_LED_OFF);
    }
  }
  m_lightFrame = picture;
}

void CBitCalcDlg::EndLightFrame() {
  if (!m_lightFrame) {
    return;
  }
  const std::uint64_t decorated = *m_lightFrame ^ m_ledsShown.value_or(0);
  for (int n = 0; n < 64; ++n) {
    if (decorated & Bit(n)) {
      m_btnLedOff[static_cast<std::size_t>(n) + 1]->PaintInstead(0);
    }
  }
  m_lightFrame.reset();
}

void CBitCalcDlg::StopAnimation() {
  m_animation.stop();
  EndLightFrame();
}

// Typing.

void CBitCalcDlg::OnFieldChange(int row, Base base, QLineEdit& edit) {
  // Text may come in without the focus coming first (dropped onto the field, say): the change
  // itself ends the start-up light, or the next LED click would clear the LED row of a register
  // that is no longer 0.
  m_cause = m_cause == "pasted" ? m_cause : "typed";
  StartCommand(row);
  if (!ReadView()) {
    // The change was not taken, so the field shows again what it showed: a field never
    // disagrees with its register.
    std::string& mirror = m_state.Mirror(row, base);
    mirror = m_state.RestoreText(row, base);
    const ProgramWrites::Scope quiet(Writes());
    edit.setText(FromUtf8(mirror));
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
  OnFieldChange(kRowA, Base::Binary, *m_editABin);
}
void CBitCalcDlg::OnChangeADec() {
  OnFieldChange(kRowA, Base::Decimal, *m_editADec);
}
void CBitCalcDlg::OnChangeAHex() {
  OnFieldChange(kRowA, Base::Hexadecimal, *m_editAHex);
}
void CBitCalcDlg::OnChangeBDec() {
  OnFieldChange(kRowB, Base::Decimal, *m_editBDec);
}
void CBitCalcDlg::OnChangeBBin() {
  OnFieldChange(kRowB, Base::Binary, *m_editBBin);
}
void CBitCalcDlg::OnChangeBHex() {
  OnFieldChange(kRowB, Base::Hexadecimal, *m_editBHex);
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

void CBitCalcDlg::ShowChosenOperation(int opCode) {
  for (const OperationLooks& op : kOperations) {
    const bool chosen = op.opCode == opCode;
    ShowControl(chosen ? op.unselected : op.selected, false);
    ShowControl(chosen ? op.selected : op.unselected, true);
  }
}

void CBitCalcDlg::OnOperation(int opCode) {
  ShowChosenOperation(opCode);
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

void CBitCalcDlg::OnTransform(int row, void (*transform)(CalcState&, int), const char* cause) {
  m_cause = cause;
  StartCommand(row);
  transform(m_state, row);
  ShowRegister(row);
}

void CBitCalcDlg::OnShift(int row, ShiftOutcome (*shift)(CalcState&, int), const char* cause) {
  m_cause = std::string(cause) + " " + std::to_string(m_state.m_shiftValue);
  StartCommand(row);
  const ShiftOutcome outcome = shift(m_state, row);
  ShowRegister(row);
  if (outcome == ShiftOutcome::ValueOutOfRange) {
    MessageBox(kShiftValueMessage, kShiftValueCaption);
  }
}

void CBitCalcDlg::OnANot() {
  OnTransform(kRowA, NotRegister, "NOT");
}
void CBitCalcDlg::OnBNot() {
  OnTransform(kRowB, NotRegister, "NOT");
}
void CBitCalcDlg::OnAShl() {
  OnShift(kRowA, ShiftLeft, "shift left");
}
void CBitCalcDlg::OnAShr() {
  OnShift(kRowA, ShiftRight, "shift right");
}
void CBitCalcDlg::OnBShl() {
  OnShift(kRowB, ShiftLeft, "shift left");
}
void CBitCalcDlg::OnBShr() {
  OnShift(kRowB, ShiftRight, "shift right");
}
void CBitCalcDlg::OnASwapBytes() {
  OnTransform(kRowA, SwapBytes, "swap bytes");
}
void CBitCalcDlg::OnARotateLeft() {
  OnShift(kRowA, RotateLeft, "rotate left");
}
void CBitCalcDlg::OnARotateRight() {
  OnShift(kRowA, RotateRight, "rotate right");
}
void CBitCalcDlg::OnAReverseBits() {
  OnTransform(kRowA, ReverseBits, "reverse bits");
}
void CBitCalcDlg::OnBSwapBytes() {
  OnTransform(kRowB, SwapBytes, "swap bytes");
}
void CBitCalcDlg::OnBRotateLeft() {
  OnShift(kRowB, RotateLeft, "rotate left");
}
void CBitCalcDlg::OnBRotateRight() {
  OnShift(kRowB, RotateRight, "rotate right");
}
void CBitCalcDlg::OnBReverseBits() {
  OnTransform(kRowB, ReverseBits, "reverse bits");
}

void CBitCalcDlg::OnChangeShiftValue() {
  if (!ReadView()) {
    return;
  }
  if (!IsValidShift(m_state.m_shiftValue)) {
    MessageBox(kShiftValueMessage, kShiftValueCaption);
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
  m_animation.start(20);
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

void CBitCalcDlg::DrawCaption(QPainter& painter, int x, int y, std::string_view text,
                              std::string_view face, int charWidth, int charHeight,
                              const QColor& color, int weight, int escapement) {
  DrawCaptionText(painter, x, y, text, FontFor({face, charHeight, charWidth, weight}), color,
                  escapement);
}

void CBitCalcDlg::OnPaint(QPainter& painter, const QRegion& region) {
  if (isMinimized()) {
    // Qt paints no minimised window; the picture of one is the icon.
    const int size = 32;
    m_hIcon.paint(&painter, QRect((width() - size + 1) / 2, (height() - size + 1) / 2, size, size));
    return;
  }
  const auto touches = [&region](const QRect& box) {
    return region.isEmpty() || region.intersects(box);
  };
  // A repaint of one LED or field need not lay out all 75 texts: only those it touches. The
  // boxes are generous, so that no glyph of a caption is ever left out.
  for (const Caption& c : kCaptions) {
    const int width = static_cast<int>(c.text.size()) * c.charWidth * 2;
    if (touches(QRect(c.x - 2, c.y - 2, width + 2, c.charHeight + 6))) {
      DrawCaption(painter, c.x, c.y, c.text, kCaptionFace, c.charWidth, c.charHeight,
                  QColor(c.color), kCaptionWeight, 0);
    }
  }
  for (int n = 0; n < 64; ++n) {
    const int x = 757 - 12 * n;
    const int y = n < 10 ? 20 : 26;
    // The number runs upwards from (x, y), 7 pixels a digit, its glyphs right of x; its ink
    // stays above y. The box must not reach the nibble cells below (from y = 26): each of the
    // running light's steps repaints some of them, and would draw the numbers again for nothing.
    const int digits = n < 10 ? 1 : 2;
    if (touches(QRect(x - 1, y - 7 * digits, 15, 7 * digits))) {
      DrawCaption(painter, x, y, kBitNumbers[static_cast<std::size_t>(n)], kCaptionFace, 6, 12,
                  QColor(kBlue), kCaptionWeight, 900);
    }
  }
}

bool CBitCalcDlg::OnEraseBkgnd(QPainter& painter, const QRegion& region) {
  if (m_bkWidth < width() || m_bkHeight < height()) {
    // Nothing of the window stays unpainted where the picture ends, or when it is missing.
    painter.fillRect(rect(), m_colorDepth > 8 ? QColor(216, 217, 217) : QColor(kLightGrey));
  }
  m_bmpBackground.DrawInto(painter, region);
  return true;
}

ControlColors CBitCalcDlg::OnCtlColor(int id, ControlKind /*kind*/) {
  return {id == IDC_STATIC ? QColor(255, 0, 0) : QColor(), m_brushControls};
}

QIcon CBitCalcDlg::OnQueryDragIcon() const {
  return m_hIcon;
}

void CBitCalcDlg::OnSysCommand(unsigned id) {
  // The low four bits of a window command are the system's own: commands differ above them.
  switch (id & 0xFFF0u) {
    case IDM_ABOUTBOX: {
      CAboutDlg dlgAbout(nullptr, GetEnvironment());
      dlgAbout.DoModal();
      break;
    }
    case IDM_INSPECTOR:
      OpenInspector();
      break;
    case IDM_EVALUATE:
      OnEvaluate();
      break;
    case IDM_ALWAYSONTOP: {
      const bool topMost = !IsTopMost();
      SetTopMost(topMost);
      CheckMenuItem(IDM_ALWAYSONTOP, topMost);
      break;
    }
    case IDM_START_WITH_LAST:
      OnStartWithLast();
      break;
    case IDM_FORGET_RECENT:
      OnForgetRecent();
      break;
    default:
      CDialog::OnSysCommand(id);
      break;
  }
}

void CBitCalcDlg::OnOK() {
  if (ReadView()) {
    EndDialog(IDOK);
  }
}

void CBitCalcDlg::OnInfo() {
  CAboutDlg dlgAbout(nullptr, GetEnvironment());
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
  // Ctrl+I anywhere in the window opens the Inspector, or brings it to the front.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_I &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::ControlModifier) {
    OpenInspector();
    return true;
  }
  // Ctrl+E does the same with the focus in the Inspector's expression line.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_E &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::ControlModifier) {
    OnEvaluate();
    return true;
  }
  // Escape while a balloon shows dismisses the balloon and nothing else, however it came: a user
  // who presses it to get the help out of the way must not lose the window with its registers.
  // The next Escape does what Escape always does.
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && m_tooltip.IsTipShown()) {
    m_tooltip.Hide();
    return true;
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
      m_tooltip.RegisterTool(ControlWidget(id), markup, nullptr, id);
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
  // Every end passes here (Enter, Escape, the close box, an end signal), the Inspector still as
  // the user left it.
  KeepNow();
  m_bmpBackground = Picture();
  // The amber is the window's own and goes; the grey of few colours is the system's and stays.
  if (m_colorDepth > 8) {
    m_brushControls = QColor();
  }
}
