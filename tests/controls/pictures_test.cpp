// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Every picture built into the program has the size the windows are laid out for.
#include <QDir>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/pictures.h"
#include "res/picture_table.h"
#include "res/resource.h"

namespace {

TEST(Pictures, EachHasItsSizeAndATwiceAsLargeTwin) {
  const auto check = [](const PictureSize& p) {
    SCOPED_TRACE(p.id);
    const QPixmap picture(PicturePath(p.id));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(p.width, p.height));
    QString sharp = PicturePath(p.id);
    sharp.replace(".png", "@2x.png");
    EXPECT_EQ(QPixmap(sharp).size(), QSize(2 * p.width, 2 * p.height));
  };
  for (const PictureSize& p : kWindowPictures) {
    check(p);
  }
  for (const PictureSize& p : kHelpPictures) {
    check(p);
  }
}

TEST(Pictures, NoneIsBuiltInThatTheTableDoesNotName) {
  QStringList named;
  const auto name = [&](const QString& stem) { named << stem + ".png" << stem + "@2x.png"; };
  for (const PictureSize& p : kWindowPictures) {
    name(QString::number(p.id));
  }
  for (const PictureSize& p : kHelpPictures) {
    name(QString::number(p.id));
  }
  for (const int size : kIconSizes) {
    name(QStringLiteral("%1-%2").arg(IDR_MAINFRAME).arg(size));
  }
  QStringList built = QDir(":/pictures").entryList({"*.png"}, QDir::Files);
  named.sort();
  built.sort();
  EXPECT_EQ(built, named);
}

TEST(Pictures, TheBackgroundIsDrawnFromItsBitmapInPlaceAndMatchesItsPicture) {
  const Picture background(IDB_BACKGROUND);
  ASSERT_FALSE(background.IsEmpty());
  ASSERT_FALSE(background.Rows().isNull());  // stored as a bitmap: nothing to decode
  EXPECT_EQ(background.Size().width(), PictureSizeOf(IDB_BACKGROUND).width);
  EXPECT_EQ(background.Size().height(), PictureSizeOf(IDB_BACKGROUND).height);
  const QImage png = QImage(PicturePath(IDB_BACKGROUND)).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(background.Rows(), png);
  EXPECT_EQ(background.Pixmap().toImage().convertToFormat(QImage::Format_RGB32), png);
  // Each pixel's fourth byte is 255, as in any RGB32 image: the rows are premultiplied ARGB too,
  // as they lie.
  const QImage& rows = background.Rows();
  int seeThrough = 0;
  for (int y = 0; y < rows.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rows.constScanLine(y));
    for (int x = 0; x < rows.width(); ++x) {
      seeThrough += qAlpha(line[x]) != 255;
    }
  }
  EXPECT_EQ(seeThrough, 0);

  QImage canvas(20, 10, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  {
    // Only the part of the picture that the paint asks for is drawn.
    QPainter painter(&canvas);
    painter.translate(-300, -100);
    background.DrawInto(painter, QRegion(300, 100, 20, 10));
  }
  EXPECT_EQ(canvas, png.copy(300, 100, 20, 10));

  const Picture led(IDB_LED_ON);  // a small picture stays a decoded PNG, one for all who load it
  ASSERT_FALSE(led.IsEmpty());
  EXPECT_TRUE(led.Rows().isNull());
  const Picture sameLed(IDB_LED_ON);
  EXPECT_EQ(sameLed.Pixmap().cacheKey(), led.Pixmap().cacheKey());
  EXPECT_TRUE(Picture(99999).IsEmpty());
}

// Whatever the pixel format of the device (the offscreen platform paints on RGB32, X11 and Wayland
// on premultiplied ARGB), the background comes out as its picture does, only within the region
// being painted and the painter's own clip; drawn again, and on a larger device, too.
TEST(Pictures, TheBackgroundLooksTheSameOnDevicesOfEachPixelFormat) {
  const QImage png = QImage(PicturePath(IDB_BACKGROUND)).convertToFormat(QImage::Format_RGB32);
  const QRect clip(20, 10, 700, 300);
  for (const QImage::Format format :
       {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32,
        QImage::Format_RGB16, QImage::Format_RGB888, QImage::Format_BGR888, QImage::Format_RGBX8888,
        QImage::Format_RGBA8888, QImage::Format_RGBA8888_Premultiplied, QImage::Format_RGB30,
        QImage::Format_A2RGB30_Premultiplied, QImage::Format_RGBX64}) {
    const Picture background(IDB_BACKGROUND);
    for (const QSize size : {QSize(400, 200), QSize(400, 200), QSize(960, 354)}) {
      SCOPED_TRACE(testing::Message()
                   << "format " << format << ", " << size.width() << "x" << size.height());
      // What a window's paint asks for: all of it but two controls that paint themselves.
      const QRegion region =
          QRegion(QRect(QPoint(0, 0), size)) - QRegion(50, 40, 100, 30) - QRegion(200, 120, 60, 50);
      QImage canvas(size, format);
      canvas.fill(Qt::black);
      QImage expected = canvas.copy();
      {
        QPainter painter(&expected);
        painter.setClipRegion(region.intersected(clip));
        painter.drawImage(0, 0, png);
      }
      {
        QPainter painter(&canvas);
        painter.setClipRect(clip);
        background.DrawInto(painter, region);
      }
      EXPECT_EQ(canvas, expected);
    }
  }
}

