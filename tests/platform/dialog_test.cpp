// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The window kit's dialog, driven through a small template of its own.
#include <QAbstractButton>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "tests/support/gui_helpers.h"

namespace {

// Drives the dialog kit through one small dialog whose handlers write what they receive into a
// log. The template gives the controls, the message map ties their identifiers to handlers, and
// the tests type, click, send commands or move the focus and then compare the log, the fields or
// the end code. UpdateView carries members into fields and ReadView carries them back, so the
// exchange can be tested in both directions. Most tests clear the log just before the action,
// because showing the dialog and moving the focus can add entries of their own.
constexpr int kName = 10;
constexpr int kResult = 11;
constexpr int kCount = 12;
constexpr int kGo = 20;
constexpr int kFirstCell = 30;
constexpr int kLastCell = 33;
// Stands in the template as a button but has no entry in the message map, for the tests of a click
// or command nobody handles.
constexpr int kUnmapped = 40;
constexpr int kHidden = 41;

constexpr unsigned kIn = cs::kVisible | cs::kBorder | cs::kTabStop | cs::kRight | cs::kAutoHScroll;
constexpr unsigned kButton = cs::kVisible | cs::kTabStop;

// The order matters: the first control with a tab stop gets the focus at the start, and the Tab
// chain is expected to follow the rows. The label comes first but has no tab stop, so the focus
// goes to kName. Rectangles are position and size in dialog units, not pixels.
constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::Static, cs::kVisible, DlgRect(4, 4, 40, 8), "&Name"},
    {kName, ControlKind::Edit, kIn, DlgRect(40, 40, 88, 14), ""},
    {kResult, ControlKind::Edit, kIn | cs::kReadOnly, DlgRect(40, 56, 88, 14), ""},
    {kCount, ControlKind::Edit, kButton | cs::kBorder | cs::kNumber | cs::kCenter,
     DlgRect(140, 40, 16, 12), ""},
    {kGo, ControlKind::PushButton, kButton, DlgRect(140, 56, 30, 14), "Go"},
    {kFirstCell, ControlKind::OwnerDrawButton, kButton, DlgRect(0, 80, 8, 8), ""},
    {31, ControlKind::OwnerDrawButton, kButton, DlgRect(8, 80, 8, 8), ""},
    {32, ControlKind::OwnerDrawButton, kButton, DlgRect(16, 80, 8, 8), ""},
    {kLastCell, ControlKind::OwnerDrawButton, kButton, DlgRect(24, 80, 8, 8), ""},
    {kUnmapped, ControlKind::PushButton, kButton, DlgRect(40, 80, 30, 14), "Other"},
    {kHidden, ControlKind::PushButton, cs::kTabStop, DlgRect(80, 80, 30, 14), "Hidden"},
};

constexpr DialogTemplate kTemplate{
    900,        {200, 100},
    "Kit test", "MS Sans Serif",
    8,          fs::kCaption | fs::kSysMenu | fs::kMinimizeBox | fs::kAppWindow,
    kControls};

// A cell that shows one of two looks, as the kit tells it.
class LookButton : public QPushButton, public TwoLookControl {
 public:
  explicit LookButton(QWidget* parent) : QPushButton(parent) {}
  void ShowSecondLook(bool second) override { m_second = second; }
  bool m_second = false;
};

class TestDialog : public CDialog {
 public:
  TestDialog()
      : CDialog(kTemplate, nullptr, [](QWidget* window) { return new LookButton(window); }) {
    connect(&m_tick, &QTimer::timeout, this, [this] { m_log.push_back("timer"); });
  }

  std::string m_name = "start";
  std::string m_result = "0";
  int m_count = 1;
  // A child of the dialog that stays idle until a test starts it. As a member it is destroyed
  // before the QObject base, which takes it off the parent's list, so it is not deleted twice.
  QTimer m_tick{this};
  std::vector<std::string> m_log;

  // Logs the text the field holds at the moment of the notification, which shows that the widget
  // is already up to date when the handler runs.
  void OnChangeName() { m_log.push_back("change name=" + Edit(kName).text().toStdString()); }
  void OnSetFocusName() { m_log.push_back("focus name"); }
  void OnGo() { m_log.push_back("go"); }
  void OnCell(int id) { m_log.push_back("cell " + std::to_string(id)); }
  // Logs before it calls the base, because the default for the close command ends the dialog and
  // that logs "destroy". The close box test relies on this order.
  void OnSysCommand(unsigned id) override {
    m_log.push_back("syscommand " + std::to_string(id));
    CDialog::OnSysCommand(id);
  }

