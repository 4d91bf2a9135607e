// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "platform/dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>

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

void CDialog::JoinLooks(int first, int second) {
  QWidget* widget = ControlWidget(first);
  QWidget* other = ControlWidget(second);
  if (!widget || !other || widget == other) {
    return;
  }
  const auto placeOf = [&](QWidget* control) {
    return static_cast<std::size_t>(std::find(m_widgets.begin(), m_widgets.end(), control) -
                                    m_widgets.begin());
  };
  auto joined = std::make_unique<Joined>(Joined{widget,
                                                dynamic_cast<TwoLookControl*>(widget),
                                                {first, second},
                                                {placeOf(widget), placeOf(other)},
                                                {!widget->isHidden(), !other->isHidden()},
                                                0});
  m_widgets[joined->places[1]] = widget;
  m_built[joined->places[1]].widget = widget;
  m_byId[second] = widget;
  m_onSetFocus.erase(other);
  delete other;
  // A click is one on whichever control the widget shows.
  auto* button = qobject_cast<QAbstractButton*>(widget);
  if (button && disconnect(button, &QAbstractButton::clicked, this, nullptr)) {
    connect(
        button, &QAbstractButton::clicked, this,
        [this, j = joined.get(), handlers = std::array{ClickHandler(first), ClickHandler(second)}] {
          const int id = j->ids[j->showing];
          if (const auto handler = handlers[static_cast<std::size_t>(j->showing)]) {
            handler(*this, id);
          } else {
            SendCommand(id);
          }
        });
  }
  m_joinedIds[first] = joined.get();
  m_joinedIds[second] = joined.get();
  m_joinedAt[widget] = joined.get();
  if (joined->shown[1] && !joined->shown[0]) {
    ShowLook(*joined, 1);
  }
  SetWidgetShown(widget, joined->shown[0] || joined->shown[1]);
  m_joined.push_back(std::move(joined));
}

void CDialog::ShowControl(int id, bool show) {
  const auto it = m_joinedIds.find(id);
  if (it == m_joinedIds.end()) {
    // The LED row asks this of many controls a step; most stay as they are.
    if (QWidget* control = ControlWidget(id); control && control->isHidden() == show) {
      SetWidgetShown(control, show);
      m_accessible.LooksChanged(control);
    }
    return;
  }
  Joined& joined = *it->second;
  const int look = id == joined.ids[0] ? 0 : 1;
  if (joined.shown[look] == show) {
    return;
  }
  joined.shown[look] = show;
  const int before = joined.showing;
  if (show || joined.shown[1 - look]) {
    ShowLook(joined, show ? look : 1 - look);
    if (joined.widget->isHidden()) {
      SetWidgetShown(joined.widget, true);
    }
  } else {
    // Neither shows. A handler that swaps the looks often hides the one before it shows the
    // other: the widget goes only if it still has no look once the handler is done.
    QMetaObject::invokeMethod(
        this,
        [this, &joined] {
          if (!joined.shown[0] && !joined.shown[1]) {
            SetWidgetShown(joined.widget, false);
          }
        },
        Qt::QueuedConnection);
  }
  // A handler shows one look and hides the other: a reader hears of the change once.
  if (joined.showing != before) {
    m_accessible.LooksChanged(joined.widget);
  }
}

bool CDialog::IsControlShown(int id) const {
  if (const auto it = m_joinedIds.find(id); it != m_joinedIds.end()) {
    return it->second->shown[id == it->second->ids[0] ? 0 : 1];
  }
  const QWidget* control = ControlWidget(id);
  return control && !control->isHidden();
}

void CDialog::ShowLook(Joined& joined, int look) {
  if (joined.showing == look) {
    return;
  }
  joined.showing = look;
  PlaceInFocusChain(joined);
  if (joined.looks) {
    joined.looks->ShowSecondLook(look == 1);
  }
}

void CDialog::PlaceInFocusChain(const Joined& joined) {
  // The Tab key reaches the widget where it reaches the control it shows in the template: after
  // the nearest control before that one that stands at its own place.
  for (std::size_t place = joined.places[joined.showing]; place-- > 0;) {
    QWidget* before = m_widgets[place];
    if (before == joined.widget) {
      continue;
    }
    if (const auto it = m_joinedAt.find(before);
        it != m_joinedAt.end() && it->second->places[it->second->showing] != place) {
      continue;
    }
    if (joined.widget->previousInFocusChain() != before) {
      QWidget::setTabOrder(before, joined.widget);
    }
    return;
  }
}

void CDialog::SetWidgetShown(QWidget* widget, bool show) {
  if (!show && focusWidget() == widget) {
    // Qt would hand the focus on to the next control, and an edit taking it would tell its
    // window in the middle of whatever hides this one: the window holds it.
    setFocus(Qt::OtherFocusReason);
  }
  // The window has seen every pointer event over it, so it knows when a control appears away
  // from the pointer: nothing changes under the pointer then, and Qt need not find out.
  if (show && m_pointer.IsAwayFrom(*widget)) {
    m_quietShow.ShowAwayFromPointer(widget);
  } else {
    widget->setVisible(show);
  }
}

void CDialog::ObserveFocusCues(const QEvent& event) {
  bool cues = m_cues;
  if (event.type() == QEvent::MouseButtonPress) {
    cues = false;
  } else if (event.type() == QEvent::KeyPress) {
    switch (static_cast<const QKeyEvent&>(event).key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
        cues = true;
        break;
      default:
        break;
    }
  }
  if (cues != m_cues) {
    m_cues = cues;
    if (QWidget* focused = focusWidget()) {
      focused->update();
    }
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
    if (PreTranslateMessage(watched, event)) {
      return true;
    }
    ObserveFocusCues(*event);
  }
  if (event->type() == QEvent::ShortcutOverride && !m_ended) {
    // The window's own menu keys come before any shortcut: a caption such as "A & B" would
    // otherwise make Alt+Space the mnemonic of its button.
    auto* key = static_cast<QKeyEvent*>(event);
    const auto* edit = qobject_cast<const QLineEdit*>(watched);
    if (IsMenuKey(key) || (edit && EditTakesKey(*edit, *key))) {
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
