// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// A column of lines, each a label and a value, under bold headings: the Inspector's readings and
// its recent values. Most values change at every keystroke, so a change repaints only the glyphs
// of a value that differ, drawn from glyphs looked up once per font; values may come from a
// source that is asked only for the lines in view; and a reader is told only of the line it
// stands on. One line at a time is current: the arrow keys, Home, End and the page keys move it,
// a click chooses it, and Enter or a double click activates it.
#pragma once

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QRawFont>

#include <array>
#include <functional>
#include <string>
#include <vector>

class LinesView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // A reader hears a line as its label, the separator and its value.
  LinesView(QWidget* parent, QString separator);

  int AddHeading(const QString& text);
  int AddLine(const QString& label, const QString& value = {});
  // Keeps the first count lines.
  void Truncate(int count);
  // A changed text is repainted with the next ShowChanges(); an unchanged one costs a comparison.
  void SetLabel(int line, const QString& label);
  void SetValue(int line, QAnyStringView value);
  // What a reader hears in place of a line's label that needs its heading to be understood alone
  // ("Signed 8-bit" for "8-bit" under "Signed"); the line shows its label as before.
  void SetReaderLabel(int line, const QString& label);
  // Repaints, at once, the texts that changed since the last call.
  void ShowChanges();

  // A text a source hands out: a view of a string the source keeps, which needs to last only
  // until the view has compared it with what it shows (most values are unchanged, and cost no
  // copy). A temporary string cannot become one, so no source can hand out a text already gone.
  class SourceText {
   public:
    SourceText() = default;
    SourceText(const QString& text) : m_text(text) {}
    SourceText(const std::string& text)  // UTF-8
        : m_text(QUtf8StringView(text.data(), static_cast<qsizetype>(text.size()))) {}
    SourceText(QString&&) = delete;
    SourceText(std::string&&) = delete;
    QAnyStringView View() const { return m_text; }

   private:
    QAnyStringView m_text;
  };
  // Where the values come from instead, line by line: it is asked for the lines in view as they
  // are drawn, and for any line whose value is wanted.
  using ValueSource = std::function<SourceText(int line)>;
  void SetValueSource(ValueSource source);
  // The source's values may all have changed: those in view are asked again at once and repainted
  // where they differ; the others are asked when they come into view.
  void ValuesChanged();
  // The values are not measured until they are drawn: the scrolling width holds this text.
  void ReserveValueWidth(const QString& widest);

  int Count() const { return static_cast<int>(m_lines.size()); }
  bool IsHeading(int line) const { return m_lines[Index(line)].heading; }
  const QString& Label(int line) const { return m_lines[Index(line)].label.text; }
  QString Value(int line) const;
  // The line as it shows: its label, the separator and its value.
  QString Text(int line) const;
  // What a reader hears of the line: the same, with the reader's label where it has one.
  QString AccessibleText(int line) const;
  // The line chosen, or -1.
  int Current() const { return m_current; }
  void SetCurrent(int line);
  // Where the line stands, in the viewport.
  QRect LineRect(int line) const;
  int LineAt(QPoint inViewport) const;

  QSize sizeHint() const override;

 signals:
  void Activated(int line);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  // The glyphs of printable ASCII in one font, looked up once: every text here is made of them.
  struct Glyphs {
    QRawFont font;
    std::array<quint32, 95> index{};
    std::array<qreal, 95> advance{};
  };
  // A text and the glyphs it is drawn with (none where it leaves printable ASCII), each at its
  // place from the text's start.
  struct Run {
    QString text;
    std::vector<quint32> glyphs;
    std::vector<QPointF> places;
    qreal width = 0;
  };
  struct Line {
    bool heading = false;
    Run label;
    Run value;
    bool stale = false;  // the source's value is not asked yet
    QString readerLabel{};
  };

  static std::size_t Index(int line) { return static_cast<std::size_t>(line); }
  static Glyphs GlyphsOf(const QFont& font);
  Run Shaped(const QString& text, bool bold) const;
  void ShapeInto(Run& run, const QString& text, bool bold) const;
  void FontsChanged();
  // The glyphs of one paint in one font and one colour, drawn together with one call.
  struct Batch {
    std::vector<quint32> glyphs;
    std::vector<QPointF> places;
  };
  // Takes the glyphs of a run that reach into the area into their batch, or draws a run made of
  // other characters as text; drawn counts the run's glyphs taken already in this paint.
  void Draw(QPainter& painter, const Run& run, QPointF baseline, int batch, QRect area,
            std::size_t& drawn);
  // Fills and takes the glyphs of the lines, or their parts, that reach into the area.
  void DrawArea(QPainter& painter, QRect area);
  // The part of a cell whose ink differs between two texts, from the cell's left.
  static std::pair<qreal, qreal> ChangedSpan(const Run& before, const Run& after);
  // Marks the part of a cell that differs between two texts as changed.
  void Changed(QRect cell, const Run& before, const Run& after);
  QRect ValueRect(int line) const;
  QRect LabelRect(int line) const;
  void UpdateScrollBars();
  void Notify(int line, QAccessible::Event event) const;
  // Takes the source's value into the line; where it differs from what is drawn, the part that
  // differs goes into the changed region.
  void Fetch(int line);
  // Takes the value into the line to be repainted where it differs; says whether it did.
  bool TakeValue(int line, QAnyStringView value);
  int Step(int from, int by) const;
  // Scrolls as little as brings the whole line into view.
  void BringIntoView(int line);

  QString m_separator;
  ValueSource m_source;
  std::vector<Line> m_lines;
  int m_current = -1;
  bool m_hasHeadings = false;
  QFont m_bold;
  Glyphs m_plainGlyphs;
  Glyphs m_boldGlyphs;
  int m_lineHeight = 0;
  int m_viewHeight = 0;  // of the viewport, as it was at the last resize
  int m_baseline = 0;    // from a line's top
  int m_labelWidth = 0;
  int m_contentWidth = 0;
  std::vector<QRect> m_changed;  // in content coordinates, each within one line
  bool m_changedAll = false;
  std::vector<QRect> m_parts;        // room for the region ShowChanges makes
  Run m_spare;                       // room for the next value that changes
  std::array<Batch, 4> m_batches;    // plain and bold, on the base and on the highlight
  std::vector<std::size_t> m_drawn;  // for each line's label and value
};
