// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "ui/lines_view.h"

#include <QAccessibleWidget>
#include <QGlyphRun>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "ui/accessible_parts.h"

namespace {

constexpr int kMargin = 4;       // left of a heading, and of a line where there are no headings
constexpr int kIndent = 12;      // a line under a heading
constexpr int kColumnGap = 16;   // between the labels and the values
constexpr int kInkOverhang = 2;  // how far a glyph's antialiased ink may reach past its advance
constexpr char16_t kFirstGlyph = u' ';
constexpr char16_t kLastGlyph = u'~';

// A line as a reader meets it: a list item, or the heading of the items that follow.
class LineInterface : public AccessiblePart<LinesView> {
 public:
  LineInterface(LinesView* view, int line) : AccessiblePart(view), m_line(line) {}

  bool isValid() const override { return m_widget && m_line < m_widget->Count(); }
  QString text(QAccessible::Text kind) const override {
    return isValid() && kind == QAccessible::Name ? m_widget->AccessibleText(m_line) : QString();
  }
  QRect rect() const override {
    if (!isValid()) {
      return {};
    }
    const QRect line = m_widget->LineRect(m_line);
    return QRect(m_widget->viewport()->mapToGlobal(line.topLeft()), line.size());
  }
  QAccessible::Role role() const override {
    return isValid() && m_widget->IsHeading(m_line) ? QAccessible::StaticText
                                                    : QAccessible::ListItem;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.invisible = !m_widget->viewport()->rect().intersects(m_widget->LineRect(m_line));
    s.readOnly = true;
    if (!m_widget->IsHeading(m_line)) {
      s.selectable = true;
      s.focusable = true;
      s.selected = m_widget->Current() == m_line;
      s.focused = s.selected && m_widget->hasFocus();
    }
    return s;
  }

 private:
  int m_line;
};

// The view as a list of its lines; the lines' interfaces are made as a reader asks for them.
class ViewInterface : public QAccessibleWidget {
 public:
  explicit ViewInterface(LinesView* view) : QAccessibleWidget(view, QAccessible::List) {}

  int childCount() const override { return View()->Count(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= View()->Count()) {
      return nullptr;
    }
    return m_lines.Part(index, [&] { return new LineInterface(View(), index); });
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const int line = m_lines.KeyOf(child);
    return line < View()->Count() ? line : -1;
  }
  QAccessibleInterface* focusChild() const override {
    return View()->hasFocus() && View()->Current() >= 0 ? child(View()->Current()) : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    return child(View()->LineAt(View()->viewport()->mapFromGlobal(QPoint(x, y))));
  }

 private:
  LinesView* View() const { return static_cast<LinesView*>(widget()); }

  mutable AccessibleParts m_lines;
};

QAccessibleInterface* Factory(const QString& /*key*/, QObject* object) {
  auto* view = qobject_cast<LinesView*>(object);
  return view ? new ViewInterface(view) : nullptr;
}

}  // namespace

LinesView::LinesView(QWidget* parent, QString separator)
    : QAbstractScrollArea(parent), m_separator(std::move(separator)) {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Base);
  FontsChanged();
}

int LinesView::AddHeading(const QString& text) {
  m_hasHeadings = true;
  m_lines.push_back({true, Shaped(text, true), {}});
  UpdateScrollBars();
  viewport()->update();
  return Count() - 1;
}

int LinesView::AddLine(const QString& label, const QString& value) {
  m_lines.push_back({false, Shaped(label, false), Shaped(value, false)});
  const Line& line = m_lines.back();
  m_labelWidth = std::max(m_labelWidth, static_cast<int>(std::ceil(line.label.width)));
  UpdateScrollBars();
  viewport()->update(LineRect(Count() - 1));
  return Count() - 1;
}

void LinesView::Truncate(int count) {
  if (count >= Count()) {
    return;
  }
  m_lines.resize(Index(std::max(0, count)));
  if (m_current >= Count()) {
    m_current = -1;
  }
  UpdateScrollBars();
  viewport()->update();
}

