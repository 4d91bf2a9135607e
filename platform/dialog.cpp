#include "platform/dialog.h"

#include <QAbstractButton>
#include <QAnyStringView>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QTimerEvent>
#include <QWindow>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <limits>

#include "platform/app.h"
#include "platform/message_box.h"
#include "platform/owner_draw_button.h"
#include "platform/qt_text.h"

namespace {

// A static's text with "&" prefixes: "&&" shows one ampersand, a lone "&" marks a mnemonic.
QString StaticText(const ControlTemplate& c) {
  QString text = FromUtf8(c.text);
  if (!(c.style & cs::kNoPrefix)) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  }
  return text;
}

Qt::Alignment EditAlignment(unsigned style) {
  if (style & cs::kRight) {
    return Qt::AlignRight | Qt::AlignVCenter;
  }
  if (style & cs::kCenter) {
    return Qt::AlignHCenter | Qt::AlignVCenter;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// Input events are what the pre-translation hook sees, as a window's queued input would be.
bool IsInputEvent(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Enter:
    case QEvent::Leave:
      return true;
    default:
      return false;
  }
}

std::optional<int> ParseInt(const QString& text) {
  const std::string s = text.trimmed().toStdString();
  if (s.empty()) {
    return std::nullopt;
  }
  const char* first = s.data();
  const char* last = s.data() + s.size();
  if (*first == '+') {
    ++first;
  }
  int value = 0;
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || first == last) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

CDialog::CDialog(const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent), m_template(dialogTemplate) {}

CDialog::~CDialog() {
  // The handles go before the widgets they point at; Qt deletes the widgets as our children.
  m_controls.clear();
}

void CDialog::BuildControls() {
  if (m_built) {
    return;
  }
  m_built = true;
  const unsigned frame = m_template.frameStyle;
  Qt::WindowFlags flags = (frame & fs::kAppWindow) ? Qt::Window : Qt::Dialog;
  flags |= Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;
  if (frame & fs::kCaption) {
    flags |= Qt::WindowTitleHint;
  }
  if (frame & fs::kSysMenu) {
    flags |= Qt::WindowSystemMenuHint;
  }
  if (frame & fs::kMinimizeBox) {
    flags |= Qt::WindowMinimizeButtonHint;
  }
  setWindowFlags(flags);
  setWindowTitle(FromUtf8(m_template.caption));
  setFixedSize(DluToPixelsX(m_template.size.cx), DluToPixelsY(m_template.size.cy));
  setSizeGripEnabled(false);
  setMouseTracking(true);
  // Every paint starts with the erase message, whose handlers and default cover the region;
  // Qt filling it beforehand would only be painted over.
  setAttribute(Qt::WA_OpaquePaintEvent);

  LOGFONT lf;
  lf.lfFaceName = m_template.fontFace;
  lf.lfHeight = (m_template.fontPoints * 96 + 36) / 72 + 2;  // a cell: the em plus its leading
  CFont dialogFont;
  dialogFont.CreateFontIndirect(lf);
  setFont(dialogFont.Font());

  QWidget* previousTabStop = nullptr;
  for (const ControlTemplate& c : m_template.controls) {
    QWidget* widget = MakeControl(c);
    const CRect px = DluToPixels(c.rect);
    widget->setGeometry(px.left, px.top, px.Width(), px.Height());
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    widget->setVisible(c.style & cs::kVisible);
    if (c.style & cs::kTabStop) {
      if (previousTabStop) {
        QWidget::setTabOrder(previousTabStop, widget);
      }
      previousTabStop = widget;
    }
    auto handle = std::make_unique<CWnd>();
    handle->Attach(widget, c.id);
    if (c.id != IDC_STATIC) {
      m_byId.emplace(c.id, m_controls.size());
    }
    m_controls.push_back({&c, widget, std::move(handle)});
  }
  installEventFilter(this);
  BuildSystemMenu();
}

void CDialog::BuildSystemMenu() {
  if (!(m_template.frameStyle & fs::kSysMenu)) {
    return;
  }
  m_systemMenuWidget = new QMenu(this);
  m_systemMenuWidget->setObjectName(QStringLiteral("SystemMenu"));
  m_systemMenu = std::make_unique<CMenu>(m_systemMenuWidget);
  if (m_template.frameStyle & fs::kMinimizeBox) {
    m_systemMenu->AppendMenu(MF_STRING, SC_MINIMIZE, "Mi&nimize");
  }
  m_systemMenu->AppendMenu(MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
  connect(m_systemMenuWidget, &QMenu::triggered, this, [this](QAction* item) {
    MSG message;
    message.message = Msg::SysCommand;
    message.wParam = item->data().toUInt();
    Dispatch(message);
  });
}

CMenu* CDialog::GetSystemMenu(bool /*revert*/) {
  return m_systemMenu.get();
}

void CDialog::ShowSystemMenu(const QPoint& globalPosition) {
  if (m_systemMenuWidget && !m_ended) {
    m_systemMenuWidget->popup(globalPosition);
  }
}

void CDialog::contextMenuEvent(QContextMenuEvent* event) {
  ShowSystemMenu(event->globalPos());
  event->accept();
}

QWidget* CDialog::MakeControl(const ControlTemplate& c) {
  const Qt::FocusPolicy focus = (c.style & cs::kTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
  switch (c.kind) {
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(this);
      edit->setFrame(c.style & cs::kBorder);
      edit->setReadOnly(c.style & cs::kReadOnly);
      edit->setAlignment(EditAlignment(c.style));
      edit->setFocusPolicy(focus);
      edit->setText(FromUtf8(c.text));
      if (c.style & cs::kNumber) {
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
      }
      if (!(c.style & cs::kAutoHScroll)) {
        // Without scrolling, a field takes no more than it can show.
        const int width = DluToPixelsX(c.rect.Width()) - 6;
        edit->setMaxLength(
            std::max(1, width / std::max(1, edit->fontMetrics().averageCharWidth())));
      }
      const int id = c.id;
      connect(edit, &QLineEdit::textChanged, this, [this, id] {
        if (m_exchanging == 0) {
          Notify(id, EN_CHANGE);
        }
      });
      return edit;
    }
    case ControlKind::Static: {
      auto* label = new QLabel(StaticText(c), this);
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      Qt::Alignment align = (c.style & cs::kCenter) ? Qt::AlignHCenter : Qt::AlignLeft;
      align |= (c.style & cs::kVCenter) ? Qt::AlignVCenter : Qt::AlignTop;
      label->setAlignment(align);
      label->setWordWrap(c.style & cs::kMultiline);
      label->setTextFormat(Qt::PlainText);
      return label;
    }
    case ControlKind::StaticPicture: {
      auto* label = new QLabel(this);
      CBitmap bitmap;
      if (bitmap.LoadBitmap(c.pictureId)) {
        label->setPixmap(bitmap.Pixmap());
      }
      if (c.style & cs::kBorder) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
      }
      return label;
    }
    case ControlKind::GroupBox: {
      auto* box = new QGroupBox(StaticText(c), this);
      box->setAttribute(Qt::WA_TransparentForMouseEvents);  // a frame: clicks go through it
      return box;
    }
    case ControlKind::PushButton: {
      auto* button = new QPushButton(StaticText(c), this);
      button->setAutoDefault(false);
      button->setFocusPolicy(focus);
      const int id = c.id;
      connect(button, &QPushButton::clicked, this, [this, id] { Notify(id, BN_CLICKED); });
      return button;
    }
    case ControlKind::OwnerDrawButton: {
      auto* button = new OwnerDrawButton(this, c.id);
      button->setText(StaticText(c));
      button->setFocusPolicy(focus);
      const int id = c.id;
      connect(button, &QAbstractButton::clicked, this, [this, id] { Notify(id, BN_CLICKED); });
      return button;
    }
  }
  return new QWidget(this);
}

void CDialog::ApplyControlColors() {
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  for (Control& c : m_controls) {
    const bool isEdit = c.tmpl->kind == ControlKind::Edit;
    const bool isStatic =
        c.tmpl->kind == ControlKind::Static || c.tmpl->kind == ControlKind::StaticPicture;
    if (!isEdit && !isStatic) {
      continue;
    }
    CDC dc(painter);
    const QColor text = c.widget->palette().color(isEdit ? QPalette::Text : QPalette::WindowText);
    dc.SetTextColor(RGB(text.red(), text.green(), text.blue()));
    MSG message;
    message.message = Msg::CtlColor;
    message.dc = &dc;
    message.control = c.handle.get();
    message.ctlColorKind = isEdit ? CTLCOLOR_EDIT : CTLCOLOR_STATIC;
    Dispatch(message);
    QPalette palette = c.widget->palette();
    palette.setColor(isEdit ? QPalette::Text : QPalette::WindowText, ToQColor(dc.GetTextColor()));
    if (message.brush && !message.brush->IsEmpty()) {
      palette.setColor(isEdit ? QPalette::Base : QPalette::Window, message.brush->Color());
      c.widget->setAutoFillBackground(isStatic);
    }
    c.widget->setPalette(palette);
  }
}

bool CDialog::Create() {
  BuildControls();
  const bool defaultFocus = OnInitDialog();
  ApplyControlColors();
  if (defaultFocus) {
    for (const Control& c : m_controls) {
      if ((c.tmpl->style & cs::kTabStop) && !c.widget->isHidden() && c.widget->isEnabled()) {
        c.widget->setFocus(Qt::OtherFocusReason);
        break;
      }
    }
  }
  return true;
}

int CDialog::DoModal() {
  if (!parentWidget() && !(m_template.frameStyle & fs::kAppWindow)) {
    // A dialog without an owner of its own belongs to the application's window.
    QWidget* owner = AfxGetMainWnd() ? AfxGetMainWnd() : QApplication::activeWindow();
    if (owner && owner != this) {
      setParent(owner, windowFlags());
    }
  }
  setWindowModality(Qt::ApplicationModal);
  Create();
  if (!m_ended) {
    exec();
  }
  return m_endCode;
}

void CDialog::EndDialog(int result) {
  if (m_ended) {
    return;
  }
  m_ended = true;
  m_endCode = result;
  for (auto& [id, timer] : m_timers) {
    timer.first.stop();
  }
  MSG destroy;
  destroy.message = Msg::Destroy;
  Dispatch(destroy);
  QDialog::done(result);
}

CWnd* CDialog::GetDlgItem(int id) const {
  const Control* c = FindControl(id);
  return c ? c->handle.get() : nullptr;
}

QWidget* CDialog::ControlWidget(int id) const {
  const Control* c = FindControl(id);
  return c ? c->widget : nullptr;
}

std::vector<QWidget*> CDialog::Controls() const {
  std::vector<QWidget*> widgets;
  widgets.reserve(m_controls.size());
  for (const Control& c : m_controls) {
    widgets.push_back(c.widget);
  }
  return widgets;
}

const CDialog::Control* CDialog::FindControl(int id) const {
  const auto it = m_byId.find(id);
  return it == m_byId.end() ? nullptr : &m_controls[it->second];
}

const CDialog::Control* CDialog::FindControl(const QWidget* widget) const {
  for (const Control& c : m_controls) {
    if (c.widget == widget) {
      return &c;
    }
  }
  return nullptr;
}

bool CDialog::UpdateData(bool saveAndValidate) {
  CDataExchange dx(*this, saveAndValidate);
  ++m_exchanging;
  DoDataExchange(dx);
  --m_exchanging;
  return !dx.Failed();
}

void DDX_Text(CDataExchange& dx, int id, std::string& value) {
  if (dx.m_failed) {
    return;
  }
  auto* edit = qobject_cast<QLineEdit*>(dx.m_dialog.ControlWidget(id));
  if (!edit) {
    return;
  }
  if (dx.m_bSaveAndValidate) {
    value = edit->text().toStdString();
  } else if (const QString shown = edit->text();
             !QAnyStringView::equal(shown, QUtf8StringView(value.data(), value.size()))) {
    // A field the user is in keeps the caret as far from the end as it was, so that a text
    // the program rewrites ("01" becoming "1") does not throw the caret about.
    const QString text = FromUtf8(value);
    const qsizetype fromEnd = shown.size() - edit->cursorPosition();
    const bool typingHere = edit->hasFocus();
    edit->setText(text);
    if (typingHere) {
      edit->setCursorPosition(static_cast<int>(std::max<qsizetype>(0, text.size() - fromEnd)));
    }
  }
}

void DDX_Text(CDataExchange& dx, int id, int& value) {
  if (dx.m_failed) {
    return;
  }
  auto* edit = qobject_cast<QLineEdit*>(dx.m_dialog.ControlWidget(id));
  if (!edit) {
    return;
  }
  if (!dx.m_bSaveAndValidate) {
    if (const QString text = QString::number(value); edit->text() != text) {
      edit->setText(text);
    }
    return;
  }
  if (const std::optional<int> parsed = ParseInt(edit->text())) {
    value = *parsed;
    return;
  }
  dx.m_failed = true;
  // Tell the user once the exchange is over, so that what happens meanwhile is not part of it.
  CDialog& dialog = dx.m_dialog;
  --dialog.m_exchanging;
  dialog.MessageBox(kIntegerRequiredMessage, dialog.windowTitle().toStdString(), MB_ICONWARNING);
  ++dialog.m_exchanging;
  // The field shows the value that is kept, selected, ready to be typed over: a text that is
  // not a number never stays behind to fail every later exchange.
  edit->setText(QString::number(value));
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}

void DDX_Control(CDataExchange& dx, int id, CWnd& control) {
  if (control.GetSafeHwnd() == nullptr) {
    if (QWidget* widget = dx.m_dialog.ControlWidget(id)) {
      control.Attach(widget, id);
    }
  }
}

void CDialog::SetDlgItemTextQuietly(int id, std::string_view text) {
  if (auto* edit = qobject_cast<QLineEdit*>(ControlWidget(id))) {
    ++m_exchanging;
    edit->setText(FromUtf8(text));
    --m_exchanging;
  }
}

void CDialog::SetTimer(unsigned id, int milliseconds) {
  auto& timer = m_timers[id];
  timer.second = milliseconds;
  timer.first.start(milliseconds, this);
}

void CDialog::KillTimer(unsigned id) {
  if (const auto it = m_timers.find(id); it != m_timers.end()) {
    it->second.first.stop();
  }
}

bool CDialog::IsTimerRunning(unsigned id) const {
  const auto it = m_timers.find(id);
  return it != m_timers.end() && it->second.first.isActive();
}

int CDialog::TimerInterval(unsigned id) const {
  const auto it = m_timers.find(id);
  return it == m_timers.end() ? 0 : it->second.second;
}

void CDialog::timerEvent(QTimerEvent* event) {
  for (auto& [id, timer] : m_timers) {
    if (timer.first.timerId() == event->timerId()) {
      MSG message;
      message.message = Msg::Timer;
      message.wParam = id;
      Dispatch(message);
      return;
    }
  }
  QDialog::timerEvent(event);
}

int CDialog::MessageBox(std::string_view text, std::string_view caption, unsigned type) {
  return ShowMessageBox(this, text, caption, type);
}

void CDialog::SetTopMost(bool topMost) {
  // Changed on the window itself: changing a shown widget's flags would hide it, and hiding a
  // dialog ends its modal run.
  const Qt::WindowFlags flags = windowFlags().setFlag(Qt::WindowStaysOnTopHint, topMost);
  overrideWindowFlags(flags);
  if (QWindow* window = windowHandle()) {
    window->setFlags(flags);
  }
}

bool CDialog::IsTopMost() const {
  return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void CDialog::SetIcon(HICON icon, bool /*bigIcon*/) {
  if (icon) {
    setWindowIcon(*icon);
  }
}

CRect CDialog::GetClientRect() const {
  return {0, 0, width(), height()};
}

void CDialog::Notify(int id, int code) {
  MSG message;
  message.message = Msg::Command;
  message.id = id;
  message.code = code;
  Dispatch(message);
}

void CDialog::SendMessageToMap(MSG& message) {
  Dispatch(message);
}

void CDialog::Dispatch(MSG& message) {
  MSG* const outer = std::exchange(m_current, &message);
  bool handled = false;
  for (const MessageMapEntry& entry : GetMessageMap()) {
    if (entry.message != message.message) {
      continue;
    }
    if (message.message == Msg::Command &&
        (entry.code != message.code || message.id < entry.firstId || message.id > entry.lastId)) {
      continue;
    }
    entry.handler(*this, message);
    handled = true;
    break;
  }
  if (!handled) {
    DefaultHandling(message);
  }
  m_current = outer;
}

void CDialog::Default() {
  if (m_current) {
    DefaultHandling(*m_current);
  }
}

void CDialog::DefaultHandling(MSG& message) {
  switch (message.message) {
    case Msg::Command:
      if (message.code == BN_CLICKED && message.id == IDOK) {
        OnOK();
      } else if (message.code == BN_CLICKED && message.id == IDCANCEL) {
        OnCancel();
      }
      break;
    case Msg::SysCommand:
      switch (message.wParam & 0xFFF0u) {
        case SC_CLOSE:
          Notify(IDCANCEL, BN_CLICKED);
          break;
        case SC_MINIMIZE:
          showMinimized();
          break;
        case SC_RESTORE:
          showNormal();
          break;
        default:
          break;
      }
      break;
    case Msg::EraseBkgnd:
      if (message.dc) {
        message.dc->Painter().fillRect(rect(), palette().window());
      }
      message.erased = true;
      break;
    default:
      break;
  }
}

bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::DoDataExchange(CDataExchange& /*dx*/) {}

bool CDialog::PreTranslateMessage(QObject* /*target*/, QEvent* /*event*/) {
  return false;
}

void CDialog::OnOK() {
  if (UpdateData(true)) {
    EndDialog(IDOK);
  }
}

void CDialog::OnCancel() {
  EndDialog(IDCANCEL);
}

const MessageMap& CDialog::GetMessageMap() const {
  static const MessageMap empty;
  return empty;
}

bool CDialog::HandleDialogKey(QObject* target, QKeyEvent* key) {
  if (key->key() == Qt::Key_Space && key->modifiers() == Qt::AltModifier) {
    ShowSystemMenu(mapToGlobal(QPoint(0, 0)));
    return true;
  }
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
    return false;
  }
  switch (key->key()) {
    case Qt::Key_Escape:
      Notify(IDCANCEL, BN_CLICKED);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      if (auto* button = qobject_cast<QAbstractButton*>(target); button && button->isEnabled()) {
        button->click();
        return true;
      }
      int command = IDOK;
      for (const Control& c : m_controls) {
        if (c.tmpl->kind == ControlKind::PushButton && (c.tmpl->style & cs::kDefault)) {
          command = c.tmpl->id;
          break;
        }
      }
      Notify(command, BN_CLICKED);
      return true;
    }
    default:
      return false;
  }
}

