// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Everything the calculator knows, and the routines that keep its texts in step with its
// registers. It holds no window: the dialog copies the text mirrors into its controls.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/input_rules.h"

// The rows of the window; m_activeRow holds one of them.
constexpr int kRowA = 1;
constexpr int kRowB = 2;
constexpr int kRowC = 3;

// The operation codes that C is computed with.
constexpr int kOpNop = 0;
constexpr int kOpAnd = 1;
constexpr int kOpOr = 2;
constexpr int kOpXor = 3;
constexpr int kOpAdd = 4;
constexpr int kOpSub = 5;
constexpr int kOpMul = 6;
constexpr int kOpDiv = 7;

// The two ways an LED click changes a register.
constexpr int kMaskModeOr = 0;   // OR the value in: sets a bit
constexpr int kMaskModeAnd = 1;  // AND the value in: clears a bit

constexpr std::uint64_t kRunLeftStart = 0x0000000000010101;
constexpr std::uint64_t kRunRightStart = 0x8080800000000000;

// C under an operation code: 0 for NOP and for every code without a formula (6, 7).
std::uint64_t ResultOf(int code, std::uint64_t a, std::uint64_t b);

struct CalcState {
  std::uint64_t m_regA = 0;
  std::uint64_t m_regB = 0;
  std::uint64_t m_regC = 0;
  std::uint64_t m_limit = UINT64_MAX;
  std::uint64_t m_runLeft = kRunLeftStart;
  std::uint64_t m_runRight = kRunRightStart;
  int m_activeRow = kRowA;
  int m_opCode = kOpNop;
  std::string m_lastABin = "0";
  std::string m_lastADec = "0";
  std::string m_lastAHex = "0";
  std::string m_lastBBin = "0";
  std::string m_lastBDec = "0";
  std::string m_lastBHex = "0";
  bool m_startupLights = true;
  std::string m_strADec = "0";
  std::string m_strAHex = "0";
  std::string m_strABin = "0";
  // Cell n shows hexadecimal digit n counted from the right (bits 4n to 4n + 3).
  std::array<std::string, 16> m_strNibble{"0", "0", "0", "0", "0", "0", "0", "0",
                                          "0", "0", "0", "0", "0", "0", "0", "0"};
  std::string m_strBDec = "0";
  std::string m_strBBin = "0";
  std::string m_strBHex = "0";
  std::string m_strCDec = "0";
  std::string m_strCBin = "0";
  std::string m_strCHex = "0";
  int m_shiftValue = 1;

  // Spreads a hexadecimal text of up to 16 digits over the nibble cells, the last digit into
  // cell 0; cells beyond the text show "0". Any other text (C's arithmetic error messages) is no
  // number, and C is 0 then, so every cell shows "0".
  void ShowNibbles(std::string text);

  // Sets C and its three mirrors from v.
  void StoreResult(std::uint64_t v);
  void RecomputeC() { StoreResult(ResultOf(m_opCode, m_regA, m_regB)); }

  // The register part of an LED click: ANDs (kMaskModeAnd) or ORs (kMaskModeOr) value into the
  // register of row 1 or 2 and recomputes C; returns 0 for row C, which cannot be edited.
  int ApplyToRegister(int row, std::uint64_t value, int maskMode);

  // Rewrites the three fields of row A or B from its register, restore texts included, and the
  // nibble cells; any other row is left alone.
  void RefreshRowTexts(int row);

  // Takes a field text that the input rules have judged: the field keeps what the check says,
  // the register takes its value, the register's other fields and every restore text it touches
  // follow, and the nibble cells and C too.
  void TakeFieldText(int row, Base base, const FieldCheck& check);

  // Access to a register and its fields by row (1 or 2; C's register for 3) and base.
  std::uint64_t& Register(int row);
  std::string& Mirror(int row, Base base);
  std::string& RestoreText(int row, Base base);  // rows 1 and 2 only

  // One step of the running light: the two patterns move one bit towards each other, wrap
  // round at their ends, and the cells take the picture; returns the picture for the LED row.
  std::uint64_t StepRunningLight();
};