void LinesView::SetLabel(int line, const QString& label) {
  Line& shown = m_lines[Index(line)];
  if (shown.label.text == label) {
    return;
  }
  Run after = Shaped(label, shown.heading);
  if (!shown.heading && after.width > m_labelWidth) {
    // The values move right: every line is drawn again.
    m_labelWidth = static_cast<int>(std::ceil(after.width));
    UpdateScrollBars();
    m_changedAll = true;
  }
  Changed(LabelRect(line), shown.label, after);
  shown.label = std::move(after);
  if (line == m_current) {
    Notify(line, QAccessible::NameChanged);
  }
}

void LinesView::SetValue(int line, QAnyStringView value) {
  if (TakeValue(line, value) && line == m_current) {
    Notify(line, QAccessible::NameChanged);
  }
}

void LinesView::SetReaderLabel(int line, const QString& label) {
  QString& told = m_lines[Index(line)].readerLabel;
  if (told == label) {
    return;
  }
  told = label;
  if (line == m_current) {
    Notify(line, QAccessible::NameChanged);
  }
}

bool LinesView::TakeValue(int line, QAnyStringView value) {
  Line& shown = m_lines[Index(line)];
  if (QAnyStringView::equal(shown.value.text, value)) {
    return false;
  }
  // The run it replaces lends its room to the next change.
  ShapeInto(m_spare, value.toString(), false);
  const QRect cell = ValueRect(line);
  Changed(cell, shown.value, m_spare);
  std::swap(shown.value, m_spare);
  if (cell.left() + static_cast<int>(std::ceil(shown.value.width)) + kMargin > m_contentWidth) {
    UpdateScrollBars();
  }
  return true;
}

void LinesView::Changed(QRect cell, const Run& before, const Run& after) {
  // Most changes leave the start of a text as it was (and often its end): only the glyphs
  // between are drawn again.
  const auto [from, to] = ChangedSpan(before, after);
  m_changed.emplace_back(cell.left() + static_cast<int>(std::floor(from)) - kInkOverhang,
                         cell.top(), static_cast<int>(std::ceil(to - from)) + 2 * kInkOverhang + 1,
                         cell.height());
}

void LinesView::ShowChanges() {
  if (m_changedAll) {
    m_changedAll = false;
    m_changed.clear();
    viewport()->update();
    return;
  }
  if (m_changed.empty()) {
    return;
  }
  // One region made at once from the parts, in the order a region keeps its rectangles: by
  // line, then from the left, with the parts of a line that overlap or touch joined.
  std::sort(m_changed.begin(), m_changed.end(), [](const QRect& a, const QRect& b) {
    return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
  });
  std::vector<QRect>& parts = m_parts;
  parts.clear();
  const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
  const QRect inView = viewport()->rect();
  for (const QRect& changed : m_changed) {
    const QRect part = changed.translated(-scrolled) & inView;
    if (part.isEmpty()) {
      continue;
    }
    if (!parts.empty() && parts.back().top() == part.top() &&
        parts.back().right() + 1 >= part.left()) {
      parts.back() = parts.back().united(part);
    } else {
      parts.push_back(part);
    }
  }
  m_changed.clear();
  if (!parts.empty()) {
    QRegion region;
    region.setRects(parts.data(), static_cast<int>(parts.size()));
    viewport()->update(region);
  }
}

void LinesView::SetValueSource(ValueSource source) {
  m_source = std::move(source);
  for (Line& line : m_lines) {
    line.stale = !line.heading;
  }
  viewport()->update();
}

void LinesView::ValuesChanged() {
  if (!m_source) {
    return;
  }
  const int top = verticalScrollBar()->value();
  const int first = top / m_lineHeight;
  const int last = (top + viewport()->height() - 1) / m_lineHeight;
  for (int line = 0; line < Count(); ++line) {
    Line& shown = m_lines[Index(line)];
    if (shown.heading) {
      continue;
    }
    if (line == m_current) {
      // The reader is told of a change of the line it stands on.
      shown.stale = false;
      SetValue(line, m_source(line).View());
    } else if (line >= first && line <= last) {
      Fetch(line);
    } else {
      shown.stale = true;
    }
  }
  ShowChanges();
}

