// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The whole look, held by reference pictures: the window in the states a user meets, each help
// balloon, the About dialog and a field's menu, compared pixel for pixel with the PNG files in
// tests/look/references. A change meant to change pixels draws them anew with
// scripts/update-reference-images; any other change must leave every one of them as it is.
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyleHints>
#include <QtMath>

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
  ScreenOf(1, 8);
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

// The columns of a picture that hold ink, inside a border of that many pixels (a field's
// frame): pixels much darker than the field's amber.
std::pair<int, int> InkColumns(const QImage& image, int border) {
  int first = -1, last = -1;
  for (int x = border; x < image.width() - border; ++x) {
    for (int y = border; y < image.height() - border; ++y) {
      if (qGray(image.pixel(x, y)) < 100) {
        first = first < 0 ? x : first;
        last = x;
        break;
      }
    }
  }
  return {first, last};
}

// The widest values of each base, in the fields that are typed into and in those the program
// fills: the first and the last digit's ink lie inside the field, and all of the text shows.
TEST_F(Look, EveryFieldShowsItsWidestValuesWhole) {
  const struct {
    int typedInto;
    int filled;  // C's field of the same base, filled through OR with A
    const char* text;
  } cases[] = {
      {IDC_A_HEX, IDC_C_HEX, "DEADBEEFDEADBEEF"},
      {IDC_A_HEX, IDC_C_HEX, "CAFEBABECAFEBABE"},
      {IDC_A_HEX, IDC_C_HEX, "BAAAAAAAAAAAAAAA"},
      {IDC_A_HEX, IDC_C_HEX, "8DDDDDDDDDDDDDDD"},
      {IDC_A_HEX, IDC_C_HEX, "DDDDDDDDDDDDDDDD"},
      {IDC_A_DEC, IDC_C_DEC, "18446744073709551615"},
      {IDC_A_DEC, IDC_C_DEC, "10000000000000000000"},
      {IDC_A_BIN, IDC_C_BIN, "1111111111111111111111111111111111111111111111111111111111111111"},
      {IDC_A_BIN, IDC_C_BIN, "1000000000000000000000000000000000000000000000000000000000000000"},
  };
  Click(IDC_OP_OR);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.typedInto == IDC_A_HEX) {
      PasteOver(IDC_B_HEX, c.text);  // B's hexadecimal field as well
    }
    PasteOver(c.typedInto, c.text);
    QTest::keyClick(Edit(c.typedInto), Qt::Key_End);
    Pump();
    for (const int id : {c.typedInto, c.filled, c.typedInto == IDC_A_HEX ? IDC_B_HEX : 0}) {
      if (id == 0) {
        continue;
      }
      QLineEdit* field = Edit(id);
      SCOPED_TRACE(id);
      ASSERT_EQ(field->text().toStdString(), std::string(c.text));
      const QImage shown = field->grab().toImage();
      const qreal ratio = shown.devicePixelRatio();
      // Inside the frame and the two pixels of margin a line edit keeps.
      const int inside = qCeil(3 * ratio);
      const auto [first, last] = InkColumns(shown, inside);
      ASSERT_GE(first, 0);
      // The ink the whole text makes in the field's font, drawn on its own.
      QImage alone(shown.size(), QImage::Format_RGB32);
      alone.setDevicePixelRatio(ratio);
      alone.fill(Qt::white);
      {
        QPainter painter(&alone);
        painter.setFont(field->font());
        painter.setPen(Qt::black);
        painter.drawText(QPointF(2, field->height() - 4), field->text());
      }
      const auto [aloneFirst, aloneLast] = InkColumns(alone, 0);
      EXPECT_GT(first, inside) << "the first digit touches or crosses the field's left edge";
      EXPECT_LT(last, shown.width() - 1 - inside) << "the last digit reaches the right edge";
      EXPECT_GE(last - first + 1, aloneLast - aloneFirst + 1 - qCeil(ratio))
          << "part of the text is scrolled out of sight";
    }
    if (c.typedInto == IDC_A_HEX) {
      PasteOver(IDC_B_HEX, "0");
    }
    PasteOver(c.typedInto, "0");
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