  // The view of the fields, as the calculator writes and reads its own.
  void UpdateView() {
    // While this scope lives, changes to the fields count as the program's own and reach no change
    // handler. It lasts to the end of the function and so covers all three writes.
    const ProgramWrites::Scope quiet(Writes());
    ShowFieldText(Edit(kName), m_name);
    ShowFieldText(Edit(kResult), m_result);
    ShowFieldNumber(Edit(kCount), m_count);
  }
  // Reads the texts before the number, so they are taken over even when the number fails. False
  // means the count field held no integer and m_count kept its value.
  bool ReadView() {
    const ProgramWrites::Scope quiet(Writes());
    m_name = Edit(kName).text().toStdString();
    m_result = Edit(kResult).text().toStdString();
    return ReadFieldNumber(Edit(kCount), m_count, Writes());
  }

 protected:
  bool OnInitDialog() override {
    UpdateView();
    return true;
  }
  // The dialog ends only after a successful read; otherwise it stays open for the user to correct
  // the number.
  void OnOK() override {
    if (ReadView()) {
      EndDialog(IDOK);
    }
  }
  void OnDestroy() override { m_log.push_back("destroy"); }
  const MessageMap& GetMessageMap() const override {
    using D = TestDialog;
    // Built once, at the first call, and shared by all instances. That works because the entries
    // name member functions and identifiers, not a particular object.
    static const MessageMap map{
        OnChange<&D::OnChangeName>(kName),
        OnSetFocus<&D::OnSetFocusName>(kName),
        OnClicked<&D::OnGo>(kGo),
        OnClickedRange<&D::OnCell>(kFirstCell, kLastCell),
    };
    return map;
  }

 private:
  // The identifier must be that of an edit field: the cast gives null for other controls, and the
  // result is dereferenced here.
  QLineEdit& Edit(int id) const { return *qobject_cast<QLineEdit*>(ControlWidget(id)); }
};

// Gives each test a fresh dialog, created, shown and active, with the pending events handled,
// since focus and key tests depend on an active window.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog.Create();
    dialog.show();
    dialog.activateWindow();
    Pump();
  }
  // Unlike the dialog's own private Edit, this returns a pointer, which is null when the control
  // is not an edit field.
  QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(dialog.ControlWidget(id)); }

  TestDialog dialog;
};

// One suite per job of the kit, all on the same small dialog.
using TemplateBuilding = DialogTest;
using DataExchange = DialogTest;
using ShowingControls = DialogTest;
using JoinedControls = DialogTest;
using PointerTracking = DialogTest;
using MessageMaps = DialogTest;
using DialogTimers = DialogTest;
using DialogKeys = DialogTest;