void LinesView::Fetch(int line) {
  // A reader asking for a line not taken in yet was given the source's value already: taking it
  // in tells the reader nothing new.
  m_lines[Index(line)].stale = false;
  TakeValue(line, m_source(line).View());
}

void LinesView::ReserveValueWidth(const QString& widest) {
  const int left = kMargin + (m_hasHeadings ? kIndent : 0) + m_labelWidth + kColumnGap;
  m_contentWidth = std::max(
      m_contentWidth, left + static_cast<int>(std::ceil(Shaped(widest, false).width)) + kMargin);
  UpdateScrollBars();
}

QString LinesView::Value(int line) const {
  const Line& shown = m_lines[Index(line)];
  return m_source && !shown.heading && shown.stale ? m_source(line).View().toString()
                                                   : shown.value.text;
}

QString LinesView::Text(int line) const {
  const Line& shown = m_lines[Index(line)];
  return shown.heading ? shown.label.text : shown.label.text + m_separator + Value(line);
}

QString LinesView::AccessibleText(int line) const {
  const Line& shown = m_lines[Index(line)];
  return shown.heading || shown.readerLabel.isEmpty()
             ? Text(line)
             : shown.readerLabel + m_separator + Value(line);
}

void LinesView::SetCurrent(int line) {
  if (line >= Count() || (line >= 0 && IsHeading(line))) {
    return;
  }
  if (line == m_current) {
    return;
  }
  const int left = m_current;
  m_current = line;
  if (left >= 0) {
    viewport()->update(LineRect(left));
    // A reader keeps the states it was told: the line left is told as no longer selected.
    Notify(left, QAccessible::SelectionRemove);
  }
  if (line < 0) {
    return;
  }
  BringIntoView(line);
  viewport()->update(LineRect(line));
  Notify(line, QAccessible::Selection);
  if (hasFocus()) {
    Notify(line, QAccessible::Focus);
  }
}

void LinesView::BringIntoView(int line) {
  const int top = line * m_lineHeight;
  QScrollBar* bar = verticalScrollBar();
  if (top < bar->value()) {
    bar->setValue(top);
  } else if (top + m_lineHeight > bar->value() + viewport()->height()) {
    bar->setValue(top + m_lineHeight - viewport()->height());
  }
}

QRect LinesView::LineRect(int line) const {
  return {0, line * m_lineHeight - verticalScrollBar()->value(), viewport()->width(), m_lineHeight};
}

int LinesView::LineAt(QPoint inViewport) const {
  if (m_lineHeight <= 0 || inViewport.y() < 0) {
    return -1;
  }
  const int line = (inViewport.y() + verticalScrollBar()->value()) / m_lineHeight;
  return line < Count() ? line : -1;
}

QSize LinesView::sizeHint() const {
  // Wide enough for the widest value without scrolling; the height is the layout's to give.
  const int frame = 2 * frameWidth();
  return {m_contentWidth + frame + verticalScrollBar()->sizeHint().width(),
          QAbstractScrollArea::sizeHint().height()};
}

void LinesView::paintEvent(QPaintEvent* event) {
  // Lines that come into view take their values first; a part of one outside this paint is
  // painted next.
  const QRect whole = event->rect();
  const int top = verticalScrollBar()->value();
  for (int line = std::max(0, (whole.top() + top) / m_lineHeight);
       line <= std::min(Count() - 1, (whole.bottom() + top) / m_lineHeight); ++line) {
    if (m_lines[Index(line)].stale) {
      Fetch(line);
    }
  }
  const QRect painted = whole.translated(horizontalScrollBar()->value(), top);
  std::erase_if(m_changed, [&](const QRect& changed) { return painted.contains(changed); });
  ShowChanges();
  QPainter painter(viewport());
  // A keystroke changes a few spans of a few values: their glyphs are taken together and drawn
  // with a call for each font and colour.
  m_drawn.assign(2 * m_lines.size(), 0);
  for (const QRect& area : event->region()) {
    DrawArea(painter, area);
  }
  const QPalette& colours = palette();
  for (std::size_t batch = 0; batch < m_batches.size(); ++batch) {
    Batch& glyphs = m_batches[batch];
    if (glyphs.glyphs.empty()) {
      continue;
    }
    QGlyphRun run;
    run.setRawFont((batch & 1 ? m_boldGlyphs : m_plainGlyphs).font);
    run.setRawData(glyphs.glyphs.data(), glyphs.places.data(),
                   static_cast<int>(glyphs.glyphs.size()));
    painter.setPen(colours.color(batch & 2 ? QPalette::HighlightedText : QPalette::Text));
    painter.drawGlyphRun(QPointF(0, 0), run);
    glyphs.glyphs.clear();
    glyphs.places.clear();
  }
  // A keyboard user sees where the focus is, as on the calculator's buttons: the style's own frame
  // all but vanishes on the highlight, and both lists show a highlighted line. Black dots on
  // white, along the inside of the line's edges at any scale, so that a repaint of the line
  // takes all of it away.
  if (m_current >= 0 && hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange) &&
      event->region().intersects(LineRect(m_current))) {
    const QRectF inside = QRectF(LineRect(m_current)).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(inside);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(inside);
  }
}

