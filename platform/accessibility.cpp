// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "platform/accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QWidget>

#include <algorithm>

#include "platform/qt_text.h"

namespace {

// Ties each kit window to the AccessibleControls that describes it. The constructor at the end of
// the chain enters itself here and the destructor takes itself out; the map owns nothing. The
// interfaces below look their window up on each call instead of keeping a pointer, so one that
// outlives the entry falls back to what Qt says of the widget.
std::map<const QObject*, AccessibleControls*>& Windows() {
  static std::map<const QObject*, AccessibleControls*> windows;
  return windows;
}

// A null window is fine and gives null, since the keys are addresses of real windows; callers pass
// parentWidget() unchecked.
AccessibleControls* ControlsOf(const QObject* window) {
  const auto it = Windows().find(window);
  return it == Windows().end() ? nullptr : it->second;
}

// A kit window: its children in reading order.
class WindowInterface : public QAccessibleWidget {
 public:
  explicit WindowInterface(QWidget* window) : QAccessibleWidget(window, QAccessible::Dialog) {}

  // childCount, child and indexOfChild must agree on one numbering, so all three take it from
  // Children().
  int childCount() const override {
    const AccessibleControls* controls = ControlsOf(object());
    return controls ? static_cast<int>(controls->Children().size())
                    : QAccessibleWidget::childCount();
  }
  QAccessibleInterface* child(int index) const override {
    const AccessibleControls* controls = ControlsOf(object());
    if (!controls) {
      return QAccessibleWidget::child(index);
    }
    const std::vector<QWidget*> children = controls->Children();
    // The list is built anew on each call, so an index from an earlier call may be out of range by
    // now; it then gives null.
    return index >= 0 && index < static_cast<int>(children.size())
               ? QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)])
               : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const AccessibleControls* controls = ControlsOf(object());
    if (!controls || !child) {
      return QAccessibleWidget::indexOfChild(child);
    }
    // A child that is no widget casts to null, which Children() never holds, so the answer is -1.
    auto* widget = qobject_cast<QWidget*>(child->object());
    const std::vector<QWidget*> children = controls->Children();
    const auto it = std::find(children.begin(), children.end(), widget);
    return it == children.end() ? -1 : static_cast<int>(it - children.begin());
  }
};

// A described control.
class ControlInterface : public QAccessibleWidget {
 public:
  ControlInterface(QWidget* control, QAccessible::Role role)
      : QAccessibleWidget(control, role), m_control(control) {}

  QString text(QAccessible::Text kind) const override {
    // With name "Nibble 0" and value "F", Name gives "Nibble 0, F" and Value gives "F" alone.
    // Other kinds of text are left to Qt.
    if (const AccessibleControl* what = Description(); what && kind == QAccessible::Name) {
      return FromUtf8(what->value ? what->name + ", " + what->value() : what->name);
    }
    if (const AccessibleControl* what = Description();
        what && what->value && kind == QAccessible::Value) {
      return FromUtf8(what->value());
    }
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    const AccessibleControl* what = Description();
    if (!what) {
      return QAccessibleWidget::state();
    }
    // Starts from Qt's own state, so that focus, disabled and the like are kept; only a control
    // with a checked callback becomes checkable.
    QAccessible::State s = QAccessibleWidget::state();
    if (what->checked) {
      s.checkable = true;
      s.checked = what->checked();
    }
    return s;
  }

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found =
        QAccessibleWidget::relations(match);
    // The match is a set of flags: controllers are added to Qt's relations only when the caller
    // asks for that kind.
    if (const AccessibleControl* what = Description(); what && (match & QAccessible::Controller)) {
      for (QWidget* controller : what->controlledBy) {
        if (QAccessibleInterface* other = QAccessible::queryAccessibleInterface(controller)) {
          found.append({other, QAccessible::Controller});
        }
      }
    }
    return found;
  }

  QStringList actionNames() const override {
    const AccessibleControl* what = Description();
    if (!what || !Pressable()) {
      return {};
    }
    // Other roles, such as a radio button, offer the press alone even when they have a checked
    // callback.
    if (what->role == QAccessible::CheckBox || what->role == QAccessible::Button) {
      return what->checked ? QStringList{pressAction(), toggleAction()}
                           : QStringList{pressAction()};
    }
    return {pressAction()};
  }

  void doAction(const QString& action) override {
    const AccessibleControl* what = Description();
    if (what && Pressable() && actionNames().contains(action)) {
      if (auto* button = qobject_cast<QAbstractButton*>(m_control.data())) {
        // Press and toggle both end in the same click, so the button's own handlers run as for a
        // mouse click.
        button->click();
      }
    }
  }

 private:
  // Looks only in the direct parent's entry, so a control nested deeper in the window has no
  // description. The QPointer turns null when the widget is destroyed.
  const AccessibleControl* Description() const {
    const AccessibleControls* controls =
        m_control ? ControlsOf(m_control->parentWidget()) : nullptr;
    return controls ? controls->Described(m_control) : nullptr;
  }
  bool Pressable() const { return qobject_cast<QAbstractButton*>(m_control.data()) != nullptr; }

  QPointer<QWidget> m_control;
};

