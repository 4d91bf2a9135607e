// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The program's pictures, found by their resource number: loaded once and shared, drawn sharp on
// a screen of two device pixels per pixel, and the background drawn from rows that lie in the
// resources as they are. It loads and draws pictures; it draws none of its own.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QSize>

class QPainter;

// The path under which the picture of a resource number is built into the program.
QString PicturePath(int resourceId);

class Picture {
 public:
  Picture() = default;
  // The picture of that number; empty when there is none. Pictures found in the folder, when one
  // is given, take the place of those built in: the picture tools draw pictures that show other
  // pictures.
  explicit Picture(int resourceId, const QString& folder = {});

  bool IsEmpty() const { return m_pixmap.isNull() && m_rows.isNull(); }
  QSize Size() const;  // in pixels
  const QPixmap& Pixmap() const;
  // The picture's rows where they lie in the resources, for a picture stored as a bitmap; null
  // otherwise. Drawing from them needs no decoded copy.
  const QImage& Rows() const { return m_rows; }

  // Draws the picture unscaled with its top-left corner at the origin, only where it meets the
  // region being painted (all of it for an empty region). It never waits for another thread.
  void DrawInto(QPainter& painter, const QRegion& region) const;
  // Draws it scaled to the rectangle: a picture twice as sharp fills it with its own pixels.
  void DrawAt(QPainter& painter, const QRect& target) const;

 private:
  const QImage& RowsFor(const QPainter& painter) const;

  mutable QPixmap m_pixmap;  // made from the rows the first time someone asks for a pixmap
  QImage m_rows;
  // The rows as a device of another pixel format takes them, made the first time they are drawn
  // on one (RowsFor).
  mutable QImage m_rowsAsDrawn;
};

// The icon of the program's resources of that number (its 16 and 32 pixel pictures).
QIcon LoadIcon(int resourceId);
