// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "ui/register_diagram.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStaticText>
#include <QToolTip>

#include <algorithm>

#include "engine/layout.h"
#include "platform/qt_text.h"
#include "ui/accessible_parts.h"

namespace {

// Draws a register's bits in rows of cells, highest bit first, with the layout's fields named
// above them, and lets mouse, keyboard and screen readers toggle bits. Show brings in the layout
// and value; PlaceRows turns the layout into rows, a bit-to-field table and a bit-to-child-index
// table, which painting, hit testing, key steps and the accessible interfaces all read. A toggle
// goes out through a handler and leaves the stored value alone, so the picture changes when Show
// is called with the new value. The layout is held by pointer, as are its fields, so it must stay
// alive and in place while it is shown.
constexpr int kMargin = 1;

// A field's bits that lie in a row's span, low..high of the register, or nothing.
struct Span {
  int high = -1;
  int low = 0;
};

// A bit of the diagram as a reader meets it: a check box named by its number and field, checked
// where the bit is set, that the reader's focus moves over as the arrow keys do.
class BitInterface : public AccessiblePart<RegisterDiagram>, public QAccessibleActionInterface {
 public:
  BitInterface(RegisterDiagram* diagram, int bit) : AccessiblePart(diagram), m_bit(bit) {}

  // A part can outlive its bit's cell: after a change of layout the bit may lie in a strip or past
  // the register's width, where CellOf is null. The other methods check this first and answer with
  // empty values or the invalid state.
  bool isValid() const override { return m_widget && !m_widget->CellOf(m_bit).isNull(); }
  QString text(QAccessible::Text kind) const override {
    return isValid() && kind == QAccessible::Name ? m_widget->BitName(m_bit) : QString();
  }
  QRect rect() const override {
    if (!isValid()) {
      return {};
    }
    const QRect cell = m_widget->CellOf(m_bit);
    return QRect(m_widget->mapToGlobal(cell.topLeft()), cell.size());
  }
  QAccessible::Role role() const override { return QAccessible::CheckBox; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.checkable = true;
    s.checked = m_widget->IsSet(m_bit);
    s.focusable = true;
    s.focused = m_widget->hasFocus() && m_widget->CurrentBit() == m_bit;
    s.readOnly = !m_widget->IsWritable();
    return s;
  }
  // The cast to the action base matters: with two base classes, that base may lie at another
  // address than this object, and the caller uses the void pointer as a
  // QAccessibleActionInterface.
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override {
    return isValid() && m_widget->IsWritable() ? QStringList{toggleAction()} : QStringList{};
  }
  // Takes the same path as a click or Space, so ToggleBit's own check keeps a read-only diagram
  // unchanged even if a reader asks for the action.
  void doAction(const QString& name) override {
    if (isValid() && name == toggleAction()) {
      m_widget->ToggleBit(m_bit);
    }
  }
  QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }

 private:
  int m_bit;
};

// The diagram as the bits it draws in cells, highest first; their interfaces are made as a
// reader asks for them.
class DiagramInterface : public QAccessibleWidget {
 public:
  explicit DiagramInterface(RegisterDiagram* diagram)
      : QAccessibleWidget(diagram, QAccessible::Grouping) {}

  int childCount() const override { return static_cast<int>(Diagram()->Bits().size()); }
  // The index is a place in Bits(), not a bit number. With cells for bits 15 to 0 alone, child 0
  // is bit 15 and child 15 is bit 0.
  QAccessibleInterface* child(int index) const override {
    const std::vector<int>& bits = Diagram()->Bits();
    if (index < 0 || index >= static_cast<int>(bits.size())) {
      return nullptr;
    }
    return Bit(bits[static_cast<std::size_t>(index)]);
  }
  // The inverse of child: the part gives its bit, and the diagram's table gives that bit's place.
  // An interface that is not one of these parts, or a bit without a cell, gives -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    const int bit = m_bits.KeyOf(child);
    return bit < 0 ? -1 : Diagram()->IndexOfBit(bit);
  }
  QAccessibleInterface* focusChild() const override {
    return Diagram()->hasFocus() ? Bit(Diagram()->CurrentBit()) : nullptr;
  }
  // Readers ask in screen coordinates, while BitAt works in the widget's own.
  QAccessibleInterface* childAt(int x, int y) const override {
    const int bit = Diagram()->BitAt(Diagram()->mapFromGlobal(QPoint(x, y)));
    return bit < 0 ? nullptr : Bit(bit);
  }

 private:
  RegisterDiagram* Diagram() const { return static_cast<RegisterDiagram*>(widget()); }
  // Parts are keyed by bit number and not by child index, since the index of a bit shifts when a
  // new layout turns other rows into strips.
  QAccessibleInterface* Bit(int bit) const {
    return m_bits.Part(bit, [&] { return new BitInterface(Diagram(), bit); });
  }

  // Mutable because the const queries above add parts on demand.
  mutable AccessibleParts m_bits;
};

