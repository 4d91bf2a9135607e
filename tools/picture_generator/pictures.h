// The program's pictures, drawn in code: each one by its resource number, at its own size in
// pixels, at any scale (1 for ordinary screens, 2 for HiDPI ones).
#pragma once

#include <QImage>
#include <QSize>

#include <vector>

struct PictureSize {
  int id;
  QSize size;
};

// Every picture of the window and the About dialog, and the icon at 16 and 32 pixels (numbered
// 128 with its size in the file name).
const std::vector<PictureSize>& WindowPictures();
const std::vector<int>& IconSizes();

QImage DrawPicture(int id, qreal scale);
QImage DrawIcon(int size, qreal scale);