void CDialog::FocusLeaving(QWidget* control) {
  for (const Control& c : m_controls) {
    if (c.widget != control && !c.widget->isHidden() && c.widget->pos() == control->pos() &&
        c.widget->focusPolicy() != Qt::NoFocus) {
      c.widget->setFocus(Qt::OtherFocusReason);  // the other look is already showing
      return;
    }
  }
  m_focusOrphanedBy = control;
  setFocus(Qt::OtherFocusReason);
}

void CDialog::ControlShown(QWidget* control) {
  if (m_focusOrphanedBy && m_focusOrphanedBy != control &&
      m_focusOrphanedBy->pos() == control->pos() && focusWidget() == this) {
    control->setFocus(Qt::OtherFocusReason);
  }
  if (m_focusOrphanedBy == control || focusWidget() != this) {
    m_focusOrphanedBy = nullptr;
  }
}

void CDialog::ShowControl(QWidget* control) {
  // When a control appears Qt works out whether the pointer is now over another control, and
  // asks the window system where the pointer is to do so: under X a round trip for every
  // control shown, a dozen at each step of the running light. The dialog has seen every pointer
  // event over the window, so it knows the answer for a control that appears away from the
  // pointer: nothing changes under the pointer. Such a control is shown while a stand-in holds
  // the pointer, for Qt leaves the pointer's whereabouts alone while anything holds it. The
  // stand-in has never been shown, so holding takes nothing from the window system.
  const bool awayFromPointer =
      m_pointer && control->parentWidget() == this && !QWidget::mouseGrabber() &&
      !control->geometry().adjusted(-1, -1, 1, 1).contains(mapFromGlobal(*m_pointer));
  if (!awayFromPointer) {
    control->setVisible(true);
    return;
  }
  if (!m_pointerHolder) {
    m_pointerHolder = std::make_unique<QWidget>();
  }
  m_pointerHolder->grabMouse();
  control->setVisible(true);
  m_pointerHolder->releaseMouse();
}