// Qt offers objects of other classes to an installed factory too; null tells it that this one has
// no interface for the object.
QAccessibleInterface* Factory(const QString& /*key*/, QObject* object) {
  auto* diagram = dynamic_cast<RegisterDiagram*>(object);
  return diagram ? new DiagramInterface(diagram) : nullptr;
}

}  // namespace

RegisterDiagram::RegisterDiagram(QWidget* parent) : QWidget(parent) {
  // The factory is registered for the whole application, so the static initializer runs it once,
  // however many diagrams are made.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QStringLiteral("Register diagram"));
  setAccessibleDescription(QStringLiteral("The arrow keys choose a bit, Space toggles it."));
  setToolTip(QStringLiteral(
      "The register's bits as a datasheet draws them, highest first, with the layout's fields. "
      "A click on a bit, or Space on the bit the arrow keys choose, toggles it."));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  PlaceRows();  // no layout: no rows, no bits
}

// Layouts are compared by address: one edited in place and passed again counts as unchanged, and
// its rows are not placed anew.
void RegisterDiagram::Show(const Layout* layout, std::uint64_t value, bool writable) {
  const bool layoutChanged = layout != m_layout;
  if (!layoutChanged && value == m_value && writable == m_writable) {
    return;
  }
  // The exclusive or marks the bits that differ: from 1010 to 1000 in binary it is 0010, so bit 1
  // alone is announced and repainted. With a new layout the mask is 0, as the index table still
  // describes the old one at this point and the whole widget is repainted anyway.
  const std::uint64_t changed = layoutChanged ? 0 : value ^ m_value;
  m_layout = layout;
  m_value = value;
  m_writable = writable;
  // Must follow the assignment of m_value: a reader that gets the event asks the bit for its
  // state, which is read from there.
  TellStates(changed);
  if (layoutChanged) {
    PlaceRows();
    // Needs the new rows, so it follows PlaceRows. The clamp comes first because the new register
    // may be narrower: bit 40 becomes 31 in a 32-bit layout, and Nearest then moves it off a strip
    // if it can.
    m_current = Nearest(std::clamp(m_current, 0, Width() - 1));
    updateGeometry();
    update();
  } else {
    // Only the cells of the bits that changed, and the strips whose value they change.
    for (int bit = 0; bit < 64; ++bit) {
      if ((changed >> bit) & 1u) {
        const Row* row = RowOf(bit);
        if (row && row->strip) {
          update(kMargin, row->top, BitsPerRow() * CellWidth(), StripHeight());
        } else if (row) {
          update(CellOf(bit));
        }
      }
    }
  }
  if (layoutChanged && hasFocus()) {
    TellCurrent();
  }
}

// The clamp keeps every bit number within 0 to 63, the range of the 64-entry loops and of shifts
// of m_value. Without a layout, 32 stands in so that the size calculations still work.
int RegisterDiagram::Width() const {
  return m_layout ? std::clamp(m_layout->width, 1, 64) : 32;
}

int RegisterDiagram::BitsPerRow() const {
  return std::min(Width(), 16);
}

// Zero means not yet measured; changeEvent sets it back when the font changes.
int RegisterDiagram::LeastCellWidth() const {
  if (m_leastCell == 0) {
    m_leastCell = fontMetrics().horizontalAdvance(QStringLiteral("00")) + 6;
  }
  return m_leastCell;
}

// Spare width is shared out in whole pixels: 16 cells in a widget 330 wide get 328 / 16 = 20 each,
// and the rest stays empty at the right. Below the least width, cells keep their size and run past
// the edge.
int RegisterDiagram::CellWidth() const {
  return std::max(LeastCellWidth(), (width() - 2 * kMargin) / BitsPerRow());
}

