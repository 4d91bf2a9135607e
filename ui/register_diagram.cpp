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
    PlaceRows();
    m_current = Nearest(std::clamp(m_current, 0, Width() - 1));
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

int RegisterDiagram::StripHeight() const {
  return fontMetrics().height() + 8;
}

void RegisterDiagram::PlaceRows() {
  m_rows.clear();
  const int perRow = BitsPerRow();
  int top = 0;
  for (int high = Width() - 1; high >= 0; high -= perRow) {
    const int low = std::max(0, high - perRow + 1);
    bool fieldless = true;
    for (int bit = high; bit >= low && fieldless; --bit) {
      fieldless = FieldOf(bit) == nullptr;
    }
    if (fieldless && !m_rows.empty() && m_rows.back().strip) {
      m_rows.back().low = low;  // one strip for rows after rows where no field lies
      continue;
    }
    m_rows.push_back({high, low, fieldless, top});
    top += fieldless ? StripHeight() : RowHeight();
  }
}

const RegisterDiagram::Row* RegisterDiagram::RowOf(int bit) const {
  for (const Row& row : m_rows) {
    if (bit <= row.high && bit >= row.low) {
      return &row;
    }
  }
  return nullptr;
}

int RegisterDiagram::Step(int from, int by) const {
  for (int bit = from + by; bit >= 0 && bit < Width(); bit += by) {
    if (const Row* row = RowOf(bit); row && !row->strip) {
      return bit;
    }
  }
  return std::clamp(from, 0, Width() - 1);
}

int RegisterDiagram::Nearest(int bit) const {
  if (const Row* row = RowOf(bit); row && !row->strip) {
    return bit;
  }
  const int below = Step(bit, -1);
  return RowOf(below) && !RowOf(below)->strip ? below : Step(bit, 1);
}

QSize RegisterDiagram::minimumSizeHint() const {
  const int least = fontMetrics().horizontalAdvance(QStringLiteral("00")) + 6;
  int height = 0;
  for (const Row& row : m_rows) {
    height += row.strip ? StripHeight() : RowHeight();
  }
  return {least * BitsPerRow() + 2 * kMargin, height};
}

QSize RegisterDiagram::sizeHint() const {
  const QSize least = minimumSizeHint();
  return {std::max(least.width(), fontMetrics().averageCharWidth() * 64), least.height()};
}

int RegisterDiagram::heightForWidth(int) const {
  return minimumSizeHint().height();
}

QRect RegisterDiagram::CellOf(int bit) const {
  const Row* row = RowOf(bit);
  if (!row || row->strip) {
    return {};
  }
  const int column = row->high - bit;
  const int line = fontMetrics().height();
  return {kMargin + column * CellWidth(), row->top + 2 * line + 6, CellWidth(), line + 4};
}

int RegisterDiagram::BitAt(const QPoint& at) const {
  if (!m_layout || at.x() < kMargin) {
    return -1;
  }
  const int column = (at.x() - kMargin) / CellWidth();
  for (const Row& row : m_rows) {
    const int height = row.strip ? StripHeight() : RowHeight();
    if (at.y() >= row.top && at.y() < row.top + height) {
      const int bit = row.high - column;
      return row.strip || column >= BitsPerRow() || bit < row.low ? -1 : bit;
    }
  }
  return -1;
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
  const int line = fontMetrics().height();
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  const QFontMetrics smallMetrics(small);
  for (const Row& row : m_rows) {
    const int rowTop = row.high;
    const int rowLow = row.low;
    const int y = row.top;
    if (row.strip) {
      // Bits no field names, as one strip: which they are, and what they hold.
      const int bits = row.high - row.low + 1;
      const std::uint64_t held =
          (m_value >> row.low) & (bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1);
      const QRect strip(kMargin, y + 2, BitsPerRow() * CellWidth(), StripHeight() - 6);
      painter.fillRect(strip, colors.color(QPalette::Mid));
      painter.setPen(colors.color(QPalette::WindowText));
      painter.setFont(small);
      painter.drawText(strip, Qt::AlignCenter,
                       QStringLiteral("%1\u2013%2: no field, 0x%3")
                           .arg(row.high)
                           .arg(row.low)
                           .arg(QString::number(held, 16).toUpper()));
      continue;
    }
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
      next = Step(m_current, 1);
      break;
    case Qt::Key_Right:
      next = Step(m_current, -1);
      break;
    case Qt::Key_Up:
      next = Step(m_current, BitsPerRow());
      break;
    case Qt::Key_Down:
      next = Step(m_current, -BitsPerRow());
      break;
    case Qt::Key_Home:
      next = Nearest(Width() - 1);
      break;
    case Qt::Key_End:
      next = Nearest(0);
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

void RegisterDiagram::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    PlaceRows();
    updateGeometry();
  }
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