// With this font a horizontal unit is 1.5 pixels and a vertical one 1.625, with fractions cut off:
// 200 by 100 units give 300 by 162 pixels, and a height of 14 gives 22.
TEST_F(TemplateBuilding, LaysOutInDialogUnitsAndFocusesTheFirstTabStop) {
  EXPECT_EQ(dialog.size(), QSize(300, 162));
  EXPECT_EQ(Edit(kName)->geometry(), QRect(60, 65, 132, 22));
  EXPECT_EQ(dialog.ControlWidget(31)->geometry(), QRect(12, 130, 12, 13));
  EXPECT_EQ(QApplication::focusWidget(), Edit(kName));
  EXPECT_EQ(dialog.windowTitle(), "Kit test");
  EXPECT_TRUE(Edit(kResult)->isReadOnly());
  // Masks out the vertical part of the alignment, which would otherwise make the comparison fail.
  EXPECT_EQ(Edit(kName)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_TRUE(dialog.ControlWidget(kHidden)->isHidden());
  // The first exchange ran with the dialog's initialisation.
  EXPECT_EQ(Edit(kName)->text(), "start");
  EXPECT_EQ(Edit(kCount)->text(), "1");
}

TEST_F(DataExchange, TypingNotifiesButTheProgramsOwnWritesDoNot) {
  // Puts the caret behind "start" with nothing selected; typing over a selection would replace the
  // text instead of adding to it.
  Edit(kName)->end(false);
  dialog.m_log.clear();
  QTest::keyClicks(Edit(kName), "ab");
  // One notification per character, each with the text as it stood then.
  EXPECT_EQ(dialog.m_log, (std::vector<std::string>{"change name=starta", "change name=startab"}));

  dialog.m_log.clear();
  dialog.m_name = "written";
  dialog.UpdateView();
  EXPECT_EQ(Edit(kName)->text(), "written");
  EXPECT_TRUE(dialog.m_log.empty());
}

// Setting a line edit's text moves its caret to the end, even when the text is the same. The caret
// still at 2 shows that the unchanged name was not written again.
TEST_F(DataExchange, AnExchangeLeavesEqualTextsAndTheirCaretAlone) {
  Edit(kName)->setCursorPosition(2);
  dialog.m_result = "changed";
  dialog.UpdateView();
  EXPECT_EQ(Edit(kName)->cursorPosition(), 2);
  EXPECT_EQ(Edit(kResult)->text(), "changed");
}

// A text the program writes repaints its field inside the outer line of its sunken edge alone,
// and the screen then shows what a whole repaint of the field draws: with or without the focus
// frame and caret, with a text too long for the field (its first glyph cut on the edge's inner
// line) and with a font taller than the field.
TEST_F(DataExchange, AWrittenTextRepaintsTheFieldInsideTheEdgesOuterLine) {
  struct Regions : QObject {
    std::vector<QRegion> seen;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
      if (event->type() == QEvent::Paint) {
        seen.push_back(static_cast<QPaintEvent*>(event)->region());
      }
      return false;
    }
  } regions;
  QGuiApplication::styleHints()->setCursorFlashTime(0);
  QLineEdit* field = Edit(kResult);
  Pump();
  field->installEventFilter(&regions);
  // With the display measures off, Qt repaints the whole field.
  const bool tuned = qgetenv("BITMILL_DISPLAY_TUNING") != "off";
  const QRegion repainted(tuned ? field->rect().adjusted(1, 1, -1, -1) : field->rect());
  QFont tall = field->font();
  tall.setPixelSize(3 * field->height());
  for (const QFont& font : {field->font(), tall}) {
    field->setFont(font);
    for (const bool focused : {false, true}) {
      if (focused) {
        field->setFocus();
      } else {
        dialog.setFocus();
      }
      Pump();
      for (const char* text : {"12345", "a text much longer than the field is wide",
                               "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
                               "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM1", "W", ""}) {
        SCOPED_TRACE(std::string(text) + (focused ? ", focused" : "") +
                     (font == tall ? ", tall font" : ""));
        regions.seen.clear();
        dialog.m_result = text;
        dialog.UpdateView();
        Pump();
        EXPECT_EQ(regions.seen, std::vector<QRegion>{repainted});  // one paint, of that part
        const QImage partial = OnScreen(&dialog).copy(field->geometry());
        field->repaint();
        EXPECT_EQ(partial, OnScreen(&dialog).copy(field->geometry()));
      }
    }
  }
  field->removeEventFilter(&regions);
}

// The new caret is the new length less the old distance from the end, but at least 0. For "abcdef"
// with the caret at 4 the distance is 2, so in the eight characters of "abXXcdef" it lands at 6;
// "ef" with a distance of 5 would give -3 and becomes 0.
TEST_F(DataExchange, AFieldBeingTypedInKeepsItsCaretAsFarFromTheEndAsItWas) {
  // The program rewrites what the user typed ("0012" becomes "12"): the caret must not jump to
  // the end of the new text.
  const struct {
    const char* shown;
    int caret;
    const char* written;
    int expected;
  } cases[] = {
      {"0012", 2, "12", 0},
      {"abcdef", 4, "abXXcdef", 6},
      {"abc", 3, "abcd", 4},   // at the end stays at the end
      {"abcdef", 1, "ef", 0},  // never before the start
  };
  // The caret rule holds only for the field with the focus, so the test makes sure of that before
  // it goes through the rows.
  Edit(kName)->setFocus();
  Pump();
  ASSERT_TRUE(Edit(kName)->hasFocus());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    Edit(kName)->setText(c.shown);
    Edit(kName)->setCursorPosition(c.caret);
    dialog.m_name = c.written;
    dialog.UpdateView();
    EXPECT_EQ(Edit(kName)->text().toStdString(), c.written);
    EXPECT_EQ(Edit(kName)->cursorPosition(), c.expected);
  }
  // A field the user is not in takes its new text as Qt gives it, the caret behind it.
  Edit(kResult)->setText("12345");
  Edit(kResult)->setCursorPosition(1);
  dialog.m_result = "1234";
  dialog.UpdateView();
  EXPECT_EQ(Edit(kResult)->cursorPosition(), 4);
}

