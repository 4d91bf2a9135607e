// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "platform/dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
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

}  // namespace

// Nothing is built here: Create does that later, when virtual calls such as OnInitDialog reach the
// derived class.
CDialog::CDialog(const DialogTemplate& dialogTemplate, QWidget* parent,
                 OwnerDrawnButtonMaker makeButton, const Environment& environment)
    : QDialog(parent),
      m_template(dialogTemplate),
      m_makeButton(std::move(makeButton)),
      m_environment(environment) {}

CDialog::~CDialog() = default;

void CDialog::BuildControls() {
  // Once there are controls, a further Create leaves them in place instead of building a second
  // set.
  if (!m_built.empty()) {
    return;
  }
  m_built = BuildFromTemplate(*this, m_template, m_makeButton);
  m_widgets.reserve(m_built.size());
  for (const BuiltControl& c : m_built) {
    c.widget->installEventFilter(this);
    // Controls carrying IDC_STATIC cannot be found by id. Where another id repeats, emplace keeps
    // the first control.
    if (c.tmpl->id != IDC_STATIC) {
      m_byId.emplace(c.tmpl->id, c.widget);
    }
    m_widgets.push_back(c.widget);
  }
  // The dialog filters its own events too, so they take the same path through eventFilter as its
  // controls' events.
  installEventFilter(this);
  ConnectMessageMap();
  BuildWindowMenu();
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
      // A label paints no background of its own unless told to fill it; an edit paints its own
      // from the Base colour.
      c.widget->setAutoFillBackground(isStatic);
    }
    c.widget->setPalette(palette);
  }
}

bool CDialog::Create() {
  BuildControls();
  // True asks for the default focus, the first usable tab stop in template order; false leaves the
  // focus where OnInitDialog put it. The colours follow, so OnCtlColor can depend on what
  // OnInitDialog has set up.
  const bool defaultFocus = OnInitDialog();
  ApplyControlColors();
  if (defaultFocus) {
    for (const BuiltControl& c : m_built) {
      // Asks isHidden, not isVisible: before the dialog is shown no child counts as visible, and
      // none would get the focus.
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
      // The flags are passed along because setParent without them would turn the dialog into a
      // plain child widget inside its owner.
      setParent(owner, windowFlags());
    }
  }
  setWindowModality(Qt::ApplicationModal);
  Create();
  // OnInitDialog may already have ended the dialog; running it then would show it again, so only
  // its result is returned.
  if (!m_ended) {
    exec();
  }
  return m_endCode;
}

// The first call decides the result. The mark is set before OnDestroy runs, so an EndDialog called
// from there returns at once.
void CDialog::EndDialog(int result) {
  if (m_ended) {
    return;
  }
  m_ended = true;
  m_endCode = result;
  // Stopped before OnDestroy, so that the dialog's own timers do not fire into what it has taken
  // down.
  for (QTimer* timer : findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
    timer->stop();
  }
  OnDestroy();
  QDialog::done(result);
}

QWidget* CDialog::ControlWidget(int id) const {
  const auto it = m_byId.find(id);
  // Null for an unknown id; callers such as DDX_Text and ShowControl test for it.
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
  // This only records the flags in the widget, which is enough before the native window exists; a
  // window already there is told separately below.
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
  // Static, because the caller receives a reference that must outlive the call.
  static const MessageMap empty;
  return empty;
}

bool CDialog::eventFilter(QObject* watched, QEvent* event) {
  // Paints, layouts and the like pass by: only input is observed and pre-translated, and only
  // the pointer's part of it reaches the pointer tracker.
  if (IsInputEvent(event->type())) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
      m_pointer.Observe(watched, *event);
    }
    // True swallows the event: neither the looks nor the control receives it, though the pointer
    // tracker has already seen it.
    if (PreTranslateMessage(watched, event)) {
      return true;
    }
    m_looks.Observe(*event);
  }
  if (event->type() == QEvent::ShortcutOverride && !m_ended) {
    // The window's own menu keys come before any shortcut: a caption such as "A & B" would
    // otherwise make Alt+Space the mnemonic of its button.
    if (auto* key = static_cast<QKeyEvent*>(event); IsMenuKey(key)) {
      key->accept();
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress && !m_ended) {
    if (HandleDialogKey(watched, static_cast<QKeyEvent*>(event))) {
      return true;
    }
  }
  // Focus moved during a data exchange, as when DDX_Text returns to a field that failed, calls no
  // handler. The event still goes on to the control either way.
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
  // The background goes first, since OnPaint draws over it.
  OnEraseBkgnd(painter, event->region());
  OnPaint(painter, event->region());
}

void CDialog::closeEvent(QCloseEvent* event) {
  // Qt must not close the window by itself: the request goes through OnSysCommand, and once the
  // dialog has ended it is dropped.
  event->ignore();
  if (!m_ended) {
    OnSysCommand(kWindowClose);
  }
}

// QDialog calls this for Escape, so that key ends in OnCancel, which a derived dialog can
// override. EndDialog finishes through done, not reject, so the two do not call each other in a
// circle.
void CDialog::reject() {
  OnCancel();
}

void CDialog::accept() {
  OnOK();
}
