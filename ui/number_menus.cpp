// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "ui/number_menus.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>

#include "engine/code_forms.h"
#include "engine/number_reader.h"
#include "engine/text_forms.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"
#include "res/resource.h"

namespace {

struct Field {
  int id;
  int row;
};
constexpr Field kFields[] = {
    {IDC_A_BIN, kRowA}, {IDC_A_DEC, kRowA}, {IDC_A_HEX, kRowA},
    {IDC_B_DEC, kRowB}, {IDC_B_BIN, kRowB}, {IDC_B_HEX, kRowB},
    {IDC_C_DEC, kRowC}, {IDC_C_BIN, kRowC}, {IDC_C_HEX, kRowC},
};

constexpr QKeyCombination kPasteAsNumberKey = Qt::CTRL | Qt::SHIFT | Qt::Key_V;

int RowOf(int fieldId) {
  for (const Field& f : kFields) {
    if (f.id == fieldId) {
      return f.row;
    }
  }
  return 0;
}

// An item's label with its key beside it, where the desktop shows keys in context menus.
QString WithKey(const QString& label, const QKeySequence& key) {
  if (key.isEmpty() || QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus) ||
      !QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
    return label;
  }
  return label + QLatin1Char('\t') + key.toString(QKeySequence::NativeText);
}

// The items every edit's menu has, as Qt's own menu of a line edit has them, but without reading
// the clipboard: whether it offers text at all decides whether Paste is on, and a huge or stalled
// clipboard is read only when Paste is chosen.
void AddEditItems(QMenu* menu, QLineEdit* edit, bool clipboardHasText) {
  const auto add = [&](const QString& label, QKeySequence::StandardKey key, const char* icon) {
    QAction* item = menu->addAction(WithKey(label, QKeySequence(key)));
    if (const QIcon themed = QIcon::fromTheme(QLatin1String(icon)); !themed.isNull()) {
      item->setIcon(themed);
    }
    return item;
  };
  const bool writable = !edit->isReadOnly();
  const bool selected = edit->hasSelectedText();
  if (writable) {
    QAction* undo = add(QStringLiteral("&Undo"), QKeySequence::Undo, "edit-undo");
    undo->setEnabled(edit->isUndoAvailable());
    QObject::connect(undo, &QAction::triggered, edit, &QLineEdit::undo);
    QAction* redo = add(QStringLiteral("&Redo"), QKeySequence::Redo, "edit-redo");
    redo->setEnabled(edit->isRedoAvailable());
    QObject::connect(redo, &QAction::triggered, edit, &QLineEdit::redo);
    menu->addSeparator();
    QAction* cut = add(QStringLiteral("Cu&t"), QKeySequence::Cut, "edit-cut");
    cut->setEnabled(selected);
    QObject::connect(cut, &QAction::triggered, edit, &QLineEdit::cut);
  }
  QAction* copy = add(QStringLiteral("&Copy"), QKeySequence::Copy, "edit-copy");
  copy->setEnabled(selected);
  QObject::connect(copy, &QAction::triggered, edit, &QLineEdit::copy);
  if (writable) {
    QAction* paste = add(QStringLiteral("&Paste"), QKeySequence::Paste, "edit-paste");
    paste->setEnabled(clipboardHasText);
    QObject::connect(paste, &QAction::triggered, edit, &QLineEdit::paste);
    QAction* erase = add(QStringLiteral("Delete"), QKeySequence::UnknownKey, "edit-delete");
    erase->setEnabled(selected);
    QObject::connect(erase, &QAction::triggered, edit, &QLineEdit::del);
  }
  menu->addSeparator();
  QAction* all = add(QStringLiteral("Select All"), QKeySequence::SelectAll, "edit-select-all");
  const bool allSelected =
      selected && edit->selectionStart() == 0 && edit->selectedText().size() == edit->text().size();
  all->setEnabled(!edit->text().isEmpty() && !allSelected);
  QObject::connect(all, &QAction::triggered, edit, &QLineEdit::selectAll);
}

void ToClipboard(const std::string& text) {
  QApplication::clipboard()->setText(QString::fromStdString(text));
}