TEST_F(DataExchange, AFailingIntegerKeepsItsValueAndTakesTheFocusBack) {
  Edit(kName)->setText("read first");
  Edit(kCount)->setText("");
  // The focus starts in another field, so finding it in kCount later proves that the failed read
  // moved it.
  Edit(kName)->setFocus();
  dialog.m_count = 7;
  // Must exist before the read that fails, so that it is there to answer the message box.
  MessageBoxAnswerer seen;
  EXPECT_FALSE(dialog.ReadView());
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.text, kIntegerRequiredMessage);
  EXPECT_EQ(dialog.m_name, "read first");  // the bindings before it were read
  EXPECT_EQ(dialog.m_count, 7);
  EXPECT_EQ(Edit(kCount)->text(), "7");  // the kept value shows, selected to be typed over
  EXPECT_EQ(Edit(kCount)->selectedText(), "7");
  Pump();
  EXPECT_EQ(dialog.focusWidget(), Edit(kCount));

  // The minus sign comes in through setText, not by typing, and the read accepts a negative number
  // although the field has the digits-only style.
  Edit(kCount)->setText("-12");
  EXPECT_TRUE(dialog.ReadView());
  EXPECT_EQ(dialog.m_count, -12);
}

// The refused x does not stop the input: the 2 typed after it still arrives.
TEST_F(TemplateBuilding, DigitsOnlyFieldsRefuseOtherCharacters) {
  Edit(kCount)->clear();
  QTest::keyClicks(Edit(kCount), "4x2");
  EXPECT_EQ(Edit(kCount)->text(), "42");
}

TEST_F(ShowingControls, ShowAndHideByIdentifier) {
  dialog.ShowControl(kGo, false);
  EXPECT_TRUE(dialog.ControlWidget(kGo)->isHidden());
  dialog.ShowControl(kGo, true);
  EXPECT_FALSE(dialog.ControlWidget(kGo)->isHidden());
  dialog.ShowControl(999, true);  // no such control: nothing happens
  EXPECT_EQ(dialog.ControlWidget(999), nullptr);
}

TEST_F(MessageMaps, FocusIntoAnEditIsNotified) {
  // Moves the focus off kName first; setting it on a field that already has it would notify
  // nobody.
  Edit(kCount)->setFocus();
  dialog.m_log.clear();
  Edit(kName)->setFocus();
  EXPECT_EQ(dialog.m_log, std::vector<std::string>{"focus name"});
}

TEST_F(ShowingControls, HidingTheFocusedControlLeavesTheFocusOnTheWindow) {
  dialog.ControlWidget(31)->setFocus();
  dialog.m_log.clear();
  dialog.ShowControl(31, false);
  EXPECT_EQ(dialog.focusWidget(), &dialog);
  EXPECT_TRUE(dialog.m_log.empty());  // no edit was handed the focus behind the program's back
}

