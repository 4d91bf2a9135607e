// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/calc_state.h"

#include <utility>

#include "engine/text_forms.h"

// Keeps the registers, C and the stored texts in step after an edit. An edit arrives as a checked
// field text or as a bit mask and goes into the register first, so that RecomputeC and StoreResult
// work from the new operands. TakeFieldText also writes the edited row's texts, while after
// ApplyToRegister they stay old until RefreshRowTexts runs. The nibble cells are shared with the
// running light and show whatever was written last.
std::uint64_t ResultOf(int code, std::uint64_t a, std::uint64_t b) {
  switch (code) {
    case kOpAnd:
      return a & b;
    case kOpOr:
      return a | b;
    case kOpXor:
      return a ^ b;
    case kOpAdd:
      return a + b;  // unsigned: wraps modulo 2^64
    case kOpSub:
      // Wraps below zero: 3 - 5 gives 0xFFFFFFFFFFFFFFFE.
      return a - b;
    default:
      return 0;
  }
}

void CalcState::ShowNibbles(std::string text) {
  const bool isNumber = text.size() <= m_strNibble.size() &&
                        text.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
  if (!isNumber) {
    text.clear();
  }
  for (std::size_t n = 0; n < m_strNibble.size(); ++n) {
    // "1F" puts "F" in cell 0, "1" in cell 1 and "0" in the rest.
    m_strNibble[n] = n < text.size() ? std::string(1, text[text.size() - 1 - n]) : "0";
  }
}

void CalcState::StoreResult(std::uint64_t v) {
  // A value above the limit leaves C and its hexadecimal text as they were; the other two texts
  // are then rewritten from the old C.
  if (v <= m_limit) {
    m_regC = v;
    m_strCHex = HexText(v);
  }
  m_strCBin = ToBinaryText(m_regC);
  m_strCDec = DecimalText(m_regC);
}

int CalcState::ApplyToRegister(int row, std::uint64_t value, int maskMode) {
  if (row != kRowA && row != kRowB) {
    return 0;
  }
  std::uint64_t& reg = Register(row);
  // To clear a bit, value must be the complement of its mask: 0xF & ~0x4 leaves 0xB.
  reg = maskMode != kMaskModeOr ? reg & value : reg | value;
  RecomputeC();
  return 1;
}

void CalcState::RefreshRowTexts(int row) {
  if (row != kRowA && row != kRowB) {
    return;
  }
  const std::uint64_t v = Register(row);
  const std::pair<Base, std::string> texts[] = {
      {Base::Binary, ToBinaryText(v)},
      {Base::Decimal, DecimalText(v)},
      {Base::Hexadecimal, HexText(v)},
  };
  for (const auto& [base, text] : texts) {
    Mirror(row, base) = text;
    RestoreText(row, base) = text;
  }
  ShowNibbles(Mirror(row, Base::Hexadecimal));
}

void CalcState::TakeFieldText(int row, Base base, const FieldCheck& check) {
  const std::pair<Base, const std::string*> texts[] = {
      {Base::Binary, &check.binaryText},
      {Base::Decimal, &check.decimalText},
      {Base::Hexadecimal, &check.hexText},
  };
  for (const auto& [other, text] : texts) {
    // The edited field keeps its own spelling: decimal "007" stays, while the other bases show 7.
    const std::string& shown = other == base ? check.fieldText : *text;
    Mirror(row, other) = shown;
    RestoreText(row, other) = shown;
  }
  Register(row) = check.value;
  ShowNibbles(Mirror(row, Base::Hexadecimal));
  RecomputeC();
}

std::uint64_t& CalcState::Register(int row) {
  return row == kRowA ? m_regA : row == kRowB ? m_regB : m_regC;
}

std::string& CalcState::Mirror(int row, Base base) {
  switch (base) {
    case Base::Binary:
      return row == kRowA ? m_strABin : row == kRowB ? m_strBBin : m_strCBin;
    case Base::Decimal:
      return row == kRowA ? m_strADec : row == kRowB ? m_strBDec : m_strCDec;
    case Base::Hexadecimal:
      break;
  }
  return row == kRowA ? m_strAHex : row == kRowB ? m_strBHex : m_strCHex;
}

std::string& CalcState::RestoreText(int row, Base base) {
  switch (base) {
    case Base::Binary:
      return row == kRowA ? m_lastABin : m_lastBBin;
    case Base::Decimal:
      return row == kRowA ? m_lastADec : m_lastBDec;
    case Base::Hexadecimal:
      break;
  }
  return row == kRowA ? m_lastAHex : m_lastBHex;
}

std::uint64_t CalcState::StepRunningLight() {
  m_runLeft <<= 1;
  m_runRight >>= 1;
  // From the start values both patterns reach their ends on the 47th step and restart together;
  // the left one restarts before a bit can be shifted out.
  if (m_runLeft >= kRunRightStart) {
    m_runLeft = kRunLeftStart;
  }
  if (m_runRight <= kRunLeftStart) {
    m_runRight = kRunRightStart;
  }
  const std::uint64_t picture = m_runLeft | m_runRight;
  ShowNibbles(HexText(picture));
  return picture;
}
