// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "ui/register_diagram.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

#include "engine/layout.h"
#include "platform/qt_text.h"

namespace {

constexpr int kMargin = 1;

// A field's bits that lie in a row's span, low..high of the register, or nothing.
struct Span {
  int high = -1;
  int low = 0;
};

}  // namespace

RegisterDiagram::RegisterDiagram(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QStringLiteral("Register diagram"));
  setToolTip(QStringLiteral(
      "The register's bits as a datasheet draws them, highest first, with the layout's fields. "
      "A click on a bit, or Space on the bit the arrow keys choose, toggles it."));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void RegisterDiagram::Show(const Layout* layout, std::uint64_t value, bool writable) {
  const bool layoutChanged = layout != m_layout;
  if (!layoutChanged && value == m_value && writable == m_writable) {
    return;
  }
  m_layout = layout;
  m_value = value;
  m_writable = writable;
  if (layoutChanged) {
    m_current = std::clamp(m_current, 0, Width() - 1);
    updateGeometry();
  }
  update();
  if (hasFocus()) {
    TellCurrent();
  }
}

int RegisterDiagram::Width() const {
  return m_layout ? std::clamp(m_layout->width, 1, 64) : 32;
}

int RegisterDiagram::BitsPerRow() const {
  return std::min(Width(), 16);
}

int RegisterDiagram::CellWidth() const {
  const int least = fontMetrics().horizontalAdvance(QStringLiteral("00")) + 6;
  return std::max(least, (width() - 2 * kMargin) / BitsPerRow());
}

int RegisterDiagram::RowHeight() const {
  // The bit numbers, the fields' names and the bits, with a gap below.
  return fontMetrics().height() * 3 + 10;
}

QSize RegisterDiagram::minimumSizeHint() const {
  const int least = fontMetrics().horizontalAdvance(QStringLiteral("00")) + 6;
  const int rows = (Width() + BitsPerRow() - 1) / BitsPerRow();
  return {least * BitsPerRow() + 2 * kMargin, rows * RowHeight()};
}

QSize RegisterDiagram::sizeHint() const {
  const QSize least = minimumSizeHint();
  return {std::max(least.width(), fontMetrics().averageCharWidth() * 64), least.height()};
}

int RegisterDiagram::heightForWidth(int) const {
  return minimumSizeHint().height();
}

QRect RegisterDiagram::CellOf(int bit) const {
  const int perRow = BitsPerRow();
  const int top = Width() - 1;
  const int row = (top - bit) / perRow;
  const int column = (top - bit) % perRow;
  const int line = fontMetrics().height();
  return {kMargin + column * CellWidth(), row * RowHeight() + 2 * line + 6, CellWidth(), line + 4};
}

int RegisterDiagram::BitAt(const QPoint& at) const {
  if (!m_layout) {
    return -1;
  }
  const int perRow = BitsPerRow();
  const int row = at.y() / RowHeight();
  const int column = (at.x() - kMargin) / CellWidth();
  if (at.x() < kMargin || column >= perRow || row < 0) {
    return -1;
  }
  const int bit = Width() - 1 - row * perRow - column;
  return bit >= 0 && bit < Width() ? bit : -1;
}

const LayoutField* RegisterDiagram::FieldOf(int bit) const {
  if (!m_layout) {
    return nullptr;
  }
  for (const LayoutField& field : m_layout->fields) {
    if (field.composite) {
      continue;
    }
    for (const BitPiece& piece : field.pieces) {
      if (bit >= piece.low && bit <= piece.high) {
        return &field;
      }
    }
  }
  return nullptr;
}

