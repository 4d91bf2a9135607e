// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The parts of a widget that a screen reader meets as objects of their own (the lines of a list,
// the bits of a diagram): what every such part is alike in, and the widget's register of the
// parts' interfaces, made as a reader asks for them and let go with the widget's.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <map>

// A part with no children of its own, in its widget's window, under the widget's interface.
template <class Widget>
class AccessiblePart : public QAccessibleInterface {
 public:
  explicit AccessiblePart(Widget* widget) : m_widget(widget) {}

  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return m_widget ? m_widget->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return m_widget ? QAccessible::queryAccessibleInterface(m_widget.data()) : nullptr;
  }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
  void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}

 protected:
  QPointer<Widget> m_widget;
};

// The interfaces of a widget's parts by their key (a line, a bit), each made once.
class AccessibleParts {
 public:
  AccessibleParts() = default;
  ~AccessibleParts() {
    for (const auto& [key, id] : m_made) {
      QAccessible::deleteAccessibleInterface(id);
    }
  }
  AccessibleParts(const AccessibleParts&) = delete;
  AccessibleParts& operator=(const AccessibleParts&) = delete;

  // The part of that key, made by make() the first time it is asked for.
  template <class Make>
  QAccessibleInterface* Part(int key, Make make) {
    if (const auto it = m_made.find(key); it != m_made.end()) {
      return QAccessible::accessibleInterface(it->second);
    }
    QAccessibleInterface* made = make();
    m_made[key] = QAccessible::registerAccessibleInterface(made);
    return made;
  }
  // The key of a part made here, or -1.
  int KeyOf(const QAccessibleInterface* part) const {
    for (const auto& [key, id] : m_made) {
      if (QAccessible::accessibleInterface(id) == part) {
        return key;
      }
    }
    return -1;
  }

 private:
  std::map<int, QAccessible::Id> m_made;
};
