// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "ui/inspector.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "engine/calc_state.h"
#include "engine/number_reader.h"
#include "engine/readings.h"
#include "engine/recent_values.h"
#include "engine/text_forms.h"
#include "platform/kit_style.h"
#include "platform/qt_text.h"

namespace {

// The groups of lines, in their order; the bit field's group comes last.
struct Group {
  const char* title;
  std::vector<Reading> (*readings)(std::uint64_t v);
};
const Group kGroups[] = {
    {"Unsigned", UnsignedReadings},
    {"Signed", SignedReadings},
    {"IEEE 754 binary64, all 64 bits",
     [](std::uint64_t v) { return FloatReadings(v, FloatFormat::Binary64); }},
    {"IEEE 754 binary32, the low 32 bits",
     [](std::uint64_t v) { return FloatReadings(v, FloatFormat::Binary32); }},
    {"IEEE 754 binary16, the low 16 bits",
     [](std::uint64_t v) { return FloatReadings(v, FloatFormat::Binary16); }},
    {"Bit counts", BitCountReadings},
    {"Bytes", ByteReadings},
};

constexpr const char* kRowNames[] = {"", "A", "B", "C"};

QString FieldTitle(int high, int low) {
  return QStringLiteral("Bit field %1:%2").arg(high).arg(low);
}

void SetLine(QTreeWidgetItem* item, const std::string& value) {
  if (const QString text = FromUtf8(value); item->text(1) != text) {
    item->setText(1, text);
  }
}

// A line of a label and a value: a reader hears the value with its label, worked out when asked,
// so that a change of the value costs no more than the change of its text.
class Line : public QTreeWidgetItem {
 public:
  Line(QTreeWidgetItem* group, const QString& label) : QTreeWidgetItem(group, {label}) {}

  QVariant data(int column, int role) const override {
    if (role == Qt::AccessibleTextRole && column == 1) {
      return text(0) + QStringLiteral(": ") + text(1);
    }
    return QTreeWidgetItem::data(column, role);
  }
};

// Draws a line's text as it is, on one line: most lines change at every keystroke, and the
// style's own drawing lays each one out for wrapping and eliding first, which costs many times
// the drawing itself.
class LineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    if (selected) {
      painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
    }
    QFont font = option.font;
    if (const QVariant own = index.data(Qt::FontRole); own.isValid()) {
      font = own.value<QFont>();
    }
    const QFontMetrics metrics(font);
    painter->setFont(font);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const int baseline =
        option.rect.top() + (option.rect.height() - metrics.height()) / 2 + metrics.ascent();
    painter->drawText(QPointF(option.rect.left() + 4, baseline), index.data().toString());
    if ((option.state & QStyle::State_HasFocus) && index.column() == 0) {
      QStyleOptionFocusRect focus;
      focus.QStyleOption::operator=(option);
      focus.rect = option.rect;
      option.widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter,
                                            option.widget);
    }
  }
};

}  // namespace