// Must match CellOf: a cell starts at 2 lines + 6 and is 1 line + 4 high, which ends at 3 lines +
// 10.
int RegisterDiagram::RowHeight() const {
  // The bit numbers, the fields' names and the bits, with a gap below.
  return fontMetrics().height() * 3 + 10;
}

int RegisterDiagram::StripHeight() const {
  return fontMetrics().height() + 8;
}

// Rebuilds everything derived from the layout, in an order that matters: fields first, since a row
// is a strip only if none of its bits has a field, then the rows, then the cells. Without a
// layout, Width() is 32, which leaves one strip for bits 31 to 0 and no cells. It must also run
// when the font changes, as each row's top depends on the line height.
void RegisterDiagram::PlaceRows() {
  // Which field each bit is in, and which bits have cells, are looked up at every paint and for
  // every question of a reader: they are worked out once for the layout.
  m_fieldOf.fill(nullptr);
  if (m_layout) {
    for (const LayoutField& field : m_layout->fields) {
      for (const BitPiece& piece : field.pieces) {
        // The bounds keep a piece that reaches outside 0 to 63 from writing past the table.
        for (int bit = std::max(piece.low, 0); bit <= std::min(piece.high, 63); ++bit) {
          const LayoutField*& slot = m_fieldOf[static_cast<std::size_t>(bit)];
          // The first field in the layout's order that covers a bit keeps it. Composite fields
          // never claim one, so a bit covered by nothing else counts as having no field.
          slot = slot || field.composite ? slot : &field;
        }
      }
    }
  }
  m_rows.clear();
  const int perRow = BitsPerRow();
  int top = 0;
  // Rows are counted from the highest bit, so a width that is no multiple of 16 leaves the short
  // row at the bottom: 20 bits give 19 to 4, then 3 to 0.
  for (int high = Width() - 1; high >= 0; high -= perRow) {
    const int low = std::max(0, high - perRow + 1);
    bool fieldless = true;
    for (int bit = high; bit >= low && fieldless; --bit) {
      fieldless = FieldOf(bit) == nullptr;
    }
    if (fieldless && !m_rows.empty() && m_rows.back().strip) {
      // The strip only reaches lower; its top and height stay, and so does the next row's top.
      // With 64 bits and fields in 15 to 0 alone, three rows become the strip 63 to 16, followed
      // by one row of cells.
      m_rows.back().low = low;  // one strip for rows after rows where no field lies
      continue;
    }
    m_rows.push_back({high, low, fieldless, top});
    top += fieldless ? StripHeight() : RowHeight();
  }
  m_bits.clear();
  // Bits in strips or past the width keep -1, which the callers take as having no cell.
  m_indexOf.fill(-1);
  for (const Row& row : m_rows) {
    for (int bit = row.high; m_layout && !row.strip && bit >= row.low; --bit) {
      m_indexOf[static_cast<std::size_t>(bit)] = static_cast<int>(m_bits.size());
      m_bits.push_back(bit);
    }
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

// Moves by the given step until it lands on a cell, passing over strips. With cells in 63 to 48
// and 15 to 0, a step of -16 from bit 50 skips 34 and 18 and lands on 2. When the register ends
// first, the start is returned, so the caller sees no move. The step must not be 0, or a start
// inside a strip would loop forever.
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
  // When no cell lies below, Step hands back its start, which is still in a strip; that is the
  // sign to search upwards. If the whole register is one strip, the bit itself comes back.
  return RowOf(below) && !RowOf(below)->strip ? below : Step(bit, 1);
}

QSize RegisterDiagram::minimumSizeHint() const {
  const int least = LeastCellWidth();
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

// The width plays no part: the number of bits in a row is fixed by the layout, and more room only
// widens the cells.
int RegisterDiagram::heightForWidth(int) const {
  return minimumSizeHint().height();
}

// Null for a bit in a strip or outside the register; callers use that as the test for whether a
// bit can be shown, named or toggled. The column counts from the row's highest bit, so in the row
// 19 to 4, bit 17 is in column 2.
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
  // The check on x is needed because integer division rounds towards zero: a point just left of
  // the margin would otherwise fall in column 0.
  if (!m_layout || at.x() < kMargin) {
    return -1;
  }
  const int column = (at.x() - kMargin) / CellWidth();
  for (const Row& row : m_rows) {
    const int height = row.strip ? StripHeight() : RowHeight();
    if (at.y() >= row.top && at.y() < row.top + height) {
      const int bit = row.high - column;
      // The whole height of a row counts, so the number and the field name above a cell also stand
      // for its bit. Columns past the last bit of a short row give -1: in the row 3 to 0, column 5
      // would be bit -2.
      return row.strip || column >= BitsPerRow() || bit < row.low ? -1 : bit;
    }
  }
  return -1;
}

const LayoutField* RegisterDiagram::FieldOf(int bit) const {
  return bit >= 0 && bit < 64 ? m_fieldOf[static_cast<std::size_t>(bit)] : nullptr;
}

void RegisterDiagram::paintEvent(QPaintEvent* event) {
  if (!m_layout) {
    return;
  }
  // A change of the register repaints the cells of the bits it changed alone: what lies outside
  // the area to paint is not drawn, and the texts that recur are laid out once.
  const QRect dirty = event->rect();
  QPainter painter(this);
  const QPalette& colors = palette();
  const int perRow = BitsPerRow();
  const int line = fontMetrics().height();
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  // An empty m_numbers stands for both caches; clearing it on a font change also has the digits
  // laid out again.
  if (m_numbers.empty()) {
    for (int bit = 0; bit < 64; ++bit) {
      m_numbers.emplace_back(QString::number(bit));
      m_numbers.back().prepare(QTransform(), small);
    }
    for (const char* digit : {"0", "1"}) {
      m_digits[digit[0] - '0'] = QStaticText(QString::fromLatin1(digit));
      m_digits[digit[0] - '0'].prepare(QTransform(), font());
    }
  }
  // A static text centred in a rectangle.
  const auto centred = [&painter](const QRect& in, const QStaticText& text) {
    const QSizeF size = text.size();
    painter.drawStaticText(QPointF(in.left() + (in.width() - size.width()) / 2,
                                   in.top() + (in.height() - size.height()) / 2),
                           text);
  };
  for (const Row& row : m_rows) {
    // Despite its name this is the row's highest bit number, not a coordinate; the vertical
    // position is y.
    const int rowTop = row.high;
    const int rowLow = row.low;
    const int y = row.top;
    const int height = row.strip ? StripHeight() : RowHeight();
    if (!dirty.intersects(QRect(0, y, width(), height))) {
      continue;
    }
    if (row.strip) {
      // Bits no field names, as one strip: which they are, and what they hold.
      const int bits = row.high - row.low + 1;
      // A strip can cover all 64 bits, and shifting a 64-bit value by 64 is undefined, so that
      // case takes a full mask. For the strip 63 to 16, the value is shifted by 16 and masked to
      // 48 bits.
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
      const QRect number(cell.left(), y, cell.width(), line);
      if (dirty.intersects(number)) {
        centred(number, m_numbers[static_cast<std::size_t>(bit)]);
      }
    }
    // The fields' boxes with their names, and shading where no field is.
    painter.setFont(font());
    const QRect namesRow(kMargin, y + line + 2, perRow * CellWidth(), line + 2);
    for (int bit = rowTop; bit >= rowLow;) {
      const LayoutField* field = FieldOf(bit);
      int low = bit;
      // Neighbouring bits with the same field form one box. A field that crosses into another row,
      // or has separate pieces, gets a named box for each run.
      while (low - 1 >= rowLow && FieldOf(low - 1) == field) {
        --low;
      }
      const QRect left = CellOf(bit);
      const QRect right = CellOf(low);
      const QRect box(left.left(), namesRow.top(), right.right() - left.left() + 1,
                      right.bottom() - namesRow.top() + 1);
      if (!dirty.intersects(box)) {
        // nothing of it to paint
      } else if (field) {
        // The fill stops above the cells, which paint their own backgrounds below.
        painter.fillRect(box.adjusted(0, 0, 0, -(left.height())), colors.color(QPalette::Base));
        painter.setPen(colors.color(QPalette::WindowText));
        // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's width and
        // height, hence the -1 here and for the cells.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        const QRect names(box.left() + 2, namesRow.top(), box.width() - 4, namesRow.height());
        if (dirty.intersects(names)) {
          painter.drawText(
              names, Qt::AlignCenter,
              fontMetrics().elidedText(FromUtf8(field->name), Qt::ElideRight, names.width()));
        }
      } else {
        // This shading covers the cells too; a clear bit without a field is not filled again
        // below, so it stays shaded, while a set one is highlighted.
        painter.fillRect(box, colors.color(QPalette::Mid));
      }
      bit = low - 1;
    }
    // The bits, each in its cell, with the lines between them.
    for (int bit = rowTop; bit >= rowLow; --bit) {
      const QRect cell = CellOf(bit);
      if (!dirty.intersects(cell)) {
        continue;
      }
      const bool set = (m_value >> bit) & 1u;
      if (set) {
        painter.fillRect(cell.adjusted(1, 1, -1, -1), colors.color(QPalette::Highlight));
      } else if (FieldOf(bit)) {
        painter.fillRect(cell.adjusted(1, 1, -1, -1), colors.color(QPalette::Base));
      }
      painter.setPen(colors.color(set ? QPalette::HighlightedText : QPalette::WindowText));
      centred(cell, m_digits[set ? 1 : 0]);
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
  // Other buttons, strips and empty space count as no bit and go to the base class.
  const int bit = event->button() == Qt::LeftButton ? BitAt(event->position().toPoint()) : -1;
  if (bit < 0) {
    QWidget::mousePressEvent(event);
    return;
  }
  m_current = bit;
  update();
  ToggleBit(bit);
}

void RegisterDiagram::keyPressEvent(QKeyEvent* event) {
  // Keys with a modifier are passed on, so that combinations such as Ctrl+Home stay free for
  // others.
  if (!m_layout || event->modifiers() != Qt::NoModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  int next = m_current;
  switch (event->key()) {
    case Qt::Key_Left:
      // Higher bits are drawn further left, so Left adds 1 and Up adds a whole row. Since full
      // rows sit above the short one, a row's step keeps the column: Down from bit 19 of 20 gives
      // bit 3, both in column 0, while Down from bit 2 finds nothing and stays.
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
      ToggleBit(m_current);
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
    // Away from the cells' columns and over strips, the base class shows the general tip set in
    // the constructor.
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
  // The tip is tied to the cell's rectangle, so Qt hides it once the pointer moves outside it.
  QToolTip::showText(help->globalPos(), text, this, CellOf(bit));
  return true;
}

void RegisterDiagram::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    // The cached width and texts must go before the geometry is worked out again, or it would rest
    // on the old font.
    m_leastCell = 0;
    m_numbers.clear();
    PlaceRows();
    updateGeometry();
  }
}

void RegisterDiagram::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
  TellCurrent();
}

QString RegisterDiagram::BitName(int bit) const {
  // "Bit 5, MODE, bits 6:4"; "Bit 0, CF"; "Bit 1, no field".
  const LayoutField* field = FieldOf(bit);
  QString name = QStringLiteral("Bit %1").arg(bit);
  if (!field) {
    return name + QStringLiteral(", no field");
  }
  name += QStringLiteral(", ") + FromUtf8(field->name);
  return FieldWidth(*field) == 1
             ? name
             : name + QStringLiteral(", bits ") + FromUtf8(FieldBitsText(*field));
}

int RegisterDiagram::IndexOfBit(int bit) const {
  return bit >= 0 && bit < 64 ? m_indexOf[static_cast<std::size_t>(bit)] : -1;
}

// The one gate for mouse, Space and readers: nothing happens if the diagram is read-only, no
// handler is set or the bit has no cell. The value is not changed here.
void RegisterDiagram::ToggleBit(int bit) {
  if (m_writable && m_toggle && !CellOf(bit).isNull()) {
    m_toggle(bit);
  }
}

// Names the current bit by its child index, the one DiagramInterface::child resolves. Nothing is
// sent while no assistive tool is active, the focus is elsewhere or the bit has no cell.
void RegisterDiagram::TellCurrent() {
  const int index = IndexOfBit(m_current);
  if (!QAccessible::isActive() || !hasFocus() || index < 0) {
    return;
  }
  QAccessibleEvent focus(this, QAccessible::Focus);
  focus.setChild(index);
  QAccessible::updateAccessibility(&focus);
}

void RegisterDiagram::TellStates(std::uint64_t changed) {
  if (!QAccessible::isActive()) {
    return;
  }
  // The event says which kind of state changed, not its new value, so the same flag serves bits
  // that were set and bits that were cleared.
  QAccessible::State checked;
  checked.checked = true;
  for (int bit = 0; bit < 64; ++bit) {
    const int index = (changed >> bit) & 1u ? IndexOfBit(bit) : -1;
    if (index >= 0) {
      QAccessibleStateChangeEvent event(this, checked);
      event.setChild(index);
      QAccessible::updateAccessibility(&event);
    }
  }
}