// Cells 30 and 32 joined: one widget, cell 30's, stands for both ids and shows whichever is shown,
// keeps the focus whichever of the two the program hides first, and is the shown one to a click
// and to the Tab key.
TEST_F(JoinedControls, OneWidgetShowsWhicheverIsShown) {
  auto* widget = static_cast<LookButton*>(dialog.ControlWidget(kFirstCell));
  dialog.JoinLooks(kFirstCell, 32);
  EXPECT_EQ(dialog.ControlWidget(32), widget);
  EXPECT_NE(dialog.ControlWidget(31), widget);
  EXPECT_EQ(dialog.Controls().size(), std::size(kControls));  // the template's controls, in order
  EXPECT_EQ(dialog.Controls()[7], widget);
  EXPECT_TRUE(dialog.IsControlShown(32));  // as the template has it
  EXPECT_FALSE(widget->m_second);

  dialog.ShowControl(32, false);
  widget->setFocus();
  dialog.m_log.clear();
  // Hidden first, then the other shown: the focus never moves.
  dialog.ShowControl(kFirstCell, false);
  dialog.ShowControl(32, true);
  Pump();
  EXPECT_EQ(dialog.focusWidget(), widget);
  EXPECT_FALSE(widget->isHidden());
  EXPECT_TRUE(widget->m_second);
  EXPECT_FALSE(dialog.IsControlShown(kFirstCell));
  EXPECT_EQ(widget->previousInFocusChain(), dialog.ControlWidget(31));  // where 32 comes
  QTest::mouseClick(widget, Qt::LeftButton);
  EXPECT_EQ(dialog.m_log, std::vector<std::string>{"cell 32"});

  // Shown first: the same.
  dialog.ShowControl(kFirstCell, true);
  dialog.ShowControl(32, false);
  EXPECT_EQ(dialog.focusWidget(), widget);
  EXPECT_FALSE(widget->m_second);
  EXPECT_EQ(widget->previousInFocusChain(), dialog.ControlWidget(kGo));
  dialog.m_log.clear();
  QTest::mouseClick(widget, Qt::LeftButton);
  EXPECT_EQ(dialog.m_log, std::vector<std::string>{"cell 30"});
  dialog.SendCommand(32);  // the other id's handler is still there for the program
  EXPECT_EQ(dialog.m_log, (std::vector<std::string>{"cell 30", "cell 32"}));

  // With neither shown once the program is done, the widget goes from the screen, the focus
  // staying on the window.
  dialog.ShowControl(kFirstCell, false);
  Pump();
  EXPECT_TRUE(widget->isHidden());
  EXPECT_EQ(dialog.focusWidget(), &dialog);
  EXPECT_FALSE(dialog.IsControlShown(kFirstCell));
  EXPECT_FALSE(dialog.IsControlShown(32));
  dialog.ShowControl(32, true);
  EXPECT_FALSE(widget->isHidden());
  EXPECT_TRUE(widget->m_second);
}

