#include "ui/number_menus.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

#include <functional>
#include <utility>

#include "engine/number_reader.h"
#include "engine/text_forms.h"
#include "platform/control_host.h"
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

}  // namespace

std::string NumberMenus::AllForms(std::uint64_t v) {
  return "Decimal: " + DecimalText(v) + "\nHexadecimal: 0x" + HexText(v) + "\nBinary: 0b" +
         ToBinaryText(v) + "\nOctal: 0o" + OctalText(v) +
         "\nSigned decimal: " + SignedDecimalText(v) + "\n";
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
  const std::pair<const char*, std::function<std::string(std::uint64_t)>> forms[] = {
      {"&Decimal", [](std::uint64_t v) { return DecimalText(v); }},
      {"&Hexadecimal (0x)", [](std::uint64_t v) { return "0x" + HexText(v); }},
      {"&Binary (0b)", [](std::uint64_t v) { return "0b" + ToBinaryText(v); }},
      {"&Octal (0o)", [](std::uint64_t v) { return "0o" + OctalText(v); }},
      {"&Signed decimal", [](std::uint64_t v) { return SignedDecimalText(v); }},
      {"A&ll forms", [](std::uint64_t v) { return AllForms(v); }},
  };
  for (const auto& [label, form] : forms) {
    QAction* item = copy->addAction(QString::fromLatin1(label));
    item->setEnabled(value.has_value());
    if (value) {
      QObject::connect(item, &QAction::triggered, menu,
                       [form = form, v = *value] { ToClipboard(form(v)); });
    }
  }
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
