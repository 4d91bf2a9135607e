// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The calculator window as it opens, its LED row, its running light and its painting.
#include <QImage>
#include <QStyleHints>

#include <set>

#include "engine/text_forms.h"
#include "res/templates.h"
#include "tests/ui/calc_fixture.h"

namespace {

constexpr std::uint64_t Bits(std::initializer_list<int> bits) {
  std::uint64_t v = 0;
  for (const int n : bits) {
    v |= std::uint64_t{1} << n;
  }
  return v;
}

const int kRegisterFields[] = {IDC_A_DEC, IDC_A_BIN, IDC_A_HEX, IDC_B_DEC, IDC_B_BIN,
                               IDC_B_HEX, IDC_C_DEC, IDC_C_BIN, IDC_C_HEX};

using CalcWindow = CalcWindowTest;

TEST_F(CalcWindow, OpensWithTheInitialLooks) {
  EXPECT_EQ(dlg->windowTitle(), "The Vantor Bitmill 64");
  EXPECT_EQ(dlg->size(), QSize(768, 196));
  EXPECT_EQ(dlg->minimumSize(), dlg->maximumSize());  // fixed size
  EXPECT_EQ(dlg->Controls().size(), 185u);

  std::set<int> visible{IDC_SHIFT_VALUE, IDC_A_NOT,   IDC_B_NOT,  IDC_A_SHL, IDC_A_SHR,
                        IDC_B_SHL,       IDC_B_SHR,   IDC_OP_AND, IDC_OP_OR, IDC_OP_XOR,
                        IDC_OP_NOP_SEL,  IDC_TIPS_ON, IDC_INFO};
  visible.insert(std::begin(kRegisterFields), std::end(kRegisterFields));
  for (int k = 0; k < 16; ++k) {
    visible.insert(IDC_NIBBLE_0 + k);
  }
  for (int n = 0; n < 64; ++n) {
    visible.insert(IDC_LED_OFF_0 + n);
  }
  for (const ControlTemplate& c : kCalcTemplate.controls) {
    if (c.id == IDC_STATIC) {
      continue;
    }
    EXPECT_EQ(Visible(c.id), visible.count(c.id) == 1) << "control " << c.id;
    if (visible.count(c.id)) {
      EXPECT_FALSE(Control(c.id)->isHidden()) << "control " << c.id << " is not on the screen";
    }
  }
  // The two controls of a LED, an operation and the tooltip switch are one widget on the screen.
  EXPECT_EQ(Control(IDC_LED_ON_0 + 7), Control(IDC_LED_OFF_0 + 7));
  EXPECT_EQ(Control(IDC_OP_AND_SEL), Control(IDC_OP_AND));
  EXPECT_EQ(Control(IDC_TIPS_OFF), Control(IDC_TIPS_ON));
  EXPECT_NE(Control(IDC_LED_ON_0 + 7), Control(IDC_LED_ON_0 + 8));

  for (const int id : kRegisterFields) {
    EXPECT_EQ(Text(id), "0") << id;
  }
  EXPECT_EQ(Nibbles(), "0000000000000000");
  EXPECT_EQ(Text(IDC_SHIFT_VALUE), "1");
  EXPECT_EQ(dlg->focusWidget(), Control(IDC_NIBBLE_0));
  EXPECT_TRUE(dlg->AnimationTimer().isActive());
  EXPECT_EQ(dlg->AnimationTimer().interval(), 325);
  EXPECT_TRUE(dlg->TipsOn());
  EXPECT_TRUE(dlg->State().m_startupLights);
  EXPECT_EQ(VisibleMarker(), 0);
}

TEST_F(CalcWindow, ControlsStandWhereTheTemplatePutsThem) {
  EXPECT_EQ(Control(IDC_A_DEC)->geometry().top(), 65);
  EXPECT_EQ(Control(IDC_B_DEC)->geometry().top(), 91);
  EXPECT_EQ(Control(IDC_C_DEC)->geometry().top(), 130);
  EXPECT_EQ(Control(IDC_OP_AND)->geometry().topLeft(), QPoint(48, 162));
  EXPECT_EQ(Control(IDC_NIBBLE_0)->geometry(), QRect(720, 26, 48, 22));
  EXPECT_EQ(Control(IDC_NIBBLE_0 + 15)->geometry().left(), 0);
  Pump(50);
  for (const int n : {0, 5, 31, 63}) {
    EXPECT_EQ(Control(IDC_LED_OFF_0 + n)->geometry(), QRect(756 - 12 * n, 0, 14, 13)) << n;
  }
  EXPECT_EQ(Control(IDC_OP_NOP_SEL)->size(), QSize(45, 19));
  EXPECT_EQ(Control(IDC_TIPS_ON)->size(), QSize(84, 21));
  EXPECT_EQ(Control(IDC_INFO)->size(), QSize(38, 21));
  // A control of two looks takes the size of the look it shows.
  const QPoint place = Control(IDC_TIPS_ON)->pos();
  Click(IDC_TIPS_ON);
  Pump();
  EXPECT_EQ(Control(IDC_TIPS_OFF)->size(), QSize(86, 21));
  EXPECT_EQ(Control(IDC_TIPS_OFF)->pos(), place);
}

TEST_F(CalcWindow, ControlsCarryAccessibleNames) {
  EXPECT_EQ(Control(IDC_A_HEX)->accessibleName(), "A hexadecimal");
  EXPECT_EQ(Control(IDC_C_DEC)->accessibleName(), "Result decimal");
  EXPECT_EQ(Control(IDC_NIBBLE_0 + 3)->accessibleName(), "Nibble 3");
  EXPECT_EQ(Control(IDC_SHIFT_VALUE)->accessibleName(), "Shift value");
  EXPECT_EQ(Control(IDC_A_NOT)->accessibleName(), "NOT A");
}

TEST_F(CalcWindow, TheRunningLightPlaysWithoutTouchingTheRegisters) {
  Tick();
  EXPECT_EQ(LedValue(), Bits({1, 9, 17, 46, 54, 62}));
  EXPECT_EQ(Nibbles(), "4040400000020202");
  for (int tick = 2; tick <= 47; ++tick) {
    Tick();
  }
  EXPECT_EQ(LedValue(), Bits({0, 8, 16, 47, 55, 63}));
  for (const int id : kRegisterFields) {
    EXPECT_EQ(Text(id), "0") << id;
  }
  EXPECT_EQ(dlg->State().m_regA, 0u);
}

TEST_F(CalcWindow, TheRealTimerDrivesTheRunningLight) {
  Pump(400);
  EXPECT_NE(LedValue(), 0u);
}

TEST_F(CalcWindow, TheFirstLedClickDarkensTheRowAndSetsThatBitOfA) {
  Tick();
  Click(IDC_LED_OFF_0 + 5);
  EXPECT_EQ(LedValue(), Bits({5}));
  EXPECT_EQ(dlg->State().m_regA, 32u);
  EXPECT_EQ(Text(IDC_A_DEC), "32");
  EXPECT_EQ(Text(IDC_A_BIN), "100000");
  EXPECT_EQ(Text(IDC_A_HEX), "20");
  EXPECT_EQ(Nibbles(), "0000000000000020");
  EXPECT_EQ(VisibleMarker(), IDC_MARK_A);
  EXPECT_FALSE(dlg->AnimationTimer().isActive());
}

TEST_F(CalcWindow, AFirstClickOnALitLedOfTheRunningLightLeavesADark) {
  Tick();
  ClickLed(9);  // lit in the light's frame
  EXPECT_EQ(LedValue(), 0u);
  EXPECT_EQ(dlg->State().m_regA, 0u);
  EXPECT_EQ(VisibleMarker(), IDC_MARK_A);
}

TEST_F(CalcWindow, LedClicksSwitchBitsOfTheActiveRegister) {
  Focus(IDC_A_DEC);
  Click(IDC_LED_OFF_0);
  EXPECT_EQ(Text(IDC_A_DEC), "1");
  EXPECT_EQ(Text(IDC_A_BIN), "1");
  EXPECT_EQ(Text(IDC_A_HEX), "1");
  EXPECT_EQ(Nibbles(), "0000000000000001");
  for (int n = 1; n < 64; ++n) {
    Click(IDC_LED_OFF_0 + n);
  }
  EXPECT_EQ(Text(IDC_A_DEC), "18446744073709551615");
  Click(IDC_LED_ON_63);
  EXPECT_EQ(dlg->State().m_regA, 0x7FFFFFFFFFFFFFFFu);
  EXPECT_EQ(Text(IDC_A_DEC), "9223372036854775807");
  EXPECT_EQ(LedValue(), 0x7FFFFFFFFFFFFFFFu);

  Focus(IDC_B_HEX);
  EXPECT_EQ(VisibleMarker(), IDC_MARK_B);
  EXPECT_EQ(LedValue(), 0u);  // the row now shows B
  Click(IDC_LED_OFF_0 + 63);
  EXPECT_EQ(Text(IDC_B_HEX), "8000000000000000");
  EXPECT_EQ(dlg->State().m_regA, 0x7FFFFFFFFFFFFFFFu);
}

TEST_F(CalcWindow, WithRowCActiveTheLedsOnlyShow) {
  Focus(IDC_C_HEX);
  Click(IDC_LED_OFF_0 + 3);
  EXPECT_EQ(LedValue(), 0u);
  EXPECT_EQ(dlg->State().m_regA, 0u);
  EXPECT_EQ(dlg->State().m_regB, 0u);
  EXPECT_EQ(Text(IDC_C_HEX), "0");
  EXPECT_EQ(VisibleMarker(), IDC_MARK_C);
}

TEST_F(CalcWindow, AfterALedClickTheBinaryFieldHoldsItsNewRestoreText) {
  Focus(IDC_A_BIN);
  Click(IDC_LED_OFF_0 + 2);
  Type(IDC_A_BIN, "2");  // rejected: back to what the field showed
  EXPECT_EQ(Text(IDC_A_BIN), "100");
  EXPECT_EQ(dlg->State().m_regA, 4u);
}

// Painting, by the pixels of the grabbed window.

bool HasDarkPixels(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 60) {
        return true;
      }
    }
  }
  return false;
}

