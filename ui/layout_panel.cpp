// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "ui/layout_panel.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/calc_state.h"
#include "engine/expression.h"
#include "engine/text_forms.h"
#include "layouts/svd_reader.h"
#include "platform/accessibility.h"
#include "platform/qt_text.h"
#include "ui/register_diagram.h"
#include "ui/svd_picker.h"

namespace {

// These values are the list's column numbers, so their order has to match the header labels set in
// the constructor. Editing happens only in kFieldColumn, whose items also keep the text the editor
// starts from under Qt::UserRole.
enum Column { kFieldColumn, kBitsColumn, kHexColumn };

// What the recent values call a field: the register's own name, without its peripheral, and the
// field's ("field CR.MODE").
std::string FieldCause(const Layout& layout, const LayoutField& field) {
  // The cut is at the last dot, so "X.Y.CR" gives "CR"; a name without a dot is used whole.
  const std::size_t dot = layout.name.rfind('.');
  return "field " + (dot == std::string::npos ? layout.name : layout.name.substr(dot + 1)) + "." +
         field.name;
}

// The field's value as its editor starts: its name where it has one, else the number.
QString EditText(const LayoutField& field, std::uint64_t reg) {
  const std::uint64_t value = ReadField(field, reg);
  // The names are compared with the field's unsigned reading, also for a signed field. Where two
  // names share a value, the first in the layout is the one shown.
  for (const ValueName& named : field.values) {
    if (named.value == value) {
      return FromUtf8(named.name);
    }
  }
  return field.isSigned ? QString::number(ReadFieldSigned(field, reg)) : QString::number(value);
}

// Only the digits are put in upper case, so the prefix stays "0x": 255 gives "0xFF" and 0 gives
// "0x0".
QString Hex(std::uint64_t value) {
  return QStringLiteral("0x") + QString::number(value, 16).toUpper();
}

// Edits a field's value in its line: a list of the value names where it has them, else a line
// for a number or an expression. Enter with a value the field cannot take leaves the editor open
// and says why; a value taken goes into the register, and the line then follows the register.
class FieldEditor : public QStyledItemDelegate {
 public:
  FieldEditor(LayoutPanel& panel, QObject* parent) : QStyledItemDelegate(parent), m_panel(panel) {}

  // The line's row is used directly as the field's index, which holds because BuildFields adds one
  // top-level item per field in the layout's order. With no layout or a row past its fields,
  // nullptr means no editor opens.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    const Layout* layout = m_panel.Chosen();
    if (!layout || index.row() >= static_cast<int>(layout->fields.size())) {
      return nullptr;
    }
    const LayoutField& field = layout->fields[static_cast<std::size_t>(index.row())];
    QWidget* editor = nullptr;
    if (!field.values.empty()) {
      auto* names = new QComboBox(parent);
      // The list can be typed into as well, so a number or an expression is accepted even where
      // the field has value names.
      names->setEditable(true);
      // Without this, an editable combo box adds what was typed to its own list when Enter is
      // pressed.
      names->setInsertPolicy(QComboBox::NoInsert);
      for (const ValueName& named : field.values) {
        names->addItem(FromUtf8(named.name));
      }
      editor = names;
    } else {
      editor = new QLineEdit(parent);
    }
    editor->setAccessibleName(QStringLiteral("New value of %1").arg(FromUtf8(field.name)));
    return editor;
  }