void LinesView::DrawArea(QPainter& painter, QRect area) {
  const int dx = -horizontalScrollBar()->value();
  const int dy = -verticalScrollBar()->value();
  const int first = std::max(0, (area.top() - dy) / m_lineHeight);
  const int last = std::min(Count() - 1, (area.bottom() - dy) / m_lineHeight);
  for (int line = first; line <= last; ++line) {
    const Line& shown = m_lines[Index(line)];
    const QRect row = LineRect(line);
    const bool current = line == m_current;
    if (current) {
      painter.fillRect(row & area, palette().brush(QPalette::Highlight));
    }
    const QPointF baseline(0, row.top() + m_baseline);
    const int batch = (current ? 2 : 0) | (shown.heading ? 1 : 0);
    const QRect label = LabelRect(line).translated(dx, dy);
    if (label.intersects(area)) {
      Draw(painter, shown.label, baseline + QPointF(label.left(), 0), batch, area,
           m_drawn[2 * Index(line)]);
    }
    const QRect value = ValueRect(line).translated(dx, dy);
    if (!shown.heading && value.intersects(area)) {
      Draw(painter, shown.value, baseline + QPointF(value.left(), 0), batch, area,
           m_drawn[2 * Index(line) + 1]);
    }
  }
}

void LinesView::keyPressEvent(QKeyEvent* event) {
  const int page = std::max(1, viewport()->height() / m_lineHeight - 1);
  int to = -2;
  switch (event->key()) {
    case Qt::Key_Up:
      to = Step(m_current, -1);
      break;
    case Qt::Key_Down:
      to = Step(m_current, 1);
      break;
    case Qt::Key_PageUp:
      to = Step(m_current, -page);
      break;
    case Qt::Key_PageDown:
      to = Step(m_current, page);
      break;
    case Qt::Key_Home:
      to = Step(-1, 1);
      break;
    case Qt::Key_End:
      to = Step(Count(), -1);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (m_current >= 0 && event->modifiers() == Qt::NoModifier) {
        emit Activated(m_current);
        return;
      }
      break;
    default:
      break;
  }
  if (to == -2 || event->modifiers() & ~Qt::KeypadModifier) {
    event->ignore();  // the window's keys: Escape closes it, Tab moves on
    return;
  }
  SetCurrent(to);
}

// The next line that is not a heading, by lines from a line; where there is none that far, the
// last one on the way; where there is none at all, the line it started on.
int LinesView::Step(int from, int by) const {
  const int direction = by < 0 ? -1 : 1;
  int found = from >= 0 && from < Count() ? from : -1;
  int moved = 0;
  for (int line = from + direction; line >= 0 && line < Count(); line += direction) {
    if (!IsHeading(line)) {
      found = line;
      if (++moved == std::abs(by)) {
        break;
      }
    }
  }
  return found;
}

void LinesView::mousePressEvent(QMouseEvent* event) {
  const int line = LineAt(event->position().toPoint());
  if (line >= 0 && !IsHeading(line)) {
    SetCurrent(line);
  }
  QAbstractScrollArea::mousePressEvent(event);
}

