// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// What a screen reader receives of the calculator window, read through Qt's accessibility
// interfaces as the desktop's bridge reads them.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGuiApplication>
#include <QRegularExpression>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "help/help_table.h"
#include "res/strings.h"
#include "tests/ui/calc_fixture.h"

namespace {

// Walks the accessible tree of an open calculator window and checks the names, roles, states,
// actions and descriptions a client gets from it. A test changes the window either through the
// base's input helpers or through an object's own press action, then reads the tree again. Lookups
// by name go through Children(), which asks the window afresh on every call, so the fixture keeps
// no interface pointers between steps. Tick() steps the animation by hand where a test must show
// that its frames leave the tree alone. The base opens a new window for each test, so no window
// state carries over.
class Accessibility : public CalcWindowTest {
 protected:
  QAccessibleInterface* Window() const { return AccessibleOf(dlg.get()); }
  // The window's children as a reader walks them.
  std::vector<QAccessibleInterface*> Children() const {
    // Null entries are reported as failures and left out, so the list holds only usable pointers.
    // It is empty when the window itself has no accessible object.
    std::vector<QAccessibleInterface*> children;
    QAccessibleInterface* window = Window();
    for (int i = 0; window && i < window->childCount(); ++i) {
      if (QAccessibleInterface* child = window->child(i)) {
        children.push_back(child);
      } else {
        ADD_FAILURE() << "the window has no object at " << i;
      }
    }
    return children;
  }
  // Compares the whole name, so "Bit 1" does not also find "Bit 10". More than one match is kept,
  // which lets One() detect duplicates.
  std::vector<QAccessibleInterface*> Named(const QString& name) const {
    std::vector<QAccessibleInterface*> found;
    for (QAccessibleInterface* child : Children()) {
      if (child && child->text(QAccessible::Name) == name) {
        found.push_back(child);
      }
    }
    return found;
  }
  // The one object of that name; fails the test if there is not exactly one.
  QAccessibleInterface* One(const QString& name) const {
    const std::vector<QAccessibleInterface*> found = Named(name);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a failure the caller still gets the first of several matches, or null when there is
    // none.
    EXPECT_EQ(found.size(), 1u) << name.toStdString();
    return found.empty() ? nullptr : found.front();
  }
  static bool Checked(QAccessibleInterface* object) {
    // A missing object fails the test here; returning false alone would let
    // EXPECT_FALSE(Checked(...)) pass for a control that is not on the tree.
    if (!object) {
      ADD_FAILURE() << "no such object";
      return false;
    }
    return object->state().checked;
  }
  // Switches a control through its accessible action, without a mouse or key event. The ASSERTs
  // leave only this function, so after a failed press the calling test runs on.
  static void Press(QAccessibleInterface* object) {
    ASSERT_NE(object, nullptr) << "no such object";
    ASSERT_NE(object->actionInterface(), nullptr);
    object->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Pump();
  }
  std::vector<std::string> BitNames() const {
    std::vector<std::string> names;
    for (QAccessibleInterface* child : Children()) {
      const std::string name = child->text(QAccessible::Name).toStdString();
      // rfind with position 0 can match only at the start, so this is a prefix test. The names
      // keep the order of the tree, which the caller compares.
      if (name.rfind("Bit ", 0) == 0) {
        names.push_back(name);
      }
    }
    return names;
  }
};

TEST_F(Accessibility, EachBitIsOneCheckBoxFromBit63ToBit0InAnOrderThatHolds) {
  std::vector<std::string> expected;
  for (int n = 63; n >= 0; --n) {
    expected.push_back("Bit " + std::to_string(n));
  }
  EXPECT_EQ(BitNames(), expected);
  for (QAccessibleInterface* child : Children()) {
    ASSERT_NE(child, nullptr);
    if (child->text(QAccessible::Name).startsWith(QStringLiteral("Bit "))) {
      EXPECT_EQ(child->role(), QAccessible::CheckBox);
      EXPECT_FALSE(child->state().invisible);
      EXPECT_TRUE(child->state().checkable);
    }
  }
  // The running light swaps the looks and raises them; the tree stays as it is.
  for (int tick = 0; tick < 30; ++tick) {
    Tick();
  }
  EXPECT_EQ(BitNames(), expected);
  // Both looks of a bit lead to the one object.
  QAccessibleInterface* lit = AccessibleOf(Control(IDC_LED_ON_0 + 7));
  QAccessibleInterface* unlit = AccessibleOf(Control(IDC_LED_OFF_0 + 7));
  ASSERT_TRUE(lit && unlit && Window());
  // Equal indexes alone would also hold if both looks were missing and gave -1. Fetching the child
  // at that index and checking its name shows that the shared index is a real one.
  EXPECT_EQ(Window()->indexOfChild(lit), Window()->indexOfChild(unlit));
  QAccessibleInterface* bit = Window()->child(Window()->indexOfChild(lit));
  ASSERT_NE(bit, nullptr);
  EXPECT_EQ(bit->text(QAccessible::Name), "Bit 7");
}

TEST_F(Accessibility, ABitIsCheckedWhenItIsOneAndPressingItSwitchesIt) {
  // 5 is binary 101, so bits 0 and 2 are checked and bit 1 is not. Pressing bit 1 adds 2 and gives
  // 7; pressing bit 0 then takes 1 away and leaves 6.
  ClearAndType(IDC_A_DEC, "5");
  EXPECT_TRUE(Checked(One("Bit 0")));
  EXPECT_FALSE(Checked(One("Bit 1")));
  EXPECT_TRUE(Checked(One("Bit 2")));
  Press(One("Bit 1"));
  EXPECT_EQ(Text(IDC_A_DEC), "7");
  EXPECT_TRUE(Checked(One("Bit 1")));
  Press(One("Bit 0"));
  EXPECT_EQ(Text(IDC_A_DEC), "6");
  EXPECT_FALSE(Checked(One("Bit 0")));
}

TEST_F(Accessibility, TheOperationsAreRadioButtonsWithTheChosenOneChecked) {
  const QString names[] = {"AND", "OR", "XOR", "NOP"};
  // Gives the name of the checked operation, or an empty string if none is checked. It goes
  // through all four names instead of stopping at the first hit, so that a second checked one is
  // noticed.
  const auto checkedOne = [&] {
    QString checked;
    for (const QString& name : names) {
      QAccessibleInterface* op = One(name);
      EXPECT_EQ(op->role(), QAccessible::RadioButton) << name.toStdString();
      if (Checked(op)) {
        EXPECT_TRUE(checked.isEmpty()) << "two are chosen";
        checked = name;
      }
    }
    return checked;
  };
  EXPECT_EQ(checkedOne(), "NOP");
  Press(One("XOR"));
  EXPECT_TRUE(Visible(IDC_OP_XOR_SEL));
  EXPECT_EQ(checkedOne(), "XOR");
  Press(One("XOR"));  // the chosen one again: nothing changes
  EXPECT_EQ(checkedOne(), "XOR");
  // The choice is told by the checked state alone; a name that also said it would make a reader
  // announce it twice.
  for (QAccessibleInterface* child : Children()) {
    EXPECT_FALSE(child->text(QAccessible::Name).contains(QStringLiteral("chosen")));
  }
}

TEST_F(Accessibility, TheTooltipSwitchIsOneToggleAndTheMarkersSayWhichRowIsActive) {
  QAccessibleInterface* tips = One("Tooltips");
  EXPECT_EQ(tips->role(), QAccessible::CheckBox);
  EXPECT_TRUE(tips->state().checkable);
  EXPECT_TRUE(Checked(tips));
  Press(tips);
  EXPECT_FALSE(dlg->TipsOn());
  EXPECT_FALSE(Checked(One("Tooltips")));
  Press(One("Tooltips"));
  EXPECT_TRUE(dlg->TipsOn());

  Focus(IDC_B_HEX);
  for (const char* row : {"Row A", "Row B", "Row C"}) {
    QAccessibleInterface* marker = One(row);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->role(), QAccessible::RadioButton) << row;
    EXPECT_TRUE(marker->state().checkable) << row;
    ASSERT_NE(marker->actionInterface(), nullptr);
    // The markers have the radio button role, as the operations do, but offer no action: the
    // active row follows the focus, as the Focus() calls around this loop show.
    EXPECT_TRUE(marker->actionInterface()->actionNames().isEmpty()) << row << ": nothing to press";
  }
  EXPECT_FALSE(Checked(One("Row A")));
  EXPECT_TRUE(Checked(One("Row B")));
  EXPECT_FALSE(Checked(One("Row C")));
  Focus(IDC_C_DEC);
  EXPECT_FALSE(Checked(One("Row B")));
  EXPECT_TRUE(Checked(One("Row C")));
}

