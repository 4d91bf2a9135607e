// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The Inspector's lines: what a change repaints must leave the screen as a whole repaint would,
// values from a source are asked for as they come into view, and keyboard and reader meet one
// line at a time.
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/support/gui_helpers.h"
#include "ui/lines_view.h"

namespace {

class LinesViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.resize(360, 200);
    heading = view.AddHeading("Unsigned");
    for (const char* label : {"Decimal", "Hexadecimal", "Octal"}) {
      view.AddLine(label);
    }
    view.AddHeading("Signed");
    for (const char* label : {"8-bit", "16-bit"}) {
      view.AddLine(label);
    }
    view.show();
    Pump();
  }

  LinesView view{nullptr, ": "};
  int heading = 0;
};

// Each step repaints only what differs from the step before; after each, the screen must be what
// a repaint of the whole view draws.
TEST_F(LinesViewTest, RepaintingTheChangedGlyphsLeavesWhatAWholeRepaintDraws) {
  const std::vector<std::vector<QString>> steps = {
      {"0", "0x0000_0000_0000_0000", "0o0", "0", "0"},
      {"15", "0x0000_0000_0000_000F", "0o17", "15", "15"},
      {"255", "0x0000_0000_0000_00FF", "0o377", "-1", "255"},
      {"65535", "0x0000_0000_0000_FFFF", "0o177777", "-1", "-1"},
      {"18446744073709551615", "0xFFFF_FFFF_FFFF_FFFF", "0o1777777777777777777777", "-1", "-1"},
      {"1", "0x0000_0000_0000_0001", "0o1", "1", "1"},
      {"", "WWWW", "iiii", "i", "W"},  // glyphs of other widths
      {"11", "0x1111", "0o11", "11", "1"},
  };
  const int lines[] = {1, 2, 3, 5, 6};
  for (std::size_t step = 0; step < steps.size(); ++step) {
    for (std::size_t i = 0; i < std::size(lines); ++i) {
      view.SetValue(lines[i], steps[step][i]);
    }
    view.ShowChanges();
    const QImage partial = OnScreen(&view);
    view.viewport()->update();
    EXPECT_EQ(partial, OnScreen(&view)) << "step " << step;
  }
  EXPECT_EQ(view.AccessibleText(2), "Hexadecimal: 0x1111");
}

// Come to by Tab, the current line wears a frame that stands out from its highlight, and a change
// of its value repaints it as a whole repaint would, frame and all.
TEST(LinesViewFocusTest, TheKeyboardFocusShowsAsAFrameOnTheCurrentLine) {
  QWidget window;
  auto* before = new QLineEdit(&window);
  auto* view = new LinesView(&window, ": ");
  view->AddHeading("Unsigned");
  view->AddLine("Decimal", "0");
  view->AddLine("Octal", "0o0");
  before->setGeometry(0, 0, 360, 24);
  view->setGeometry(0, 30, 360, 120);
  window.resize(360, 150);
  window.show();
  before->setFocus();
  Pump();
  QTest::keyClick(before, Qt::Key_Tab);
  Pump();
  ASSERT_TRUE(view->hasFocus());
  ASSERT_EQ(view->Current(), 1);
  const QRect line = view->LineRect(1).translated(view->viewport()->mapTo(&window, QPoint()));
  const QColor highlight = view->palette().color(QPalette::Highlight);
  const auto edgeStandsOut = [&](const QImage& image) {
    // The line's top edge, away from its ends: some pixels of the frame far from the highlight.
    int far = 0;
    for (int x = line.left() + 4; x < line.right() - 4; ++x) {
      const QColor c = image.pixelColor(x, line.top());
      far += std::abs(c.red() - highlight.red()) + std::abs(c.green() - highlight.green()) +
                 std::abs(c.blue() - highlight.blue()) >
             240;
    }
    return far > line.width() / 8;
  };
  EXPECT_TRUE(edgeStandsOut(OnScreen(&window))) << "the focus does not show on the current line";
  for (const char* value : {"1", "12345", "0", "WWW"}) {
    view->SetValue(1, value);
    view->ShowChanges();
    const QImage partial = OnScreen(&window);
    view->viewport()->update();
    EXPECT_EQ(partial, OnScreen(&window)) << "after " << value;
  }
  before->setFocus();
  EXPECT_FALSE(edgeStandsOut(OnScreen(&window))) << "the frame stays without the focus";
}

TEST_F(LinesViewTest, ASourceIsAskedForTheLinesInViewAndTheOthersAsTheyComeIntoView) {
  view.resize(360, 3 * view.LineRect(0).height());  // the heading and two lines
  Pump();
  std::set<int> asked;
  int value = 1;
  std::map<int, QString> given;  // what the source hands out lives on, as a source's must
  view.SetValueSource([&](int line) -> const QString& {
    asked.insert(line);
    return given[line] = QString::number(value * 10 + line);
  });
  Pump();
  EXPECT_EQ(asked, (std::set<int>{1, 2}));
  asked.clear();
  value = 2;
  view.ValuesChanged();
  EXPECT_EQ(asked, (std::set<int>{1, 2}));
  EXPECT_EQ(view.Value(1), "21");
  EXPECT_EQ(view.Value(6), "26");  // out of view, and current all the same

  asked.clear();
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
  Pump();
  EXPECT_TRUE(asked.count(6)) << "the last line came into view without its value";
  EXPECT_EQ(view.AccessibleText(6), "16-bit: 26");
}

