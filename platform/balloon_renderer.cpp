// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "platform/balloon_renderer.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

#include "platform/fonts.h"
#include "platform/kit_style.h"
#include "platform/pictures.h"
#include "platform/qt_text.h"

namespace {

// Turns tip mark-up into measured lines of text and picture pieces, then builds one balloon path
// from which the outline, the body and the shadow are drawn. Layout fixes the content size, Shape
// derives the body rectangle from it, and Size, Path and Paint read that rectangle, so a text is
// laid out and shaped before it is painted. Layout ends by shaping again with the last pointer
// side and shadow, which keeps the rectangle in step with a new text. Image runs the same sequence
// into a picture without a window.
constexpr int kMargin = 12;
constexpr int kCorner = 16;  // the ellipse that rounds each corner
constexpr int kPointerWidth = 12;
constexpr int kRuleSpace = 4;       // above and below a rule
// 10 * 96 / 72 is 13.3, hence 13; the heading's 14 pt comes to 18.7, hence 19.
constexpr int kBodyPixels = 13;     // 10 pt at 96 dots per inch
constexpr int kHeadingPixels = 19;  // 14 pt

QFont TipFont(bool heading) {
  QFont font(ResolveFontFace("Verdana"));
  font.setPixelSize(heading ? kHeadingPixels : kBodyPixels);
  font.setBold(heading);
  return font;
}

}  // namespace

void BalloonRenderer::Layout(std::string_view markup, const QString& pictureFolder) {
  m_lines.clear();
  int width = 0;
  int height = 0;
  for (const TipLine& line : ParseTipMarkup(markup)) {
    Line laid{line, {}, 0, 0};
    if (line.rule) {
      // 2 * 4 + 1 gives 9 pixels, with the line itself at offset 4. The width stays 0, so a rule
      // never widens the balloon.
      laid.height = 2 * kRuleSpace + 1;
    } else {
      // Starting from the body font's height keeps an empty line, or one with only a small
      // picture, as tall as a line of text.
      int lineHeight = QFontMetrics(TipFont(false)).height();
      for (const TipRun& run : line.runs) {
        Piece piece{run, {}, {}};
        if (run.kind == TipRun::Kind::Picture) {
          if (const Picture picture(run.pictureId, pictureFolder); !picture.IsEmpty()) {
            piece.picture = picture.Pixmap();
            piece.size = picture.Size();
          } else {
            piece.run.kind = TipRun::Kind::Text;  // a missing picture shows as its tag
          }
        }
        // Tests the piece, not the run it came from: a missing picture has just become text and
        // still needs measuring.
        if (piece.run.kind == TipRun::Kind::Text) {
          const QFontMetrics metrics(TipFont(piece.run.heading));
          piece.size = QSize(metrics.horizontalAdvance(FromUtf8(piece.run.text)), metrics.height());
        }
        laid.width += piece.size.width();
        lineHeight = std::max(lineHeight, piece.size.height());
        laid.pieces.push_back(std::move(piece));
      }
      laid.height = lineHeight;
    }
    width = std::max(width, laid.width);
    height += laid.height;
    m_lines.push_back(std::move(laid));
  }
  m_content = QSize(width, height);
  Shape(m_pointerTop, m_pointerLeft, m_shadow);
}

QSize BalloonRenderer::BodySize() const {
  return m_content + QSize(2 * kMargin, 2 * kMargin);
}

void BalloonRenderer::Shape(bool pointerTop, bool pointerLeft, int shadow) {
  m_pointerTop = pointerTop;
  m_pointerLeft = pointerLeft;
  m_shadow = shadow;
  m_body = QRect(QPoint(0, pointerTop ? kPointerLength : 0), BodySize());
}

QSize BalloonRenderer::Size() const {
  // Below the pointer the shadow falls under the body; above it, into the pointer's strip.
  return {m_body.width() + m_shadow,
          m_body.height() + kPointerLength + (m_pointerTop ? m_shadow : 0)};
}

