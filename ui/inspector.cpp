// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "ui/inspector.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QSpinBox>
#include <QToolTip>
#include <QVBoxLayout>

#include "engine/calc_state.h"
#include "engine/expression.h"
#include "engine/number_reader.h"
#include "engine/readings.h"
#include "engine/recent_values.h"
#include "engine/text_forms.h"
#include "layouts/layout_files.h"
#include "platform/accessibility.h"
#include "platform/kit_style.h"
#include "platform/qt_text.h"
#include "ui/layout_panel.h"
#include "ui/lines_view.h"

namespace {

// The groups of lines, in their order; the bit field's group comes last. A reader hears a line
// alone, so a label that needs its group ("8-bit", "Value") is told after the group's short name.
struct Group {
  const char* title;
  std::vector<Reading> (*readings)(std::uint64_t v);
  const char* toldWith;  // empty where the labels are understood alone
};
const Group kGroups[] = {
    {"Unsigned", UnsignedReadings, "Unsigned"},
    {"Signed", SignedReadings, "Signed"},
    {"IEEE 754 binary64, all 64 bits",
     [](std::uint64_t v) { return FloatReadings(v, FloatFormat::Binary64); }, "binary64"},
    {"IEEE 754 binary32, the low 32 bits",
     [](std::uint64_t v) { return FloatReadings(v, FloatFormat::Binary32); }, "binary32"},
    {"IEEE 754 binary16, the low 16 bits",
     [](std::uint64_t v) { return FloatReadings(v, FloatFormat::Binary16); }, "binary16"},
    {"Bit counts", BitCountReadings, ""},
    {"Bytes", ByteReadings, ""},
};

// "Signed 8-bit", "binary16 value", "Bit field 31:0 signed".
QString ToldLabel(const QString& group, const QString& label) {
  return group.isEmpty() ? QString()
                         : group + QLatin1Char(' ') + label.left(1).toLower() + label.mid(1);
}

// Indexed by row number. The same numbers are the choices in m_follow, where 0 means the active
// row, so the first name stays empty.
constexpr const char* kRowNames[] = {"", "A", "B", "C"};

QString FieldTitle(int high, int low) {
  return QStringLiteral("Bit field %1:%2").arg(high).arg(low);
}

// What a field of those bits holds, for a message: "the 4 bits of 3:0 (0 to 15, or -8 to -1 as
// a signed number)".
QString FieldRange(int high, int low) {
  const int width = high - low + 1;
  if (width == 1) {
    return QStringLiteral("bit %1 (0 or 1, or -1 as a signed number)").arg(high);
  }
  const std::uint64_t top = width == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
  return QStringLiteral("the %1 bits of %2:%3 (0 to %4, or -%5 to -1 as a signed number)")
      .arg(width)
      .arg(high)
      .arg(low)
      .arg(FromUtf8(DecimalText(top)), FromUtf8(DecimalText(top / 2 + 1)));
}

// What the user typed, as a message quotes it: cut when long.
QString QuotedInput(const QString& text) {
  constexpr int kLongest = 40;
  const QString trimmed = text.trimmed();
  return QStringLiteral("\u201C%1\u201D")
      .arg(trimmed.size() > kLongest ? trimmed.left(kLongest) + QChar(0x2026) : trimmed);
}

// Holds a label whose text changes as the user types (the heading, the expression's message) in
// the room the window's layout gives it: a new text is only drawn again, where a label in the
// layout itself had the whole window laid out again and its text measured anew at each change.
// The room is as high as the label needs at its width, and so grows where a text takes another
// line.
class SteadyRoom : public QWidget {
 public:
  SteadyRoom(QLabel* label, QWidget* parent) : QWidget(parent), m_label(label) {
    label->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_height = label->fontMetrics().height();
  }
  // Called once its label's text is set.
  void Fit() {
    // Most texts take one line: measured as one, they need no layout of the label's text.
    const QFontMetrics metrics = m_label->fontMetrics();
    const bool oneLine = !m_label->wordWrap() || width() <= 0 ||
                         metrics.horizontalAdvance(m_label->text()) <= width();
    const int needed = oneLine ? metrics.height() : m_label->heightForWidth(width());
    if (needed > 0 && needed != m_height) {
      m_height = needed;
      updateGeometry();
    }
  }
  QSize sizeHint() const override { return {0, m_height}; }
  QSize minimumSizeHint() const override { return {0, m_height}; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    m_label->setGeometry(rect());
    if (event->size().width() != event->oldSize().width()) {
      Fit();
    }
  }

