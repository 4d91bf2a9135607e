// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "ui/svd_picker.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "platform/qt_text.h"

// Builds a modal list of a device's registers that narrows as the user types, and yields the
// chosen register's index. The constructor fills the list and m_keys in the same order, and
// Refilter relies on this: row i of the list is tested against m_keys[i], so sorting or removing
// items would break the match. Rows are hidden, not removed. Enter in either widget and a double
// click both end in Pick, which stores the index and accepts the dialog; Choose then reads it.
SvdPicker::SvdPicker(const SvdDevice& device, QWidget* parent)
    : QDialog(parent),
      m_filter(new QLineEdit(this)),
      m_list(new QListWidget(this)),
      m_count(new QLabel(this)) {
  setWindowTitle(QStringLiteral("Choose a register"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("&Filter:"), this);
  label->setBuddy(m_filter);
  layout->addWidget(label);
  layout->addWidget(m_filter);
  layout->addWidget(m_list, 1);
  layout->addWidget(m_count);
  m_filter->setAccessibleName(QStringLiteral("Filter registers"));
  m_filter->setPlaceholderText(QStringLiteral("Words of the name, as TIMER0.CR"));
  m_filter->setClearButtonEnabled(true);
  m_list->setAccessibleName(QStringLiteral("Registers"));
  m_list->setUniformItemSizes(true);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_keys.reserve(device.registers.size());
  for (std::size_t i = 0; i < device.registers.size(); ++i) {
    const Layout& reg = device.registers[i];
    const QString name = FromUtf8(reg.name);
    auto* item = new QListWidgetItem(name, m_list);
    item->setData(Qt::UserRole, static_cast<int>(i));
    if (!reg.description.empty()) {
      const QString description = FromUtf8(reg.description);
      item->setToolTip(description);
      item->setData(Qt::AccessibleDescriptionRole, description);
    }
    m_keys.push_back(name.toLower());
  }
  m_filter->installEventFilter(this);
  m_list->installEventFilter(this);
  connect(m_filter, &QLineEdit::textChanged, this, [this] { Refilter(); });
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { Pick(); });
  Refilter();
  resize(420, 480);
}

std::optional<int> SvdPicker::Choose(QWidget* parent, const SvdDevice& device) {
  SvdPicker picker(device, parent);
  // Cancelling gives nothing, whatever row was selected at the time.
  if (picker.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return picker.Chosen();
}

bool SvdPicker::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) {
    return QDialog::eventFilter(watched, event);
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Pick();
      // The key is consumed even when Pick finds no row to take, so Enter on an empty result
      // leaves the dialog open.
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      // The filter keeps the focus while the keys move the list's selection.
      if (watched == m_filter) {
        // The list has this same event filter, so the sent key comes back here with watched ==
        // m_list, falls through to the base class and reaches the list; the m_filter test stops it
        // being forwarded again.
        QCoreApplication::sendEvent(m_list, event);
        return true;
      }
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void SvdPicker::Refilter() {
  // Words may match in any order: "cr timer0" finds "timer0.cr". An empty filter gives no words,
  // so every row matches.
  const QStringList words = m_filter->text().toLower().split(' ', Qt::SkipEmptyParts);
  const QString whole = words.join(' ');
  QListWidgetItem* first = nullptr;
  QListWidgetItem* exact = nullptr;
  int shown = 0;
  for (int row = 0; row < m_list->count(); ++row) {
    const QString& key = m_keys[static_cast<std::size_t>(row)];
    bool matches = true;
    for (const QString& word : words) {
      if (!key.contains(word)) {
        matches = false;
        break;
      }
    }
    QListWidgetItem* item = m_list->item(row);
    // True only when the row's visibility has to change.
    if (item->isHidden() == matches) {
      item->setHidden(!matches);
    }
    if (matches) {
      ++shown;
      first = first != nullptr ? first : item;
      if (exact == nullptr && key == whole) {
        exact = item;
      }
    }
  }
  // With "timer0.cr" typed, "timer0.cr1" matches too and may come first, so the exact name takes
  // precedence.
  QListWidgetItem* current = exact != nullptr ? exact : first;
  // Null when nothing matches, which clears the current item and leaves Pick nothing to choose.
  m_list->setCurrentItem(current);
  if (current != nullptr) {
    m_list->scrollToItem(current);
  }
  m_count->setText(QStringLiteral("%1 of %2 registers").arg(shown).arg(m_list->count()));
}

void SvdPicker::Pick() {
  const QListWidgetItem* item = m_list->currentItem();
  if (item == nullptr || item->isHidden()) {
    return;
  }
  m_chosen = item->data(Qt::UserRole).toInt();
  accept();
}
