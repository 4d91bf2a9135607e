#include "platform/dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "platform/app.h"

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

bool IsWindowMenuKey(const QKeyEvent* key) {
  return key->key() == Qt::Key_Space && key->modifiers() == Qt::AltModifier;
}

bool IsContextMenuKey(const QKeyEvent* key) {
  return (key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier) ||
         (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
}

}  // namespace

CDialog::CDialog(const DialogTemplate& dialogTemplate, QWidget* parent,
                 OwnerDrawnButtonMaker makeButton, const Environment& environment)
    : QDialog(parent),
      m_template(dialogTemplate),
      m_makeButton(std::move(makeButton)),
      m_environment(environment) {}

CDialog::~CDialog() = default;

void CDialog::BuildControls() {
  if (!m_built.empty()) {
    return;
  }
  m_built = BuildFromTemplate(*this, m_template, m_makeButton);
  m_widgets.reserve(m_built.size());
  for (const BuiltControl& c : m_built) {
    c.widget->installEventFilter(this);
    if (c.tmpl->id != IDC_STATIC) {
      m_byId.emplace(c.tmpl->id, c.widget);
    }
    m_widgets.push_back(c.widget);
  }
  installEventFilter(this);
  ConnectMessageMap();
  BuildWindowMenu();
}

void CDialog::ConnectMessageMap() {
  for (const MessageMapEntry& row : GetMessageMap()) {
    for (int id = row.firstId; id <= row.lastId; ++id) {
      QWidget* control = ControlWidget(id);
      if (!control) {
        continue;  // a command of a menu: SendCommand finds its row
      }
      const auto handler = row.handler;
      switch (row.code) {
        case Notification::Clicked:
          if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            // A button that shows its twin's look is that look to whoever clicks it.
            connect(button, &QAbstractButton::clicked, this, [this, handler, id, button] {
              if (auto* look = static_cast<QAbstractButton*>(m_looks.ShownBy(button));
                  look != button) {
                look->click();
                return;
              }
              handler(*this, id);
            });
          }
          break;
        case Notification::Changed:
          if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            // What the program writes into a field is not the user's typing.
            connect(edit, &QLineEdit::textChanged, this, [this, handler, id] {
              if (!m_programWrites.Active()) {
                handler(*this, id);
              }
            });
          }
          break;
        case Notification::SetFocus:
          m_onSetFocus.emplace(control, Focused{handler, id});
          break;
      }
    }
  }
  // OK and Cancel buttons without a handler of their own end the dialog.
  for (const BuiltControl& c : m_built) {
    auto* button = qobject_cast<QPushButton*>(c.widget);
    if (!button || (c.tmpl->id != IDOK && c.tmpl->id != IDCANCEL)) {
      continue;
    }
    const auto& map = GetMessageMap();
    const bool handled = std::any_of(map.begin(), map.end(), [&](const MessageMapEntry& row) {
      return row.code == Notification::Clicked && row.firstId <= c.tmpl->id &&
             c.tmpl->id <= row.lastId;
    });
    if (!handled) {
      connect(button, &QAbstractButton::clicked, this,
              [this, ok = c.tmpl->id == IDOK] { ok ? OnOK() : OnCancel(); });
    }
  }
}

void CDialog::SendCommand(int id) {
  for (const MessageMapEntry& row : GetMessageMap()) {
    if (row.code == Notification::Clicked && row.firstId <= id && id <= row.lastId) {
      row.handler(*this, id);
      return;
    }
  }
  if (id == IDOK) {
    OnOK();
  } else if (id == IDCANCEL) {
    OnCancel();
  }
}

void CDialog::BuildWindowMenu() {
  if (!(m_template.frameStyle & fs::kSysMenu)) {
    return;
  }
  m_windowMenu = new QMenu(this);
  m_windowMenu->setObjectName(QStringLiteral("SystemMenu"));
  if (m_template.frameStyle & fs::kMinimizeBox) {
    m_windowMenu->addAction(QStringLiteral("Mi&nimize"))->setData(kWindowMinimize);
  }
  m_windowMenu->addAction(QStringLiteral("&Close\tAlt+F4"))->setData(kWindowClose);
  connect(m_windowMenu, &QMenu::triggered, this,
          [this](QAction* item) { OnSysCommand(item->data().toUInt()); });
}