void CDialog::SetFocusCues(bool show) {
  if (m_focusCues == show) {
    return;
  }
  m_focusCues = show;
  if (QWidget* focused = focusWidget()) {
    focused->update();
  }
}

bool CDialog::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Enter:
      if (const auto* pointer = dynamic_cast<const QSinglePointEvent*>(event)) {
        m_pointer = pointer->globalPosition().toPoint();
      }
      break;
    case QEvent::Leave:
      if (watched == this) {
        m_pointer.reset();
      }
      break;
    default:
      break;
  }
  if (IsInputEvent(event->type()) && PreTranslateMessage(watched, event)) {
    return true;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    SetFocusCues(false);
  } else if (event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
        SetFocusCues(true);
        break;
      default:
        break;
    }
  }
  if (event->type() == QEvent::KeyPress && !m_ended) {
    if (HandleDialogKey(watched, static_cast<QKeyEvent*>(event))) {
      return true;
    }
  }
  if (event->type() == QEvent::FocusIn && watched != this) {
    if (const Control* c = FindControl(static_cast<QWidget*>(watched));
        c && c->tmpl->kind == ControlKind::Edit && m_exchanging == 0) {
      Notify(c->tmpl->id, EN_SETFOCUS);
    }
  }
  return QDialog::eventFilter(watched, event);
}

