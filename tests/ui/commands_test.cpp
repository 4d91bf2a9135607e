// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The operation buttons, NOT and the shifts, and the arithmetic commands of the hidden buttons.
#include "engine/text_forms.h"
#include "tests/ui/calc_fixture.h"

namespace {

// Drives the calculator window through its controls and checks that the three text forms, the
// LEDs, the nibble digits, the row marker and the stored registers agree after a command. The
// helpers paste hexadecimal operands and a shift value into their fields; a test then clicks a
// button, or sends a command directly where the button is hidden, and reads the window back.
// Choosing an operation makes C the active row, while NOT and the shifts activate the register
// they change. The chosen operation stays in force, so later typing in A or B recomputes C.
class CommandsTest : public CalcWindowTest {
 protected:
  void SetA(const std::string& hex) { PasteOver(IDC_A_HEX, hex); }
  void SetB(const std::string& hex) { PasteOver(IDC_B_HEX, hex); }
  void SetShift(const std::string& n) { PasteOver(IDC_SHIFT_VALUE, n); }
  // Exactly one look of each operation is visible; returns the one chosen.
  int ChosenLook() const {
    // Stays 0 when no operation is chosen, which is why it can also serve below to detect a second
    // selected look.
    int chosen = 0;
    const std::pair<int, int> looks[] = {{IDC_OP_AND, IDC_OP_AND_SEL},
                                         {IDC_OP_OR, IDC_OP_OR_SEL},
                                         {IDC_OP_XOR, IDC_OP_XOR_SEL},
                                         {IDC_OP_NOP, IDC_OP_NOP_SEL}};
    for (const auto& [plain, selected] : looks) {
      EXPECT_NE(Visible(plain), Visible(selected));
      if (Visible(selected)) {
        EXPECT_EQ(chosen, 0);
        chosen = selected;
      }
    }
    return chosen;
  }
};

TEST_F(CommandsTest, ChoosingAnOperationComputesAndShowsC) {
  Click(IDC_OP_AND);
  EXPECT_EQ(ChosenLook(), IDC_OP_AND_SEL);
  EXPECT_EQ(VisibleMarker(), IDC_MARK_C);
  EXPECT_EQ(Text(IDC_C_DEC), "0");

  SetA("F0F0");
  SetB("FF00");
  // With F0F0 and FF00 the four results all differ: AND keeps F000 (61440), OR gives FFF0 (65520),
  // XOR gives 0FF0 (4080) and NOP gives 0.
  const struct {
    int button, look;
    const char* dec;
    const char* hex;
  } cases[] = {
      {IDC_OP_AND, IDC_OP_AND_SEL, "61440", "F000"},
      {IDC_OP_OR, IDC_OP_OR_SEL, "65520", "FFF0"},
      {IDC_OP_XOR, IDC_OP_XOR_SEL, "4080", "FF0"},
      {IDC_OP_NOP, IDC_OP_NOP_SEL, "0", "0"},
  };
  for (const auto& c : cases) {
    if (c.button == IDC_OP_AND) {
      Click(IDC_OP_OR);  // AND is chosen already: move away and back
    }
    Click(c.button);
    EXPECT_EQ(ChosenLook(), c.look);
    EXPECT_EQ(Text(IDC_C_DEC), c.dec);
    EXPECT_EQ(Text(IDC_C_HEX), c.hex);
    EXPECT_EQ(LedValue(), std::stoull(c.dec));
    // The digits are padded to 16 places and the text is not, so only the tail is compared: "FF0"
    // is matched from position 13.
    EXPECT_EQ(Nibbles().substr(16 - std::string(c.hex).size()), c.hex);
    EXPECT_EQ(VisibleMarker(), IDC_MARK_C);
  }
}

TEST_F(CommandsTest, ChoosingDuringTheRunningLightStopsIt) {
  Tick();
  Click(IDC_OP_XOR);
  EXPECT_FALSE(dlg->AnimationTimer().isActive());
  EXPECT_FALSE(dlg->State().m_startupLights);
  // A and B are still zero, so XOR gives 0 and a lit LED could only be left over from the running
  // light.
  EXPECT_EQ(LedValue(), 0u);
  EXPECT_EQ(Nibbles(), "0000000000000000");
}

TEST_F(CommandsTest, AClickOnTheChosenLookChangesNothing) {
  SetA("F");
  SetB("3");
  Click(IDC_OP_AND);
  // Moves the marker away from C first; a click that chose the operation again would bring it back
  // to C.
  Focus(IDC_A_DEC);
  Click(IDC_OP_AND_SEL);
  EXPECT_EQ(ChosenLook(), IDC_OP_AND_SEL);
  EXPECT_EQ(VisibleMarker(), IDC_MARK_A);
  EXPECT_EQ(Text(IDC_C_DEC), "3");
}

TEST_F(CommandsTest, AfterChoosingCFollowsTypingAndTheLedsWaitForARowOfAOrB) {
  Click(IDC_OP_OR);
  Click(IDC_LED_OFF_0 + 4);  // row C is active: nothing changes
  EXPECT_EQ(dlg->State().m_regA, 0u);
  SetA("10");
  SetB("1");
  EXPECT_EQ(Text(IDC_C_HEX), "11");
  // Both registers now hold 10, so LEDs showing 0 after XOR must be showing C and neither A nor B.
  SetB("10");
  Click(IDC_OP_XOR);
  EXPECT_EQ(Text(IDC_C_HEX), "0");
  EXPECT_EQ(LedValue(), 0u);
}

TEST_F(CommandsTest, NotInvertsEveryBitAndTwiceRestores) {
  Click(IDC_A_NOT);
  EXPECT_EQ(Text(IDC_A_BIN), std::string(64, '1'));
  EXPECT_EQ(Text(IDC_A_HEX), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(Text(IDC_A_DEC), "18446744073709551615");
  EXPECT_EQ(LedValue(), UINT64_MAX);
  EXPECT_EQ(Nibbles(), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(VisibleMarker(), IDC_MARK_A);
  Click(IDC_A_NOT);
  EXPECT_EQ(Text(IDC_A_DEC), "0");

  SetB("F0");
  Click(IDC_OP_AND);
  Click(IDC_B_NOT);
  EXPECT_EQ(Text(IDC_B_HEX), "FFFFFFFFFFFFFF0F");
  EXPECT_EQ(VisibleMarker(), IDC_MARK_B);
  // A is 0, so AND gives 0 whatever B holds; B's row stays the active one although C depends on
  // it.
  EXPECT_EQ(Text(IDC_C_HEX), "0");
}

TEST_F(CommandsTest, ShiftsMoveTheRegisterByTheShiftValue) {
  // A left shift that would push a set bit off the top leaves the register alone: 3 by 63 would
  // lose bit 1, so it stays 3, while 1 by 63 just reaches bit 63. Right shifts do drop low bits: 5
  // by 1 gives 2.
  const struct {
    const char* a;
    const char* n;
    int button;
    const char* after;
  } cases[] = {
      {"5", "1", IDC_A_SHL, "A"},
      {"5", "1", IDC_A_SHR, "2"},
      {"1", "63", IDC_A_SHL, "8000000000000000"},
      {"3", "63", IDC_A_SHL, "3"},
      {"8000000000000000", "1", IDC_A_SHL, "8000000000000000"},
      {"0", "17", IDC_A_SHL, "0"},
      {"F0", "4", IDC_A_SHR, "F"},
      {"1", "1", IDC_A_SHR, "0"},
      {"FFFFFFFFFFFFFFFF", "63", IDC_A_SHR, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " by " + c.n);
    SetA(c.a);
    SetShift(c.n);
    Click(c.button);
    EXPECT_EQ(Text(IDC_A_HEX), c.after);
    const std::uint64_t v = std::stoull(c.after, nullptr, 16);
    EXPECT_EQ(Text(IDC_A_BIN), ToBinaryText(v));
    EXPECT_EQ(Text(IDC_A_DEC), DecimalText(v));
    EXPECT_EQ(LedValue(), v);
    EXPECT_EQ(VisibleMarker(), IDC_MARK_A);
  }
  SetB("3");
  SetShift("2");
  Click(IDC_B_SHL);
  EXPECT_EQ(Text(IDC_B_DEC), "12");
  Click(IDC_B_SHR);
  EXPECT_EQ(Text(IDC_B_DEC), "3");
  EXPECT_EQ(VisibleMarker(), IDC_MARK_B);
}

TEST_F(CommandsTest, AfterAShiftARejectedKeystrokeBringsBackTheShiftedText) {
  SetA("5");
  // No shift value was entered, and 5 becomes 10 (1010 in binary), so the window starts with a
  // shift of 1.
  Click(IDC_A_SHL);
  // 7 is no binary digit. The text restored must be the one the shift wrote, not the 101 from
  // before it.
  Type(IDC_A_BIN, "7");
  EXPECT_EQ(Text(IDC_A_BIN), "1010");
  EXPECT_EQ(dlg->State().m_regA, 10u);
  Type(IDC_A_DEC, "x");
  EXPECT_EQ(Text(IDC_A_DEC), "10");
}

TEST_F(CommandsTest, TheShiftValueIsCheckedAtEveryChange) {
  // The nearest values outside the range on either side.
  for (const char* bad : {"0", "64"}) {
    MessageBoxAnswerer seen;
    PasteOver(IDC_SHIFT_VALUE, bad);
    EXPECT_EQ(seen.count, 1) << bad;
    EXPECT_EQ(seen.text, "Value must be between 1...63");
    EXPECT_EQ(seen.caption, "Shift-Value Error");
    EXPECT_EQ(Text(IDC_SHIFT_VALUE), bad);  // kept as it is
  }
  {
    MessageBoxAnswerer none;
    PasteOver(IDC_SHIFT_VALUE, "63");
    // Leaves time for a message box that would open late.
    Pump(30);
    EXPECT_FALSE(none.shown);
    EXPECT_EQ(dlg->State().m_shiftValue, 63);
  }
  MessageBoxAnswerer cleared;
  Edit(IDC_SHIFT_VALUE)->clear();
  EXPECT_EQ(cleared.text, kIntegerRequiredMessage);
  // An emptied field has no number to store, so the last valid one remains.
  EXPECT_EQ(dlg->State().m_shiftValue, 63);
}

TEST_F(CommandsTest, AShiftByAnOutOfRangeValueRefusesAndSaysWhy) {
  SetA("F0");
  {
    // Takes the warning raised by entering 64, so that the count further down covers the click on
    // the shift alone.
    MessageBoxAnswerer warned;
    SetShift("64");
  }
  Focus(IDC_B_DEC);  // B is shown; the shift of A shows A again
  MessageBoxAnswerer seen;
  Click(IDC_A_SHR);
  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(seen.text, "Value must be between 1...63");
  EXPECT_EQ(Text(IDC_A_HEX), "F0");
  EXPECT_EQ(dlg->State().m_regA, 0xF0u);
  EXPECT_EQ(VisibleMarker(), IDC_MARK_A);
  EXPECT_EQ(LedValue(), 0xF0u);
  EXPECT_EQ(Nibbles(), "00000000000000F0");
}

TEST_F(CommandsTest, ArithmeticCommandsComputeOnceAndReportErrorsInC) {
  // Errors and successes alternate, close to the limits: 2^32 times 2^32 is 2^64 and overflows,
  // while 2^32 times 2^31 is 2^63 and fits. Operands are hexadecimal.
  const struct {
    int command;
    const char* a;
    const char* b;
    const char* c;  // hexadecimal result, or the error text
  } cases[] = {
      {IDC_DIV, "7", "0", "Error: Division by 0"},
      {IDC_DIV, "7", "2", "3"},
      {IDC_SUB, "2", "3", "Error: Result < 0"},
      {IDC_SUB, "3", "3", "0"},
      {IDC_ADD, "8000000000000000", "8000000000000000", "Error: Overflow"},
      {IDC_ADD, "FFFFFFFFFFFFFFFE", "1", "FFFFFFFFFFFFFFFF"},
      {IDC_MUL, "100000000", "100000000", "Error: Overflow"},
      {IDC_MUL, "100000000", "80000000", "8000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + ", " + c.b + " -> " + c.c);
    SetA(c.a);
    SetB(c.b);
    Command(c.command);
    EXPECT_EQ(VisibleMarker(), IDC_MARK_C);
    const bool error = std::string(c.c).starts_with("Error");
    EXPECT_EQ(Text(IDC_C_HEX), c.c);
    if (error) {
      EXPECT_EQ(Text(IDC_C_DEC), c.c);
      EXPECT_EQ(Text(IDC_C_BIN), c.c);
      // An error leaves the register at 0 and shows its text in all three fields of C while the
      // timer runs.
      EXPECT_EQ(dlg->State().m_regC, 0u);
      EXPECT_TRUE(dlg->AnimationTimer().isActive());
      EXPECT_EQ(dlg->AnimationTimer().interval(), 20);
    } else {
      EXPECT_EQ(LedValue(), std::stoull(c.c, nullptr, 16));
      // The case before this one ended in an error with the timer running, so this also checks
      // that it has stopped by now.
      EXPECT_FALSE(dlg->AnimationTimer().isActive());
    }
  }
  // The buttons are never shown.
  for (const int id : {IDC_ADD, IDC_SUB, IDC_MUL, IDC_DIV}) {
    EXPECT_FALSE(Visible(id));
  }
}

TEST_F(CommandsTest, CFollowsTheArithmeticCodeLater) {
  SetA("2");
  SetB("3");
  Command(IDC_ADD);
  EXPECT_EQ(Text(IDC_C_DEC), "5");
  // Typing recomputes with the addition still in force: 2^64 - 1 plus 3 is 2^64 + 2, which leaves
  // 2.
  SetA("FFFFFFFFFFFFFFFF");
  EXPECT_EQ(Text(IDC_C_DEC), "2");  // wraps, no error test any more

  SetB("0");
  Command(IDC_DIV);
  EXPECT_EQ(Text(IDC_C_DEC), "Error: Division by 0");
  // Moving to the C row ends the light started by the error and shows the register's 0.
  Focus(IDC_C_DEC);
  EXPECT_EQ(Nibbles(), "0000000000000000");
  EXPECT_EQ(LedValue(), 0u);
  EXPECT_FALSE(dlg->AnimationTimer().isActive());
  // B is still 0, but a recomputation caused by typing yields 0 in place of the error text that
  // the command itself gives.
  SetA("9");
  EXPECT_EQ(Text(IDC_C_DEC), "0");
  EXPECT_EQ(Text(IDC_C_HEX), "0");
}

}  // namespace
