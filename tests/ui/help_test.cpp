// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Help tips over the calculator's controls.
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdlib>

#include "help/help_table.h"
#include "platform/display_tuning.h"
#include "platform/pictures.h"
#include "platform/tip_markup.h"
#include "res/strings.h"
#include "tests/ui/calc_fixture.h"

namespace {

// With the window's own delay of a second before a tip shows.
class HelpDelay : public CalcWindowTest {
 protected:
  CPPToolTip& Tips() { return dlg->Tooltip(); }
  const CPPToolTip& Tips() const { return dlg->Tooltip(); }
  // Moves the pointer onto a control, as a user's mouse would.
  void Hover(int id, QPoint at = QPoint(6, 6)) {
    QTest::mouseMove(Control(id), at);
    Pump();
  }
  bool Shown() const { return Tips().IsTipShown(); }
  std::string ShownHeading() const {
    const std::string& text = Tips().ShownText();
    const auto start = text.find("<h1>") + 4;
    return text.substr(start, text.find("</h1>") - start);
  }
};

// Everything else about the tips, with a short delay so that the tests need not wait a second
// at every step.
class HelpTips : public HelpDelay {
 protected:
  static constexpr int kDelay = 200;
  void SetUp() override {
    HelpDelay::SetUp();
    Tips().SetTipDelay(PPTT_DELAY_INITIAL, kDelay);
  }
  // Rests the pointer where it is for longer than the delay.
  void Rest() { Pump(kDelay + 100); }
};

TEST_F(HelpTips, HelpOnRegistersFortyOneToolsAndHelpOffTwo) {
  EXPECT_EQ(Tips().ToolCount(), 41);
  Click(IDC_TIPS_ON);
  EXPECT_FALSE(dlg->TipsOn());
  EXPECT_FALSE(Visible(IDC_TIPS_ON));
  EXPECT_TRUE(Visible(IDC_TIPS_OFF));
  EXPECT_EQ(Tips().ToolCount(), 2);
  for (const int id : {IDC_TIPS_ON, IDC_TIPS_OFF}) {
    ASSERT_NE(Tips().ToolText(Control(id)), nullptr);
    EXPECT_NE(Tips().ToolText(Control(id))->find("Help will be indicated"), std::string::npos);
  }
  Click(IDC_TIPS_OFF);
  EXPECT_EQ(Tips().ToolCount(), 41);
  dlg->RebuildHelpTips();
  EXPECT_EQ(Tips().ToolCount(), 41);
  EXPECT_TRUE(Visible(IDC_TIPS_ON));
}

TEST_F(HelpTips, TheTablesTextsAreThoseOfTheStringTable) {
  const std::string shl = HelpMarkup(HelpTable()[7]);
  EXPECT_NE(shl.find("A = <<<< A. \nShift-Value is the number of Bits \nto be shifted"),
            std::string::npos);
  EXPECT_EQ(*Tips().ToolText(Control(IDC_NIBBLE_0 + 7)), HelpMarkup(HelpTable()[9]));
  EXPECT_NE(Tips().ToolText(Control(IDC_OP_NOP_SEL))->find("No Operation"), std::string::npos);
  EXPECT_EQ(Tips().ToolText(Control(IDC_OP_NOP))->find("<bmp"), std::string::npos);
  for (const int id : {IDC_LED_ON_0, IDC_LED_OFF_0 + 9, IDC_INFO, IDC_SHIFT_VALUE, IDC_MARK_A}) {
    EXPECT_EQ(Tips().ToolText(Control(id)), nullptr) << id;
  }
}

// Every control with help, written out here rather than taken from the help table: the heading
// its balloon shows, the string of the string table it explains itself with, and its picture.
TEST_F(HelpTips, EveryControlShowsItsOwnHeadingTextAndPicture) {
  struct Expected {
    const char* heading;
    int stringId;
    int picture;  // 0: none
  };
  const Expected tips{"Tooltips ON", 1000, 161};
  const Expected andOp{"Bitwise AND", 1001, 159};
  const Expected orOp{"Bitwise OR", 1002, 160};
  const Expected xorOp{"Bitwise XOR", 1003, 162};
  const Expected nop{"No Operation", 1004, 0};
  const Expected notA{"A Bitwise NOT", 1005, 163};
  const Expected notB{"B Bitwise NOT", 1006, 164};
  const Expected shlA{"A Bitwise LEFTSHIFT", 1007, 165};
  const Expected shlB{"B Bitwise LEFTSHIFT", 1008, 166};
  const Expected nibble{"SWITCH A LED", 1009, 169};
  const Expected shrA{"A Bitwise RIGHTSHIFT", 1010, 167};
  const Expected shrB{"B Bitwise RIGHTSHIFT", 1011, 168};
  const Expected input{"Input a number", 1012, 170};
  const Expected result{"Result", 1013, 171};
  std::vector<std::pair<int, Expected>> cases{
      {IDC_TIPS_ON, tips}, {IDC_TIPS_OFF, tips},  {IDC_OP_AND, andOp}, {IDC_OP_AND_SEL, andOp},
      {IDC_OP_OR, orOp},   {IDC_OP_OR_SEL, orOp}, {IDC_OP_XOR, xorOp}, {IDC_OP_XOR_SEL, xorOp},
      {IDC_OP_NOP, nop},   {IDC_OP_NOP_SEL, nop}, {IDC_A_NOT, notA},   {IDC_B_NOT, notB},
      {IDC_A_SHL, shlA},   {IDC_B_SHL, shlB},     {IDC_A_SHR, shrA},   {IDC_B_SHR, shrB},
      {IDC_A_DEC, input},  {IDC_A_BIN, input},    {IDC_A_HEX, input},  {IDC_B_DEC, input},
      {IDC_B_BIN, input},  {IDC_B_HEX, input},    {IDC_C_DEC, result}, {IDC_C_BIN, result},
      {IDC_C_HEX, result},
  };
  for (int k = 0; k < 16; ++k) {
    cases.push_back({IDC_NIBBLE_0 + k, nibble});
  }
  ASSERT_EQ(static_cast<int>(cases.size()), Tips().ToolCount());
  for (const auto& [id, expected] : cases) {
    SCOPED_TRACE(testing::Message() << "control " << id);
    const std::string* markup = Tips().ToolText(Control(id));
    ASSERT_NE(markup, nullptr);
    EXPECT_NE(markup->find("<h1>" + std::string(expected.heading) + "</h1>"), std::string::npos)
        << *markup;
    EXPECT_NE(markup->find(std::string(LoadResString(expected.stringId))), std::string::npos)
        << *markup;
    const std::size_t picture = markup->find("<bmp idres=");
    if (expected.picture == 0) {
      EXPECT_EQ(picture, std::string::npos) << *markup;
    } else {
      EXPECT_NE(markup->find("<bmp idres=" + std::to_string(expected.picture) + ">"),
                std::string::npos)
          << *markup;
      EXPECT_EQ(markup->find("<bmp idres=", picture + 1), std::string::npos) << *markup;
    }
  }
}

TEST_F(HelpDelay, ATipShowsAfterTheMouseRestsOneSecond) {
  Hover(IDC_OP_AND);
  Pump(900);
  EXPECT_FALSE(Shown());
  Pump(200);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(ShownHeading(), "Bitwise AND");
  SaveScreenshotIfAsked(Tips().TipWidget(), "tip_and");
}

TEST_F(HelpTips, EveryMoveRestartsTheDelay) {
  // A delay with room to spare on either side of each wait, even on a slow machine.
  Tips().SetTipDelay(PPTT_DELAY_INITIAL, 600);
  Hover(IDC_A_DEC, QPoint(5, 5));
  Pump(400);
  Hover(IDC_A_DEC, QPoint(9, 6));
  Pump(400);
  EXPECT_FALSE(Shown());
  Pump(350);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(ShownHeading(), "Input a number");
}

TEST_F(HelpTips, TheSameHelpShowsOverEitherLookOfAnOperation) {
  Click(IDC_OP_AND);  // now the selected look is the visible one
  Hover(IDC_OP_AND_SEL);
  Rest();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(ShownHeading(), "Bitwise AND");
}

TEST_F(HelpTips, WithHelpOffOnlyTheSwitchExplainsItself) {
  Click(IDC_TIPS_ON);
  Hover(IDC_OP_OR);
  Rest();
  EXPECT_FALSE(Shown());
  Hover(IDC_TIPS_OFF);
  Rest();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(ShownHeading(), "Tooltips ON");
}

TEST_F(HelpTips, NoTipOverAnLedInfoOrTheShiftValue) {
  for (const int id : {IDC_LED_OFF_0 + 20, IDC_INFO, IDC_SHIFT_VALUE}) {
    Hover(id);
    Rest();
    EXPECT_FALSE(Shown()) << id;
  }
  Hover(IDC_NIBBLE_0 + 4);
  Rest();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(ShownHeading(), "SWITCH A LED");
}

TEST_F(HelpTips, AShownTipStaysUntilThePointerMoves) {
  Tips().SetTipDelay(PPTT_DELAY_AUTOPOP, 50);  // would close it at once if it could
  Hover(IDC_A_NOT);
  Rest();
  ASSERT_TRUE(Shown());
  Pump(300);  // the window's tips have no time limit
  EXPECT_TRUE(Shown());
  Hover(IDC_A_NOT, QPoint(7, 7));  // a move within the control closes it...
  EXPECT_FALSE(Shown());
  Rest();  // ...and it does not come back while the pointer stays on it
  EXPECT_FALSE(Shown());
  Hover(IDC_B_NOT);  // another control starts its own delay
  Rest();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(ShownHeading(), "B Bitwise NOT");
}

TEST_F(HelpTips, MovingAlongTheBalloonsPointerIntoItsBodyKeepsTheTip) {
  ASSERT_TRUE(DesktopComposites());  // a see-through balloon with its shadow
  ExpectTheHelpToStayAlongItsPointer(IDC_A_DEC);
}

TEST_F(HelpTips, AClickOrAKeyClosesTheTipForTheControl) {
  Hover(IDC_OP_XOR);
  Rest();
  ASSERT_TRUE(Shown());
  Click(IDC_OP_XOR);
  EXPECT_FALSE(Shown());
  Hover(IDC_OP_XOR_SEL, QPoint(8, 8));
  Rest();
  EXPECT_FALSE(Shown());  // not while the pointer stays on that control

  Hover(IDC_A_HEX);
  Rest();
  ASSERT_TRUE(Shown());
  QTest::keyClick(Control(IDC_A_HEX), Qt::Key_Shift);
  EXPECT_FALSE(Shown());
}

// Escape dismisses a balloon however it appeared, and only the balloon: the window and its
// registers stay. The next Escape closes the window, as Escape always does.
TEST_F(HelpTips, EscapeClosesTheBalloonAndNothingElse) {
  for (const bool byF1 : {true, false}) {
    SCOPED_TRACE(byF1 ? "shown by F1" : "shown by the resting pointer");
    dlg.reset();
    Open();
    Tips().SetTipDelay(PPTT_DELAY_INITIAL, kDelay);
    Type(IDC_A_HEX, "BEEF");
    if (byF1) {
      QTest::keyClick(Control(IDC_A_HEX), Qt::Key_F1);
    } else {
      Hover(IDC_OP_AND);
      Rest();
    }
    ASSERT_TRUE(Shown());
    const std::string typed = Text(IDC_A_HEX);
    QTest::keyClick(Control(IDC_A_HEX), Qt::Key_Escape);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(dlg->IsEnded());
    EXPECT_EQ(dlg->State().m_regA, 0xBEEFu);
    EXPECT_EQ(Text(IDC_A_HEX), typed);
    QTest::keyClick(Control(IDC_A_HEX), Qt::Key_Escape);
    EXPECT_TRUE(dlg->IsEnded());
    EXPECT_EQ(dlg->EndCode(), IDCANCEL);
  }
}

TEST_F(HelpTips, MovingOffEveryControlClosesTheTip) {
  Hover(IDC_C_BIN);
  Rest();
  ASSERT_TRUE(Shown());
  QTest::mouseMove(dlg.get(), QPoint(400, 122));  // the background between the rows
  Pump();
  EXPECT_FALSE(Shown());
  Hover(IDC_C_BIN);
  Rest();
  EXPECT_TRUE(Shown());  // left and came back: it shows again
}

TEST_F(HelpTips, TheLeftShiftHelpShowsTheShiftSignOnItsFirstLine) {
  Hover(IDC_A_SHL);
  Rest();
  ASSERT_TRUE(Shown());
  const std::vector<TipLine> lines = ParseTipMarkup(Tips().ShownText());
  ASSERT_GE(lines.size(), 3u);
  EXPECT_TRUE(lines[1].rule);
  EXPECT_EQ(lines[1].ruleColour, "blue");
  EXPECT_EQ(lines[2].runs.at(0).text, "A = << A. ");
  SaveScreenshotIfAsked(Tips().TipWidget(), "tip_shift_left");
}

TEST_F(HelpTips, TheNoOperationHelpHasNoPicture) {
  Hover(IDC_OP_NOP_SEL);
  Rest();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(ShownHeading(), "No Operation");
  for (const TipLine& line : ParseTipMarkup(Tips().ShownText())) {
    for (const TipRun& run : line.runs) {
      EXPECT_NE(run.kind, TipRun::Kind::Picture);
    }
  }
  SaveScreenshotIfAsked(Tips().TipWidget(), "tip_nop");
}

TEST_F(HelpTips, NearTheScreensEdgeTheBalloonTurnsToStayOnIt) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  CPPToolTip& tips = Tips();
  const QPoint corner = screen.bottomRight() - QPoint(3, 3);
  tips.ShowTipAt(Control(IDC_C_HEX), corner);
  ASSERT_TRUE(Shown());
  const QRect tip = tips.TipWidget()->geometry();
  EXPECT_TRUE(screen.contains(tip))
      << tip.x() << "," << tip.y() << " " << tip.width() << "x" << tip.height();
  EXPECT_LE(tip.bottom(), corner.y());  // above the pointer now
  EXPECT_LE(tip.right() - 6 - 16, corner.x());
  SaveScreenshotIfAsked(tips.TipWidget(), "tip_corner");
  tips.Hide();
  tips.ShowTipAt(Control(IDC_C_HEX), screen.topLeft() + QPoint(3, 3));
  EXPECT_TRUE(screen.contains(tips.TipWidget()->geometry()));
  EXPECT_GE(tips.TipWidget()->geometry().top(), screen.top() + 3);  // below it
}

