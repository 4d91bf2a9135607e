// Every picture built into the program has the size the windows are laid out for.
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include "platform/gdi.h"

namespace {

TEST(Pictures, EachHasItsSizeAndATwiceAsLargeTwin) {
  const struct {
    int id;
    int width, height;
  } pictures[] = {
      {133, 14, 13},   {134, 14, 13},   {135, 45, 19}, {136, 45, 19},  {137, 45, 19},
      {138, 45, 19},   {139, 45, 19},   {140, 45, 19}, {141, 45, 19},  {142, 45, 19},
      {143, 960, 354}, {152, 960, 354}, {153, 38, 21}, {154, 38, 21},  {155, 86, 21},
      {156, 86, 21},   {157, 84, 21},   {158, 84, 21}, {145, 109, 52}, {146, 48, 37},
      {147, 48, 37},   {148, 48, 49},   {149, 48, 49}, {150, 80, 50},  {151, 80, 50},
  };
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.id);
    const QPixmap picture(PicturePath(p.id));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(p.width, p.height));
    QString sharp = PicturePath(p.id);
    sharp.replace(".png", "@2x.png");
    EXPECT_EQ(QPixmap(sharp).size(), QSize(2 * p.width, 2 * p.height));
  }
}

TEST(Pictures, TheBackgroundIsDrawnFromItsBitmapInPlaceAndMatchesItsPicture) {
  CBitmap background;
  ASSERT_TRUE(background.LoadBitmap(143));
  ASSERT_FALSE(background.Rows().isNull());  // stored as a bitmap: nothing to decode
  EXPECT_EQ(background.GetSize().cx, 960);
  EXPECT_EQ(background.GetSize().cy, 354);
  const QImage png = QImage(PicturePath(143)).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(background.Rows(), png);
  EXPECT_EQ(background.Pixmap().toImage().convertToFormat(QImage::Format_RGB32), png);

  QImage canvas(20, 10, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  {
    QPainter painter(&canvas);
    CDC dc(painter);
    dc.BitBlt(0, 0, 20, 10, background, 300, 100);
  }
  EXPECT_EQ(canvas, png.copy(300, 100, 20, 10));

  CBitmap led;  // a small picture stays a decoded PNG, one for all who load it
  ASSERT_TRUE(led.LoadBitmap(133));
  EXPECT_TRUE(led.Rows().isNull());
  CBitmap sameLed;
  ASSERT_TRUE(sameLed.LoadBitmap(133));
  EXPECT_EQ(sameLed.Pixmap().cacheKey(), led.Pixmap().cacheKey());
  EXPECT_TRUE(background.DeleteObject());
  EXPECT_TRUE(background.IsEmpty());
}

TEST(Pictures, TheIconHasA32And16PixelImage) {
  const HICON icon = LoadIcon(128);
  ASSERT_NE(icon, nullptr);
  const QList<QSize> sizes = icon->availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(16, 16)));
  EXPECT_TRUE(sizes.contains(QSize(32, 32)));
  const QImage image = icon->pixmap(32, 32).toImage();
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);  // a clear ground
}

}  // namespace