void RegisterDiagram::paintEvent(QPaintEvent*) {
  if (!m_layout) {
    return;
  }
  QPainter painter(this);
  const QPalette& colors = palette();
  const int perRow = BitsPerRow();
  const int width = Width();
  const int line = fontMetrics().height();
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  const QFontMetrics smallMetrics(small);
  for (int rowTop = width - 1; rowTop >= 0; rowTop -= perRow) {
    const int rowLow = std::max(0, rowTop - perRow + 1);
    const int y = ((width - 1 - rowTop) / perRow) * RowHeight();
    // The bit numbers.
    painter.setFont(small);
    painter.setPen(colors.color(QPalette::WindowText));
    for (int bit = rowTop; bit >= rowLow; --bit) {
      const QRect cell = CellOf(bit);
      painter.drawText(QRect(cell.left(), y, cell.width(), line), Qt::AlignCenter,
                       QString::number(bit));
    }
    // The fields' boxes with their names, and shading where no field is.
    painter.setFont(font());
    const QRect namesRow(kMargin, y + line + 2, perRow * CellWidth(), line + 2);
    for (int bit = rowTop; bit >= rowLow;) {
      const LayoutField* field = FieldOf(bit);
      int low = bit;
      while (low - 1 >= rowLow && FieldOf(low - 1) == field) {
        --low;
      }
      const QRect left = CellOf(bit);
      const QRect right = CellOf(low);
      const QRect box(left.left(), namesRow.top(), right.right() - left.left() + 1,
                      right.bottom() - namesRow.top() + 1);
      if (field) {
        painter.fillRect(box.adjusted(0, 0, 0, -(left.height())), colors.color(QPalette::Base));
        painter.setPen(colors.color(QPalette::WindowText));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        const QString name =
            fontMetrics().elidedText(FromUtf8(field->name), Qt::ElideRight, box.width() - 4);
        painter.drawText(QRect(box.left() + 2, namesRow.top(), box.width() - 4, namesRow.height()),
                         Qt::AlignCenter, name);
      } else {
        painter.fillRect(box, colors.color(QPalette::Mid));
      }
      bit = low - 1;
    }
    // The bits, each in its cell, with the lines between them.
    for (int bit = rowTop; bit >= rowLow; --bit) {
      const QRect cell = CellOf(bit);
      const bool set = (m_value >> bit) & 1u;
      if (set) {
        painter.fillRect(cell.adjusted(1, 1, -1, -1), colors.color(QPalette::Highlight));
      }
      painter.setPen(colors.color(set ? QPalette::HighlightedText : QPalette::WindowText));
      painter.drawText(cell, Qt::AlignCenter, set ? QStringLiteral("1") : QStringLiteral("0"));
      painter.setPen(colors.color(QPalette::WindowText));
      painter.drawRect(cell.adjusted(0, 0, -1, -1));
      if (hasFocus() && bit == m_current) {
        QPen pen(colors.color(QPalette::WindowText));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(cell.adjusted(2, 2, -3, -3));
      }
    }
  }
}

void RegisterDiagram::mousePressEvent(QMouseEvent* event) {
  const int bit = event->button() == Qt::LeftButton ? BitAt(event->position().toPoint()) : -1;
  if (bit < 0) {
    QWidget::mousePressEvent(event);
    return;
  }
  m_current = bit;
  update();
  if (m_writable && m_toggle) {
    m_toggle(bit);
  }
}

void RegisterDiagram::keyPressEvent(QKeyEvent* event) {
  if (!m_layout || event->modifiers() != Qt::NoModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  int next = m_current;
  switch (event->key()) {
    case Qt::Key_Left:
      next = std::min(Width() - 1, m_current + 1);
      break;
    case Qt::Key_Right:
      next = std::max(0, m_current - 1);
      break;
    case Qt::Key_Up:
      next = std::min(Width() - 1, m_current + BitsPerRow());
      break;
    case Qt::Key_Down:
      next = std::max(0, m_current - BitsPerRow());
      break;
    case Qt::Key_Home:
      next = Width() - 1;
      break;
    case Qt::Key_End:
      next = 0;
      break;
    case Qt::Key_Space:
      if (m_writable && m_toggle) {
        m_toggle(m_current);
      }
      return;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  if (next != m_current) {
    m_current = next;
    update();
    TellCurrent();
  }
}

bool RegisterDiagram::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) {
    return QWidget::event(event);
  }
  auto* help = static_cast<QHelpEvent*>(event);
  const int bit = BitAt(help->pos());
  if (bit < 0) {
    return QWidget::event(event);
  }
  const LayoutField* field = FieldOf(bit);
  QString text = QStringLiteral("Bit %1: ").arg(bit);
  if (field) {
    text += QStringLiteral("%1 (%2)").arg(FromUtf8(field->name), FromUtf8(FieldBitsText(*field)));
    if (!field->description.empty()) {
      text += QStringLiteral(", ") + FromUtf8(field->description);
    }
  } else {
    text += QStringLiteral("no field");
  }
  QToolTip::showText(help->globalPos(), text, this, CellOf(bit));
  return true;
}

void RegisterDiagram::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
  TellCurrent();
}

void RegisterDiagram::TellCurrent() {
  if (!m_layout) {
    setAccessibleDescription(QString());
    return;
  }
  const LayoutField* field = FieldOf(m_current);
  const QString of =
      field
          ? QStringLiteral(" of %1, %2").arg(FromUtf8(field->name), FromUtf8(FieldBitsText(*field)))
          : QStringLiteral(", no field");
  const QString told =
      QStringLiteral("Bit %1%2: %3").arg(m_current).arg(of).arg((m_value >> m_current) & 1u);
  if (told == accessibleDescription()) {
    return;
  }
  setAccessibleDescription(told);
  if (QAccessible::isActive()) {
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
  }
}
