// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The About dialog, opened from the Info button and the window menu, and its links.
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QTextLayout>
#include <QTimer>

#include <functional>
#include <vector>

#include "res/build_settings.h"
#include "tests/ui/calc_fixture.h"
#include "ui/about_dlg.h"

namespace {

// Opens the calculator window and checks its About dialog through Info clicks, the window menu and
// system commands. SetUp replaces the environment's link opener, so a clicked link lands in links
// and gets the answer held in opens instead of reaching the desktop. Checks that need the dialog
// go to WhileAboutIsOpen, which runs them from a timer once the dialog is the active modal window
// and then ends it if it is still open. What was recorded is compared after that.
class AboutTest : public CalcWindowTest {
 protected:
  void SetUp() override {
    // Must be set before CalcWindowTest::SetUp, which builds the window with this environment.
    environment.openLink = [this](std::string_view link) {
      links.emplace_back(link);
      // Read at each call, so a test can still change the answer after the window is open.
      return opens;
    };
    CalcWindowTest::SetUp();
  }

  // Finds an item by the command number stored in its data. An action without data reads as 0,
  // which is why separators are skipped first; an unknown number gives null, which the caller must
  // check.
  static QAction* MenuItem(QMenu* menu, unsigned id) {
    for (QAction* item : menu->actions()) {
      if (!item->isSeparator() && item->data().toUInt() == id) {
        return item;
      }
    }
    return nullptr;
  }
  void SysCommand(unsigned id) { dlg->OnSysCommand(id); }

  std::vector<std::string> links;
  bool opens = true;  // whether the desktop has a program for the links
};

TEST_F(AboutTest, InfoOpensItModallyWhileTheRunningLightGoesOn) {
  const bool opened = WhileAboutIsOpen(
      [this](CAboutDlg& about) {
        EXPECT_EQ(about.windowTitle(), "Info about \"The Vantor Bitmill 64\"");
        EXPECT_EQ(about.windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(about.parentWidget(), dlg.get());
        // The running light moves on the window's own timer. A value that differs after 400 ms of
        // event loop shows that the modal dialog does not hold that timer up.
        const std::uint64_t before = dlg->State().m_runLeft;
        Pump(400);
        EXPECT_NE(dlg->State().m_runLeft, before);
        SaveScreenshotIfAsked(&about, "about");
        QTest::keyClick(&about, Qt::Key_Escape);
        // Checked inside the action, because WhileAboutIsOpen ends a dialog that is still open and
        // would hide that Escape did nothing.
        EXPECT_TRUE(about.IsEnded());
      },
      [this] { Click(IDC_INFO); });
  // Without this, a dialog that never opened would pass: none of the checks above would have run.
  EXPECT_TRUE(opened);
  EXPECT_TRUE(dlg->AnimationTimer().isActive());
  EXPECT_TRUE(dlg->State().m_startupLights);
}

TEST_F(AboutTest, ShowsTheTitleTheLinksAndTheHomePagesHost) {
  WhileAboutIsOpen(
      [](CAboutDlg& about) {
        std::vector<std::string> texts;
        for (QWidget* w : about.Controls()) {
          // Controls that are no labels give null in the cast and are passed over, as are labels
          // without text.
          if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
            texts.push_back(label->text().toStdString());
          }
        }
        const std::string wantedTexts[] = {"The Vantor Bitmill 64   Version 1.2",
                                           "Please send me a feedback", "Please donate",
                                           std::string(kHomePageHost)};
        for (const std::string& wanted : wantedTexts) {
          EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;
        }
        EXPECT_TRUE(about.ControlWidget(IDCANCEL)->isHidden());
        Pump(30);
        EXPECT_EQ(about.ControlWidget(IDC_MAIL_LINK)->size(), QSize(48, 37));
        EXPECT_EQ(about.ControlWidget(IDC_HOME_LINK)->size(), QSize(48, 49));
        EXPECT_EQ(about.ControlWidget(IDC_DONATE_LINK)->size(), QSize(80, 50));
      },
      [this] { Click(IDC_INFO); });
}

// The home-page text breaks its lines where the template's font does: the note on updates stands
// alone on the first line, and the rest follows below it. Laid out as the control lays out its
// text, at its width and in its font.
TEST_F(AboutTest, TheUpdateNoteStandsOnTheFirstLineOfTheHomePageText) {
  WhileAboutIsOpen(
      [](CAboutDlg& about) {
        auto* label = qobject_cast<QLabel*>(about.ControlWidget(IDC_HOME_TEXT));
        ASSERT_NE(label, nullptr);
        // The layout below wraps at words, so it matches the control only if the control does so
        // too. A failing ASSERT leaves just this lambda; the dialog is still ended afterwards.
        ASSERT_TRUE(label->wordWrap());
        const int width = label->contentsRect().width();
        EXPECT_EQ(width, 186);
        int lines = 0;
        std::vector<QString> firstLines;
        // QTextLayout lays out one paragraph at a time, so the text is split at its newlines and
        // each part gets a layout of its own.
        for (const QString& paragraph : label->text().split(QLatin1Char('\n'))) {
          QTextLayout layout(paragraph, label->font());
          QTextOption wrap;
          wrap.setWrapMode(QTextOption::WordWrap);
          layout.setTextOption(wrap);
          layout.beginLayout();
          for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides where the line ends, so it must be set before textStart and
            // textLength are read and before the next line is created.
            line.setLineWidth(width);
            // lines counts on across the paragraphs, so just the very first line of the whole text
            // is kept.
            if (lines++ == 0) {
              firstLines.push_back(paragraph.mid(line.textStart(), line.textLength()));
            }
          }
          layout.endLayout();
        }
        ASSERT_FALSE(firstLines.empty());
        EXPECT_EQ(firstLines.front().trimmed().toStdString(),
                  "Please visit my homepage for updates .");
        // The control gives its text the height of those lines, not of one more.
        const int spacing = QFontMetrics(label->font()).lineSpacing();
        // Half a line of tolerance allows for small margins but not for a line too many: with 4
        // lines of 16 pixels, 64 is wanted, up to 8 off is accepted, and 80 fails.
        EXPECT_NEAR(label->heightForWidth(label->width()), lines * spacing, spacing / 2);
        SaveScreenshotIfAsked(&about, "about_home_text");
      },
      [this] { Click(IDC_INFO); });
}