void CDialog::ShowWindowMenu(const QPoint& globalPosition) {
  if (m_windowMenu && !m_ended) {
    m_windowMenu->popup(globalPosition);
  }
}

void CDialog::contextMenuEvent(QContextMenuEvent* event) {
  ShowWindowMenu(event->globalPos());
  event->accept();
}

void CDialog::OnSysCommand(unsigned id) {
  switch (id & 0xFFF0u) {
    case kWindowClose:
      OnCancel();
      break;
    case kWindowMinimize:
      showMinimized();
      break;
    default:
      break;
  }
}

void CDialog::ApplyControlColors() {
  for (const BuiltControl& c : m_built) {
    const bool isEdit = c.tmpl->kind == ControlKind::Edit;
    const bool isStatic =
        c.tmpl->kind == ControlKind::Static || c.tmpl->kind == ControlKind::StaticPicture;
    if (!isEdit && !isStatic) {
      continue;
    }
    const ControlColors colors = OnCtlColor(c.tmpl->id, c.tmpl->kind);
    QPalette palette = c.widget->palette();
    if (colors.text.isValid()) {
      palette.setColor(isEdit ? QPalette::Text : QPalette::WindowText, colors.text);
    }
    if (colors.background.isValid()) {
      palette.setColor(isEdit ? QPalette::Base : QPalette::Window, colors.background);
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
    for (const BuiltControl& c : m_built) {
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
  for (QTimer* timer : findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
    timer->stop();
  }
  OnDestroy();
  QDialog::done(result);
}

QWidget* CDialog::ControlWidget(int id) const {
  const auto it = m_byId.find(id);
  return it == m_byId.end() ? nullptr : it->second;
}

void CDialog::ShowControl(int id, bool show) {
  if (QWidget* control = ControlWidget(id)) {
    m_looks.SetShown(control, show);
  }
}

void CDialog::MessageBox(std::string_view text, std::string_view caption, QMessageBox::Icon icon) {
  ShowMessageBox(this, text, caption, icon);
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

bool CDialog::OnInitDialog() {
  return true;
}

bool CDialog::PreTranslateMessage(QObject* /*target*/, QEvent* /*event*/) {
  return false;
}

void CDialog::OnOK() {
  EndDialog(IDOK);
}

void CDialog::OnCancel() {
  EndDialog(IDCANCEL);
}

const MessageMap& CDialog::GetMessageMap() const {
  static const MessageMap empty;
  return empty;
}

bool CDialog::HandleDialogKey(QObject* target, QKeyEvent* key) {
  if (IsWindowMenuKey(key)) {
    ShowWindowMenu(mapToGlobal(QPoint(0, 0)));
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
      OnCancel();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      if (auto* button = qobject_cast<QAbstractButton*>(target); button && button->isEnabled()) {
        button->click();
        return true;
      }
      for (const BuiltControl& c : m_built) {
        if (c.tmpl->kind == ControlKind::PushButton && (c.tmpl->style & cs::kDefault)) {
          SendCommand(c.tmpl->id);
          return true;
        }
      }
      OnOK();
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
  m_looks.Observe(*event);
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
  if (event->type() == QEvent::FocusIn && watched != this && !m_programWrites.Active()) {
    if (const auto it = m_onSetFocus.find(static_cast<QWidget*>(watched));
        it != m_onSetFocus.end()) {
      it->second.handler(*this, it->second.id);
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool CDialog::OnEraseBkgnd(QPainter& painter, const QRegion& /*region*/) {
  painter.fillRect(rect(), palette().window());
  return true;
}

void CDialog::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  OnEraseBkgnd(painter, event->region());
  OnPaint(painter, event->region());
}

void CDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (!m_ended) {
    OnSysCommand(kWindowClose);
  }
}

void CDialog::reject() {
  OnCancel();
}

void CDialog::accept() {
  OnOK();
}