// The notations of "Copy as" in the menu's order; "All forms" lists them by name in that order.
struct CopyForm {
  const char* label;  // "&" marks the mnemonic
  const char* name;
  std::string (*text)(std::uint64_t v);
  bool startsGroup = false;  // a separator above it in the menu
};
constexpr CopyForm kCopyForms[] = {
    {"&Decimal", "Decimal", DecimalText},
    {"&Hexadecimal (0x)", "Hexadecimal", [](std::uint64_t v) { return "0x" + HexText(v); }},
    {"Hexadecimal in &groups of four (0x)", "Hexadecimal grouped",
     [](std::uint64_t v) { return "0x" + GroupedHexText(v); }},
    {"&Binary (0b)", "Binary", [](std::uint64_t v) { return "0b" + ToBinaryText(v); }},
    {"Binary in groups of &four (0b)", "Binary grouped",
     [](std::uint64_t v) { return "0b" + GroupedBinaryText(v); }},
    {"&Octal (0o)", "Octal", [](std::uint64_t v) { return "0o" + OctalText(v); }},
    {"Signed &8-bit", "Signed 8-bit", [](std::uint64_t v) { return SignedDecimalText(v, 8); },
     true},
    {"Signed &16-bit", "Signed 16-bit", [](std::uint64_t v) { return SignedDecimalText(v, 16); }},
    {"Signed &32-bit", "Signed 32-bit", [](std::uint64_t v) { return SignedDecimalText(v, 32); }},
    {"&Signed 64-bit", "Signed 64-bit", [](std::uint64_t v) { return SignedDecimalText(v, 64); }},
};

// The commands of A's and B's menus, by the command each row's item sends.
struct RegisterCommand {
  const char* label;
  int commandA;
  int commandB;
};
constexpr RegisterCommand kRegisterCommands[] = {
    {"Swap &bytes", IDM_A_SWAP_BYTES, IDM_B_SWAP_BYTES},
    {"Rotate &left by the shift value", IDM_A_ROTATE_LEFT, IDM_B_ROTATE_LEFT},
    {"Rotate r&ight by the shift value", IDM_A_ROTATE_RIGHT, IDM_B_ROTATE_RIGHT},
    {"Re&verse bits", IDM_A_REVERSE_BITS, IDM_B_REVERSE_BITS},
};

}  // namespace

std::string NumberMenus::AllForms(std::uint64_t v) {
  std::string lines;
  for (const CopyForm& form : kCopyForms) {
    lines += std::string(form.name) + ": " + form.text(v) + "\n";
  }
  return lines;
}

void NumberMenus::Attach() {
  for (const Field& f : kFields) {
    auto* field = m_window.ControlWidget(f.id);
    if (!field) {
      continue;
    }
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(field, &QWidget::customContextMenuRequested, this,
            [this, field, id = f.id](const QPoint& at) {
              if (QMenu* menu = BuildMenu(id)) {
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(field->mapToGlobal(at));
              }
            });
    // Ctrl+Shift+V in a field of A or B: what "Paste as number" does.
    if (f.row != kRowC) {
      auto* paste = new QAction(field);
      paste->setShortcut(QKeySequence(kPasteAsNumberKey));
      paste->setShortcutContext(Qt::WidgetShortcut);
      connect(paste, &QAction::triggered, this, [this, row = f.row] { PasteNumberInto(row); });
      field->addAction(paste);
    }
  }
}

std::optional<std::uint64_t> NumberMenus::RegisterOf(int row) const {
  const CalcState& s = m_state;
  if (row == kRowC && s.m_strCHex != HexText(s.m_regC)) {
    return std::nullopt;  // C shows an arithmetic error, not a number
  }
  return row == kRowA ? s.m_regA : row == kRowB ? s.m_regB : s.m_regC;
}