// The buttons' pictures stored as bitmaps (the operations, the info button, the tips switch) are
// drawn from their rows, shared by every load, and come out as their pictures do on a device of
// each pixel format, wherever the button stands.
TEST(Pictures, AButtonsBitmapIsDrawnAsItsPicture) {
  for (const int id : {IDB_AND_SEL, IDB_AND, IDB_OR_SEL, IDB_OR, IDB_XOR_SEL, IDB_XOR, IDB_NOP_SEL,
                       IDB_NOP, IDB_INFO, IDB_INFO_PRESSED, IDB_TIPS_OFF, IDB_TIPS_OFF_PRESSED,
                       IDB_TIPS_ON, IDB_TIPS_ON_PRESSED}) {
    const Picture picture(id);
    ASSERT_FALSE(picture.Rows().isNull()) << id;
    EXPECT_EQ(Picture(id).Rows().constBits(), picture.Rows().constBits()) << id;
    const QPixmap png(PicturePath(id));
    EXPECT_EQ(picture.Size(), png.size()) << id;
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB16}) {
      SCOPED_TRACE(testing::Message() << id << " on format " << format);
      QImage canvas(png.width() + 9, png.height() + 7, format);
      canvas.fill(Qt::black);
      QImage expected = canvas.copy();
      QPainter(&expected).drawPixmap(5, 3, png);
      {
        QPainter painter(&canvas);
        painter.translate(5, 3);
        picture.DrawAt(painter, QRect(QPoint(0, 0), picture.Size()));
      }
      EXPECT_EQ(canvas, expected);
    }
  }
}

// The operation looks have crisp edges of whole pixels, at either scale: two pixels of dark grey
// at top and left of a selected look, pressed in; at bottom and right of an unselected one,
// raised, with white at top and left. The face begins right inside them.
TEST(Pictures, TheOperationLooksHaveCrispTwoPixelEdges) {
  const QColor dark(128, 128, 128);
  const QColor yellow(255, 255, 0);
  const QColor grey(192, 192, 192);
  for (const int id :
       {IDB_AND_SEL, IDB_AND, IDB_OR_SEL, IDB_OR, IDB_XOR_SEL, IDB_XOR, IDB_NOP_SEL, IDB_NOP}) {
    const bool selected =
        id == IDB_AND_SEL || id == IDB_OR_SEL || id == IDB_XOR_SEL || id == IDB_NOP_SEL;
    for (const int scale : {1, 2}) {
      SCOPED_TRACE(testing::Message() << id << " at " << scale << "x");
      QString path = PicturePath(id);
      if (scale == 2) {
        path.replace(".png", "@2x.png");
      }
      const QImage look(path);
      ASSERT_FALSE(look.isNull());
      const int w = look.width();
      const int h = look.height();
      const int edge = 2 * scale;
      // Along the middle of each side: the edge's pixels, then the face's first one.
      const auto side = [&](QPoint start, QPoint inwards, const QColor& edgeColour,
                            const QColor& face) {
        for (int i = 0; i < edge; ++i) {
          EXPECT_EQ(look.pixelColor(start + i * inwards), edgeColour) << "edge pixel " << i;
        }
        EXPECT_EQ(look.pixelColor(start + edge * inwards), face);
      };
      const QPoint top(w / 4, 0), left(0, h / 2), bottom(w / 4, h - 1), right(w - 1, h / 2);
      if (selected) {
        side(top, {0, 1}, dark, yellow);
        side(left, {1, 0}, dark, yellow);
      } else {
        side(bottom, {0, -1}, dark, grey);
        side(right, {-1, 0}, dark, grey);
        side(top, {0, 1}, Qt::white, grey);
        side(left, {1, 0}, Qt::white, grey);
      }
    }
  }
}

TEST(Pictures, TheIconHasAnImageAtEachSize) {
  const QIcon icon = LoadIcon(IDR_MAINFRAME);
  ASSERT_FALSE(icon.isNull());
  const QList<QSize> sizes = icon.availableSizes();
  for (const int size : kIconSizes) {
    EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
  }
  const QImage image = icon.pixmap(32, 32).toImage();
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);  // a clear ground
}

// At 16 pixels on a light and on a dark panel, the icon's top edge still stands out from the
// panel: the top bar is black, so on a dark panel only its rim shows where it begins.
TEST(Pictures, TheSmallIconKeepsItsTopEdgeOnLightAndDarkPanels) {
  const QImage icon = LoadIcon(IDR_MAINFRAME).pixmap(16, 16).toImage();
  for (const QColor panel : {QColor(240, 240, 240), QColor(43, 43, 43)}) {
    SCOPED_TRACE(panel.name().toStdString());
    QImage shown(icon.size(), QImage::Format_RGB32);
    shown.fill(panel);
    QPainter(&shown).drawImage(0, 0, icon);
    int top = -1;
    for (int y = 0; y < shown.height() && top < 0; ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        if (std::abs(qGray(shown.pixel(x, y)) - qGray(panel.rgb())) >= 48) {
          top = y;
          break;
        }
      }
    }
    EXPECT_GE(top, 0);
    EXPECT_LE(top, 1);
  }
}

}  // namespace
