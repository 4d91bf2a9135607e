// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The context menus of the nine register fields: the field's own entries, then "Copy as" the
// register in other notations and, for A and B, "Paste as number", which takes a number written
// in any common way from the clipboard into the register as if its hexadecimal text were typed,
// and the register commands (swap bytes, rotate, reverse bits), which the window carries out.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/calc_state.h"

class CDialog;
class QMenu;

// What "Paste as number" says when the clipboard holds no one number of at most 64 bits: why
// the reader refused the text, then this.
inline constexpr std::string_view kNoNumberCaption = "Paste as number";
inline constexpr std::string_view kNothingPasted = "Nothing was pasted.";

class NumberMenus : public QObject {
 public:
  // The registers come from state, the fields from window; sendCommand hands the window the
  // command of a register command's item.
  // notePaste is told before a pasted number goes into its field.
  NumberMenus(const CalcState& state, const CDialog& window,
              std::function<void(int commandId)> sendCommand, std::function<void()> notePaste = {})
      : m_state(state),
        m_window(window),
        m_sendCommand(std::move(sendCommand)),
        m_notePaste(std::move(notePaste)) {}

  void Attach();  // once the window's controls exist
  // The menu of a field, as its context menu shows it; the caller owns it.
  QMenu* BuildMenu(int fieldId);

  static std::string AllForms(std::uint64_t v);

 private:
  // The register of a field's row, or nothing when C holds an error text.
  std::optional<std::uint64_t> RegisterOf(int row) const;
  // Reads the clipboard and pastes its number, or says why it does not.
  void PasteNumberInto(int row);
  void PasteInto(int row, std::uint64_t v);

  const CalcState& m_state;
  const CDialog& m_window;
  std::function<void(int commandId)> m_sendCommand;
  std::function<void()> m_notePaste;
};