QMenu* NumberMenus::BuildMenu(int fieldId) {
  auto* edit = qobject_cast<QLineEdit*>(m_window.ControlWidget(fieldId));
  const int row = RowOf(fieldId);
  if (!edit || row == 0) {
    return nullptr;
  }
  // One cheap look at what the clipboard offers serves the whole menu.
  const QMimeData* offered = QApplication::clipboard()->mimeData();
  const bool clipboardHasText = offered && offered->hasText();
  auto* menu = new QMenu(edit);
  menu->setObjectName(QStringLiteral("FieldMenu"));
  AddEditItems(menu, edit, clipboardHasText);
  menu->addSeparator();

  QMenu* copy = menu->addMenu(QStringLiteral("Copy &as"));
  const std::optional<std::uint64_t> value = RegisterOf(row);
  const auto addCopyItem = [&](const char* label, std::string (*form)(std::uint64_t)) {
    QAction* item = copy->addAction(QString::fromLatin1(label));
    item->setEnabled(value.has_value());
    if (value) {
      QObject::connect(item, &QAction::triggered, menu,
                       [form, v = *value] { ToClipboard(form(v)); });
    }
  };
  for (const CopyForm& form : kCopyForms) {
    if (form.startsGroup) {
      copy->addSeparator();
    }
    addCopyItem(form.label, form.text);
  }
  copy->addSeparator();
  addCopyItem("A&ll forms", AllForms);
  copy->setEnabled(value.has_value());

  // Literals of the languages the value is pasted into; which widths there are depends on it.
  QMenu* code = menu->addMenu(QStringLiteral("Copy as c&ode"));
  code->setToolTipsVisible(true);
  for (const CodeForm& form : CodeForms(value.value_or(0))) {
    if (form.startsGroup) {
      code->addSeparator();
    }
    QAction* item = code->addAction(FromUtf8(form.label));
    if (!form.note.empty()) {
      item->setToolTip(FromUtf8(form.note));
      item->setStatusTip(FromUtf8(form.note));
    }
    QObject::connect(item, &QAction::triggered, menu, [text = form.text] { ToClipboard(text); });
  }
  code->setEnabled(value.has_value());

  if (row != kRowC) {
    QAction* paste = menu->addAction(
        WithKey(QStringLiteral("Paste as &number"), QKeySequence(kPasteAsNumberKey)));
    paste->setEnabled(clipboardHasText);
    QObject::connect(paste, &QAction::triggered, menu, [this, row] { PasteNumberInto(row); });
    menu->addSeparator();
    for (const RegisterCommand& command : kRegisterCommands) {
      QAction* item = menu->addAction(QString::fromLatin1(command.label));
      const int id = row == kRowA ? command.commandA : command.commandB;
      QObject::connect(item, &QAction::triggered, menu, [this, id] { m_sendCommand(id); });
    }
  }
  menu->addSeparator();
  QAction* evaluate = menu->addAction(
      WithKey(QStringLiteral("Evaluate e&xpression\u2026"), QKeySequence(Qt::CTRL | Qt::Key_E)));
  QObject::connect(evaluate, &QAction::triggered, menu,
                   [this, row] { m_sendCommand(static_cast<int>(IDM_EVALUATE) + row); });
  QAction* inspector = menu->addAction(
      WithKey(QStringLiteral("Insp&ector\u2026"), QKeySequence(Qt::CTRL | Qt::Key_I)));
  QObject::connect(inspector, &QAction::triggered, menu,
                   [this] { m_sendCommand(static_cast<int>(IDM_INSPECTOR)); });
  return menu;
}

void NumberMenus::PasteNumberInto(int row) {
  // The clipboard is read now that the item is chosen, and once.
  const ParsedNumber number = ParseNumber(QApplication::clipboard()->text().toStdString());
  if (!number.value) {
    QWidget* field = m_window.ControlWidget(row == kRowA ? IDC_A_HEX : IDC_B_HEX);
    ShowMessageBox(field ? field->window() : nullptr,
                   number.why + "\n" + std::string(kNothingPasted), kNoNumberCaption,
                   QMessageBox::Information);
    return;
  }
  PasteInto(row, *number.value);
}

void NumberMenus::PasteInto(int row, std::uint64_t v) {
  // Exactly what typing the hexadecimal text into the field does: the field takes the focus,
  // its text changes, and the window's own handlers do the rest.
  auto* hex =
      qobject_cast<QLineEdit*>(m_window.ControlWidget(row == kRowA ? IDC_A_HEX : IDC_B_HEX));
  if (!hex) {
    return;
  }
  hex->setFocus(Qt::OtherFocusReason);
  const QString text = QString::fromStdString(HexText(v));
  if (hex->text() == text) {
    return;  // nothing changes, as typing the same text again would change nothing
  }
  if (m_notePaste) {
    m_notePaste();
  }
  hex->setText(text);
}
