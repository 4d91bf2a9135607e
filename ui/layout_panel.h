// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The Inspector's named fields: a layout chosen for A and one for B (built in, from the user's
// files or from an SVD file opened in this run), the register drawn as a datasheet draws it, one
// line per field that Enter edits in place, and the fields copied as lines or as C.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "layouts/layout_catalog.h"
#include "ui/register_access.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class RegisterDiagram;

class LayoutPanel : public QWidget {
 public:
  // Reads the user's layout files of that folder now.
  LayoutPanel(QWidget* parent, RegisterAccess& calculator, const QString& layoutFolder);

  // Shows the register of that row holding value (a preview where it is not the register's own);
  // the layout is the one chosen for the row. C is read, not written.
  void Show(int row, std::uint64_t value);

  // Reads an SVD file, adds its registers to the choice, and lets the user pick one of them for
  // the register shown; false where the file is refused, and the message says why.
  bool OpenSvdFile(const QString& path);
  // Chooses the layout of that name for the register shown; false where there is none.
  bool ChooseLayout(const std::string& name);
  // The layout chosen for the register shown, or nullptr for None.
  const Layout* Chosen() const;
  // The name of the layout chosen for a row, empty for None; and the layout of that name chosen
  // for a row, None for an empty name (false where no layout has the name).
  std::string ChosenName(int row) const;
  bool ChooseFor(int row, const std::string& name);
  // Writes the text (a value name, a number or an expression) into a field of the register
  // shown; false where it is refused, and the message says why.
  bool WriteFieldText(int field, const QString& text);

  // Told when the fields have come into view or gone.
  void OnFieldsShown(std::function<void(bool shown)> told) { m_fieldsShown = std::move(told); }

  // The controls, for tests that drive it as a user would.
  QComboBox* LayoutChoice() const { return m_choice; }
  RegisterDiagram* Diagram() const { return m_diagram; }
  QTreeWidget* Fields() const { return m_fields; }
  QLabel* Message() const { return m_message; }
  QLabel* FileErrors() const { return m_fileErrors; }
  QPushButton* CopyFieldsButton() const { return m_copyFields; }
  QPushButton* CopyCButton() const { return m_copyC; }
  QPushButton* ResetButton() const { return m_reset; }
  QPushButton* OpenSvdButton() const { return m_openSvd; }

 private:
  int ChoiceIndex() const;
  void AddChoices(std::size_t from);
  void Chosen(int index);
  void BuildFields();
  void ShowValues();
  void SetMessage(const QString& text);
  std::uint64_t RegisterValue() const;
  void OpenSvdFromDialog();
  void Toggle(int bit);

  RegisterAccess& m_calculator;
  LayoutCatalog m_catalog;
  // The catalog's index of the layout chosen for A, B and C, or -1 for None.
  std::array<int, 4> m_chosenFor{-1, -1, -1, -1};
  int m_row = 0;
  std::uint64_t m_value = 0;
  int m_builtFor = -2;  // the layout whose lines the field list holds
  std::optional<std::uint64_t> m_shownValue;

  QComboBox* m_choice = nullptr;
  QPushButton* m_openSvd = nullptr;
  QLabel* m_fileErrors = nullptr;
  RegisterDiagram* m_diagram = nullptr;
  QTreeWidget* m_fields = nullptr;
  QLabel* m_message = nullptr;
  QWidget* m_buttons = nullptr;
  QPushButton* m_copyFields = nullptr;
  QPushButton* m_copyC = nullptr;
  QPushButton* m_reset = nullptr;
  std::function<void(bool shown)> m_fieldsShown;
};
