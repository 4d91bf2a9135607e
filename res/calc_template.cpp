// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include <array>

#include "res/resource.h"
#include "res/templates.h"

namespace {

using enum ControlKind;

// The looks of the controls of the calculator window.
constexpr unsigned kNib =
    cs::kVisible | cs::kBorder | cs::kTabStop | cs::kReadOnly | cs::kCenter | cs::kAutoHScroll;
constexpr unsigned kIn = cs::kVisible | cs::kBorder | cs::kTabStop | cs::kRight | cs::kAutoHScroll;
// Built on kIn, so a change to the A and B fields' style reaches the read-only C fields too.
constexpr unsigned kOut = kIn | cs::kReadOnly;
constexpr unsigned kNum = cs::kVisible | cs::kBorder | cs::kTabStop | cs::kNumber | cs::kCenter;
constexpr unsigned kImg = cs::kVisible | cs::kTabStop;
constexpr unsigned kPush = cs::kVisible | cs::kTabStop;
// Same as kPush but without cs::kVisible; the four arithmetic buttons use it.
constexpr unsigned kHid = cs::kTabStop;
constexpr unsigned kLbl = cs::kVCenter | cs::kGroup;
constexpr unsigned kPic = cs::kVisible | cs::kBorder;

// Keeps the rows short: place and size go in as four plain numbers, and a row without text or
// picture leaves them out. A picture row has to pass {} for the text first.
constexpr ControlTemplate Ctl(int id, ControlKind kind, unsigned style, int x, int y, int w, int h,
                              std::string_view text = {}, int picture = 0) {
  return {id, kind, style, DlgRect(x, y, w, h), text, picture};
}

// Fills the array through one running index, so a row can be added or moved without renumbering,
// but the array size must change with the number of rows.
constexpr auto BuildCalcControls() {
  std::array<ControlTemplate, 185> c{};
  std::size_t i = 0;
  for (int k = 0; k < 16; ++k) {
    // Needs sixteen consecutive ids. Places run from right to left: k = 0 stands at x 480 and k =
    // 15 at x 0, each as wide as four LEDs, so field k lines up with LEDs 4k to 4k + 3.
    c[i++] = Ctl(IDC_NIBBLE_0 + k, Edit, kNib, 480 - 32 * k, 16, 32, 14);
  }
  c[i++] = Ctl(IDC_STATIC, Static, kLbl, 260, 40, 15, 8, "BIN");
  c[i++] = Ctl(IDC_STATIC, Static, kLbl, 64, 40, 20, 8, "DEC");
  c[i++] = Ctl(IDC_STATIC, Static, kLbl, 444, 40, 16, 8, "HEX");
  c[i++] = Ctl(IDC_MUL, PushButton, kHid, 320, 20, 8, 12, "A x B");
  c[i++] = Ctl(IDC_DIV, PushButton, kHid, 328, 20, 16, 12, "A / B");
  c[i++] = Ctl(IDC_OP_AND, OwnerDrawButton, kImg, 32, 100, 32, 12, "A && B");
  c[i++] = Ctl(IDC_OP_OR, OwnerDrawButton, kImg, 64, 100, 32, 12, "A | B");
  c[i++] = Ctl(IDC_A_NOT, PushButton, kPush, 488, 40, 14, 16, "~");
  for (int n = 0; n < 64; ++n) {
    // Both looks of LED n get the same rectangle and differ only in id, each series being
    // consecutive. LED 0 stands at x 8 * 63 = 504 and LED 63 at x 0.
    c[i++] = Ctl(IDC_LED_ON_0 + n, OwnerDrawButton, kImg, 8 * (63 - n), 0, 8, 8, "Button1");
    c[i++] = Ctl(IDC_LED_OFF_0 + n, OwnerDrawButton, kImg, 8 * (63 - n), 0, 8, 8, "Button1");
  }
  c[i++] = Ctl(IDC_A_DEC, Edit, kIn, 32, 40, 88, 14);
  c[i++] = Ctl(IDC_B_DEC, Edit, kIn, 32, 56, 88, 14);
  c[i++] = Ctl(IDC_A_BIN, Edit, kIn, 136, 40, 260, 16);
  c[i++] = Ctl(IDC_B_BIN, Edit, kIn, 136, 56, 260, 14);
  c[i++] = Ctl(IDC_A_HEX, Edit, kIn, 412, 40, 76, 16);
  c[i++] = Ctl(IDC_A_SHL, PushButton, kPush, 120, 40, 16, 16, "<<");
  c[i++] = Ctl(IDC_B_SHL, PushButton, kPush, 120, 56, 16, 15, "<<");
  c[i++] = Ctl(IDC_A_SHR, PushButton, kPush, 396, 40, 16, 16, ">>");
  c[i++] = Ctl(IDC_B_SHR, PushButton, kPush, 396, 56, 16, 16, ">>");
  c[i++] = Ctl(IDC_B_NOT, PushButton, kPush, 488, 56, 14, 16, "~");
  c[i++] = Ctl(IDC_STATIC, Static, kLbl, 16, 40, 10, 15, " A");
  c[i++] = Ctl(IDC_STATIC, Static, kLbl, 16, 56, 10, 15, " B");
  c[i++] = Ctl(IDC_SUB, PushButton, kHid, 344, 20, 16, 12, "A - B");
  c[i++] = Ctl(IDC_ADD, PushButton, kHid, 308, 20, 12, 12, "A + B");
  c[i++] = Ctl(IDC_C_DEC, Edit, kOut, 32, 80, 88, 14);
  c[i++] = Ctl(IDC_C_BIN, Edit, kOut, 136, 80, 260, 14);
  c[i++] = Ctl(IDC_B_HEX, Edit, kIn, 412, 56, 76, 16);
  c[i++] = Ctl(IDC_C_HEX, Edit, kOut, 412, 80, 76, 14);
  c[i++] = Ctl(IDC_STATIC, Static, kLbl, 16, 100, 16, 12, " C = ");
  c[i++] = Ctl(IDC_OP_XOR, OwnerDrawButton, kImg, 96, 100, 32, 12, "A ^ B");
  c[i++] = Ctl(IDC_OP_NOP, OwnerDrawButton, kImg, 128, 100, 32, 12, "NOP");
  // The chosen looks repeat the rectangles of the unchosen ones above; move both rows of an
  // operation together.
  c[i++] = Ctl(IDC_OP_AND_SEL, OwnerDrawButton, kImg, 32, 100, 32, 12, "A && B");
  c[i++] = Ctl(IDC_OP_OR_SEL, OwnerDrawButton, kImg, 64, 100, 32, 12, "A | B");
  c[i++] = Ctl(IDC_OP_XOR_SEL, OwnerDrawButton, kImg, 96, 100, 32, 12, "A ^ B");
  c[i++] = Ctl(IDC_OP_NOP_SEL, OwnerDrawButton, kImg, 128, 100, 32, 12, "NOP");
  c[i++] = Ctl(IDC_STATIC, Static, kLbl, 16, 80, 12, 15, " C ");
  c[i++] = Ctl(IDC_MARK_A, StaticPicture, kPic, 4, 44, 11, 9, {}, IDB_LED_OFF);
  c[i++] = Ctl(IDC_MARK_B, StaticPicture, kPic, 4, 60, 11, 9, {}, IDB_LED_OFF);
  c[i++] = Ctl(IDC_MARK_C, StaticPicture, kPic, 4, 84, 11, 9, {}, IDB_LED_OFF);
  c[i++] = Ctl(IDC_INFO, OwnerDrawButton, kImg, 472, 100, 24, 12, "Button1");
  // These two also share one rectangle.
  c[i++] = Ctl(IDC_TIPS_ON, OwnerDrawButton, kImg, 412, 100, 52, 12, "Button1");
  c[i++] = Ctl(IDC_TIPS_OFF, OwnerDrawButton, kImg, 412, 100, 52, 12, "Button1");
  c[i++] = Ctl(IDC_SHIFT_VALUE, Edit, kNum, 380, 100, 16, 12);
  // A throw cannot be part of a constant expression, so too few rows stop the build instead of
  // leaving empty controls at the end; one too many already fails at the write past the array. The
  // sum is 16 nibble fields, 2 * 64 LED looks and 41 single rows.
  return i == c.size() ? c : throw "the calculator template must hold 185 controls";
}

// Being constexpr, this forces the builder to run in the compiler, which is what turns a wrong row
// count into a build error.
constexpr auto kCalcControls = BuildCalcControls();

}  // namespace

// The width of 512 is exactly the LED row, 64 * 8, and also the sixteen nibble fields, 16 * 32;
// changing it alone leaves a gap or cuts them off.
const DialogTemplate kCalcTemplate{
    IDD_CALC,
    {512, 121},
    "The Vantor Bitmill 64",
    "MS Sans Serif",
    8,
    fs::kVisible | fs::kCaption | fs::kSysMenu | fs::kMinimizeBox | fs::kAppWindow,
    kCalcControls,
};
