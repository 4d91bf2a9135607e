// Fitting a field's font to the widest text it can hold, on each face the program may get.
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLineEdit>

#include <gtest/gtest.h>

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

}  // namespace