 private:
  QLabel* m_label;
  int m_height = 0;
};

}  // namespace

Inspector::Inspector(QWidget& window, Calculator& calculator)
    : QDialog(&window,
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_calculator(calculator) {
  setWindowTitle(QStringLiteral("Inspector"));
  setObjectName(QStringLiteral("Inspector"));
  setPalette(FixedPalette());
  setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(this);
  // The expression line, first: Ctrl+E brings the focus here.
  auto* expressionRow = new QHBoxLayout;
  auto* expressionLabel = new QLabel(QStringLiteral("E&xpression"), this);
  m_expression = new QLineEdit(this);
  m_expression->setObjectName(QStringLiteral("Expression"));
  m_expression->setAccessibleName(QStringLiteral("Expression"));
  m_expression->setPlaceholderText(QStringLiteral("(A << 4) | 0x0F"));
  m_expression->setToolTip(QStringLiteral(
      "An expression of C's integer operators on 64 bits, with A, B and C for the registers "
      "(rotl, rotr, bswap, bitrev, popcount, clz, ctz, bit, mask, bits, sext, asr, min, max). "
      "The readings preview its value; Enter puts it into the register shown, Up and Down bring "
      "back the expressions put before, Escape clears the line."));
  expressionLabel->setBuddy(m_expression);
  expressionRow->addWidget(expressionLabel);
  expressionRow->addWidget(m_expression, 1);
  layout->addLayout(expressionRow);
  m_expressionMessage = new QLabel(this);
  m_expressionMessage->setObjectName(QStringLiteral("ExpressionMessage"));
  m_expressionMessage->setWordWrap(true);
  // Its room stays while it is hidden: a keystroke that makes an error or mends one must not lay
  // the whole Inspector out again.
  m_expressionMessage->hide();
  m_messageRoom = new SteadyRoom(m_expressionMessage, this);
  layout->addWidget(m_messageRoom);
  m_tellTimer.setSingleShot(true);
  m_tellTimer.setInterval(300);
  connect(&m_tellTimer, &QTimer::timeout, this, [this] {
    if (m_toTell != m_told) {
      Tell(m_toTell);
    }
  });
  connect(m_expression, &QLineEdit::textEdited, this, [this] {
    m_historyAt = static_cast<int>(m_history.size());
    EvaluateTyped();
  });
  connect(m_expression, &QLineEdit::returnPressed, this, [this] { PutExpression(); });
  auto* top = new QHBoxLayout;
  m_heading = new QLabel(this);
  QFont bold = m_heading->font();
  bold.setBold(true);
  m_heading->setFont(bold);
  m_follow = new QComboBox(this);
  m_follow->addItems({QStringLiteral("Follow the active row"), QStringLiteral("A"),
                      QStringLiteral("B"), QStringLiteral("C")});
  m_follow->setAccessibleName(QStringLiteral("Register shown"));
  TellChoiceChanges(*m_follow);
  m_follow->setToolTip(
      QStringLiteral("Which register the Inspector shows: the row you work on, or A, B or C."));
  auto* followLabel = new QLabel(QStringLiteral("&Show:"), this);
  followLabel->setBuddy(m_follow);
  m_headingRoom = new SteadyRoom(m_heading, this);
  top->addWidget(m_headingRoom, 1);
  top->addWidget(followLabel);
  top->addWidget(m_follow);
  layout->addLayout(top);

  m_lines = new LinesView(this, QStringLiteral(": "));
  // The lines are Latin letters, digits and signs, which need no shaping.
  QFont plain = m_lines->font();
  plain.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferNoShaping));
  m_lines->setFont(plain);
  m_lines->setContextMenuPolicy(Qt::CustomContextMenu);
  m_lines->setAccessibleName(QStringLiteral("Readings"));
  m_lines->setToolTip(QStringLiteral(
      "Every reading of the register's 64 bits. Ctrl+C copies the value of the chosen line."));
  BuildLines();
  m_lines->SetValueSource([this](int line) { return ReadingOf(line); });
  // However small the window is made, a dozen lines show.
  m_linesLeast = fontMetrics().height() * 14;
  m_lines->setMinimumHeight(m_linesLeast);
  layout->addWidget(m_lines, 1);

  // The named fields of a layout, below the readings and above the unnamed bit field.
  m_layouts = new LayoutPanel(this, m_calculator, UserLayoutFolder());
  layout->addWidget(m_layouts);
  // With the fields in view, the readings give up room to them, and the window stays on its
  // screen as it grows.
  m_layouts->OnFieldsShown([this](bool shown) {
    m_lines->setMinimumHeight(std::min(m_linesLeast, fontMetrics().height() * (shown ? 6 : 14)));
    // Once the window has grown to its new least size, which the window system may take a
    // moment to apply.
    m_fitWhenGrown = shown;
  });

  auto* field = new QGridLayout;
  auto* bitsLabel = new QLabel(QStringLiteral("&Bits"), this);
  m_high = new QSpinBox(this);
  m_low = new QSpinBox(this);
  for (QSpinBox* box : {m_high, m_low}) {
    box->setRange(0, 63);
    // A bound is taken when the box is done with, not at each keystroke: typing 15 would
    // otherwise pass through 1.
    box->setKeyboardTracking(false);
  }
  m_high->setValue(31);
  m_low->setValue(0);
  m_high->setAccessibleName(QStringLiteral("Bit field, highest bit"));
  m_low->setAccessibleName(QStringLiteral("Bit field, lowest bit"));
  m_high->setToolTip(QStringLiteral("The bit field's highest bit, 63 to 0."));
  m_low->setToolTip(QStringLiteral("The bit field's lowest bit, at most the highest."));
  bitsLabel->setBuddy(m_high);
  auto* downTo = new QLabel(QStringLiteral("down to"), this);
  downTo->setBuddy(m_low);
  auto* valueLabel = new QLabel(QStringLiteral("New &value"), this);
  m_fieldInput = new QLineEdit(this);
  m_fieldInput->setAccessibleName(QStringLiteral("New value of the bit field"));
  m_fieldInput->setToolTip(
      QStringLiteral("A number for the bit field, as Paste as number reads it (255, 0xFF, or -1 "
                     "for all its bits): Enter writes it into those bits alone."));
  m_fieldInput->setPlaceholderText(QStringLiteral("a number: 255, 0xFF, -1"));
  valueLabel->setBuddy(m_fieldInput);
  m_fieldMessage = new QLabel(this);
  m_fieldMessage->setWordWrap(true);
  m_fieldMessage->hide();
  QPalette warning = m_fieldMessage->palette();
  warning.setColor(QPalette::WindowText, QColor(160, 0, 0));
  m_fieldMessage->setPalette(warning);
  m_expressionMessage->setPalette(warning);
  field->addWidget(bitsLabel, 0, 0);
  field->addWidget(m_high, 0, 1);
  field->addWidget(downTo, 0, 2);
  field->addWidget(m_low, 0, 3);
  field->addWidget(valueLabel, 1, 0);
  field->addWidget(m_fieldInput, 1, 1, 1, 4);
  field->addWidget(m_fieldMessage, 2, 0, 1, 5);
  field->setColumnStretch(4, 1);
  layout->addLayout(field);

  m_recentHeading = new QLabel(this);
  m_recent = new LinesView(this, QStringLiteral(", "));
  m_recent->setFont(plain);
  m_recent->setAccessibleName(QStringLiteral("Recent values"));
  m_recent->setToolTip(QStringLiteral(
      "The last values the register held, newest first. Enter or a double click puts one back."));
  m_recentHeading->setBuddy(m_recent);
  m_recent->setMaximumHeight(fontMetrics().height() * 6);
  layout->addWidget(m_recentHeading);
  layout->addWidget(m_recent);

  connect(m_follow, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  for (QSpinBox* box : {m_high, m_low}) {
    connect(box, &QSpinBox::valueChanged, this, [this, box] { BoundSettled(box); });
    connect(box, &QSpinBox::editingFinished, this, [this, box] { BoundSettled(box); });
    if (auto* edit = box->findChild<QLineEdit*>()) {
      connect(edit, &QLineEdit::textEdited, this, [this] { BoundEdited(); });
    }
  }
  connect(m_fieldInput, &QLineEdit::returnPressed, this, [this] { WriteField(); });
  connect(m_fieldInput, &QLineEdit::textEdited, this, [this] { SetMessage({}); });
  connect(m_recent, &LinesView::Activated, this, [this](int line) {
    const int row = ShownRow();
    if (row == kRowC) {
      return;
    }
    const auto& entries = m_calculator.Recent(row).Entries();
    if (line < static_cast<int>(entries.size())) {
      m_calculator.PutRegister(row, entries[static_cast<std::size_t>(line)].value, "put back");
    }
  });
  connect(m_lines, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (m_lines->Current() < 0) {
      return;
    }
    QMenu menu(this);
    menu.addAction(QStringLiteral("&Copy value"), this, [this] { CopySelected(false); });
    menu.addAction(QStringLiteral("Copy &line"), this, [this] { CopySelected(true); });
    menu.exec(m_lines->viewport()->mapToGlobal(at));
  });
  // F1 on any control shows its help, as the calculator's controls do.
  for (QWidget* child : findChildren<QWidget*>()) {
    child->installEventFilter(this);
  }

  // Ctrl+I opens it on Show, as it always did; Ctrl+E and Alt+X go to the expression line.
  m_follow->setFocus(Qt::OtherFocusReason);
  resize(DefaultSize());
  Refresh();
}