TEST_F(CalcWindow, PaintsItsBackgroundAmberFieldsAndCaptions) {
  SaveScreenshotIfAsked(dlg.get(), "calculator");
  const QImage shot = dlg->grab().toImage();
  // The background picture shows between the controls.
  const QColor ground = shot.pixelColor(400, 122);
  EXPECT_NEAR(ground.red(), 216, 30);
  EXPECT_NEAR(ground.blue(), 217, 30);
  // The fields are light amber.
  EXPECT_EQ(PixelOf(Control(IDC_A_DEC), 10, 10), QColor(255, 228, 122));
  EXPECT_EQ(PixelOf(Control(IDC_NIBBLE_0), 6, 6), QColor(255, 228, 122));
  // The row letters stand in black left of the rows; the bit numbers in blue under the LEDs.
  EXPECT_TRUE(HasDarkPixels(shot, QRect(25, 68, 12, 18)));
  EXPECT_TRUE(HasDarkPixels(shot, QRect(25, 133, 12, 18)));
  bool blue = false;
  for (int y = 14; y < 26 && !blue; ++y) {
    for (int x = 757; x < 767 && !blue; ++x) {
      const QColor c = shot.pixelColor(x, y);
      blue = c.blue() > 150 && c.red() < 120;
    }
  }
  EXPECT_TRUE(blue) << "bit number 0";
}

