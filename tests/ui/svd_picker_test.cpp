// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// "Choose a register" on ARM's example, driven as a user would: typing words of a name, moving
// with Up and Down from the filter, Enter, a double click and Escape.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "layouts/svd_reader.h"
#include "tests/support/gui_helpers.h"
#include "ui/svd_picker.h"

namespace {

// Drives a shown SvdPicker over the registers read from ARM's example file and checks the list,
// the count label and the result it leaves. Tests send keys to the filter through Type and Key,
// which run Pump afterwards, and read the list back through Shown and Current. Chosen is compared
// with an index into device.registers, found by IndexOf, so the list rows must keep the order of
// that vector. The last test leaves the fixture's picker aside and goes through the static Choose.
class SvdPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running on a device that was not read.
    ASSERT_EQ(device.error, "");
    picker.show();
    Pump();
  }

  // Filtering hides rows and does not remove them, so the row count stays the same and only
  // isHidden tells what matches.
  QStringList Shown() const {
    QStringList names;
    for (int row = 0; row < picker.List()->count(); ++row) {
      if (!picker.List()->item(row)->isHidden()) {
        names << picker.List()->item(row)->text();
      }
    }
    return names;
  }
  QString Current() const {
    const QListWidgetItem* item = picker.List()->currentItem();
    return item != nullptr ? item->text() : QString();
  }
  void Type(const char* text) {
    QTest::keyClicks(picker.Filter(), text);
    Pump();
  }
  void Key(Qt::Key key) {
    QTest::keyClick(picker.Filter(), key);
    Pump();
  }
  // Gives -1 when no register has the name. The index also serves as the list row, even while a
  // filter hides other rows.
  int IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < device.registers.size(); ++i) {
      if (device.registers[i].name == name) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  // Must stand before picker: members are initialised in the order of their declaration, and
  // picker is built from device.
  const SvdDevice device =
      ReadSvdFile(QStringLiteral(BITMILL_SVD_DATA) + QStringLiteral("/ARM_Example.svd"));
  SvdPicker picker{device};
};

TEST_F(SvdPickerTest, ListsEveryRegisterWithItsDescription) {
  EXPECT_EQ(picker.windowTitle(), "Choose a register");
  EXPECT_EQ(picker.Filter()->accessibleName(), "Filter registers");
  EXPECT_EQ(picker.List()->accessibleName(), "Registers");
  EXPECT_EQ(picker.focusWidget(), picker.Filter());
  ASSERT_EQ(picker.List()->count(), 33);
  EXPECT_EQ(Shown().size(), 33);
  EXPECT_EQ(Current(), "TIMER0.CR");
  EXPECT_EQ(picker.Count()->text(), "33 of 33 registers");
  const QListWidgetItem* sr = picker.List()->item(IndexOf("TIMER1.SR"));
  EXPECT_EQ(sr->text(), "TIMER1.SR");
  EXPECT_EQ(sr->toolTip(), "Status Register");
  EXPECT_EQ(sr->data(Qt::AccessibleDescriptionRole).toString(), "Status Register");
}

TEST_F(SvdPickerTest, TypingTheNameFindsItAndEnterChoosesIt) {
  Type("timer0.cr");
  EXPECT_EQ(Shown(), QStringList{"TIMER0.CR"});
  EXPECT_EQ(Current(), "TIMER0.CR");
  EXPECT_EQ(picker.Count()->text(), "1 of 33 registers");
  Key(Qt::Key_Return);
  EXPECT_EQ(picker.result(), QDialog::Accepted);
  EXPECT_EQ(picker.Chosen(), IndexOf("TIMER0.CR"));
}