Inspector::~Inspector() {
  for (QSpinBox* box : {m_high, m_low}) {
    disconnect(box, nullptr, this, nullptr);
    if (auto* edit = box->findChild<QLineEdit*>()) {
      disconnect(edit, nullptr, this, nullptr);
    }
  }
}

void Inspector::BuildLines() {
  const int groups = static_cast<int>(std::size(kGroups)) + 1;
  for (int group = 0; group < groups; ++group) {
    const bool field = group == groups - 1;
    const int heading =
        m_lines->AddHeading(field ? FieldTitle(31, 0) : QString::fromLatin1(kGroups[group].title));
    m_fieldGroup = field ? heading : m_fieldGroup;
    m_places.push_back({});
    const std::vector<Reading> readings =
        field ? FieldReadings(0, 31, 0) : kGroups[group].readings(0);
    for (std::size_t i = 0; i < readings.size(); ++i) {
      const int line = m_lines->AddLine(FromUtf8(readings[i].label));
      if (!field) {
        m_lines->SetReaderLabel(
            line, ToldLabel(QString::fromLatin1(kGroups[group].toldWith), m_lines->Label(line)));
      }
      m_places.push_back({group, static_cast<int>(i)});
    }
  }
  m_readings.resize(static_cast<std::size_t>(groups));
  // Room for the widest value of the common ones: eight bytes as escapes, of the widest digit.
  const QFontMetrics metrics(m_lines->font());
  QChar widest = QLatin1Char('0');
  for (const QChar digit : QStringLiteral("0123456789ABCDEF")) {
    widest = metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest) ? digit : widest;
  }
  m_lines->ReserveValueWidth((QStringLiteral("\\x") + widest + widest).repeated(8));
}