QAccessibleInterface* Factory(const QString& /*key*/, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) {
    // Null hands the object back to Qt, which goes on to its other factories.
    return nullptr;
  }
  if (ControlsOf(widget)) {
    return new WindowInterface(widget);
  }
  if (const AccessibleControls* controls = ControlsOf(widget->parentWidget())) {
    if (const AccessibleControl* what = controls->Described(widget)) {
      return new ControlInterface(widget, what->role);
    }
  }
  return nullptr;
}

}  // namespace

AccessibleControls::AccessibleControls(QWidget& window) : m_window(window) {
  // The static's initialiser runs once, with the first window made; later windows only register
  // themselves.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
  Windows()[&window] = this;
}

AccessibleControls::~AccessibleControls() {
  Windows().erase(&m_window);
}

void AccessibleControls::Describe(QWidget* control, AccessibleControl what) {
  // The value at this moment is the baseline ValuesChanged compares with, so the callback must
  // already be callable here. It is read before the description is moved away.
  if (what.value) {
    m_toldValues[control] = what.value();
  }
  m_controls[control] = std::move(what);
  // Qt keeps the interface it made for a widget (it makes them as widgets are set up); one made
  // before the description would say what the widget alone says.
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(control)) {
    // With the description already stored, the next query goes through Factory and gets a
    // ControlInterface with the new role.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

void AccessibleControls::LooksChanged(QWidget* control) const {
  if (!QAccessible::isActive()) {
    return;
  }
  if (const AccessibleControl* what = Described(control); what && what->checked) {
    // The event's state marks which bits changed, not their new values: checked is set here even
    // when the control has just gone off, and the reader asks state() for the rest.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
  }
}

void AccessibleControls::ValuesChanged() {
  if (!QAccessible::isActive()) {
    return;
  }
  // Changes made while no reader listens leave the told value alone. If "0" was told and it became
  // "3" meanwhile, the first call with a reader listening tells of it.
  for (auto& [control, told] : m_toldValues) {
    std::string now = m_controls.at(control).value();
    if (now != told) {
      told = std::move(now);
      // The value is part of the name: a reader that keeps names would go on saying the old one.
      QAccessibleEvent event(const_cast<QWidget*>(control), QAccessible::NameChanged);
      QAccessible::updateAccessibility(&event);
    }
  }
}

std::vector<QWidget*> AccessibleControls::Children() const {
  std::vector<QWidget*> children;
  for (QObject* object : m_window.children()) {
    auto* widget = qobject_cast<QWidget*>(object);
    // A dialog or popup owned by this window is a window of its own, not one of its controls.
    if (!widget || widget->isWindow()) {
      continue;
    }
    // A hidden control that stands for nothing is hidden from everyone.
    if (widget->isHidden() && !m_controls.count(widget)) {
      continue;
    }
    children.push_back(widget);
  }
  // Reading order, by place; the list of children itself changes whenever a control is raised.
  std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
    // Tops are compared to the pixel: a control at top 10, left 200 comes before one at top 11,
    // left 0. Controls at the same corner keep their order in the child list.
    const QRect ra = a->geometry();
    const QRect rb = b->geometry();
    return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
  });
  return children;
}

const AccessibleControl* AccessibleControls::Described(const QWidget* control) const {
  const auto it = m_controls.find(control);
  // The pointer leads into the map, whose entries stay in place when others are added; describing
  // the same control again changes what it points to.
  return it == m_controls.end() ? nullptr : &it->second;
}

void TellChoiceChanges(QComboBox& box) {
  // The box is also the connection's context, so the lambda goes with it and its reference stays
  // good.
  QObject::connect(&box, &QComboBox::currentIndexChanged, &box, [&box](int index) {
    // With the list open, its own focus moves and is told.
    if (!QAccessible::isActive() || index < 0 || !box.hasFocus() || box.view()->isVisible()) {
      // An index below 0 means no choice and names no item. A box without focus is being changed
      // by something other than the user's keys, so nothing is said.
      return;
    }
    QAccessibleEvent told(box.view(), QAccessible::Focus);
    told.setChild(index);
    QAccessible::updateAccessibility(&told);
  });
}
