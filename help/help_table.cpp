// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "help/help_table.h"

#include <array>

#include "res/resource.h"
#include "res/strings.h"

namespace {

// Supplies the help tips with their mark-up and the help pictures with a spoken-style sentence. A
// fixed table ties a group of control ids to a string id and a template, and HelpMarkup joins the
// two when asked, loading the string at that moment. The id arrays need static storage, because
// the rows hold only spans over them. The pictures' sentences stand apart from the table and are
// tied to it by the idres number in a template.
constexpr int kSwitches[] = {IDC_TIPS_ON, IDC_TIPS_OFF};
constexpr int kAnd[] = {IDC_OP_AND, IDC_OP_AND_SEL};
constexpr int kOr[] = {IDC_OP_OR, IDC_OP_OR_SEL};
constexpr int kXor[] = {IDC_OP_XOR, IDC_OP_XOR_SEL};
constexpr int kNop[] = {IDC_OP_NOP, IDC_OP_NOP_SEL};
constexpr int kNotA[] = {IDC_A_NOT};
constexpr int kNotB[] = {IDC_B_NOT};
constexpr int kShlA[] = {IDC_A_SHL};
constexpr int kShlB[] = {IDC_B_SHL};
// Filled by a lambda run at compile time. It relies on the sixteen ids being consecutive in the
// resource header: entry 15 is IDC_NIBBLE_0 + 15, whatever control has that number.
constexpr auto kNibbles = [] {
  std::array<int, 16> ids{};
  for (int k = 0; k < 16; ++k) {
    ids[k] = IDC_NIBBLE_0 + k;
  }
  return ids;
}();
constexpr int kShrA[] = {IDC_A_SHR};
constexpr int kShrB[] = {IDC_B_SHR};
constexpr int kInputs[] = {IDC_A_DEC, IDC_A_BIN, IDC_A_HEX, IDC_B_DEC, IDC_B_BIN, IDC_B_HEX};
constexpr int kResults[] = {IDC_C_DEC, IDC_C_BIN, IDC_C_HEX};

// The first row must stay first, since the header promises its place to callers. Each template
// carries one "%s"; the row for kNop has no picture, so it ends after its text.
constexpr HelpRow kRows[] = {
    {kSwitches, 1000,
     "<center><h1>Tooltips ON</h1></center><br><hr color=blue><br><center>%s</center><br>"
     "<center><bmp idres=161></center>"},
    {kAnd, 1001,
     "<center><h1>Bitwise AND</h1></center><br><hr color=blue><br><center>%s</center><br>"
     "<center><bmp idres=159></center>"},
    {kOr, 1002,
     "<center><h1>Bitwise OR</h1></center><br><hr color=blue><br><center>%s</center><br>"
     "<center><bmp idres=160></center>"},
    {kXor, 1003,
     "<center><h1>Bitwise XOR</h1></center><br><hr color=blue><br><center>%s</center><br>"
     "<center><bmp idres=162></center>"},
    {kNop, 1004,
     "<center><h1>No Operation</h1></center><br><hr color=blue><br><center>%s</center><br>"},
    {kNotA, 1005,
     "<center><h1>A Bitwise NOT</h1></center><br><hr color=blue><br><center>%s</center><br>"
     "<center><bmp idres=163></center>"},
    {kNotB, 1006,
     "<center><h1>B Bitwise NOT</h1></center><br><hr color=blue><br><center>%s</center><br>"
     "<center><bmp idres=164></center>"},
    {kShlA, 1007,
     "<center><h1>A Bitwise LEFTSHIFT</h1></center><br><hr color=blue><br><center>%s</center>"
     "<br><center><bmp idres=165></center>"},
    {kShlB, 1008,
     "<center><h1>B Bitwise LEFTSHIFT</h1></center><br><hr color=blue><br><center>%s</center>"
     "<br><center><bmp idres=166></center>"},
    {kNibbles, 1009,
     "<center><h1>SWITCH A LED</h1></center><br><hr color=blue><br><center>%s</center><br>"
     "<center><bmp idres=169></center>"},
    {kShrA, 1010,
     "<center><h1>A Bitwise RIGHTSHIFT</h1></center><br><hr color=blue><br><center>%s</center>"
     "<br><center><bmp idres=167></center>"},
    {kShrB, 1011,
     "<center><h1>B Bitwise RIGHTSHIFT</h1></center><br><hr color=blue><br><center>%s</center>"
     "<br><center><bmp idres=168></center>"},
    {kInputs, 1012,
     "<center><h1>Input a number</h1></center><br><hr color=blue><br><center>%s</center><br>"
     "<center><bmp idres=170></center>"},
    {kResults, 1013,
     "<center><h1>Result</h1></center><br><hr color=blue><br><center>%s</center><br>"
     "<center><bmp idres=171></center>"},
};

}  // namespace

// The span looks at a constant array with static storage, so it and the views in its rows hold for
// the whole run.
std::span<const HelpRow> HelpTable() {
  return kRows;
}

std::string HelpMarkup(const HelpRow& row) {
  std::string markup(row.markupTemplate);
  // A plain search and replace, not a printf call, so other percent signs in the template or the
  // string have no effect. The help string goes in as it is, without doubling any '<' in it.
  const std::size_t at = markup.find("%s");
  if (at != std::string::npos) {
    markup.replace(at, 2, LoadResString(row.stringId));
  }
  return markup;
}

// The cases are the idres numbers used in kRows, 159 to 171. A new picture there needs a case
// here, or its description comes back empty.
std::string_view HelpPictureDescription(int pictureId) {
  switch (pictureId) {
    case 159:
      return "Picture: A = 100110 and B = 101101 give C = 100100.";
    case 160:
      return "Picture: A = 100110 and B = 101101 give C = 101111.";
    case 161:
      return "Picture: a help balloon over the OR button.";
    case 162:
      // 100110 ^ 101101 is 001011, written without its leading zeros.
      return "Picture: A = 100110 and B = 101101 give C = 1011.";
    case 163:
      // Only the low six bits are given, because NOT also sets the zeros above them, and how many
      // there are depends on the width.
      return "Picture: the ~ button turns A = 100110 into its inverse, which ends in 011001.";
    case 164:
      return "Picture: the ~ button turns B = 100110 into its inverse, which ends in 011001.";
    case 165:
      return "Picture: with a shift value of 1, << turns A = 100110 into 1001100.";
    case 166:
      return "Picture: with a shift value of 1, << turns B = 100110 into 1001100.";
    case 167:
      return "Picture: with a shift value of 2, >> turns A = 100110 into 1001.";
    case 168:
      return "Picture: with a shift value of 1, >> turns B = 100110 into 10011.";
    case 169:
      return "Picture: the pointer on an LED of the LED row, above the nibble cells.";
    case 170:
      return "Picture: A = 7994 in decimal, binary and hexadecimal, and 1F3A in the nibble cells.";
    case 171:
      return "Picture: A = 1234 and B = 4321 give C = 5171 under A ^ B.";
    default:
      return {};
  }
}