// A value that comes into view wider than the view brings a horizontal scroll bar, which takes
// room from the lines: the line just moved to must stay in view all the same.
TEST_F(LinesViewTest, TheCurrentLineStaysInViewWhenAScrollBarTakesRoom) {
  view.resize(360, 4 * view.LineRect(0).height());
  Pump();
  static const QString wide(80, u'W');
  static const QString narrow = QStringLiteral("1");
  view.SetValueSource([](int line) -> const QString& { return line == 5 ? wide : narrow; });
  view.setFocus();
  Pump();
  ASSERT_FALSE(view.horizontalScrollBar()->isVisible());
  QTest::keyClick(&view, Qt::Key_End);
  Pump();
  ASSERT_TRUE(view.horizontalScrollBar()->isVisible()) << "the wide value made no scroll bar";
  EXPECT_TRUE(view.viewport()->rect().contains(view.LineRect(view.Current())))
      << "line " << view.Current() << " stands at " << view.LineRect(view.Current()).y()
      << " in a view " << view.viewport()->height() << " high";
}

TEST_F(LinesViewTest, KeysMoveOverTheLinesAndEnterActivatesTheCurrentOne) {
  QSignalSpy activated(&view, &LinesView::Activated);
  view.setFocus();
  Pump();
  EXPECT_EQ(view.Current(), 1);  // the first line, not its heading
  QTest::keyClick(&view, Qt::Key_Down);
  QTest::keyClick(&view, Qt::Key_Down);
  EXPECT_EQ(view.Current(), 3);
  QTest::keyClick(&view, Qt::Key_Down);  // over the heading "Signed"
  EXPECT_EQ(view.Current(), 5);
  QTest::keyClick(&view, Qt::Key_End);
  EXPECT_EQ(view.Current(), 6);
  QTest::keyClick(&view, Qt::Key_Down);  // stays on the last
  EXPECT_EQ(view.Current(), 6);
  QTest::keyClick(&view, Qt::Key_Home);
  EXPECT_EQ(view.Current(), 1);
  QTest::keyClick(&view, Qt::Key_Return);
  ASSERT_EQ(activated.count(), 1);
  EXPECT_EQ(activated.at(0).at(0).toInt(), 1);

  // A click chooses a line, a double click activates it; a heading is never chosen.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.LineRect(heading).center());
  EXPECT_EQ(view.Current(), 1);
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.LineRect(5).center());
  EXPECT_EQ(view.Current(), 5);
  EXPECT_EQ(activated.count(), 2);
}

TEST_F(LinesViewTest, AReaderMeetsAListOfLinesEachWithItsLabelAndValue) {
  view.SetValue(1, "42");
  view.setFocus();
  Pump();
  QAccessibleInterface* list = AccessibleOf(&view);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  ASSERT_EQ(list->childCount(), view.Count());
  EXPECT_EQ(list->child(heading)->role(), QAccessible::StaticText);
  EXPECT_EQ(list->child(heading)->text(QAccessible::Name), "Unsigned");
  QAccessibleInterface* decimal = list->child(1);
  EXPECT_EQ(decimal->role(), QAccessible::ListItem);
  EXPECT_EQ(decimal->text(QAccessible::Name), "Decimal: 42");
  EXPECT_TRUE(decimal->state().focused);
  EXPECT_EQ(list->indexOfChild(decimal), 1);
  EXPECT_EQ(list->focusChild(), decimal);
  QTest::keyClick(&view, Qt::Key_Down);
  EXPECT_FALSE(decimal->state().focused);
  EXPECT_TRUE(list->child(2)->state().selected);

  // A line that goes is no longer there for the reader.
  QAccessibleInterface* last = list->child(6);
  view.Truncate(4);
  EXPECT_FALSE(last->isValid());
  EXPECT_EQ(list->childCount(), 4);
}

// A label that needs its heading is told with a reader's label in its place; the view shows what it
// showed.
TEST_F(LinesViewTest, AReadersLabelIsToldInPlaceOfTheLabelAndChangesNoPixel) {
  view.SetValue(5, "-1");
  view.SetValue(6, "-1");
  view.ShowChanges();
  view.setFocus();
  view.SetCurrent(5);
  Pump();
  const QImage before = view.grab().toImage();
  view.SetReaderLabel(5, "Signed 8-bit");
  view.SetReaderLabel(6, "Signed 16-bit");
  Pump();
  EXPECT_EQ(view.grab().toImage(), before);
  QAccessibleInterface* list = AccessibleOf(&view);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->child(5)->text(QAccessible::Name).toStdString(), "Signed 8-bit: -1");
  EXPECT_EQ(list->child(6)->text(QAccessible::Name).toStdString(), "Signed 16-bit: -1");
  EXPECT_EQ(list->child(1)->text(QAccessible::Name).toStdString(), "Decimal: ");
  EXPECT_EQ(view.Label(5).toStdString(), "8-bit");
  EXPECT_EQ(view.Text(5).toStdString(), "8-bit: -1");
}

}  // namespace
