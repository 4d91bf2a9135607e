// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "res/strings.h"

#include <utility>

#include "res/resource.h"

// Looks a text up by scanning a fixed table from the top, and returns a view of the literal
// itself, which stays valid for the whole run.
std::string_view LoadResString(int id) {
  static constexpr std::pair<int, std::string_view> kTable[] = {
      {IDS_ABOUTBOX, "Inf&o about The Vantor Bitmill..."},
      {1000, "Help will be indicated, when positioning \n the mouse over a button \n"},
      {1001, "C = A & B. \n "},
      {1002, "C = A | B. \n"},
      {1003, "C = A ^ B. \n"},
      {1004, "C = 0. \n"},
      {1005, "A = ~A. \n"},
      {1006, "B = ~B. \n"},
      {1007, "A = <<<< A. \nShift-Value is the number of Bits \nto be shifted"},
      {1008, "B = <<<<B. \nShift-Value is the number of Bits \nto be shifted"},
      {1009, "A mouse-click \n can switch ON/OFF a LED \n  for Input A or Input B \n"},
      {1010, "A = >> A. \nShift-Value is the number of Bits \nto be shifted"},
      {1011, "B = >> B. \nShift-Value is the number of Bits \nto be shifted"},
      {1012, "Input a number as dec(imal) or bin(ary) or hex(adecimal) \n"},
      {1013, "C is the result of the selected \n bit-operation for A and B \n"},
  };
  // The first match wins, so a second entry with the same number would never be reached. Text
  // numbers are separate from control numbers: 1001 is a help text here and also IDC_A_DEC.
  for (const auto& [number, text] : kTable) {
    if (number == id) {
      return text;
    }
  }
  // This view's data() is null, unlike that of a found text.
  return {};
}
