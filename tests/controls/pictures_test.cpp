// Every picture built into the program has the size the windows are laid out for.
#include <QIcon>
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
