// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// "Choose a register": one register of a device read from an SVD file, found by typing words of
// its dotted name. It reads no file and keeps nothing; it only says which register was chosen.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "layouts/svd_reader.h"

class QLabel;
class QLineEdit;
class QListWidget;

class SvdPicker : public QDialog {
  Q_OBJECT

 public:
  explicit SvdPicker(const SvdDevice& device, QWidget* parent = nullptr);

  // The index in device.registers of the register the user chose, or nothing where the dialog
  // was cancelled.
  static std::optional<int> Choose(QWidget* parent, const SvdDevice& device);
  std::optional<int> Chosen() const { return m_chosen; }

  QLineEdit* Filter() const { return m_filter; }
  QListWidget* List() const { return m_list; }
  QLabel* Count() const { return m_count; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shows the registers whose names hold every word of the filter, without regard to case, and
  // selects the one named exactly so, else the first shown.
  void Refilter();
  void Pick();

  QLineEdit* m_filter;
  QListWidget* m_list;
  QLabel* m_count;
  std::vector<QString> m_keys;  // each register's name in lower case
  std::optional<int> m_chosen;
};