// A nibble cell is heard with its digit of the register on the LED row; the running light's
// frames, which the cells show too, change nothing a reader hears. (That a reader is told of a
// new digit, and of nothing while the light plays, the test over AT-SPI sees.)
TEST_F(Accessibility, ANibbleCellIsHeardWithItsDigitOfTheLedRowAndNotWithTheLightsFrames) {
  // Collects the last character of the sixteen cell names, from cell 15 down to cell 0, so the
  // result reads like the register in hexadecimal. A name must be the prefix plus exactly one
  // character, as in "Nibble 15, F". A missing cell fails the checks and adds no digit.
  const auto heard = [this] {
    std::string digits;
    for (int k = 15; k >= 0; --k) {
      QAccessibleInterface* cell = AccessibleOf(Control(IDC_NIBBLE_0 + k));
      const QString prefix = QStringLiteral("Nibble %1, ").arg(k);
      const QString name = cell ? cell->text(QAccessible::Name) : QString();
      EXPECT_TRUE(name.startsWith(prefix) && name.size() == prefix.size() + 1)
          << name.toStdString();
      EXPECT_EQ(cell ? cell->role() : QAccessible::NoRole, QAccessible::StaticText);
      EXPECT_EQ(cell ? cell->textInterface() : nullptr, nullptr) << "a text a reader is told of";
      digits += name.right(1).toStdString();
    }
    return digits;
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* digits;
  };
  // The cases run in order on one window and build on each other. Clicking LED 0 turns the final 0
  // typed into A into 1, B has had no input and reads as zeros, and going back to A must bring the
  // changed value again.
  const Case cases[] = {
      {"at start, the light playing", [] {}, "0000000000000000"},
      {"typed into A", [this] { ClearAndType(IDC_A_HEX, "FEDCBA9876543210"); }, "FEDCBA9876543210"},
      {"an LED clicked", [this] { ClickLed(0); }, "FEDCBA9876543211"},
      {"B's row", [this] { Focus(IDC_B_HEX); }, "0000000000000000"},
      {"A's row again", [this] { Focus(IDC_A_DEC); }, "FEDCBA9876543211"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(heard(), c.digits);
    const std::string shown = Nibbles();
    for (int tick = 0; tick < 20; ++tick) {
      Tick();
    }
    // Guards the check after it: had the ticks left the cells' own text unchanged, an unchanged
    // accessible name would prove nothing.
    EXPECT_NE(Nibbles(), shown);  // the cells show frames of the light
    EXPECT_EQ(heard(), c.digits);
  }
}

// Both looks of a control name one object, met once; a hidden command is not met at all.
TEST_F(Accessibility, EachControlOfTwoLooksIsOneObjectAndHiddenControlsAreNotOnTheTree) {
  // Counts how often the tree leads to each widget, keyed by the widget behind the accessible
  // object.
  std::map<const QWidget*, int> met;
  for (QAccessibleInterface* child : Children()) {
    auto* widget = qobject_cast<QWidget*>(child->object());
    ASSERT_NE(widget, nullptr);
    ++met[widget];
    EXPECT_NE(widget, Control(IDC_ADD)) << "a hidden command";
  }
  // The first of each pair is the look whose widget the shared object reports, so only that one is
  // looked up in the counts.
  for (const auto& [look, other] : {std::pair{IDC_OP_AND_SEL, IDC_OP_AND},
                                    {IDC_OP_NOP_SEL, IDC_OP_NOP},
                                    {IDC_TIPS_OFF, IDC_TIPS_ON},
                                    {IDC_LED_ON_0 + 3, IDC_LED_OFF_0 + 3}}) {
    SCOPED_TRACE(look);
    EXPECT_EQ(AccessibleOf(Control(look)), AccessibleOf(Control(other)));
    EXPECT_EQ(met[Control(look)], 1);
  }
  // The map has one entry per different widget, so equal sizes mean that no widget was met twice,
  // including those not listed in the pairs above.
  EXPECT_EQ(static_cast<int>(met.size()), static_cast<int>(Children().size()));
}

TEST_F(Accessibility, EveryControlWithHelpCarriesTheBalloonsTextAsItsDescription) {
  for (const HelpRow& row : HelpTable()) {
    // Only the first line of the help is compared. Without a line break find() gives npos, and
    // substr() then takes the whole text.
    const std::string help(LoadResString(row.stringId));
    // As the balloon shows it: "<<" in the mark-up is one "<".
    QString firstLine = QString::fromStdString(help.substr(0, help.find('\n'))).trimmed();
    firstLine.replace(QStringLiteral("<<"), QStringLiteral("<"));
    const bool picture = row.markupTemplate.find("<bmp") != std::string_view::npos;
    for (const int id : row.controls) {
      SCOPED_TRACE(id);
      QAccessibleInterface* object = AccessibleOf(Control(id));
      // A control listed in the help table may have no accessible object; it is passed over, not
      // counted as a failure.
      if (!object) {
        continue;
      }
      const QString description = object->text(QAccessible::Description);
      EXPECT_TRUE(description.contains(firstLine)) << description.toStdString();
      EXPECT_FALSE(description.contains(QRegularExpression(
          QStringLiteral("<(/?center|/?h1|br|hr|bmp)"), QRegularExpression::CaseInsensitiveOption)))
          << "mark-up left in " << description.toStdString();
      // Checked both ways: a row whose template holds a picture must describe it, and a row
      // without one must not mention any.
      EXPECT_EQ(description.contains(QStringLiteral("Picture: ")), picture);
    }
  }
  for (const HelpRow& row : HelpTable()) {
    const std::string markup = HelpMarkup(row);
    // Visits each picture reference in the finished mark-up. The 6 skips the length of "idres=",
    // and stoi() reads the digits up to the first character that is not one. The search goes on
    // one character further, so the same reference is not found again.
    for (std::size_t at = markup.find("idres="); at != std::string::npos;
         at = markup.find("idres=", at + 1)) {
      EXPECT_FALSE(HelpPictureDescription(std::stoi(markup.substr(at + 6))).empty());
    }
  }
  // With help off only the switches have a balloon, and only they keep a description.
  Click(IDC_TIPS_ON);
  EXPECT_TRUE(Control(IDC_OP_AND)->accessibleDescription().isEmpty());
  EXPECT_FALSE(Control(IDC_TIPS_OFF)->accessibleDescription().isEmpty());
}

TEST_F(Accessibility, F1ShowsTheHelpOfTheFocusedControlBesideItAndTheNextKeyClosesIt) {
  CPPToolTip& tips = dlg->Tooltip();
  Focus(IDC_A_HEX);
  QTest::keyClick(Control(IDC_A_HEX), Qt::Key_F1);
  Pump();
  ASSERT_TRUE(tips.IsTipShown());
  EXPECT_NE(tips.ShownText().find("Input a number"), std::string::npos);
  // Put into screen coordinates, because the balloon is a window of its own and its geometry is
  // given in those.
  const QRect field(Control(IDC_A_HEX)->mapToGlobal(QPoint(0, 0)), Control(IDC_A_HEX)->size());
  const QRect balloon = tips.TipWidget()->geometry();
  // QRect::bottom() is the last row inside the rectangle, so the balloon starts on the row
  // directly below the field: a field at top 100 and 20 high has its bottom at 119, and the
  // balloon's top is 120.
  EXPECT_EQ(balloon.top(), field.bottom() + 1);
  // Together with the next check: the balloon spans the middle of the field horizontally, wherever
  // exactly it is placed.
  EXPECT_LE(balloon.left(), field.center().x());
  EXPECT_GE(balloon.right(), field.center().x());
  // The balloon is named and says what it shows.
  QAccessibleInterface* tip = AccessibleOf(tips.TipWidget());
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->text(QAccessible::Name), "Help");
  EXPECT_TRUE(tip->text(QAccessible::Description).contains(QStringLiteral("Input a number")));
  // The next key closes it and still does its work.
  const std::string before = Text(IDC_A_HEX);
  QTest::keyClicks(Control(IDC_A_HEX), "A");
  Pump();
  EXPECT_FALSE(tips.IsTipShown());
  EXPECT_NE(Text(IDC_A_HEX), before);

  // On a button too; a click closes it.
  Focus(IDC_A_NOT);
  QTest::keyClick(Control(IDC_A_NOT), Qt::Key_F1);
  Pump();
  ASSERT_TRUE(tips.IsTipShown());
  EXPECT_NE(tips.ShownText().find("A Bitwise NOT"), std::string::npos);
  // The click lands on another control, neither on the balloon nor on the button that was asked
  // about.
  QTest::mouseClick(Control(IDC_B_DEC), Qt::LeftButton, {}, QPoint(4, 4));
  Pump();
  EXPECT_FALSE(tips.IsTipShown());
}

}  // namespace