void LinesView::mouseDoubleClickEvent(QMouseEvent* event) {
  const int line = LineAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && line >= 0 && !IsHeading(line)) {
    SetCurrent(line);
    emit Activated(line);
    return;
  }
  QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void LinesView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  if (m_current < 0) {
    SetCurrent(Step(-1, 1));
  } else {
    viewport()->update(LineRect(m_current));
  }
  // Once this returns, Qt tells a reader of the focus on the view itself, which would leave the
  // reader on the list: the line's focus is told after that.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (hasFocus() && m_current >= 0) {
          Notify(m_current, QAccessible::Focus);
        }
      },
      Qt::QueuedConnection);
}

void LinesView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  if (m_current >= 0) {
    viewport()->update(LineRect(m_current));
  }
}

void LinesView::resizeEvent(QResizeEvent* event) {
  // A current line in view stays in view as the lines get less room, say from a horizontal
  // scroll bar that a wide value brought as it came into view, just after the line was moved to.
  const int top = verticalScrollBar()->value();
  const bool wasInView = m_current >= 0 && m_current * m_lineHeight >= top &&
                         (m_current + 1) * m_lineHeight <= top + m_viewHeight;
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
  m_viewHeight = viewport()->height();
  if (wasInView) {
    BringIntoView(m_current);
  }
}

void LinesView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    FontsChanged();
  }
}

void LinesView::scrollContentsBy(int /*dx*/, int /*dy*/) {
  viewport()->update();
}

LinesView::Glyphs LinesView::GlyphsOf(const QFont& font) {
  Glyphs glyphs;
  glyphs.font = QRawFont::fromFont(font);
  QString ascii;
  for (char16_t c = kFirstGlyph; c <= kLastGlyph; ++c) {
    ascii.append(QChar(c));
  }
  const QList<quint32> indexes = glyphs.font.glyphIndexesForString(ascii);
  if (!glyphs.font.isValid() || indexes.size() != ascii.size() || indexes.contains(0u)) {
    glyphs.font = QRawFont();  // drawn as text, without the table
    return glyphs;
  }
  const QList<QPointF> advances = glyphs.font.advancesForGlyphIndexes(indexes);
  for (qsizetype i = 0; i < indexes.size(); ++i) {
    glyphs.index[static_cast<std::size_t>(i)] = indexes[i];
    glyphs.advance[static_cast<std::size_t>(i)] = advances[i].x();
  }
  return glyphs;
}

LinesView::Run LinesView::Shaped(const QString& text, bool bold) const {
  Run run;
  ShapeInto(run, text, bold);
  return run;
}

void LinesView::ShapeInto(Run& run, const QString& text, bool bold) const {
  run.text = text;
  run.glyphs.clear();
  run.places.clear();
  run.width = 0;
  const Glyphs& glyphs = bold ? m_boldGlyphs : m_plainGlyphs;
  const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) {
    return c.unicode() >= kFirstGlyph && c.unicode() <= kLastGlyph;
  });
  if (!glyphs.font.isValid() || !ascii) {
    run.width = QFontMetricsF(bold ? m_bold : font()).horizontalAdvance(text);
    return;
  }
  for (const QChar c : text) {
    const auto i = static_cast<std::size_t>(c.unicode() - kFirstGlyph);
    run.glyphs.push_back(glyphs.index[i]);
    run.places.emplace_back(run.width, 0);
    run.width += glyphs.advance[i];
  }
}

std::pair<qreal, qreal> LinesView::ChangedSpan(const Run& before, const Run& after) {
  const qreal whole = std::max(before.width, after.width);
  if (before.glyphs.empty() || after.glyphs.empty()) {
    return {0, whole};
  }
  const auto [differs, _] = std::mismatch(before.glyphs.begin(), before.glyphs.end(),
                                          after.glyphs.begin(), after.glyphs.end());
  const auto first = static_cast<std::size_t>(differs - before.glyphs.begin());
  const qreal from = first < before.places.size() ? before.places[first].x() : before.width;
  // An end in common counts where it stands at the same place in both.
  std::size_t same = 0;
  const std::size_t shorter = std::min(before.glyphs.size(), after.glyphs.size()) - first;
  while (same < shorter && before.glyphs[before.glyphs.size() - 1 - same] ==
                               after.glyphs[after.glyphs.size() - 1 - same]) {
    ++same;
  }
  while (same > 0 && before.places[before.glyphs.size() - same].x() !=
                         after.places[after.glyphs.size() - same].x()) {
    --same;
  }
  const qreal to = same > 0 ? before.places[before.glyphs.size() - same].x() : whole;
  return {from, std::max(from, to)};
}