// Qt works out which widget is under the pointer from pointer events, and here the pointer rests
// while the controls change beneath it. The kit must therefore update that state itself, both when
// a control appears and when it goes.
TEST_F(PointerTracking, AControlShownUnderTheRestingPointerIsTheOneItIsOver) {
  QWidget* hidden = dialog.ControlWidget(kHidden);
  QWidget* other = dialog.ControlWidget(kUnmapped);
  const auto restOn = [&](QWidget* place) {
    // A hidden control keeps its geometry, so the pointer can be put where it will appear.
    QCursor::setPos(dialog.mapToGlobal(place->geometry().center()));
    Pump();
  };
  restOn(other);
  ASSERT_TRUE(other->underMouse());

  dialog.ShowControl(kHidden, true);  // away from the pointer
  Pump();
  EXPECT_TRUE(other->underMouse());
  EXPECT_FALSE(hidden->underMouse());

  dialog.ShowControl(kHidden, false);
  restOn(hidden);  // now on the window's background, where the hidden button lies
  dialog.ShowControl(kHidden, true);
  Pump();
  EXPECT_TRUE(hidden->underMouse());
  EXPECT_FALSE(other->underMouse());

  dialog.ShowControl(kHidden, false);
  Pump();
  EXPECT_FALSE(hidden->underMouse());
  EXPECT_TRUE(dialog.underMouse());
  // No widget may be left holding the mouse grab, or it would receive all later pointer events.
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(MessageMaps, ClicksReachTheirHandlerAndARangeHandlerIsToldWhichControl) {
  dialog.m_log.clear();
  QTest::mouseClick(dialog.ControlWidget(kGo), Qt::LeftButton);
  // 32 has no entry of its own; it is found through the range 30 to 33, and the handler gets the
  // identifier that was clicked.
  QTest::mouseClick(dialog.ControlWidget(32), Qt::LeftButton);
  QTest::mouseClick(dialog.ControlWidget(kUnmapped), Qt::LeftButton);  // default: nothing
  EXPECT_EQ(dialog.m_log, (std::vector<std::string>{"go", "cell 32"}));
  EXPECT_FALSE(dialog.IsEnded());
}

// On a focused button Enter belongs to that button and does not act as OK, so the dialog stays
// open. In an edit field the same key runs OnOK.
TEST_F(DialogKeys, EnterOrSpaceOnAFocusedButtonClicksIt) {
  dialog.ControlWidget(kGo)->setFocus();
  dialog.m_log.clear();
  QTest::keyClick(dialog.ControlWidget(kGo), Qt::Key_Return);
  QTest::keyClick(dialog.ControlWidget(kGo), Qt::Key_Space);
  dialog.ControlWidget(31)->setFocus();
  QTest::keyClick(dialog.ControlWidget(31), Qt::Key_Return);
  EXPECT_EQ(dialog.m_log, (std::vector<std::string>{"go", "go", "cell 31"}));
  EXPECT_FALSE(dialog.IsEnded());
}

TEST_F(DialogTimers, EndingTheDialogStopsItsTimers) {
  dialog.m_tick.start(10);
  Pump(40);
  // Makes sure the timer really ran; otherwise the equal counts at the end would prove nothing.
  EXPECT_NE(std::count(dialog.m_log.begin(), dialog.m_log.end(), "timer"), 0);
  dialog.EndDialog(IDCANCEL);
  EXPECT_FALSE(dialog.m_tick.isActive());
  const auto ticks = std::count(dialog.m_log.begin(), dialog.m_log.end(), "timer");
  Pump(40);
  EXPECT_EQ(std::count(dialog.m_log.begin(), dialog.m_log.end(), "timer"), ticks);
}

TEST_F(MessageMaps, ACommandReachesTheHandlerOfItsIdAsAClickWould) {
  dialog.m_log.clear();
  dialog.SendCommand(kGo);
  // 33 is the last identifier of the range, so this also checks that the upper bound is included.
  dialog.SendCommand(33);
  dialog.SendCommand(kUnmapped);  // no handler: nothing
  EXPECT_EQ(dialog.m_log, (std::vector<std::string>{"go", "cell 33"}));
  EXPECT_FALSE(dialog.IsEnded());
}

TEST_F(DialogKeys, EnterInAnEditEndsOnlyWhenTheExchangeSucceeds) {
  // An empty count makes the read fail, so Enter must leave the dialog open. The second try uses
  // the keypad's Enter key, which Qt reports as a key of its own.
  Edit(kCount)->setText("");
  Edit(kName)->setFocus();
  MessageBoxAnswerer answer;
  QTest::keyClick(Edit(kName), Qt::Key_Return);
  EXPECT_FALSE(dialog.IsEnded());

  Edit(kCount)->setText("5");
  Edit(kName)->setText("done");
  QTest::keyClick(Edit(kName), Qt::Key_Enter);
  EXPECT_TRUE(dialog.IsEnded());
  EXPECT_EQ(dialog.EndCode(), IDOK);
  EXPECT_EQ(dialog.m_name, "done");
  EXPECT_EQ(dialog.m_log.back(), "destroy");
}

TEST_F(DialogKeys, EscapeEndsAtOnceWithCancel) {
  // Text that ReadView would reject. Escape cancels without reading the fields, so it does not
  // hold the dialog back.
  Edit(kCount)->setText("not a number");
  QTest::keyClick(Edit(kName), Qt::Key_Escape);
  EXPECT_TRUE(dialog.IsEnded());
  EXPECT_EQ(dialog.EndCode(), IDCANCEL);
  EXPECT_TRUE(dialog.isHidden());
}

TEST_F(DialogKeys, TheCloseBoxIsASystemCommandWhoseDefaultEndsTheDialog) {
  dialog.close();
  EXPECT_TRUE(dialog.IsEnded());
  EXPECT_EQ(dialog.EndCode(), IDCANCEL);
  // The last entry is "destroy", so the one before it must be the system command that led to the
  // end.
  EXPECT_EQ(dialog.m_log[dialog.m_log.size() - 2], "syscommand " + std::to_string(kWindowClose));
  EXPECT_EQ(dialog.m_log.back(), "destroy");
}

TEST(DialogModal, DoModalReturnsTheEndCode) {
  TestDialog dialog;
  // Queued before DoModal starts and run by its event loop; without it the call would wait for a
  // user to end the dialog.
  QTimer::singleShot(0, &dialog, [&dialog] { dialog.EndDialog(IDOK); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

}  // namespace