// Reads the range from m_shown and not from the boxes, so that all groups describe the same
// moment. Before the first Refresh it falls back to the value 0 and bits 31:0, as BuildLines does.
std::vector<Reading> Inspector::GroupReadings(int group) const {
  const std::uint64_t v = m_shown ? m_shown->value : 0;
  return group < static_cast<int>(std::size(kGroups))
             ? kGroups[group].readings(v)
             : FieldReadings(v, m_shown ? m_shown->high : 31, m_shown ? m_shown->low : 0);
}

LinesView::SourceText Inspector::ReadingOf(int line) const {
  const Place place = m_places[static_cast<std::size_t>(line)];
  if (place.group < 0) {
    return {};
  }
  // The first line wanted from a group works out the whole group, and its other lines reuse that
  // until Refresh empties the cache.
  std::optional<std::vector<Reading>>& readings = m_readings[static_cast<std::size_t>(place.group)];
  if (!readings) {
    readings = GroupReadings(place.group);
  }
  // The text lives until the register changes; the view copies what it keeps.
  return (*readings)[static_cast<std::size_t>(place.index)].value;
}

QSize Inspector::DefaultSize() const {
  return {std::max(sizeHint().width(), fontMetrics().averageCharWidth() * 70),
          fontMetrics().height() * 40};
}