void LinesView::FontsChanged() {
  m_bold = font();
  m_bold.setBold(true);
  m_plainGlyphs = GlyphsOf(font());
  m_boldGlyphs = GlyphsOf(m_bold);
  m_lineHeight = fontMetrics().height() + 2;
  m_baseline = (m_lineHeight - fontMetrics().height()) / 2 + fontMetrics().ascent();
  m_labelWidth = 0;
  for (Line& line : m_lines) {
    line.label = Shaped(line.label.text, line.heading);
    line.value = Shaped(line.value.text, false);
    if (!line.heading) {
      m_labelWidth = std::max(m_labelWidth, static_cast<int>(std::ceil(line.label.width)));
    }
  }
  m_contentWidth = 0;
  UpdateScrollBars();
  verticalScrollBar()->setSingleStep(m_lineHeight);
  viewport()->update();
}

void LinesView::Draw(QPainter& painter, const Run& run, QPointF baseline, int batch, QRect area,
                     std::size_t& drawn) {
  if (run.glyphs.empty()) {
    if (!run.text.isEmpty() && drawn == 0) {
      drawn = 1;
      painter.setFont(batch & 1 ? m_bold : font());
      painter.setPen(palette().color(batch & 2 ? QPalette::HighlightedText : QPalette::Text));
      painter.drawText(baseline, run.text);
    }
    return;
  }
  const qreal left = area.left() - baseline.x() - kInkOverhang;
  const qreal right = area.right() + 1 - baseline.x() + kInkOverhang;
  const std::size_t count = run.glyphs.size();
  // A glyph reaching into two areas is taken once: drawn twice, its edges would darken.
  std::size_t first = drawn;
  while (first < count && (first + 1 < count ? run.places[first + 1].x() : run.width) <= left) {
    ++first;
  }
  std::size_t end = first;
  while (end < count && run.places[end].x() < right) {
    ++end;
  }
  drawn = std::max(drawn, end);
  Batch& glyphs = m_batches[static_cast<std::size_t>(batch)];
  for (std::size_t i = first; i < end; ++i) {
    glyphs.glyphs.push_back(run.glyphs[i]);
    glyphs.places.push_back(run.places[i] + baseline);
  }
}

QRect LinesView::LabelRect(int line) const {
  const Line& shown = m_lines[Index(line)];
  const int left = kMargin + (m_hasHeadings && !shown.heading ? kIndent : 0);
  const int width = shown.heading ? static_cast<int>(std::ceil(shown.label.width)) : m_labelWidth;
  return {left, line * m_lineHeight, width + 1, m_lineHeight};
}

QRect LinesView::ValueRect(int line) const {
  const int left = kMargin + (m_hasHeadings ? kIndent : 0) + m_labelWidth + kColumnGap;
  return {left, line * m_lineHeight,
          static_cast<int>(std::ceil(m_lines[Index(line)].value.width)) + 1, m_lineHeight};
}

void LinesView::UpdateScrollBars() {
  int widest = 0;
  for (int line = 0; line < Count(); ++line) {
    widest = std::max(widest, (IsHeading(line) ? LabelRect(line) : ValueRect(line)).right());
  }
  m_contentWidth = std::max(m_contentWidth, widest + kMargin);
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setRange(0, std::max(0, Count() * m_lineHeight - viewport()->height()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setRange(0, std::max(0, m_contentWidth - viewport()->width()));
}

void LinesView::Notify(int line, QAccessible::Event event) const {
  if (!QAccessible::isActive()) {
    return;
  }
  QAccessibleEvent told(const_cast<LinesView*>(this), event);
  told.setChild(line);
  QAccessible::updateAccessibility(&told);
}
