#include "ui/number_menus.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

#include "engine/number_reader.h"
#include "engine/text_forms.h"
#include "platform/dialog.h"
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

int RowOf(int fieldId) {
  for (const Field& f : kFields) {
    if (f.id == fieldId) {
      return f.row;
    }
  }
  return 0;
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
    if (QWidget* field = m_window.ControlWidget(f.id)) {
      field->setProperty("bitmillField", f.id);
      field->installEventFilter(this);
    }
  }
}

bool NumberMenus::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ContextMenu) {
    return false;
  }
  const int id = watched->property("bitmillField").toInt();
  QMenu* menu = BuildMenu(id);
  if (!menu) {
    return false;
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
  return true;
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
  QMenu* menu = edit->createStandardContextMenu();
  menu->setObjectName(QStringLiteral("FieldMenu"));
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

  if (row != kRowC) {
    QAction* paste = menu->addAction(QStringLiteral("Paste as &number"));
    const std::optional<std::uint64_t> number =
        ReadNumber(QApplication::clipboard()->text().toStdString());
    paste->setEnabled(number.has_value());
    if (number) {
      QObject::connect(paste, &QAction::triggered, menu,
                       [this, row, v = *number] { PasteInto(row, v); });
    }
    menu->addSeparator();
    for (const RegisterCommand& command : kRegisterCommands) {
      QAction* item = menu->addAction(QString::fromLatin1(command.label));
      const int id = row == kRowA ? command.commandA : command.commandB;
      QObject::connect(item, &QAction::triggered, menu, [this, id] { m_sendCommand(id); });
    }
  }
  return menu;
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
  hex->setText(text);
}
