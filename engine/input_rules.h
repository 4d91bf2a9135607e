// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The rules of the three bases for a text typed into an input field: what is accepted, which
// text the field keeps, and the value. It knows nothing of registers or windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class Base { Binary, Decimal, Hexadecimal };

struct FieldCheck {
  bool accepted = false;
  // What the field shows afterwards: the typed text (hexadecimal letters in upper case), the
  // restore text when rejected, or the rewritten binary text. It is also its new restore text.
  std::string fieldText;
  std::uint64_t value = 0;
  // The value's own texts in the three bases, for the register's other two fields.
  std::string decimalText;
  std::string hexText;
  std::string binaryText;
  // Hexadecimal only: where the caret goes once lower-case letters were turned into upper case,
  // right behind the last of them. Empty when no letter changed or the change was rejected.
  std::optional<std::size_t> caretAfterUpperCase;
};

// Checks newText against the rules of base. restoreText is the field's last accepted text and
// must itself pass the rules; a rejected change falls back to it as a whole.
FieldCheck CheckFieldText(Base base, std::string_view newText, std::string_view restoreText);