  // The editor starts from the text under Qt::UserRole, because the column's visible text is the
  // whole field line and not just its value. In a combo box the text goes into the edit line, so a
  // value that has no name still appears there as a number.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    const QString text = index.data(Qt::UserRole).toString();
    if (auto* names = qobject_cast<QComboBox*>(editor)) {
      names->setCurrentText(text);
      names->lineEdit()->selectAll();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      line->setText(text);
      line->selectAll();
    }
  }

  // Focus leaving the editor takes what it holds as Enter does; what is refused changes nothing.
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    const QString text = TextOf(editor);
    // Text left as it was is not written, so opening an editor and leaving it puts nothing into
    // the register.
    if (text != index.data(Qt::UserRole).toString()) {
      m_panel.WriteFieldText(index.row(), text);
    }
  }

  // Enter is handled here because the base class commits and closes the editor on Enter without
  // learning whether the value was taken: setModelData returns nothing. Other events, and Enter
  // while no line is noted in m_editing, go to the base class.
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_editing.isValid()) {
        const QString text = TextOf(editor);
        if (text != m_editing.data(Qt::UserRole).toString() &&
            !m_panel.WriteFieldText(m_editing.row(), text)) {
          return true;  // refused: the editor stays, with the message
        }
        m_editing = QPersistentModelIndex();
        // The value is already in the register here, or was not changed, so the editor is closed
        // without commitData, which would call setModelData as well.
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

  // The event filter is handed only the editor widget, so the line being edited is noted here
  // before the editor opens. The index is persistent: it turns invalid when BuildFields clears the
  // list, and a later Enter then cannot write to a line that is gone.
  void Editing(const QModelIndex& index) { m_editing = index; }

 private:
  static QString TextOf(QWidget* editor) {
    if (auto* names = qobject_cast<QComboBox*>(editor)) {
      return names->currentText();
    }
    auto* line = qobject_cast<QLineEdit*>(editor);
    return line ? line->text() : QString();
  }

  // The delegate is a child of the field list, which is a child of the panel, so the panel
  // outlives this reference.
  LayoutPanel& m_panel;
  QPersistentModelIndex m_editing;
};

}  // namespace

