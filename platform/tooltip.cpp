// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "platform/tooltip.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

#include "platform/balloon_window.h"
#include "platform/display_tuning.h"
#include "platform/qt_text.h"
#include "platform/tip_markup.h"

// Decides when a window's help balloon opens and closes, from the events given to RelayMessage
// once CreateTipWindow has made the balloon. A pointer move looks up the registered tool beneath
// it and starts a delay; timerEvent then looks again and lets ShowTipAt open the balloon. Clicks,
// keys, the wheel, the auto-close timer and a deactivated application end in CloseAndForget.
// OnPointerMove holds back the tip of the control in m_closedOn until the pointer goes elsewhere,
// unless PPTT_SHOW_AGAIN is set.
CPPToolTip::CPPToolTip() {
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s != Qt::ApplicationActive) {
      CloseAndForget();
    }
  });
}

CPPToolTip::~CPPToolTip() = default;

bool CPPToolTip::CreateTipWindow(QWidget* parent, bool /*balloon*/) {
  m_parent = parent;
  // The second argument asks for a shaped balloon where the desktop does not composite; ShowTipAt
  // and timerEvent compare this again later.
  m_tip = std::make_unique<BalloonWindow>(parent, !DesktopComposites());
  m_tip->hide();
  return true;
}

void CPPToolTip::SetTipDelay(int kind, int milliseconds) {
  // A negative delay counts as 0. A timer already running keeps its period until it is next
  // started.
  const int value = std::max(0, milliseconds);
  switch (kind) {
    case PPTT_DELAY_AUTOPOP:
      m_autoPop = value;
      break;
    case PPTT_DELAY_INITIAL:
      m_initial = value;
      break;
    case PPTT_DELAY_FADEIN:
      m_fadeIn = value;
      break;
    case PPTT_DELAY_FADEOUT:
      m_fadeOut = value;
      break;
    default:
      break;
  }
}

void CPPToolTip::ClearTools() {
  Hide();
  for (const Tool& tool : m_tools) {
    if (tool.control) {
      tool.control->setAccessibleDescription({});
    }
  }
  m_tools.clear();
  m_pending = nullptr;
  m_initialTimer.stop();
}

void CPPToolTip::RegisterTool(QWidget* control, std::string_view markup, const QRect* area,
                              int toolId) {
  if (!control) {
    return;
  }
  if (area == nullptr) {
    control->setAccessibleDescription(FromUtf8(TipPlainText(markup, m_describePicture)));
  }
  for (Tool& tool : m_tools) {
    // Control, id and area together identify a tool: registering the same three again replaces its
    // text, while another id or rectangle adds an entry behind the earlier ones.
    if (tool.control == control && tool.id == toolId && tool.wholeControl == (area == nullptr) &&
        (area == nullptr || tool.area == *area)) {
      tool.markup = markup;
      return;
    }
  }
  m_tools.push_back(
      {control, std::string(markup), area == nullptr, area ? *area : QRect(), toolId});
}

// The first entry registered for the control decides. The pointer leads into m_tools and is good
// only until that list changes.
const std::string* CPPToolTip::ToolText(const QWidget* control) const {
  for (const Tool& tool : m_tools) {
    if (tool.control == control) {
      return &tool.markup;
    }
  }
  return nullptr;
}

bool CPPToolTip::IsTipShown() const {
  return m_tip && m_tip->isVisible();
}

QWidget* CPPToolTip::TipWidget() const {
  return m_tip.get();
}

const CPPToolTip::Tool* CPPToolTip::ToolAt(const QPoint& globalPosition) const {
  if (!m_parent) {
    return nullptr;
  }
  // The visible control under the pointer.
  QWidget* under = m_parent->childAt(m_parent->mapFromGlobal(globalPosition));
  // The search climbs from the innermost child, so a control without a tool of its own shows its
  // container's. It ends below m_parent, and the tools of a disabled control are passed over.
  for (QWidget* w = under; w && w != m_parent; w = w->parentWidget()) {
    for (const Tool& tool : m_tools) {
      if (tool.control != w || !w->isVisible() || !w->isEnabled()) {
        continue;
      }
      if (!tool.wholeControl && !tool.area.contains(w->mapFromGlobal(globalPosition))) {
        continue;
      }
      return &tool;
    }
  }
  return nullptr;
}

bool CPPToolTip::PointerOverTip(const QPoint& globalPosition) const {
  // The pointer is part of the tip: the way from the control to the body leads along it.
  return IsTipShown() && (m_behaviour & PPTT_STAY_OVER_TIP) && m_tip->Covers(globalPosition);
}

void CPPToolTip::RelayMessage(QObject* target, QEvent* event) {
  if (!m_tip) {
    return;
  }
  switch (event->type()) {
    case QEvent::MouseMove:
      OnPointerMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
      CloseAndForget();
      break;
    case QEvent::Leave:
      if (target == m_parent) {
        // Off the window: perhaps onto the part of the balloon that lies beyond it.
        if (PointerOverTip(QCursor::pos())) {
          // Moves outside the window may not arrive here, so the cursor is polled every 100 ms.
          m_trackTimer.start(100, this);
        } else {
          Hide();
          m_initialTimer.stop();
          m_pending = nullptr;
          m_closedOn = nullptr;
        }
      }
      break;
    default:
      break;
  }
}

