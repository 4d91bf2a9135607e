// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The help balloon's look: lays out a mark-up text and paints the rounded body, its pointer, the
// shadow and the text with any painter; where a balloon stands and when it shows is not its job.
#pragma once

#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <string>
#include <string_view>
#include <vector>

#include "platform/tip_markup.h"

class QPainter;
class QPainterPath;

class BalloonRenderer {
 public:
  // The pointer's length beyond the body, and how far its straight side stands in from the
  // body's edge: the window puts that side under the pointer of the mouse.
  static constexpr int kPointerLength = 16;
  static constexpr int kPointerInset = 16;
  // The shadow's offset to the right and down, where the window can be see-through.
  static constexpr int kShadow = 6;

  // Lays out the text; a picture that is not among the program's resources shows as its tag.
  // Pictures found in the folder, when one is given, take the place of those built in.
  void Layout(std::string_view markup, const QString& pictureFolder = {});
  // The rounded body around the laid-out text.
  QSize BodySize() const;
  // The pointer at the body's top or bottom edge, near its left or right end, and the shadow's
  // offset (0 for none).
  void Shape(bool pointerTop, bool pointerLeft, int shadow);
  // The whole balloon: its body, the pointer's strip and the shadow.
  QSize Size() const;
  // The pixels the body and the pointer cover, without smoothing, the top-left corner at (0, 0).
  QRegion Outline() const;
  // Paints the balloon from (0, 0) in the palette's tip colours. Outlined, it draws the border
  // on the outline's own edge pixels and no shadow, for a window shaped to that outline;
  // otherwise it paints smoothly onto what lies beneath.
  void Paint(QPainter& painter, const QPalette& palette, const QRegion* outline) const;

  // The balloon of a text as an image at the application's pixel ratio, the shadow included:
  // what the picture tools show of a tip.
  static QImage Image(std::string_view markup, bool pointerTop, bool pointerLeft,
                      const QString& pictureFolder = {});

 private:
  struct Piece {
    TipRun run;
    QPixmap picture;
    QSize size;
  };
  struct Line {
    TipLine line;
    std::vector<Piece> pieces;
    int width;
    int height;
  };

  QPainterPath Path() const;

  std::vector<Line> m_lines;
  QSize m_content;
  QRect m_body;
  bool m_pointerTop = true;
  bool m_pointerLeft = true;
  int m_shadow = 0;
};