LayoutPanel::LayoutPanel(QWidget* parent, RegisterAccess& calculator, const QString& layoutFolder)
    : QWidget(parent),
      m_calculator(calculator),
      m_catalog(LayoutCatalog::WithUserFiles(layoutFolder)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* choiceRow = new QHBoxLayout;
  auto* choiceLabel = new QLabel(QStringLiteral("&Layout:"), this);
  m_choice = new QComboBox(this);
  m_choice->setAccessibleName(QStringLiteral("Layout"));
  m_choice->setToolTip(QStringLiteral(
      "Names the register's fields: None, a layout that comes with the program, one of your "
      "layout files or a register of an SVD file. A and B each keep their own."));
  // The box keeps a width of about 18 characters whatever it lists, so long register names do not
  // widen the window.
  m_choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_choice->setMinimumContentsLength(18);
  TellChoiceChanges(*m_choice);
  choiceLabel->setBuddy(m_choice);
  m_openSvd = new QPushButton(QStringLiteral("&Open SVD file\u2026"), this);
  m_openSvd->setToolTip(QStringLiteral(
      "Reads the SVD file of a microcontroller, as its vendor publishes it, and lets you pick one "
      "of its registers."));
  // In a dialog, push buttons are auto-default unless told otherwise, and Enter pressed in another
  // control could then click this one.
  m_openSvd->setAutoDefault(false);
  choiceRow->addWidget(choiceLabel);
  choiceRow->addWidget(m_choice, 1);
  choiceRow->addWidget(m_openSvd);
  layout->addLayout(choiceRow);

  m_fileErrors = new QLabel(this);
  m_fileErrors->setWordWrap(true);
  m_fileErrors->setTextFormat(Qt::PlainText);
  QPalette warning = m_fileErrors->palette();
  warning.setColor(QPalette::WindowText, QColor(160, 0, 0));
  m_fileErrors->setPalette(warning);
  QStringList errors;
  for (const LayoutFileError& error : m_catalog.FileErrors()) {
    // A line number above 0 goes between the path and the message, as in "path:12: message";
    // otherwise the error concerns the file as a whole and the number is left out.
    errors << (error.line > 0
                   ? QStringLiteral("%1:%2: %3")
                         .arg(FromUtf8(error.path))
                         .arg(error.line)
                         .arg(FromUtf8(error.message))
                   : QStringLiteral("%1: %2").arg(FromUtf8(error.path), FromUtf8(error.message)));
  }
  m_fileErrors->setText(errors.isEmpty()
                            ? QString()
                            : QStringLiteral("Not read, the other layouts are there:\n") +
                                  errors.join(QLatin1Char('\n')));
  m_fileErrors->setVisible(!errors.isEmpty());
  layout->addWidget(m_fileErrors);

  m_diagram = new RegisterDiagram(this);
  // A toggled bit goes to the calculator and not into m_value, which only Show sets; the drawing
  // changes when Show is next called with the new value.
  m_diagram->OnToggle([this](int bit) { Toggle(bit); });
  layout->addWidget(m_diagram);

  m_fields = new QTreeWidget(this);
  m_fields->setObjectName(QStringLiteral("Fields"));
  m_fields->setAccessibleName(QStringLiteral("Fields"));
  m_fields->setToolTip(QStringLiteral(
      "The layout's fields. Enter edits a field's value: a number, an expression or one of its "
      "value names; only its bits change."));
  m_fields->setColumnCount(3);
  m_fields->setHeaderLabels(
      {QStringLiteral("Field"), QStringLiteral("Bits"), QStringLiteral("Hexadecimal")});
  m_fields->setRootIsDecorated(false);
  m_fields->setUniformRowHeights(true);
  m_fields->setEditTriggers(QAbstractItemView::EditKeyPressed);
  m_fields->header()->setStretchLastSection(false);
  m_fields->header()->setSectionResizeMode(kFieldColumn, QHeaderView::Stretch);
  // The narrow columns are as wide as the layout's widest bits and value, set when its lines are
  // made: fitted to their contents at each change, they measured every line at each keystroke.
  m_fields->header()->setSectionResizeMode(kBitsColumn, QHeaderView::Fixed);
  m_fields->header()->setSectionResizeMode(kHexColumn, QHeaderView::Fixed);
  m_fields->setMinimumHeight(fontMetrics().height() * 6);
  auto* editor = new FieldEditor(*this, m_fields);
  m_fields->setItemDelegateForColumn(kFieldColumn, editor);
  // Whichever column was activated, the field column is the one edited, since it has the delegate
  // and the editor's text. The line is noted before editItem so that the event filter knows it
  // from the first key. Items without the editable flag, such as those of read-only fields, open
  // no editor.
  const auto edit = [this, editor](QTreeWidgetItem* item) {
    if (item && (item->flags() & Qt::ItemIsEditable)) {
      editor->Editing(m_fields->indexFromItem(item, kFieldColumn));
      m_fields->editItem(item, kFieldColumn);
    }
  };
  connect(m_fields, &QTreeWidget::itemActivated, this,
          [edit](QTreeWidgetItem* item) { edit(item); });
  layout->addWidget(m_fields, 1);

  m_message = new QLabel(this);
  m_message->setWordWrap(true);
  m_message->setTextFormat(Qt::PlainText);
  m_message->setPalette(warning);
  m_message->hide();
  layout->addWidget(m_message);

  // The three buttons share one widget so that BuildFields can show or hide them together.
  m_buttons = new QWidget(this);
  auto* buttons = new QHBoxLayout(m_buttons);
  buttons->setContentsMargins(0, 0, 0, 0);
  m_copyFields = new QPushButton(QStringLiteral("Copy &fields"), m_buttons);
  m_copyFields->setToolTip(QStringLiteral("Copies one line per field: MODE = 2 (Single_MATCH)."));
  m_copyC = new QPushButton(QStringLiteral("Copy as C &initializer"), m_buttons);
  m_copyC->setToolTip(
      QStringLiteral("Copies the fields as C shifts and ORs, with a comment naming each field."));
  m_reset = new QPushButton(QStringLiteral("Rese&t value"), m_buttons);
  m_reset->setToolTip(
      QStringLiteral("Puts the register's reset value into it, as a command does."));
  for (QPushButton* button : {m_copyFields, m_copyC, m_reset}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  layout->addWidget(m_buttons);

  connect(m_copyFields, &QPushButton::clicked, this, [this] {
    if (const Layout* chosen = Chosen()) {
      // The copies are made from m_value, the value on show, which may be a preview. Writes start
      // from RegisterValue() instead.
      QApplication::clipboard()->setText(FromUtf8(CopyFieldsText(*chosen, m_value)));
    }
  });
  connect(m_copyC, &QPushButton::clicked, this, [this] {
    if (const Layout* chosen = Chosen()) {
      QApplication::clipboard()->setText(FromUtf8(CInitializerText(*chosen, m_value)));
    }
  });
  connect(m_reset, &QPushButton::clicked, this, [this] {
    const Layout* chosen = Chosen();
    // The row and the reset value are checked again here although Show hides or disables the
    // button, because the optional is dereferenced below and C must not be written.
    if (chosen && chosen->resetValue && (m_row == kRowA || m_row == kRowB)) {
      m_calculator.PutRegister(m_row, *chosen->resetValue, "reset value " + chosen->name);
    }
  });
  connect(m_openSvd, &QPushButton::clicked, this, [this] { OpenSvdFromDialog(); });

  // Each entry carries its catalog index as data, and None carries -1, the same number m_chosenFor
  // uses. Entries are looked up by this data and not by position, because None and the separators
  // shift the positions.
  m_choice->addItem(QStringLiteral("None"), -1);
  AddChoices(0);
  // The activated signal comes only from a choice by the user, not from setCurrentIndex, so Show
  // can bring the box up to date without setting off another choice.
  connect(m_choice, &QComboBox::activated, this,
          [this](int index) { Chosen(m_choice->itemData(index).toInt()); });
  // m_builtFor starts at -2, which equals no index and not None either, so this first call runs
  // BuildFields and hides the diagram, the list and the buttons.
  Show(kRowA, 0);
}

// Appends the catalog's layouts from that index on, with a separator wherever the source changes.
// Sources X, X, Y added from 0 get one before the first and one before the third.
void LayoutPanel::AddChoices(std::size_t from) {
  const std::vector<Layout>& layouts = m_catalog.Layouts();
  // Starting from the source of the last layout already listed avoids a separator between two
  // layouts of the same source when entries are added later.
  std::string source = from > 0 ? layouts[from - 1].source : std::string();
  for (std::size_t k = from; k < layouts.size(); ++k) {
    if (layouts[k].source != source) {
      m_choice->insertSeparator(m_choice->count());
      source = layouts[k].source;
    }
    m_choice->addItem(FromUtf8(layouts[k].name), static_cast<int>(k));
    if (!layouts[k].description.empty()) {
      m_choice->setItemData(m_choice->count() - 1, FromUtf8(layouts[k].description),
                            Qt::ToolTipRole);
    }
  }
}

// The pointer leads into the catalog's own list, so it must not be kept across AddLayouts, which
// moves the layouts. That is why the panel stores indexes and asks for the pointer afresh in each
// method.
const Layout* LayoutPanel::Chosen() const {
  const int index = m_chosenFor[static_cast<std::size_t>(m_row)];
  return index < 0 ? nullptr : &m_catalog.Layouts()[static_cast<std::size_t>(index)];
}

// Records the choice for the row on show only; the other rows keep theirs. A message about the
// former layout's field is cleared, and Show then rebuilds the lines for the same value.
void LayoutPanel::Chosen(int index) {
  m_chosenFor[static_cast<std::size_t>(m_row)] = index;
  SetMessage({});
  Show(m_row, m_value);
}

std::string LayoutPanel::ChosenName(int row) const {
  const int index = m_chosenFor[static_cast<std::size_t>(row)];
  return index < 0 ? std::string() : m_catalog.Layouts()[static_cast<std::size_t>(index)].name;
}

bool LayoutPanel::ChooseFor(int row, const std::string& name) {
  int found = -1;
  // An empty name skips the loop and leaves -1, which is None. Where several layouts have the
  // name, the last one wins: matches at 2 and 5 give 5.
  for (std::size_t k = 0; k < m_catalog.Layouts().size() && !name.empty(); ++k) {
    found = m_catalog.Layouts()[k].name == name ? static_cast<int>(k) : found;
  }
  // An unknown name returns before anything is stored, so the row keeps its earlier choice.
  if (found < 0 && !name.empty()) {
    return false;
  }
  m_chosenFor[static_cast<std::size_t>(row)] = found;
  // The row set may not be the one on show; Show then finds the shown row's layout unchanged and
  // rebuilds nothing.
  Show(m_row, m_value);
  return true;
}

bool LayoutPanel::ChooseLayout(const std::string& name) {
  for (std::size_t k = 0; k < m_catalog.Layouts().size(); ++k) {
    if (m_catalog.Layouts()[k].name == name) {
      // Setting the box from code does not emit activated, so the choice has to be made explicitly
      // on the next line.
      m_choice->setCurrentIndex(m_choice->findData(static_cast<int>(k)));
      Chosen(static_cast<int>(k));
      return true;
    }
  }
  return false;
}

// Does only as much as has changed: the list is rebuilt when the layout differs from the one it
// was built for, and its texts are renewed when the value does. Two rows with the same layout
// share the built lines. It may therefore be called at each keystroke of a preview.
void LayoutPanel::Show(int row, std::uint64_t value) {
  const bool rowChanged = row != m_row;
  m_row = row;
  m_value = value;
  if (rowChanged) {
    SetMessage({});
  }
  // C keeps a choice of its own; it is read, not written.
  const int index = m_chosenFor[static_cast<std::size_t>(row)];
  if (rowChanged || m_builtFor != index) {
    m_choice->setCurrentIndex(m_choice->findData(index));
  }
  const Layout* chosen = Chosen();
  const bool writable = row == kRowA || row == kRowB;
  if (m_builtFor != index) {
    m_builtFor = index;
    // New lines hold no values yet. If the old value stayed noted here, ShowValues would take an
    // equal value as already shown and leave the lines blank.
    m_shownValue.reset();
    BuildFields();
  }
  m_diagram->Show(chosen, value, writable);
  m_reset->setVisible(chosen && chosen->resetValue);
  m_reset->setEnabled(writable);
  ShowValues();
}

// Makes the lines without their values: bits, descriptions and column widths depend on the layout
// alone. ShowValues fills in the rest and must run afterwards, as Show does.
void LayoutPanel::BuildFields() {
  const Layout* chosen = Chosen();
  // isHidden() tells the list's own state, whatever the state of the window around it. A hidden
  // list with a layout now chosen gives true, as does a list in view with None chosen; going from
  // one layout to another gives false, and nobody is told.
  const bool shownChanged = m_fields->isHidden() == (chosen != nullptr);
  m_diagram->setVisible(chosen != nullptr);
  m_fields->setVisible(chosen != nullptr);
  m_buttons->setVisible(chosen != nullptr);
  if (shownChanged && m_fieldsShown) {
    m_fieldsShown(chosen != nullptr);
  }
  m_fields->clear();
  if (!chosen) {
    return;
  }
  QList<QTreeWidgetItem*> items;
  const QFontMetrics metrics(m_fields->font());
  const int padding = metrics.horizontalAdvance(QStringLiteral("MM"));
  int bitsWidth = metrics.horizontalAdvance(m_fields->headerItem()->text(kBitsColumn));
  int hexWidth = metrics.horizontalAdvance(m_fields->headerItem()->text(kHexColumn));
  for (const LayoutField& field : chosen->fields) {
    auto* item = new QTreeWidgetItem;
    item->setText(kBitsColumn, FromUtf8(FieldBitsText(field)));
    bitsWidth = std::max(bitsWidth, metrics.horizontalAdvance(item->text(kBitsColumn)));
    // Four bits make one hexadecimal digit, rounded up: a field of 12 bits needs 3 digits, one of
    // 5 bits needs 2.
    const int digits = (FieldWidth(field) + 3) / 4;
    hexWidth = std::max(hexWidth, metrics.horizontalAdvance(QStringLiteral("0x") +
                                                            QString(digits, QLatin1Char('F'))));
    const QString description = FromUtf8(field.description);
    // The description is set on every column, so it is found wherever the pointer or a screen
    // reader's focus stands in the line.
    for (int column : {kFieldColumn, kBitsColumn, kHexColumn}) {
      item->setToolTip(column, description);
      item->setData(column, Qt::AccessibleDescriptionRole, description);
    }
    items << item;
  }
  m_fields->addTopLevelItems(items);
  m_fields->header()->resizeSection(kBitsColumn, bitsWidth + padding);
  m_fields->header()->resizeSection(kHexColumn, hexWidth + padding);
}

// Item k belongs to field k, as BuildFields made them. An unchanged value returns at once, so Show
// costs little when it is called again with the same one.
void LayoutPanel::ShowValues() {
  const Layout* chosen = Chosen();
  if (!chosen || m_shownValue == m_value) {
    return;
  }
  m_shownValue = m_value;
  const bool writable = m_row == kRowA || m_row == kRowB;
  for (std::size_t k = 0; k < chosen->fields.size(); ++k) {
    const LayoutField& field = chosen->fields[k];
    QTreeWidgetItem* item = m_fields->topLevelItem(static_cast<int>(k));
    // Each change of an item is a change of the list's model: only what differs is set.
    const QString line = FromUtf8(FieldLine(field, m_value));
    if (item->text(kFieldColumn) != line) {
      item->setText(kFieldColumn, line);
      item->setData(kFieldColumn, Qt::UserRole, EditText(field, m_value));
    }
    if (const QString hex = Hex(ReadField(field, m_value)); item->text(kHexColumn) != hex) {
      item->setText(kHexColumn, hex);
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (writable && field.writable) {
      flags |= Qt::ItemIsEditable;
    }
    if (item->flags() != flags) {
      item->setFlags(flags);
    }
  }
}

// Reads the register itself and not m_value, which may be a preview. A write based on the preview
// would also put the preview's other bits into the register.
std::uint64_t LayoutPanel::RegisterValue() const {
  const CalcState& state = m_calculator.State();
  return m_row == kRowB ? state.m_regB : m_row == kRowA ? state.m_regA : state.m_regC;
}

// Each check that fails returns before PutRegister, so a refused text leaves the register as it
// was. The row and the field's own permission come first, then the text is turned into a value,
// and last the value is held against the field's range.
bool LayoutPanel::WriteFieldText(int index, const QString& text) {
  const Layout* chosen = Chosen();
  if (!chosen || index < 0 || index >= static_cast<int>(chosen->fields.size())) {
    return false;
  }
  const LayoutField& field = chosen->fields[static_cast<std::size_t>(index)];
  const QString name = FromUtf8(field.name);
  if (m_row != kRowA && m_row != kRowB) {
    SetMessage(
        QStringLiteral("C is the result of A and B: its fields are read here, not written."));
    return false;
  }
  if (!field.writable) {
    SetMessage(QStringLiteral("%1 is read-only: it is shown, not written.").arg(name));
    return false;
  }
  // Value names are tried before expressions, so a text that could be read both ways means the
  // name.
  std::optional<std::uint64_t> value = ValueOfName(field, text.trimmed().toStdString());
  if (!value) {
    const CalcState& state = m_calculator.State();
    // The expression gets the registers' present values, so it is worked out from what they hold
    // and not from a preview on show.
    const ExpressionResult result =
        EvaluateExpression(text.toStdString(), {state.m_regA, state.m_regB, state.m_regC});
    if (!result.value) {
      SetMessage(QStringLiteral("%1: %2. Nothing was changed.").arg(name, FromUtf8(result.error)));
      return false;
    }
    value = result.value;
  }
  if (!FieldTakes(field, *value)) {
    const int width = FieldWidth(field);
    // Shifting a 64-bit number by 64 is undefined in C++, so a full-width field gets all ones
    // directly. A field of 4 bits gives 16 - 1 = 15.
    const std::uint64_t top = width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
    QString range = QStringLiteral("0 to %1").arg(FromUtf8(DecimalText(top)));
    // A signed field splits the same count of values around zero: for 4 bits top is 15, so the
    // range reads -8 (15 / 2 + 1) to 7 (15 / 2).
    if (field.isSigned) {
      range = QStringLiteral("-%1 to %2")
                  .arg(FromUtf8(DecimalText(top / 2 + 1)), FromUtf8(DecimalText(top / 2)));
    }
    SetMessage(QStringLiteral("%1 does not fit in %2 (%3, %4). Nothing was changed.")
                   .arg(text.trimmed(), name, FromUtf8(FieldBitsText(field)), range));
    return false;
  }
  SetMessage({});
  m_calculator.PutRegister(m_row, WriteField(field, RegisterValue(), *value),
                           FieldCause(*chosen, field));
  return true;
}

void LayoutPanel::SetMessage(const QString& text) {
  // The same text again changes nothing, so a screen reader is not told twice in a row of the same
  // refusal.
  if (m_message->text() == text) {
    return;
  }
  m_message->setText(text);
  m_message->setVisible(!text.isEmpty());
  // A label that changes does not take the focus, so a screen reader is told of the new text by an
  // event. An empty text only hides the label and is not announced.
  if (!text.isEmpty() && QAccessible::isActive()) {
    QAccessibleEvent event(m_message, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

// Flips one bit by XOR with a mask: bit 5 gives 0x20. The 1 is 64 bits wide so that bits above 31
// can be reached, and bit has to lie in 0 to 63. For C, a click does nothing.
void LayoutPanel::Toggle(int bit) {
  if (m_row != kRowA && m_row != kRowB) {
    return;
  }
  m_calculator.PutRegister(m_row, RegisterValue() ^ (std::uint64_t{1} << bit),
                           "bit " + std::to_string(bit));
}

void LayoutPanel::OpenSvdFromDialog() {
  const QString path =
      QFileDialog::getOpenFileName(this, QStringLiteral("Open SVD file"), QString(),
                                   QStringLiteral("SVD files (*.svd *.SVD *.xml);;All files (*)"));
  // A cancelled dialog returns an empty path, and nothing is opened.
  if (!path.isEmpty()) {
    OpenSvdFile(path);
  }
}

// A file with an error or without registers returns before the catalog is touched. Otherwise its
// registers stay in the choice for both A and B, even when the user picks none of them.
bool LayoutPanel::OpenSvdFile(const QString& path) {
  SvdDevice device = ReadSvdFile(path);
  if (!device.error.empty()) {
    SetMessage(FromUtf8(device.error));
    return false;
  }
  if (device.registers.empty()) {
    SetMessage(QStringLiteral("%1 describes no register.").arg(QFileInfo(path).fileName()));
    return false;
  }
  QStringList warnings;
  for (const std::string& warning : device.warnings) {
    warnings << FromUtf8(warning);
  }
  constexpr int kWarningsShown = 5;
  // Long lists are cut to five warnings and a count: 8 warnings show 5 and "and 3 more".
  if (warnings.size() > kWarningsShown) {
    const qsizetype more = warnings.size() - kWarningsShown;
    warnings.resize(kWarningsShown);
    warnings << QStringLiteral("and %1 more").arg(more);
  }
  // Without warnings the joined text is empty, which clears a message left from before.
  SetMessage(warnings.join(QLatin1Char('\n')));
  // The picker has to run before AddLayouts, because the registers it lists are moved out of
  // device there.
  const std::optional<int> picked = SvdPicker::Choose(this, device);
  // The count before adding is where the new layouts begin, both for AddChoices and for the pick:
  // with 12 layouts present, register 3 of the file becomes index 15.
  const std::size_t from = m_catalog.Layouts().size();
  m_catalog.AddLayouts(std::move(device.registers));
  // The layouts moved: the diagram lets go of the one it drew, and the lines are made again.
  m_diagram->Show(nullptr, m_value, false);
  // The chosen index may be the same as before, and Show would then keep the old lines. -2 matches
  // no index, so they are rebuilt even for None.
  m_builtFor = -2;
  AddChoices(from);
  if (picked) {
    const int index = static_cast<int>(from) + *picked;
    m_choice->setCurrentIndex(m_choice->findData(index));
    Chosen(index);
  } else {
    Show(m_row, m_value);
  }
  return true;
}