void CPPToolTip::OnPointerMove(const QPoint& position) {
  if (m_hasPosition && position == m_lastPosition) {
    return;  // not a move
  }
  m_hasPosition = true;
  m_lastPosition = position;
  m_trackTimer.stop();
  if (PointerOverTip(position)) {
    return;
  }
  const Tool* tool = ToolAt(position);
  QWidget* control = tool ? tool->control.data() : nullptr;

  if (IsTipShown()) {
    const bool sameControl = control && control == m_shownFor;
    if (sameControl && (m_behaviour & PPTT_FOLLOW_POINTER)) {
      m_tip->Prepare(m_shownText, position);
      return;
    }
    if (sameControl && (m_behaviour & PPTT_STAY_ON_MOVE)) {
      return;
    }
    // Hide records the old control in m_closedOn. Still on that control, the check below returns
    // unless PPTT_SHOW_AGAIN is set; on another one the mark is cleared and a new delay begins.
    Hide();
  }
  if (!control) {
    m_initialTimer.stop();
    m_pending = nullptr;
    m_closedOn = nullptr;
    return;
  }
  if (!control || control != m_closedOn) {
    m_closedOn = nullptr;
  } else if (!(m_behaviour & PPTT_SHOW_AGAIN)) {
    return;  // shown once already while the pointer stayed here
  }
  m_pending = control;
  // Each move starts the delay over, so the pointer must rest: with 500 ms and moves at 0 and 300,
  // the tip is due at 800.
  m_initialTimer.start(std::max(1, m_initial), this);
}

void CPPToolTip::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_initialTimer.timerId()) {
    m_initialTimer.stop();
    // The control may have been hidden, disabled or covered during the delay, so it is looked up
    // anew.
    const Tool* tool = ToolAt(m_lastPosition);
    if (tool && tool->control == m_pending) {
      ShowTipAt(tool->control, m_lastPosition);
    }
    m_pending = nullptr;
  } else if (event->timerId() == m_trackTimer.timerId()) {
    // The pointer is outside the window; the tip lasts while it stays over the balloon.
    if (!PointerOverTip(QCursor::pos())) {
      m_trackTimer.stop();
      Hide();
      // Hide has just set this mark; the pointer has left the control, so its tip may come again.
      m_closedOn = nullptr;
    }
  } else if (event->timerId() == m_autoPopTimer.timerId()) {
    m_autoPopTimer.stop();
    CloseAndForget();
  } else if (event->timerId() == m_compositorWatch.timerId()) {
    if (!IsTipShown()) {
      m_compositorWatch.stop();
    } else if (m_tip->Shaped() == DesktopComposites()) {
      // A compositor started or stopped under the shown balloon: a see-through balloon would
      // turn into a black box, a shaped one would lose its shadow. It is made anew in the form
      // the desktop now needs, where it stands.
      m_tip = std::make_unique<BalloonWindow>(m_parent, !m_tip->Shaped());
      m_tip->Prepare(m_shownText, m_shownAt);
      m_tip->setAccessibleDescription(FromUtf8(TipPlainText(m_shownText, m_describePicture)));
      // A fade of 0 brings the replacement up at once. The auto-close timer runs on, so the tip's
      // total time stays the same.
      m_tip->Appear(0);
    }
  }
}

void CPPToolTip::ShowTipAt(QWidget* control, const QPoint& globalPosition) {
  const std::string* text = ToolText(control);
  if (!text || !m_tip) {
    return;
  }
  // A shaped balloon is wanted exactly when nothing composites, so equal answers mean the wrong
  // form: shaped and composited, or neither.
  if (m_tip->Shaped() == DesktopComposites()) {
    // A compositor has started or stopped since the balloon was made.
    m_tip = std::make_unique<BalloonWindow>(m_parent, !m_tip->Shaped());
  }
  m_shownFor = control;
  // A copy, because text points into m_tools, and the shown balloon may be prepared again after
  // that list has changed.
  m_shownText = *text;
  m_shownAt = globalPosition;
  m_tip->Prepare(m_shownText, globalPosition);
  m_tip->setAccessibleDescription(FromUtf8(TipPlainText(m_shownText, m_describePicture)));
  m_tip->Appear(m_fadeIn);
  if (!(m_behaviour & PPTT_NO_AUTO_CLOSE)) {
    m_autoPopTimer.start(std::max(1, m_autoPop), this);
  }
  m_compositorWatch.start(500, this);
}

void CPPToolTip::Hide() {
  m_autoPopTimer.stop();
  m_compositorWatch.stop();
  if (!IsTipShown()) {
    return;
  }
  m_closedOn = m_shownFor;
  m_shownFor = nullptr;
  m_tip->Disappear(m_fadeOut);
}

void CPPToolTip::CloseAndForget() {
  // The control under the pointer shows no tip again until the pointer has left it.
  m_initialTimer.stop();
  // Read before Hide, which clears m_shownFor. A control still waiting out its delay counts too,
  // so a click during the delay cancels its tip.
  QWidget* under = m_pending ? m_pending.data() : m_shownFor.data();
  Hide();
  if (under) {
    m_closedOn = under;
  }
  m_pending = nullptr;
}