// The captions are as wide as the template's fonts mean them: Arial of weight 900 (bold) whose
// average character width, the weighted average of its lower-case letters and the space, is
// 980.2 of its 2048 units, made as wide as the character width asks. Each text's ink, in those
// units, is that of the Arial metrics; measured where at least half a pixel is covered.
TEST_F(CalcWindow, CaptionsAreAsWideAsTheirFontsMean) {
  struct Case {
    const char* text;
    int x, y, charWidth, charHeight;
    bool upwards;  // a bit number, read from bottom to top
    int inkUnits;
  };
  const Case cases[] = {
      {"A", 25, 66, 12, 22, false, 1374},
      {"B", 25, 93, 12, 22, false, 1249},
      {"C", 25, 131, 12, 22, false, 1339},
      {"C=", 25, 163, 8, 20, false, 2507},
      {"input dec", 52, 52, 7, 14, false, 8899},
      {"input bin", 208, 52, 7, 14, false, 8374},
      {"result hex", 620, 116, 7, 14, false, 9525},
      {"Shift-Value:", 495, 166, 7, 14, false, 11009},
      {"0", 757, 20, 6, 12, true, 974},
      {"10", 637, 26, 6, 12, true, 2065},
      {"63", 1, 26, 6, 12, true, 2129},
  };
  // Only the window's own painting: no control covers a caption's ink.
  for (QWidget* control : dlg->Controls()) {
    control->hide();
  }
  const QImage shot = dlg->grab().toImage();
  SaveScreenshotIfAsked(dlg.get(), "captions");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const double expected = c.inkUnits * c.charWidth / 980.2;
    // Black and blue ink both lack red, which the grey ground and its faint digits have.
    const auto inked = [&](int x, int y) { return qRed(shot.pixel(x, y)) < 108; };
    int first = -1;
    int last = -1;
    const int reach = static_cast<int>(expected * 1.5) + 6;
    for (int along = 0; along < reach; ++along) {
      bool any = false;
      for (int across = 2; across < c.charHeight && !any; ++across) {
        any =
            c.upwards ? inked(c.x + across - 2, c.y - along) : inked(c.x - 3 + along, c.y + across);
      }
      if (any) {
        first = first < 0 ? along : first;
        last = along;
      }
    }
    ASSERT_GE(first, 0) << "no ink";
    EXPECT_NEAR(last - first + 1, expected, std::max(1.0, 0.06 * expected));
  }
}