void Inspector::FitHeight(int height) {
  const int excess = minimumSize().height() - height;
  if (excess > 0) {
    m_linesLeast = std::max(fontMetrics().height() * 3, m_lines->minimumHeight() - excess);
    m_lines->setMinimumHeight(m_linesLeast);
    layout()->activate();
  }
}

void Inspector::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Closed, its window on the display goes until it opens again, and with it what the window
  // system keeps of a window that comes and goes (the focus it had, each time).
  if (!event->spontaneous()) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (!isVisible()) {
            destroy();
          }
        },
        Qt::QueuedConnection);
  }
}

void Inspector::KeepWithin(const QRect& room) {
  m_keepWithin = room;
}

void Inspector::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (m_fitWhenGrown && isVisible() && screen() &&
      event->size().height() > event->oldSize().height()) {
    m_fitWhenGrown = false;
    FitWithin(screen()->availableGeometry());
  }
}

void Inspector::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  if (!m_keepWithin || frameGeometry() == geometry()) {
    return;  // not framed yet
  }
  const QRect room = *m_keepWithin;
  m_keepWithin.reset();
  FitWithin(room);
}

void Inspector::FitWithin(const QRect& room) {
  QRect frame = frameGeometry();
  const int excess = frame.height() - room.height();
  if (excess > 0) {
    FitHeight(height() - excess);
    resize(width(), height() - excess);
    frame.setHeight(room.height());
  }
  frame.moveBottom(std::min(frame.bottom(), room.bottom()));
  frame.moveRight(std::min(frame.right(), room.right()));
  frame.moveTop(std::max(frame.top(), room.top()));
  frame.moveLeft(std::max(frame.left(), room.left()));
  if (frame.topLeft() != frameGeometry().topLeft()) {
    move(frame.topLeft());
  }
}

int Inspector::ShownRow() const {
  const int pinned = m_follow->currentIndex();
  return pinned == 0 ? m_calculator.State().m_activeRow : pinned;
}

