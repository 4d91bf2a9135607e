// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The program's pictures, drawn in code: each one by its resource number, at its size from
// res/picture_table.h, at any scale (1 for ordinary screens, 2 for HiDPI ones). Which pictures
// there are is that table's to say.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainterPath>

#include <vector>

// A null image for an id that is not among kWindowPictures.
QImage DrawPicture(int id, qreal scale);

// The program's icon is one drawing on a square of 32 units: its shapes, in painting order, each
// filled and, where it has a rim, stroked inside its own outline.
struct IconShape {
  QPainterPath path;
  QColor fill;
  QColor stroke;
  qreal strokeWidth;
};
std::vector<IconShape> IconDrawing();
// The drawing at a size in pixels, and as a scalable (SVG) icon.
QImage DrawIcon(int size, qreal scale);
QByteArray IconSvg();
