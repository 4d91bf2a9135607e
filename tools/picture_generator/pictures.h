// The program's pictures, drawn in code: each one by its resource number, at its size from
// res/picture_table.h, at any scale (1 for ordinary screens, 2 for HiDPI ones). Which pictures
// there are is that table's to say.
#pragma once

#include <QImage>

// A null image for an id that is not among kWindowPictures.
QImage DrawPicture(int id, qreal scale);
QImage DrawIcon(int size, qreal scale);