void Inspector::Refresh() {
  const CalcState& state = m_calculator.State();
  const int row = ShownRow();
  if (!m_expression->text().isEmpty()) {
    // The registers it names may have changed under it.
    const ExpressionResult result = EvaluateExpression(m_expression->text().toStdString(),
                                                       {state.m_regA, state.m_regB, state.m_regC});
    m_preview = result.value;
  }
  const std::uint64_t v = m_preview      ? *m_preview
                          : row == kRowA ? state.m_regA
                          : row == kRowB ? state.m_regB
                                         : state.m_regC;
  const RecentValues* recent = row == kRowC ? nullptr : &m_calculator.Recent(row);
  const Shown now{row,
                  row == state.m_activeRow,
                  v,
                  m_high->value(),
                  m_low->value(),
                  m_boundsPending,
                  recent ? recent->Newest() : 0,
                  recent ? recent->Entries().size() : 0,
                  m_preview.has_value()};
  m_layouts->Show(row, v);
  if (m_shown == now) {
    return;
  }
  const bool rowChanged = !m_shown || m_shown->row != row;
  const bool headingChanged =
      rowChanged || m_shown->active != now.active || m_shown->preview != now.preview;
  const bool fieldChanged = !m_shown || m_shown->high != now.high || m_shown->low != now.low ||
                            m_shown->boundsPending != now.boundsPending;
  m_shown = now;

  if (headingChanged && now.preview) {
    m_heading->setText(QStringLiteral("Expression, not yet put into %1")
                           .arg(QLatin1String(kRowNames[row == kRowB ? kRowB : kRowA])));
  } else if (headingChanged) {
    m_heading->setText(QStringLiteral("Register %1%2")
                           .arg(QLatin1String(kRowNames[row]),
                                now.active ? QStringLiteral(", the active row") : QString()));
  }
  // Only the lines in view are worked out now; the others when they come into view.
  for (std::optional<std::vector<Reading>>& readings : m_readings) {
    readings.reset();
  }
  if (fieldChanged) {
    m_lines->SetLabel(m_fieldGroup,
                      now.boundsPending
                          ? QStringLiteral("Bit field not yet valid: Enter or Tab sets its bits")
                          : FieldTitle(now.high, now.low));
    for (int line = m_fieldGroup + 1; line < m_lines->Count(); ++line) {
      m_lines->SetReaderLabel(line, ToldLabel(FieldTitle(now.high, now.low), m_lines->Label(line)));
    }
  }
  m_lines->ShowChanges();
  m_lines->ValuesChanged();

  // C is the result of A and B: its bits are not written, and it keeps no values of its own.
  m_fieldInput->setEnabled(row != kRowC);
  if (rowChanged) {
    SetMessage(
        row == kRowC
            ? QStringLiteral("C is the result of A and B: its bits are read here, not written.")
            : QString());
  }
  if (rowChanged) {
    m_recentHeading->setText(
        row == kRowC ? QStringLiteral("C keeps no recent values.")
                     : QStringLiteral("&Recent values of %1").arg(QLatin1String(kRowNames[row])));
    m_recent->setVisible(row != kRowC);
    m_recentShown.clear();
  }
  const std::size_t count = recent ? recent->Entries().size() : 0;
  m_recent->Truncate(static_cast<int>(count));
  m_recentShown.resize(count);
  for (std::size_t k = 0; k < count; ++k) {
    // Typing changes the newest entry alone: the others are not written again.
    const RecentValues::Entry& entry = recent->Entries()[k];
    if (const int line = static_cast<int>(k);
        line < m_recent->Count() && m_recentShown[k] == entry) {
      continue;
    }
    m_recentShown[k] = entry;
    const QString value = QStringLiteral("0x") + FromUtf8(HexText(entry.value));
    const QString cause = FromUtf8(entry.cause);
    if (const int line = static_cast<int>(k); line < m_recent->Count()) {
      m_recent->SetLabel(line, value);
      m_recent->SetValue(line, cause);
    } else {
      m_recent->AddLine(value, cause);
    }
  }
  m_recent->ShowChanges();
}

// The group matches by the start of its heading and the label in full, so "IEEE 754 binary16" is
// enough for a group. Lines out of view give their current value too, since Value asks the source
// for stale ones. Without a match the result is empty.
std::string Inspector::LineValue(const std::string& group, const std::string& label) const {
  bool inGroup = false;
  for (int line = 0; line < m_lines->Count(); ++line) {
    if (m_lines->IsHeading(line)) {
      inGroup = m_lines->Label(line).startsWith(FromUtf8(group));
    } else if (inGroup && m_lines->Label(line) == FromUtf8(label)) {
      return m_lines->Value(line).toStdString();
    }
  }
  return {};
}