QPainterPath BalloonRenderer::Path() const {
  QPainterPath body;
  // The half-pixel inset centres the one-pixel border on the body's outermost pixels, so it is not
  // smeared over two.
  body.addRoundedRect(QRectF(m_body).adjusted(0.5, 0.5, -0.5, -0.5), kCorner / 2.0, kCorner / 2.0);
  // With a body 200 wide at x 0, the base starts at 16 on the left or at 199 - 16 - 12 + 1 = 172
  // on the right; the apex is then at 16 or 184, 16 in from the nearer edge either way.
  const qreal baseStart = m_pointerLeft ? m_body.left() + kPointerInset
                                        : m_body.right() - kPointerInset - kPointerWidth + 1;
  const qreal apexX = m_pointerLeft ? baseStart : baseStart + kPointerWidth;
  // The base lies slightly inside the body, so that uniting the two shapes leaves no seam between
  // them.
  const qreal edge = m_pointerTop ? m_body.top() + 1.0 : m_body.bottom() - 0.5;
  const qreal apexY = m_pointerTop ? 0.5 : m_body.bottom() + kPointerLength;
  QPainterPath pointer;
  pointer.moveTo(baseStart, edge);
  pointer.lineTo(apexX, apexY);
  pointer.lineTo(baseStart + kPointerWidth, edge);
  pointer.closeSubpath();
  return body.united(pointer);
}

QRegion BalloonRenderer::Outline() const {
  QBitmap outline(Size());
  outline.fill(Qt::color0);
  QPainter p(&outline);
  p.setPen(Qt::color1);
  p.setBrush(Qt::color1);
  p.drawPath(Path());
  // Painting has to end before the bitmap is read as a region.
  p.end();
  return QRegion(outline);
}

void BalloonRenderer::Paint(QPainter& p, const QPalette& palette, const QRegion* outline) const {
  const QRect whole(QPoint(), Size());
  if (outline) {
    // The outline's own edge pixels are the border: a pen would fall partly outside the shape.
    p.fillRect(whole, palette.color(QPalette::ToolTipText));
    // Only pixels whose four direct neighbours also lie in the outline survive the shifts, so the
    // fill below leaves a one-pixel rim of the border colour.
    p.setClipRegion(outline->intersected(outline->translated(1, 0))
                        .intersected(outline->translated(-1, 0))
                        .intersected(outline->translated(0, 1))
                        .intersected(outline->translated(0, -1)));
    p.fillRect(whole, palette.color(QPalette::ToolTipBase));
    p.setClipping(false);
  } else {
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath balloon = Path();
    p.fillPath(balloon.translated(m_shadow, m_shadow), QColor(0, 0, 0, 70));
    p.fillPath(balloon, palette.color(QPalette::ToolTipBase));
    p.setPen(QPen(palette.color(QPalette::ToolTipText), 1));
    p.drawPath(balloon);
    p.setRenderHint(QPainter::Antialiasing, false);
  }

  int y = m_body.top() + kMargin;
  const int left = m_body.left() + kMargin;
  for (const Line& line : m_lines) {
    if (line.line.rule) {
      QColor colour(QString::fromStdString(line.line.ruleColour));
      p.fillRect(QRect(m_body.left() + 1, y + kRuleSpace, m_body.width() - 2, 1),
                 colour.isValid() ? colour : QColor(Qt::black));
      y += line.height;
      continue;
    }
    int x = left + (line.line.centred ? (m_content.width() - line.width) / 2 : 0);
    for (const Piece& piece : line.pieces) {
      // Pieces stand on the line's bottom edge: one 15 high in a line of 20 starts 5 lower.
      const int top = y + (line.height - piece.size.height());
      if (piece.run.kind == TipRun::Kind::Picture) {
        p.drawPixmap(QRect(QPoint(x, top), piece.size), piece.picture);
      } else {
        const QFont font = TipFont(piece.run.heading);
        p.setFont(font);
        p.setPen(Qt::black);
        // drawText takes the baseline, so the ascent is added to the piece's top.
        p.drawText(QPoint(x, top + QFontMetrics(font).ascent()), FromUtf8(piece.run.text));
      }
      x += piece.size.width();
    }
    y += line.height;
  }
}

QImage BalloonRenderer::Image(std::string_view markup, bool pointerTop, bool pointerLeft,
                              const QString& pictureFolder) {
  BalloonRenderer balloon;
  balloon.Layout(markup, pictureFolder);
  balloon.Shape(pointerTop, pointerLeft, kShadow);
  // The ratio and colours a balloon window that has not been shown yet paints with.
  const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  // At a ratio of 1.5 a balloon of 100 by 60 gets 150 by 90 pixels, while Paint goes on working in
  // the unscaled units.
  QImage image(balloon.Size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter p(&image);
  balloon.Paint(p, FixedPalette(), nullptr);
  return image;
}