TEST_F(CalcWindow, AtEightBitsOfColourTheFieldsAndBackgroundArePlainGrey) {
  dlg->EndDialog(IDCANCEL);
  ScreenOf(1, 8);
  Open();
  EXPECT_EQ(dlg->ColorDepth(), 8);
  EXPECT_EQ(PixelOf(Control(IDC_A_DEC), 10, 10), QColor(192, 192, 192));
  EXPECT_EQ(dlg->grab().toImage().pixelColor(400, 122), QColor(192, 192, 192));
}

TEST_F(CalcWindow, ColourDepthIsPlanesTimesBitsPerPixel) {
  dlg->EndDialog(IDCANCEL);
  ScreenOf(4, 1);
  Open();
  EXPECT_EQ(dlg->ColorDepth(), 4);
  EXPECT_EQ(PixelOf(Control(IDC_A_DEC), 10, 10), QColor(192, 192, 192));
  dlg->EndDialog(IDCANCEL);
  ScreenOf(1, 16);
  Open();
  EXPECT_EQ(PixelOf(Control(IDC_A_DEC), 10, 10), QColor(255, 228, 122));
}

TEST_F(CalcWindow, TypingAndClickingNeverChangesTheCaptions) {
  const QImage before = dlg->grab(QRect(24, 40, 24, 150)).toImage();
  Focus(IDC_A_DEC);
  Click(IDC_LED_OFF_0 + 7);
  EXPECT_EQ(dlg->grab(QRect(24, 40, 24, 150)).toImage(), before);
}

// The fields paint every pixel they cover, so the window does not paint beneath them when only
// a field changes: what the screen shows after each change must be what a repaint of the whole
// window draws with the fields painted over the window's own ground, with no trace of an older
// text, frame or caret.
TEST_F(CalcWindow, TheScreenAfterEachChangeIsWhatAWholeRepaintDraws) {
  QGuiApplication::styleHints()->setCursorFlashTime(0);
  const auto same = [&](const char* step) {
    dlg->AnimationTimer().stop();  // the light would move between the two looks
    const QImage partial = OnScreen(dlg.get());
    const QList<QLineEdit*> fields = dlg->findChildren<QLineEdit*>();
    for (QLineEdit* field : fields) {
      field->setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    dlg->update();
    EXPECT_EQ(partial, OnScreen(dlg.get())) << step;
    for (QLineEdit* field : fields) {
      field->setAttribute(Qt::WA_OpaquePaintEvent);
    }
  };
  Type(IDC_A_HEX, "c0ffee");
  same("after typing into A");
  ClearAndType(IDC_A_HEX, "DEADBEEFDEADBEEF");
  same("with the widest hexadecimal in A");
  ClearAndType(IDC_B_DEC, "18446744073709551615");
  same("with the widest decimal in B");
  Type(IDC_B_DEC, "9");
  same("after a digit too many");
  Click(IDC_OP_XOR);
  same("under XOR");
  ClickLed(63);
  same("after an LED click");
  Focus(IDC_C_BIN);
  same("with the focus in C");
  ClearAndType(IDC_B_DEC, "0");
  Command(IDC_DIV);
  same("with an error text in C");
}

// A keystroke lights some LEDs and darkens others; each must reach the screen, not only the
// LED's state, also where a neighbour overlapping it changed its look in the same keystroke.
TEST_F(CalcWindow, TheLedRowOnTheScreenFollowsEveryChange) {
  const std::function<void()> steps[] = {
      [&] { Type(IDC_A_HEX, "D"); },
      [&] { Type(IDC_A_HEX, "E"); },
      [&] { Type(IDC_A_HEX, "A"); },
      [&] { QTest::keyClick(Edit(IDC_A_HEX), Qt::Key_Backspace); },
      [&] { ClearAndType(IDC_A_HEX, "DEADBEEFDEADBEEF"); },
      [&] { Type(IDC_B_DEC, "5"); },
      [&] { Type(IDC_B_DEC, "0"); },
      [&] { ClickLed(1); },
      [&] { Focus(IDC_A_DEC); },
      [&] { Click(IDC_A_NOT); },
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    steps[i]();
    Pump(30);
    EXPECT_EQ(LedsOnScreen(), LedValue()) << "after step " << i;
  }
}

}  // namespace
