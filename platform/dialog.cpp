#include "platform/dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QWindow>

#include "platform/app.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"
#include "platform/template_builder.h"

namespace {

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

QPainter& NoPainter() {
  static QImage nothing(1, 1, QImage::Format_RGB32);
  static QPainter painter(&nothing);
  return painter;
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
  const std::vector<BuiltControl> built = BuildFromTemplate(
      *this, m_template, *this, [this](int id, int code) { OnControlNotification(id, code); });
  m_widgets.reserve(built.size());
  for (const BuiltControl& c : built) {
    c.widget->installEventFilter(this);
    auto handle = std::make_unique<CWnd>();
    handle->Attach(c.widget, c.tmpl->id, this);
    if (c.tmpl->id != IDC_STATIC) {
      m_byId.emplace(c.tmpl->id, m_controls.size());
    }
    m_controls.push_back({c.tmpl, c.widget, std::move(handle)});
    m_widgets.push_back(c.widget);
  }
  installEventFilter(this);
  BuildSystemMenu();
}

void CDialog::OnControlNotification(int id, int code) {
  // What the program writes into a field is not the user's typing.
  if (code == EN_CHANGE && m_programWrites.Active()) {
    return;
  }
  Notify(id, code);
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
    QWidget* owner = MainWindow() ? MainWindow() : QApplication::activeWindow();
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
  m_timers.StopAll();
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
  CDataExchange dx(*this, m_programWrites, saveAndValidate);
  DoDataExchange(dx);
  return !dx.Failed();
}

void CDialog::SetDlgItemTextQuietly(int id, std::string_view text) {
  if (auto* edit = qobject_cast<QLineEdit*>(ControlWidget(id))) {
    const ProgramWrites::Scope quiet(m_programWrites);
    edit->setText(FromUtf8(text));
  }
}

void CDialog::timerEvent(QTimerEvent* event) {
  if (const std::optional<unsigned> id = m_timers.IdOf(event->timerId())) {
    MSG message;
    message.message = Msg::Timer;
    message.wParam = *id;
    Dispatch(message);
    return;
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

void CDialog::ShowChildControl(QWidget* control) {
  // The window has seen every pointer event over it, so it knows when a control appears away
  // from the pointer: nothing changes under the pointer then, and Qt need not find out.
  if (m_pointer.IsAwayFrom(*control)) {
    m_quietShow.ShowAwayFromPointer(control);
  } else {
    control->setVisible(true);
  }
  m_focus.Shown(control);
  m_accessible.LooksChanged(control);
}

void CDialog::HideChildControl(QWidget* control) {
  if (focusWidget() == control) {
    m_focus.Leaving(control, m_widgets);
  }
  control->setVisible(false);
  m_accessible.LooksChanged(control);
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
  if (!RouteMessage(GetMessageMap(), *this, message)) {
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

namespace {

bool IsWindowMenuKey(const QKeyEvent* key) {
  return key->key() == Qt::Key_Space && key->modifiers() == Qt::AltModifier;
}

bool IsContextMenuKey(const QKeyEvent* key) {
  return (key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier) ||
         (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
}

}  // namespace

bool CDialog::HandleDialogKey(QObject* target, QKeyEvent* key) {
  if (IsWindowMenuKey(key)) {
    ShowSystemMenu(mapToGlobal(QPoint(0, 0)));
    return true;
  }
  if (IsContextMenuKey(key)) {
    OpenMenuByKeyboard(key->modifiers());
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

void CDialog::OpenMenuByKeyboard(Qt::KeyboardModifiers modifiers) {
  // The menu of what has the focus, as a right click on it would open: a register field's own
  // menu in a field, the window menu on a button (a button has none, so the request goes on to
  // the window). Whatever the platform makes of the key itself comes once the menu is open, and
  // goes to the menu.
  QWidget* target = focusWidget() ? focusWidget() : this;
  const QRect caret = target->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const QPoint at = caret.isValid() ? caret.center() : target->rect().center();
  QContextMenuEvent request(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at), modifiers);
  QApplication::sendEvent(target, &request);
}

bool CDialog::eventFilter(QObject* watched, QEvent* event) {
  m_pointer.Observe(watched, *event);
  if (IsInputEvent(event->type()) && PreTranslateMessage(watched, event)) {
    return true;
  }
  m_focus.Observe(*event);
  if (event->type() == QEvent::ShortcutOverride && !m_ended) {
    // The window's own menu keys come before any shortcut: a caption such as "A & B" would
    // otherwise make Alt+Space the mnemonic of its button.
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsWindowMenuKey(key) || IsContextMenuKey(key)) {
      key->accept();
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress && !m_ended) {
    if (HandleDialogKey(watched, static_cast<QKeyEvent*>(event))) {
      return true;
    }
  }
  if (event->type() == QEvent::FocusIn && watched != this) {
    if (const Control* c = FindControl(static_cast<QWidget*>(watched));
        c && c->tmpl->kind == ControlKind::Edit && !m_programWrites.Active()) {
      Notify(c->tmpl->id, EN_SETFOCUS);
    }
  }
  return QDialog::eventFilter(watched, event);
}

CPaintDC::CPaintDC(CDialog* dialog)
    : CDC(dialog && dialog->m_painting ? *dialog->m_painting : NoPainter()) {
  if (dialog && dialog->m_painting) {
    SetPaintRegion(dialog->m_paintRegion);
  }
}

void CDialog::paintEvent(QPaintEvent* event) {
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