void Inspector::BoundEdited() {
  m_boundsPending = true;
  SetMessage({});
  Refresh();
}

void Inspector::BoundSettled(QSpinBox* settled) {
  // The bound just set wins: the other follows it where the two would cross.
  if (m_high->value() < m_low->value()) {
    (settled == m_high ? m_low : m_high)->setValue(settled->value());
  }
  m_boundsPending = false;
  Refresh();
}

void Inspector::WriteField() {
  const int row = ShownRow();
  if (row == kRowC) {
    return;
  }
  if (m_boundsPending) {
    SetMessage(QStringLiteral(
        "The bit field is not set yet: finish Bits and down to with Enter or Tab first."));
    return;
  }
  const int high = m_high->value();
  const int low = m_low->value();
  const ParsedNumber parsed = ParseNumber(m_fieldInput->text().toStdString());
  if (!parsed.value) {
    SetMessage(FromUtf8(parsed.why) + QStringLiteral(" Nothing was changed."));
    return;
  }
  const std::uint64_t value = *parsed.value;
  if (parsed.negative ? !FitsFieldSigned(value, high, low) : !FitsField(value, high, low)) {
    SetMessage(QStringLiteral("%1 does not fit in %2. Nothing was changed.")
                   .arg(QuotedInput(m_fieldInput->text()), FieldRange(high, low)));
    return;
  }
  SetMessage({});
  const CalcState& state = m_calculator.State();
  const std::uint64_t v = row == kRowA ? state.m_regA : state.m_regB;
  m_calculator.PutRegister(row, WithField(v, high, low, value),
                           "bit field " + std::to_string(high) + ":" + std::to_string(low));
}

void Inspector::SetMessage(const QString& text) {
  // Shown only while it says something: a reader meets no empty text.
  m_fieldMessage->setText(text);
  // A layout's minimum knows nothing of how many lines a wrapped text takes: told, the window
  // makes room for them rather than laying the controls over one another.
  const int width = contentsRect().width() - layout()->contentsMargins().left() -
                    layout()->contentsMargins().right();
  m_fieldMessage->setMinimumHeight(text.isEmpty() ? 0 : m_fieldMessage->heightForWidth(width));
  m_fieldMessage->setVisible(!text.isEmpty());
}

void Inspector::FocusExpression(int row) {
  if (row != 0 && ShownRow() != row) {
    m_follow->setCurrentIndex(row);
  }
  m_expression->setFocus(Qt::ShortcutFocusReason);
  m_expression->selectAll();
}

void Inspector::EvaluateTyped() {
  const QString text = m_expression->text();
  QString message;
  QString told;
  m_preview.reset();
  if (!text.trimmed().isEmpty()) {
    const CalcState& state = m_calculator.State();
    const ExpressionResult result =
        EvaluateExpression(text.toStdString(), {state.m_regA, state.m_regB, state.m_regC});
    m_preview = result.value;
    message = FromUtf8(result.value ? result.wrapNote : result.error);
    told = result.value ? FromUtf8(DecimalText(*result.value)) +
                              (message.isEmpty() ? QString() : QStringLiteral(", ") + message)
                        : message;
  }
  m_expressionMessage->setText(message);
  m_expressionMessage->setVisible(!message.isEmpty());
  static_cast<SteadyRoom*>(m_messageRoom)->Fit();
  Tell(told);
  Refresh();
}