Inspector::Inspector(QWidget& window, Calculator& calculator)
    : QDialog(&window,
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_calculator(calculator) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Inspector"));
  setObjectName(QStringLiteral("Inspector"));
  setPalette(FixedPalette());
  setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  m_heading = new QLabel(this);
  QFont bold = m_heading->font();
  bold.setBold(true);
  m_heading->setFont(bold);
  m_follow = new QComboBox(this);
  m_follow->addItems({QStringLiteral("Follow the active row"), QStringLiteral("A"),
                      QStringLiteral("B"), QStringLiteral("C")});
  m_follow->setAccessibleName(QStringLiteral("Register shown"));
  m_follow->setToolTip(
      QStringLiteral("Which register the Inspector shows: the row you work on, or A, B or C."));
  auto* followLabel = new QLabel(QStringLiteral("&Show:"), this);
  followLabel->setBuddy(m_follow);
  top->addWidget(m_heading, 1);
  top->addWidget(followLabel);
  top->addWidget(m_follow);
  layout->addLayout(top);

  m_lines = new QTreeWidget(this);
  m_lines->setColumnCount(2);
  m_lines->setHeaderLabels({QStringLiteral("Reading"), QStringLiteral("Value")});
  m_lines->setRootIsDecorated(false);
  m_lines->setUniformRowHeights(true);
  m_lines->setWordWrap(false);
  m_lines->setTextElideMode(Qt::ElideNone);
  // The lines are Latin letters, digits and signs, which need no shaping: without it a line is
  // laid out in a fraction of the time, and every keystroke rewrites most of them.
  QFont plain = m_lines->font();
  plain.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferNoShaping));
  m_lines->setFont(plain);
  m_lines->setSelectionMode(QAbstractItemView::SingleSelection);
  m_lines->setContextMenuPolicy(Qt::CustomContextMenu);
  m_lines->setAccessibleName(QStringLiteral("Readings"));
  m_lines->setToolTip(QStringLiteral(
      "Every reading of the register's 64 bits. Ctrl+C copies the value of the chosen line."));
  m_lines->setItemDelegate(new LineDelegate(m_lines));
  BuildLines();
  // The labels never change: their column is measured once, not at every change of a value.
  m_lines->resizeColumnToContents(0);
  // However small the window is made, a dozen lines show.
  m_lines->setMinimumHeight(fontMetrics().height() * 14);
  layout->addWidget(m_lines, 1);

  auto* field = new QGridLayout;
  auto* bitsLabel = new QLabel(QStringLiteral("&Bits"), this);
  m_high = new QSpinBox(this);
  m_low = new QSpinBox(this);
  for (QSpinBox* box : {m_high, m_low}) {
    box->setRange(0, 63);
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
  m_fieldInput->setToolTip(QStringLiteral(
      "A number for the bit field, decimal or with 0x: Enter writes it into those bits alone."));
  m_fieldInput->setPlaceholderText(QStringLiteral("decimal, or hexadecimal with 0x"));
  valueLabel->setBuddy(m_fieldInput);
  m_fieldMessage = new QLabel(this);
  m_fieldMessage->setWordWrap(true);
  m_fieldMessage->hide();
  QPalette warning = m_fieldMessage->palette();
  warning.setColor(QPalette::WindowText, QColor(160, 0, 0));
  m_fieldMessage->setPalette(warning);
  field->addWidget(bitsLabel, 0, 0);
  field->addWidget(m_high, 0, 1);
  field->addWidget(downTo, 0, 2);
  field->addWidget(m_low, 0, 3);
  field->addWidget(valueLabel, 1, 0);
  field->addWidget(m_fieldInput, 1, 1, 1, 4);
  field->addWidget(m_fieldMessage, 2, 0, 1, 4);
  field->setColumnStretch(4, 1);
  layout->addLayout(field);

  m_recentHeading = new QLabel(this);
  m_recent = new QListWidget(this);
  m_recent->setAccessibleName(QStringLiteral("Recent values"));
  m_recent->setToolTip(QStringLiteral(
      "The last values the register held, newest first. Enter or a double click puts one back."));
  m_recentHeading->setBuddy(m_recent);
  m_recent->setMaximumHeight(fontMetrics().height() * 6);
  layout->addWidget(m_recentHeading);
  layout->addWidget(m_recent);

  connect(m_follow, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  const auto keepOrder = [this](QSpinBox* changed) {
    if (m_high->value() < m_low->value()) {
      (changed == m_high ? m_low : m_high)->setValue(changed->value());
    }
    SetMessage({});
    Refresh();
  };
  connect(m_high, &QSpinBox::valueChanged, this, [this, keepOrder] { keepOrder(m_high); });
  connect(m_low, &QSpinBox::valueChanged, this, [this, keepOrder] { keepOrder(m_low); });
  connect(m_fieldInput, &QLineEdit::returnPressed, this, [this] { WriteField(); });
  connect(m_fieldInput, &QLineEdit::textEdited, this, [this] { SetMessage({}); });
  connect(m_recent, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    const int row = ShownRow();
    const std::uint64_t value = item->data(Qt::UserRole).toULongLong();
    if (row != kRowC) {
      m_calculator.PutRegister(row, value, "put back");
    }
  });
  connect(m_lines, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (!m_lines->currentItem() || m_lines->currentItem()->parent() == nullptr) {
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

  resize(DefaultSize());
  Refresh();
}

void Inspector::BuildLines() {
  for (const Group& group : kGroups) {
    auto* heading = new QTreeWidgetItem(m_lines, {QString::fromLatin1(group.title)});
    heading->setFirstColumnSpanned(true);
    heading->setFlags(Qt::ItemIsEnabled);
    QFont bold = heading->font(0);
    bold.setBold(true);
    heading->setFont(0, bold);
    for (const Reading& reading : group.readings(0)) {
      m_items.push_back(new Line(heading, FromUtf8(reading.label)));
    }
  }
  m_fieldGroup = new QTreeWidgetItem(m_lines, {FieldTitle(31, 0)});
  m_fieldGroup->setFirstColumnSpanned(true);
  m_fieldGroup->setFlags(Qt::ItemIsEnabled);
  QFont bold = m_fieldGroup->font(0);
  bold.setBold(true);
  m_fieldGroup->setFont(0, bold);
  for (const Reading& reading : FieldReadings(0, 31, 0)) {
    m_items.push_back(new Line(m_fieldGroup, FromUtf8(reading.label)));
  }
  m_lines->expandAll();
}

QSize Inspector::DefaultSize() const {
  return {fontMetrics().averageCharWidth() * 70, fontMetrics().height() * 40};
}

int Inspector::ShownRow() const {
  const int pinned = m_follow->currentIndex();
  return pinned == 0 ? m_calculator.State().m_activeRow : pinned;
}

void Inspector::Refresh() {
  const CalcState& state = m_calculator.State();
  const int row = ShownRow();
  const std::uint64_t v = row == kRowA ? state.m_regA : row == kRowB ? state.m_regB : state.m_regC;
  const RecentValues* recent = row == kRowC ? nullptr : &m_calculator.Recent(row);
  const Shown now{row,
                  v,
                  m_high->value(),
                  m_low->value(),
                  recent ? recent->Newest() : 0,
                  recent ? recent->Entries().size() : 0};
  if (m_shown == now) {
    return;
  }
  const bool rowChanged = !m_shown || m_shown->row != row;
  m_shown = now;

  const bool active = row == state.m_activeRow;
  const QString heading = (QStringLiteral("Register %1%2")
                               .arg(QLatin1String(kRowNames[row]),
                                    active ? QStringLiteral(", the active row") : QString()));
  if (m_heading->text() != heading) {
    m_heading->setText(heading);
  }
  std::size_t i = 0;
  for (const Group& group : kGroups) {
    for (const Reading& reading : group.readings(v)) {
      SetLine(m_items[i++], reading.value);
    }
  }
  if (const QString title = FieldTitle(now.high, now.low); m_fieldGroup->text(0) != title) {
    m_fieldGroup->setText(0, title);
  }
  for (const Reading& reading : FieldReadings(v, now.high, now.low)) {
    SetLine(m_items[i++], reading.value);
  }

  // C is the result of A and B: its bits are not written, and it keeps no values of its own.
  m_fieldInput->setEnabled(row != kRowC);
  if (rowChanged) {
    SetMessage(
        row == kRowC
            ? QStringLiteral("C is the result of A and B: its bits are read here, not written.")
            : QString());
  }
  m_recentHeading->setText(
      row == kRowC ? QStringLiteral("C keeps no recent values.")
                   : QStringLiteral("&Recent values of %1").arg(QLatin1String(kRowNames[row])));
  m_recent->setVisible(row != kRowC);
  const std::size_t count = recent ? recent->Entries().size() : 0;
  while (static_cast<std::size_t>(m_recent->count()) > count) {
    delete m_recent->takeItem(m_recent->count() - 1);
  }
  for (std::size_t k = 0; k < count; ++k) {
    const RecentValues::Entry& entry = recent->Entries()[k];
    const QString text =
        QStringLiteral("0x%1  %2").arg(FromUtf8(HexText(entry.value)), FromUtf8(entry.cause));
    QListWidgetItem* item = static_cast<int>(k) < m_recent->count()
                                ? m_recent->item(static_cast<int>(k))
                                : new QListWidgetItem(m_recent);
    // Typing changes the newest entry alone: the others stay as they are.
    if (item->text() != text) {
      item->setText(text);
      item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(entry.value));
    }
  }
}

std::string Inspector::LineValue(const std::string& group, const std::string& label) const {
  for (int g = 0; g < m_lines->topLevelItemCount(); ++g) {
    const QTreeWidgetItem* heading = m_lines->topLevelItem(g);
    if (!heading->text(0).startsWith(FromUtf8(group))) {
      continue;
    }
    for (int l = 0; l < heading->childCount(); ++l) {
      if (heading->child(l)->text(0) == FromUtf8(label)) {
        return heading->child(l)->text(1).toStdString();
      }
    }
  }
  return {};
}

void Inspector::WriteField() {
  const int row = ShownRow();
  if (row == kRowC) {
    return;
  }
  const int high = m_high->value();
  const int low = m_low->value();
  const std::optional<std::uint64_t> value = ReadNumber(m_fieldInput->text().toStdString());
  if (!value) {
    SetMessage(
        QStringLiteral("That is not a number: type it in decimal, or in hexadecimal with 0x."));
    return;
  }
  if (!FitsField(*value, high, low)) {
    SetMessage(QStringLiteral("%1 does not fit in the %2 bits of %3:%4. Nothing was changed.")
                   .arg(FromUtf8(DecimalText(*value)))
                   .arg(high - low + 1)
                   .arg(high)
                   .arg(low));
    return;
  }
  SetMessage({});
  const CalcState& state = m_calculator.State();
  const std::uint64_t v = row == kRowA ? state.m_regA : state.m_regB;
  m_calculator.PutRegister(row, WithField(v, high, low, *value),
                           "bit field " + std::to_string(high) + ":" + std::to_string(low));
}

void Inspector::SetMessage(const QString& text) {
  // Shown only while it says something: a reader meets no empty text.
  m_fieldMessage->setText(text);
  m_fieldMessage->setVisible(!text.isEmpty());
}

void Inspector::CopySelected(bool withLabel) const {
  const QTreeWidgetItem* item = m_lines->currentItem();
  if (!item || !item->parent()) {
    return;
  }
  QApplication::clipboard()->setText(
      withLabel ? item->text(0) + QStringLiteral(": ") + item->text(1) : item->text(1));
}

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
  if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && widget) {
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