TEST_F(SvdPickerTest, EveryWordMustMatchAndTheArrowsMoveFromTheFilter) {
  Type("RELOAD timer1");
  EXPECT_EQ(Shown(), (QStringList{"TIMER1.RELOAD[0]", "TIMER1.RELOAD[1]", "TIMER1.RELOAD[2]",
                                  "TIMER1.RELOAD[3]"}));
  EXPECT_EQ(Current(), "TIMER1.RELOAD[0]");
  // The keys go to the filter but move the list: two Downs lead from [0] to [2], one Up back to
  // [1].
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  EXPECT_EQ(Current(), "TIMER1.RELOAD[2]");
  Key(Qt::Key_Up);
  EXPECT_EQ(Current(), "TIMER1.RELOAD[1]");
  EXPECT_EQ(picker.focusWidget(), picker.Filter());
  EXPECT_EQ(picker.Filter()->text(), "RELOAD timer1");
  // Key_Enter is the key of the number pad; the other tests send Key_Return, and both must accept.
  Key(Qt::Key_Enter);
  EXPECT_EQ(picker.Chosen(), IndexOf("TIMER1.RELOAD[1]"));
}

TEST_F(SvdPickerTest, TheExactNameComesFirstAmongMatches) {
  Type("timer2.match");
  EXPECT_EQ(Shown(), QStringList{"TIMER2.MATCH"});
  picker.Filter()->clear();
  Type("r");
  EXPECT_EQ(Current(), "TIMER0.CR");  // the first that matches
  picker.Filter()->clear();
  // Blanks around the word must not count, as no name contains them.
  Type("  timer2.sr ");
  EXPECT_EQ(Current(), "TIMER2.SR");
}

TEST_F(SvdPickerTest, NothingMatchingLeavesEnterWithoutEffect) {
  Type("uart");
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_EQ(picker.Count()->text(), "0 of 33 registers");
  Key(Qt::Key_Return);
  EXPECT_TRUE(picker.isVisible());
  EXPECT_FALSE(picker.Chosen());
  // Taking the word back brings every register back.
  for (int i = 0; i < 4; ++i) {
    // One press for each of the four letters of "uart" empties the filter.
    Key(Qt::Key_Backspace);
  }
  EXPECT_EQ(Shown().size(), 33);
}

TEST_F(SvdPickerTest, ADoubleClickChoosesAndEscapeCancels) {
  Type("count");
  ASSERT_EQ(Shown(), (QStringList{"TIMER0.COUNT", "TIMER1.COUNT", "TIMER2.COUNT"}));
  QListWidget* list = picker.List();
  const QListWidgetItem* item = list->item(IndexOf("TIMER1.COUNT"));
  const QPoint at = list->visualItemRect(item).center();
  // The item view takes a double click as one only on the item pressed last, so a plain click goes
  // first. Both go to the viewport, whose coordinates visualItemRect uses.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  Pump();
  EXPECT_EQ(picker.result(), QDialog::Accepted);
  EXPECT_EQ(picker.Chosen(), IndexOf("TIMER1.COUNT"));

  SvdPicker other(device);
  other.show();
  Pump();
  QTest::keyClicks(other.Filter(), "sr");
  QTest::keyClick(other.Filter(), Qt::Key_Escape);
  Pump();
  EXPECT_FALSE(other.isVisible());
  EXPECT_EQ(other.result(), QDialog::Rejected);
  EXPECT_FALSE(other.Chosen());
}

// Choose, as the Inspector calls it: modal, and its answer the register picked or nothing.
TEST_F(SvdPickerTest, ChooseAnswersWhatTheUserPicked) {
  picker.hide();
  for (const bool pick : {true, false}) {
    // Choose does not return until its dialog closes, so the keys are queued beforehand and arrive
    // from the event loop that the dialog runs.
    QTimer::singleShot(0, [pick] {
      auto* open = qobject_cast<SvdPicker*>(QApplication::activeModalWidget());
      ASSERT_NE(open, nullptr);
      QTest::keyClicks(open->Filter(), "timer2 int");
      QTest::keyClick(open->Filter(), pick ? Qt::Key_Return : Qt::Key_Escape);
    });
    const std::optional<int> chosen = SvdPicker::Choose(nullptr, device);
    EXPECT_EQ(chosen, pick ? std::optional<int>(IndexOf("TIMER2.INT")) : std::nullopt);
  }
}

}  // namespace