TEST_F(AboutTest, EachLinkButtonOpensItsLinkEveryTime) {
  WhileAboutIsOpen(
      [](CAboutDlg& about) {
        Pump(20);
        // The mail button comes twice to show that a second click on the same button opens its
        // link again.
        for (const int id : {IDC_MAIL_LINK, IDC_MAIL_LINK, IDC_HOME_LINK, IDC_DONATE_LINK}) {
          QTest::mouseClick(about.ControlWidget(id), Qt::LeftButton, {}, QPoint(10, 10));
        }
        // Pressed on a button but released outside it: no click, no link.
        QWidget* home = about.ControlWidget(IDC_HOME_LINK);
        QTest::mousePress(home, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(home, Qt::LeftButton, {}, QPoint(200, 200));
        EXPECT_FALSE(about.IsEnded());  // the dialog stays open
      },
      [this] { Click(IDC_INFO); });
  const std::string mail = "mailto:" + std::string(kFeedbackAddress);
  const std::string home(kHomePage);
  // The donate button leads to the home page too, hence home twice. A fifth entry would mean that
  // the release outside the button counted as a click.
  EXPECT_EQ(links, (std::vector<std::string>{mail, mail, home, home}));
}

// Where no program opens a link, the user is told which address it was and finds it on the
// clipboard, instead of seeing nothing happen.
TEST_F(AboutTest, ALinkNoProgramOpensIsToldAndPutOnTheClipboard) {
  opens = false;
  // Has to live before the click that brings up the box: it presses OK, and without it the guard
  // in the test program's main would fail the test.
  MessageBoxAnswerer told;
  WhileAboutIsOpen(
      [](CAboutDlg& about) {
        Pump(20);
        QTest::mouseClick(about.ControlWidget(IDC_HOME_LINK), Qt::LeftButton, {}, QPoint(10, 10));
        Pump(30);
        EXPECT_FALSE(about.IsEnded());
      },
      [this] { Click(IDC_INFO); });
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(told.count, 1);
  EXPECT_EQ(told.caption, CAboutDlg::kNoLinkProgramCaption);
  EXPECT_NE(told.text.find(std::string(kHomePage)), std::string::npos) << told.text;
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), std::string(kHomePage));
}

TEST_F(AboutTest, TheWindowMenuCarriesTheAboutItem) {
  QMenu* menu = dlg->WindowMenu();
  const QList<QAction*> items = menu->actions();
  QAction* about = MenuItem(menu, 16);
  ASSERT_NE(about, nullptr);
  const auto at = items.indexOf(about);
  // The item may not be the first, as the next check reads the one before it.
  ASSERT_GE(at, 1);
  EXPECT_TRUE(items[at - 1]->isSeparator());  // after a separator
  EXPECT_EQ(about->text(), "Inf&o about The Vantor Bitmill...");
  EXPECT_TRUE(WhileAboutIsOpen([](CAboutDlg& about) { about.close(); },
                               [&] { MenuItem(menu, 16)->trigger(); }));
}

TEST_F(AboutTest, TheWindowMenuOpensOnTheBackgroundAndWithAltSpace) {
  QMenu* menu = dlg->WindowMenu();
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(400, 122),
                               dlg->mapToGlobal(QPoint(400, 122)));
  // sendEvent delivers the event before it returns, so the menu can be checked without pumping.
  QApplication::sendEvent(dlg.get(), &rightClick);
  EXPECT_TRUE(menu->isVisible());
  // Closed first, so that the second check can succeed through Alt+Space alone.
  menu->hide();
  Pump(20);
  Focus(IDC_A_DEC);
  QTest::keyClick(Control(IDC_A_DEC), Qt::Key_Space, Qt::AltModifier);
  EXPECT_TRUE(menu->isVisible());
  menu->hide();
}

TEST_F(AboutTest, SystemCommandsSixteenToThirtyOneOpenIt) {
  // Both ends of the range and one number inside it; 32 below is the first number past it. The
  // action is empty because WhileAboutIsOpen ends the dialog itself.
  for (const unsigned id : {16u, 17u, 31u}) {
    EXPECT_TRUE(WhileAboutIsOpen([](CAboutDlg&) {}, [&] { SysCommand(id); })) << id;
  }
  EXPECT_FALSE(WhileAboutIsOpen([](CAboutDlg&) {}, [&] { SysCommand(32); }));
  // Every other command reaches the default processing.
  SysCommand(kWindowClose);
  EXPECT_TRUE(dlg->IsEnded());
}

TEST(MailToLink, EncodesWhatMeansSomethingElseInALink) {
  const struct {
    const char* address;
    const char* link;
  } cases[] = {
      {"feedback@bitmill.example", "mailto:feedback@bitmill.example"},
      {"a?cc=b#c%d/e@x.org", "mailto:a%3Fcc=b%23c%25d%2Fe@x.org"},
      // What an address may hold and means nothing else in a link stays as it is.
      {"first.last+tag@mail.example.org", "mailto:first.last+tag@mail.example.org"},
      {"o'neil!$&*=^`{|}~@x.org", "mailto:o'neil!$&*=^`{|}~@x.org"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MailToLink(c.address), c.link);
  }
}

}  // namespace