void Inspector::PutExpression() {
  const QString text = m_expression->text().trimmed();
  if (text.isEmpty()) {
    return;
  }
  EvaluateTyped();
  if (!m_preview) {
    return;  // the error stays under the line, and the registers as they were
  }
  const std::uint64_t value = *m_preview;
  const int shown = ShownRow();
  const int row = shown == kRowB ? kRowB : kRowA;
  if (m_history.empty() || m_history.back() != text) {
    m_history.push_back(text);
    if (m_history.size() > 50) {
      m_history.erase(m_history.begin());
    }
  }
  m_historyAt = static_cast<int>(m_history.size());
  m_expression->clear();
  m_preview.reset();
  m_calculator.PutRegister(row, value, "expression " + text.toStdString());
  // C is made of A and B: the value went into A, and the line says so.
  const QString message = shown == kRowC
                              ? QStringLiteral("C is the result of A and B: the value went into A.")
                              : QString();
  m_expressionMessage->setText(message);
  m_expressionMessage->setVisible(!message.isEmpty());
  static_cast<SteadyRoom*>(m_messageRoom)->Fit();
  Tell(QStringLiteral("Put into %1").arg(QLatin1String(kRowNames[row])));
  Refresh();
}

void Inspector::WalkHistory(int step) {
  const int at = m_historyAt + step;
  if (at < 0 || at > static_cast<int>(m_history.size())) {
    return;
  }
  m_historyAt = at;
  m_expression->setText(at == static_cast<int>(m_history.size())
                            ? QString()
                            : m_history[static_cast<std::size_t>(at)]);
  EvaluateTyped();
}

void Inspector::Tell(const QString& text) {
  m_toTell = text;
  if (m_tellTimer.isActive() || text.isEmpty()) {
    return;  // told when the 300 ms are over
  }
  m_told = text;
  m_expression->setAccessibleDescription(text);
  if (QAccessible::isActive()) {
    QAccessibleEvent event(m_expressionMessage, QAccessible::NameChanged);
    m_expressionMessage->setAccessibleName(text);
    QAccessible::updateAccessibility(&event);
  }
  m_tellTimer.start();
}

void Inspector::CopySelected(bool withLabel) const {
  const int line = m_lines->Current();
  if (line < 0) {
    return;
  }
  QApplication::clipboard()->setText(withLabel ? m_lines->Text(line) : m_lines->Value(line));
}

// Escape arrives here from the lists because they ignore keys they have no use for.
void Inspector::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool Inspector::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) {
    return false;
  }
  auto* key = static_cast<QKeyEvent*>(event);
  auto* widget = qobject_cast<QWidget*>(watched);
  if (watched == m_expression && key->modifiers() == Qt::NoModifier) {
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
      WalkHistory(key->key() == Qt::Key_Up ? -1 : 1);
      return true;
    }
    // Escape clears a line that holds text; on an empty one it closes the Inspector.
    if (key->key() == Qt::Key_Escape && !m_expression->text().isEmpty()) {
      m_expression->clear();
      m_historyAt = static_cast<int>(m_history.size());
      EvaluateTyped();
      return true;
    }
  }
  if (key->key() == Qt::Key_E && key->modifiers() == Qt::ControlModifier) {
    FocusExpression();
    return true;
  }
  if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && widget) {
    // In a list, the help of the line chosen (a field's description), where it has one.
    if (auto* view = qobject_cast<QAbstractItemView*>(widget);
        view && view->currentIndex().isValid()) {
      const QString help = view->currentIndex().data(Qt::ToolTipRole).toString();
      if (!help.isEmpty()) {
        const QRect line = view->visualRect(view->currentIndex());
        QToolTip::showText(view->viewport()->mapToGlobal(line.bottomLeft()), help, view);
        return true;
      }
    }
    QWidget* helped = widget;
    while (helped && helped->toolTip().isEmpty() && helped != this) {
      helped = helped->parentWidget();
    }
    if (helped && !helped->toolTip().isEmpty()) {
      QToolTip::showText(widget->mapToGlobal(QPoint(widget->width() / 2, widget->height())),
                         helped->toolTip(), widget);
    }
    return true;
  }
  if (watched == m_lines && key->matches(QKeySequence::Copy)) {
    CopySelected(false);
    return true;
  }
  return false;
}
