// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Fitting a field's font to the widest text it can hold, on each face the program may get.
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/fonts.h"

namespace {

TEST(FieldFonts, TheWidestTextFitsOnEveryFaceAndAFittingFontStaysAsItIs) {
  const struct {
    const char* face;
    int width;
    const char* digits;
    int count;
  } cases[] = {
      {"Liberation Sans", 114, "0123456789ABCDEF", 16},
      {"DejaVu Sans", 114, "0123456789ABCDEF", 16},
      {"DejaVu Sans", 132, "0123456789", 20},
      {"DejaVu Sans", 390, "01", 64},
      {"Liberation Sans", 132, "0123456789", 20},  // fits already
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.face << " " << c.count << " of " << c.digits);
    if (!QFontDatabase::families().contains(QString::fromLatin1(c.face))) {
      ADD_FAILURE() << "the face is not installed";
      continue;
    }
    QLineEdit field;
    QFont font(QString::fromLatin1(c.face));
    font.setPixelSize(11);
    field.setFont(font);
    field.resize(c.width, 22);
    const QString digits = QString::fromLatin1(c.digits);
    QString widest;
    qreal widestAdvance = 0;
    for (const QChar d : digits) {
      const qreal advance = QFontMetricsF(font).horizontalAdvance(QString(c.count, d));
      if (advance > widestAdvance) {
        widestAdvance = advance;
        widest = QString(c.count, d);
      }
    }
    // What the field has for text: frame, margins, the caret and the pixel before it.
    const qreal room = c.width - 2 - 4 - 2;
    const bool fitted = std::ceil(widestAdvance) <= room;

    FitFieldFont(field, digits, c.count);
    EXPECT_LE(std::ceil(QFontMetricsF(field.font()).horizontalAdvance(widest)), room);
    if (fitted) {
      EXPECT_EQ(field.font(), font) << "a font that fits is left alone";
    } else {
      // No narrower than it must be: one step wider would not fit.
      QFont wider = field.font();
      wider.setStretch(field.font().stretch() + 1);
      EXPECT_GT(std::ceil(QFontMetricsF(wider).horizontalAdvance(widest)), room);
    }
  }
}

// The average the captions are fitted by, measured on the face made to Arial's metrics, is the
// one Arial defines; so a face of other metrics (DejaVu Sans, where Liberation Sans is missing)
// is measured in the same way and its captions come out as wide as the window means them.
TEST(FieldFonts, TheMeasuredAverageIsTheOneTheNamedFaceDefines) {
  QFont regular(QStringLiteral("Liberation Sans"));
  EXPECT_NEAR(WeightedAverageWidth(regular), 904.5 / 2048, 0.002);
  QFont bold = regular;
  bold.setWeight(QFont::Black);
  EXPECT_NEAR(WeightedAverageWidth(bold), 980.2 / 2048, 0.002);
  QFont dejaVu(QStringLiteral("DejaVu Sans"));
  dejaVu.setWeight(QFont::Black);
  dejaVu.setPixelSize(14);
  // "Shift-Value" at 7 pixels a character: as wide in DejaVu Sans, fitted by its own measured
  // average, as in the face of Arial's metrics, give or take a few per cent. Fitted by Arial's
  // average, as if it were Arial, it ran on under its field.
  const auto fitted = [](QFont font, qreal average) {
    font.setPixelSize(14);
    font.setStretch(qRound(100 * 7 / (average * 14)));
    return QFontMetricsF(font).horizontalAdvance(QStringLiteral("Shift-Value"));
  };
  const qreal meant = fitted(bold, 980.2 / 2048);
  const qreal measured = fitted(dejaVu, WeightedAverageWidth(dejaVu));
  const qreal asIfArial = fitted(dejaVu, 980.2 / 2048);
  EXPECT_NEAR(measured, meant, 0.05 * meant);
  EXPECT_GT(asIfArial - meant, 0.1 * meant);
}

// A cell height is filled as measuring the face at that height would fill it: the line the
// program works out for the face made to Arial's metrics is the one Qt measures on it, at every
// size and weight a caption may ask for.
TEST(FieldFonts, ACellHeightGivesThePixelSizeTheMeasuredLineGives) {
  if (!QFontDatabase::families().contains(QStringLiteral("Liberation Sans"))) {
    GTEST_FAIL() << "the face is not installed";
  }
  for (const int weight : {400, 700, 900}) {
    for (int cell = 6; cell <= 96; ++cell) {
      SCOPED_TRACE(testing::Message() << "weight " << weight << ", cell " << cell);
      QFont measured(QStringLiteral("Liberation Sans"));
      measured.setStyleStrategy(
          QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferNoShaping));
      measured.setWeight(QFont::Weight(weight));
      measured.setPixelSize(cell);
      const int line = QFontMetrics(measured).height();
      const int expected = std::max(1, cell * cell / line);
      EXPECT_EQ(FontFor({"Arial", cell, 0, weight}).pixelSize(), expected);
    }
  }
}

// A face the program names is the installed face of that family where there is one, else its
// stand-in, else the system's font; the list of every installed family, asked of Qt here, is the
// judge.
TEST(FieldFonts, ANamedFaceResolvesToItselfItsStandInOrTheSystemFont) {
  const QStringList installed = QFontDatabase::families();
  const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  const struct {
    const char* face;
    const char* standIn;
  } cases[] = {
      {"Liberation Sans", nullptr}, {"DejaVu Sans", nullptr},
      {"Arial", "Liberation Sans"}, {"MS Sans Serif", "Liberation Sans"},
      {"Verdana", "DejaVu Sans"},   {"No Such Face 3", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face);
    const QString face = QString::fromLatin1(c.face);
    const QString standIn = QString::fromLatin1(c.standIn);
    const QString expected = installed.contains(face)                              ? face
                             : c.standIn != nullptr && installed.contains(standIn) ? standIn
                                                                                   : system;
    EXPECT_EQ(ResolveFontFace(c.face), expected);
  }
}

}  // namespace