TEST_F(HelpTips, SwitchingHelpDoesNotStopTheRunningLight) {
  Click(IDC_TIPS_ON);
  Click(IDC_TIPS_OFF);
  EXPECT_TRUE(dlg->AnimationTimer().isActive());
  EXPECT_TRUE(dlg->State().m_startupLights);
}

// Whether a picture holds a piece, pixel for pixel but for the smoothing of a glyph's edge here
// and there: a few pixels of the piece may differ, none by much.
bool HoldsPiece(const QImage& picture, const QImage& piece) {
  const qsizetype allowed = piece.width() * piece.height() / 50;
  for (int top = 0; top + piece.height() <= picture.height(); ++top) {
    for (int left = 0; left + piece.width() <= picture.width(); ++left) {
      qsizetype differing = 0;
      for (int y = 0; y < piece.height() && differing <= allowed; ++y) {
        for (int x = 0; x < piece.width() && differing <= allowed; ++x) {
          const QRgb a = picture.pixel(left + x, top + y);
          const QRgb b = piece.pixel(x, y);
          differing += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                 std::abs(qBlue(a) - qBlue(b))}) > 48;
        }
      }
      if (differing <= allowed) {
        return true;
      }
    }
  }
  return false;
}

using HelpPictures = CalcWindowTest;