namespace {
QPainter& NoPainter() {
  static QImage nothing(1, 1, QImage::Format_RGB32);
  static QPainter painter(&nothing);
  return painter;
}
}  // namespace

void ReportFirstPaint() {
  // For the start-up benchmark: the moment of the first paint of any window, on the monotonic
  // clock that the measuring process reads too.
  static const bool wanted = qEnvironmentVariableIsSet("BITMILL_MEASURE_FIRST_PAINT");
  static bool reported = false;
  if (wanted && !reported) {
    reported = true;
    // Runs once the event loop is back: the window and all its controls have painted and the
    // frame has gone to the screen.
    QTimer::singleShot(0, [] {
      const auto now = std::chrono::steady_clock::now().time_since_epoch();
      std::fprintf(stderr, "first-paint-ns %lld\n",
                   static_cast<long long>(std::chrono::nanoseconds(now).count()));
      std::fflush(stderr);
    });
  }
}

CPaintDC::CPaintDC(CDialog* dialog)
    : CDC(dialog && dialog->m_painting ? *dialog->m_painting : NoPainter()) {
  if (dialog && dialog->m_painting) {
    SetPaintRegion(dialog->m_paintRegion);
  }
}

void CDialog::paintEvent(QPaintEvent* event) {
  ReportFirstPaint();
  QPainter painter(this);
  const auto painting = std::exchange(m_painting, &painter);
  const auto region = std::exchange(m_paintRegion, event->region());
  CDC dc(painter);
  dc.SetPaintRegion(m_paintRegion);
  MSG erase;
  erase.message = Msg::EraseBkgnd;
  erase.dc = &dc;
  Dispatch(erase);
  MSG paint;
  paint.message = Msg::Paint;
  paint.dc = &dc;
  Dispatch(paint);
  m_painting = painting;
  m_paintRegion = region;
}

void CDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (m_ended) {
    return;
  }
  MSG message;
  message.message = Msg::SysCommand;
  message.wParam = SC_CLOSE;
  Dispatch(message);
}

void CDialog::reject() {
  Notify(IDCANCEL, BN_CLICKED);
}

void CDialog::accept() {
  Notify(IDOK, BN_CLICKED);
}
