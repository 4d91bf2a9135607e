// The whole look, held by reference pictures: the window in the states a user meets, each help
// balloon, the About dialog and a field's menu, compared pixel for pixel with the PNG files in
// tests/look/references. A change meant to change pixels draws them anew with
// scripts/update-reference-images; any other change must leave every one of them as it is.
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QStyleHints>

#include <string>

#include "help/help_table.h"
#include "tests/ui/calc_fixture.h"

namespace {

// "@1x" or "@2x": the tests run once at each scale, as QT_SCALE_FACTOR says.
QString ScaleSuffix() {
  return QStringLiteral("@%1x").arg(qRound(qApp->devicePixelRatio()));
}

// Compares what was drawn with its reference. A difference writes the picture as drawn and a
// picture of the differing pixels (red on grey) into look_failures/ in the test's working
// folder, and names both. With BITMILL_UPDATE_REFERENCES set, the picture becomes the
// reference instead.
void ExpectLooksAsBefore(const QImage& drawn, const QString& name) {
  const QImage actual = drawn.convertToFormat(QImage::Format_ARGB32);
  const QString file = name + ScaleSuffix() + ".png";
  const QString reference = QStringLiteral(BITMILL_REFERENCE_FOLDER "/") + file;
  if (qEnvironmentVariableIsSet("BITMILL_UPDATE_REFERENCES")) {
    ASSERT_TRUE(actual.save(reference)) << reference.toStdString();
    return;
  }
  const QImage expected = QImage(reference).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(expected.isNull()) << "no reference picture " << reference.toStdString();
  int differing = 0;
  QImage difference(actual.size().expandedTo(expected.size()), QImage::Format_ARGB32);
  difference.fill(QColor(128, 128, 128));
  for (int y = 0; y < difference.height(); ++y) {
    for (int x = 0; x < difference.width(); ++x) {
      const bool inBoth = actual.rect().contains(x, y) && expected.rect().contains(x, y);
      if (!inBoth || actual.pixel(x, y) != expected.pixel(x, y)) {
        difference.setPixel(x, y, qRgb(255, 0, 0));
        ++differing;
      }
    }
  }
  if (differing == 0) {
    return;
  }
  QDir().mkpath("look_failures");
  const QString drawnFile = QDir::current().absoluteFilePath("look_failures/" + file);
  const QString diffFile = QDir::current().absoluteFilePath("look_failures/diff-" + file);
  actual.save(drawnFile);
  difference.save(diffFile);
  ADD_FAILURE() << file.toStdString() << ": " << differing << " pixels differ (drawn "
                << actual.width() << "x" << actual.height() << ", reference " << expected.width()
                << "x" << expected.height() << ")\n  as drawn: " << drawnFile.toStdString()
                << "\n  difference: " << diffFile.toStdString();
}

class Look : public CalcWindowTest {
 protected:
  void SetUp() override {
    // A caret that blinks would make each picture a matter of timing.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    CalcWindowTest::SetUp();
    StopTheLightAtAKnownStep();
  }
  // The light stops three steps after its start, however long opening took.
  void StopTheLightAtAKnownStep() {
    dlg->AnimationTimer().stop();
    CalcState known;
    for (int step = 0; step < 3; ++step) {
      known.StepRunningLight();
    }
    for (int step = 0; step < 200 && dlg->State().m_runLeft != known.m_runLeft; ++step) {
      Tick();
    }
    ASSERT_EQ(dlg->State().m_runLeft, known.m_runLeft);
    Pump();
  }
  void ExpectWindow(const QString& name) {
    Pump();
    ExpectLooksAsBefore(dlg->grab().toImage(), name);
  }
  // The balloon F1 shows for the control with the focus.
  QImage BalloonOf(int id) {
    Control(id)->setFocus(Qt::TabFocusReason);
    Pump();
    QTest::keyClick(Control(id), Qt::Key_F1);
    Pump();
    EXPECT_TRUE(dlg->Tooltip().IsTipShown()) << id;
    const QImage balloon = dlg->Tooltip().TipWidget()->grab().toImage();
    dlg->Tooltip().Hide();
    return balloon;
  }
};

TEST_F(Look, TheWindowAtStart) {
  ExpectWindow("start");
}

TEST_F(Look, TheWindowAfterTypingAndAnLedClick) {
  Type(IDC_A_HEX, "c0ffee");
  ExpectWindow("typed_c0ffee");
  Click(IDC_LED_OFF_0 + 40);
  ExpectWindow("led_clicked");
}

TEST_F(Look, TheWindowUnderEachOperation) {
  Type(IDC_A_HEX, "F0F0F0F0CAFE");
  Type(IDC_B_DEC, "123456789");
  const struct {
    int id;
    const char* name;
  } operations[] = {{IDC_OP_AND, "and"}, {IDC_OP_OR, "or"}, {IDC_OP_XOR, "xor"}};
  for (const auto& op : operations) {
    Click(op.id);
    ExpectWindow(QStringLiteral("operation_") + op.name);
  }
  Click(IDC_OP_NOP);
  ExpectWindow("operation_nop");
}

TEST_F(Look, TheWindowWithBActive) {
  Type(IDC_B_BIN, "101101");
  ExpectWindow("b_active");
}

TEST_F(Look, TheWindowWithAnErrorInC) {
  Type(IDC_A_DEC, "7");
  Command(IDC_DIV);
  dlg->AnimationTimer().stop();
  ExpectWindow("error_in_c");
}

TEST_F(Look, TheWindowWithHelpOff) {
  Click(IDC_TIPS_ON);
  ExpectWindow("help_off");
}

TEST_F(Look, TheWindowAtEightBitColour) {
  dlg.reset();
  SetScreenDepthForTest(1, 8);
  Open();
  StopTheLightAtAKnownStep();
  ExpectWindow("eight_bit_colour");
}

TEST_F(Look, EachHelpBalloon) {
  const auto rows = HelpTable();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The first of the row's controls that shows: F1 asks the focused control.
    int id = 0;
    for (const int candidate : rows[i].controls) {
      if (id == 0 && Visible(candidate)) {
        id = candidate;
      }
    }
    ASSERT_NE(id, 0) << "row " << i;
    ExpectLooksAsBefore(BalloonOf(id), QStringLiteral("balloon_%1").arg(i, 2, 10, QChar('0')));
  }
}

TEST_F(Look, TheAboutDialog) {
  CAboutDlg about;
  about.Create();
  about.show();
  Pump(20);
  ExpectLooksAsBefore(about.grab().toImage(), "about");
  about.EndDialog(IDCANCEL);
}

TEST_F(Look, AFieldsMenu) {
  Type(IDC_A_HEX, "FF");
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                          Control(IDC_A_HEX)->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(Control(IDC_A_HEX), &click);
  Pump();
  QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  ExpectLooksAsBefore(menu->grab().toImage(), "field_menu");
  menu->close();
  delete menu;
}

}  // namespace