// The help pictures show the window's fields with the texts the help speaks of, each text whole:
// the field as the window draws it showing that text, its digits with a digit's room of bare
// field before them, is found in the picture.
TEST_F(HelpPictures, ShowTheirFieldsWithTheTextsTheHelpSpeaksOf) {
  struct Case {
    int picture;
    int field;
    const char* text;
  };
  const Case cases[] = {
      {IDB_TIP_AND, IDC_C_BIN, "100100"},          {IDB_TIP_XOR, IDC_C_BIN, "1011"},
      {IDB_TIP_NOT_A, IDC_A_BIN, "100110"},        {IDB_TIP_NOT_A, IDC_A_BIN, "011001"},
      {IDB_TIP_NOT_B, IDC_B_BIN, "011001"},        {IDB_TIP_SHL_A, IDC_A_BIN, "1001100"},
      {IDB_TIP_SHR_B, IDC_B_BIN, "10011"},         {IDB_TIP_INPUT, IDC_A_DEC, "7994"},
      {IDB_TIP_INPUT, IDC_A_BIN, "1111100111010"}, {IDB_TIP_INPUT, IDC_A_HEX, "1F3A"},
  };
  dlg->setFocus();  // no caret in a field
  const QColor amber(255, 228, 122);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.picture << " " << c.text);
    {
      // The text as a picture shows it, leading zeros and all; the calculator does not read it.
      const QSignalBlocker quiet(Edit(c.field));
      Edit(c.field)->setText(c.text);
    }
    Pump();
    const QImage field = dlg->grab(Control(c.field)->geometry()).toImage();
    QRect ink;
    const QRect inside = field.rect().adjusted(3, 3, -3, -3);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      for (int x = inside.left(); x <= inside.right(); ++x) {
        const QColor p = field.pixelColor(x, y);
        if (std::abs(p.red() - amber.red()) + std::abs(p.blue() - amber.blue()) > 60) {
          ink |= QRect(x, y, 1, 1);
        }
      }
    }
    ASSERT_FALSE(ink.isEmpty());
    const QRect piece = ink.adjusted(-8, -1, 1, 1).intersected(inside);
    const QImage picture = QImage(PicturePath(c.picture)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(HoldsPiece(picture, field.copy(piece).convertToFormat(QImage::Format_RGB32)));
  }
}

}  // namespace
