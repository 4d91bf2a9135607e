// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "tools/picture_generator/pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <functional>
#include <map>

#include "res/picture_table.h"

namespace {

// Paints the window pictures and the icon with QPainter, in logical units that the canvas's device
// pixel ratio turns into real pixels. A window picture goes from its id to a size in
// kWindowPictures, to an opaque canvas, to the function stored under that id in the table of
// painters. The icon is built once per call as a list of vector shapes, and both the raster and
// the SVG output walk that same list, so a change to the drawing reaches both. The helpers share
// one painter and leave their pen, brush and font behind unless they sit between save and restore.
// Fonts are used throughout, so a QGuiApplication must exist before any drawing starts.
const QColor kGround(216, 217, 217);  // the window's background grey
const QColor kLightGrey(192, 192, 192);
const QColor kDarkGrey(128, 128, 128);
const QColor kYellow(255, 255, 0);
const QColor kAmber(255, 228, 122);
const QColor kGreen(0, 128, 0);

// The size is rounded to whole pixels, because QFont::setPixelSize takes an integer: 12.4 gives
// 12.
QFont Face(const char* family, qreal pixels, int weight = QFont::Bold) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(qRound(pixels));
  font.setWeight(QFont::Weight(weight));
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QFont Sans(qreal pixels, int weight = QFont::Bold) {
  return Face("Liberation Sans", pixels, weight);
}

// Text centred in a rectangle, optionally with a one-pixel dark shadow so that light colours
// stay legible on light grey.
void CentredText(QPainter& p, const QRectF& r, const QString& text, const QColor& color,
                 bool shadow = false) {
  if (shadow) {
    p.setPen(QColor(96, 96, 96));
    p.drawText(r.translated(1, 1), Qt::AlignCenter, text);
  }
  // The font is whatever the caller has set on the painter, so set it first. The pen keeps this
  // colour afterwards.
  p.setPen(color);
  p.drawText(r, Qt::AlignCenter, text);
}

// A button face: raised (light top-left, dark bottom-right) or pressed in (dark top-left). The
// edges are whole pixels of their colour, never smoothed into the face.
void Bevel(QPainter& p, const QRect& r, bool pressed, int depth, const QColor& dark) {
  const QColor light(Qt::white);
  for (int i = 0; i < depth; ++i) {
    // Each pass draws a ring one unit further in. QRect's right() and bottom() are the last unit
    // inside, so a face 10 wide has its rings at 0 and 9, then at 1 and 8.
    const QRect e = r.adjusted(i, i, -i, -i);
    const QColor& topLeft = pressed ? dark : light;
    p.fillRect(e.left(), e.top(), e.width(), 1, topLeft);
    p.fillRect(e.left(), e.top(), 1, e.height(), topLeft);
    if (pressed && i > 0) {
      continue;  // a pressed face keeps a single light line at bottom and right
    }
    // Drawn after the top and left lines, so the bottom-left and top-right corners take this
    // colour.
    const QColor& bottomRight = pressed ? light : dark;
    p.fillRect(e.left(), e.bottom(), e.width(), 1, bottomRight);
    p.fillRect(e.right(), e.top(), 1, e.height(), bottomRight);
  }
}

// Draws at the painter's origin; a caller that wants the lamp elsewhere translates first. The
// ground is filled over the whole size, since the disc leaves the corners bare.
void Led(QPainter& p, const QSize& size, bool lit) {
  p.fillRect(QRect(QPoint(0, 0), size), kGround);
  const QRectF body(0.5, 0.0, size.width() - 1.0, size.height() - 0.0);
  const QPointF centre = body.center();
  const qreal radius = std::min(body.width(), body.height()) / 2.0;
  // The bright spot sits one unit up and left of the middle. Points of the disc further than the
  // radius from it take the last colour, as a gradient pads beyond its end.
  QRadialGradient glow(centre - QPointF(1, 1), radius);
  if (lit) {
    glow.setColorAt(0.0, QColor(255, 255, 235));
    glow.setColorAt(0.25, QColor(255, 210, 160));
    glow.setColorAt(0.55, QColor(255, 40, 20));
    glow.setColorAt(1.0, QColor(190, 0, 0));
  } else {
    glow.setColorAt(0.0, QColor(150, 40, 40));
    glow.setColorAt(0.5, QColor(105, 0, 0));
    glow.setColorAt(1.0, QColor(60, 0, 0));
  }
  p.setPen(QPen(QColor(70, 20, 20), 0.8));
  p.setBrush(glow);
  // Half of the 0.8 wide pen falls outside the ellipse, so taking 0.4 off the radius makes the rim
  // end exactly at the body's edge. For 14 by 13 the radius is 6.5, the ellipse gets 6.1, and 6.1
  // + 0.4 is 6.5 again.
  p.drawEllipse(centre, radius - 0.4, radius - 0.4);
}

// Shrinking the text rectangle from one side moves its centre by half as much: one unit down and
// right when selected, one up and left when not. The label therefore travels two units between the
// two looks.
void OperationLook(QPainter& p, const QSize& size, const QString& text, bool selected) {
  const QRect r(QPoint(0, 0), size);
  p.fillRect(r, selected ? kYellow : kLightGrey);
  p.setFont(Sans(12));
  if (selected) {
    p.fillRect(0, 0, r.width(), 2, kDarkGrey);  // the pressed-in edge, top and left
    p.fillRect(0, 0, 2, r.height(), kDarkGrey);
    CentredText(p, QRectF(r).adjusted(2, 2, 0, 0), text, QColor(230, 0, 0));
  } else {
    Bevel(p, r, false, 2, kDarkGrey);
    CentredText(p, QRectF(r).adjusted(0, 0, -2, -2), text, kDarkGrey);
  }
}

void Background(QPainter& p, const QSize& size, bool lowColour) {
  p.fillRect(QRect(QPoint(0, 0), size), lowColour ? kLightGrey : kGround);
  if (lowColour) {
    return;
  }
  // Rows of faint binary digits, the same on every run.
  QRandomGenerator random(0x0B17);
  p.setFont(Face("DejaVu Sans Mono", 11, QFont::Normal));
  p.setPen(QColor(190, 199, 212));
  const QFontMetricsF metrics(p.font());
  const qreal step = metrics.horizontalAdvance(QLatin1Char('0')) + 1.5;
  // y is a baseline, so the loop runs past the bottom edge to include a row of which only the tops
  // show. For a height of 354 the last baseline is 362.
  for (qreal y = 12; y < size.height() + 12; y += 14) {
    QString row;
    // The division is cut to a whole number and the row starts up to 7 units left of the edge; the
    // two extra digits make up for both.
    const int digits = static_cast<int>(size.width() / step) + 2;
    for (int i = 0; i < digits; ++i) {
      row += random.bounded(2) ? QLatin1Char('1') : QLatin1Char('0');
    }
    const qreal offset = -random.bounded(8);
    for (int i = 0; i < row.size(); ++i) {
      // Digits are drawn one at a time to keep the widened step, which drawing the row as one
      // string would lose.
      p.drawText(QPointF(offset + i * step, y), row.mid(i, 1));
    }
  }
}

// The parts are laid end to end and centred as one line, each in its own colour. Their widths are
// summed first because the starting point depends on the total.
void TextButton(QPainter& p, const QSize& size, bool pressed,
                const std::vector<std::pair<QString, QColor>>& parts) {
  const QRect r(QPoint(0, 0), size);
  p.fillRect(r, kLightGrey);
  Bevel(p, r, pressed, 2, kDarkGrey);
  p.setFont(Sans(13));
  const QFontMetricsF metrics(p.font());
  qreal width = 0;
  for (const auto& [text, colour] : parts) {
    width += metrics.horizontalAdvance(text);
  }
  const qreal shift = pressed ? 1 : 0;
  // With a button 60 wide and 40 of text this gives 9, or 10 when pressed, so the label moves with
  // the face.
  qreal x = (size.width() - width) / 2.0 + shift - 1;
  // Centres the capitals rather than the full line height. For a height of 20 and capitals 9 high
  // the baseline is 14, or 15 when pressed.
  const qreal baseline = (size.height() + metrics.capHeight()) / 2.0 + shift - 0.5;
  for (const auto& [text, colour] : parts) {
    // Yellow gets a grey copy one unit down and right to stand out from the grey face. The test is
    // on the colour's value, so another light colour would get none.
    const bool light = colour == kYellow;
    if (light) {
      p.setPen(QColor(110, 110, 110));
      p.drawText(QPointF(x + 1, baseline + 1), text);
    }
    p.setPen(colour);
    p.drawText(QPointF(x, baseline), text);
    x += metrics.horizontalAdvance(text);
  }
}

// A yellow link picture with a drawing on it; pressed, the drawing moves one step down and right
// and the dark edge goes to the top and left.
void LinkPicture(QPainter& p, const QSize& size, bool pressed,
                 const std::function<void(QPainter&)>& drawing) {
  const QRect r(QPoint(0, 0), size);
  p.fillRect(r, kYellow);
  Bevel(p, r, pressed, 2, kDarkGrey);
  // Guards the caller's painter from the shift and from the pens, brushes and fonts the drawing
  // sets. The drawing comes after the bevel and uses fixed coordinates, so it does not adapt to
  // the picture's size.
  p.save();
  if (pressed) {
    p.translate(1, 1);
  }
  drawing(p);
  p.restore();
}

void Envelope(QPainter& p) {
  const QRectF body(7, 8, 33, 21);
  p.setPen(QPen(QColor(0, 80, 120), 1.2));
  p.setBrush(QColor(0, 230, 255));
  p.drawRect(body);
  QPainterPath flap;
  flap.moveTo(body.topLeft());
  flap.lineTo(body.center().x(), body.top() + 11);
  flap.lineTo(body.topRight());
  // Without this the open V of the flap would be filled as if closed, since drawPath fills with
  // the current brush.
  p.setBrush(Qt::NoBrush);
  p.drawPath(flap);
  p.setFont(Sans(15));
  // The rectangle's middle is at 22.5 while the body's is at 18.5, which puts the sign four units
  // lower, towards the part below the flap.
  CentredText(p, QRectF(body.left(), body.top() + 6, body.width(), body.height() - 4), "@",
              QColor(220, 0, 0));
}

void Globe(QPainter& p) {
  const QPointF centre(23.5, 24);
  const qreal radius = 17;
  QRadialGradient sea(centre - QPointF(6, 6), radius * 1.4);
  sea.setColorAt(0, QColor(120, 190, 255));
  sea.setColorAt(0.6, QColor(20, 90, 200));
  sea.setColorAt(1, QColor(5, 30, 90));
  p.setPen(QPen(QColor(10, 30, 70), 1));
  p.setBrush(sea);
  p.drawEllipse(centre, radius, radius);
  QPainterPath clip;
  // The outline is one unit wide and covers radius 16.5 to 17.5. Clipping at 16.5 lets land and
  // cloud reach its inner edge without painting over it.
  clip.addEllipse(centre, radius - 0.5, radius - 0.5);
  p.save();
  p.setClipPath(clip);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 150, 60));
  QPainterPath land;  // two continents, roughly
  land.moveTo(12, 12);
  land.cubicTo(20, 6, 27, 12, 24, 18);
  land.cubicTo(22, 24, 16, 22, 18, 30);
  land.cubicTo(14, 32, 8, 24, 12, 12);
  land.moveTo(29, 22);
  land.cubicTo(36, 20, 42, 28, 37, 35);
  land.cubicTo(33, 40, 27, 36, 29, 22);
  p.drawPath(land);
  p.setBrush(QColor(245, 245, 255, 150));
  p.drawEllipse(QPointF(17, 15), 7, 2.5);  // a band of cloud
  p.restore();
}

void DonateCard(QPainter& p) {
  // The two cards span 16 to 37 and 41 to 62, leaving six units to either side of this 10 to 68
  // frame. Move them together with it.
  const QRectF card(10, 6, 58, 36);
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(Qt::white);
  p.drawRoundedRect(card, 4, 4);
  // Two payment cards of no particular bank: one with a chip, one with a stripe.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 110, 70));
  p.drawRoundedRect(QRectF(16, 10, 21, 14), 2, 2);
  p.setBrush(QColor(230, 190, 60));
  p.drawRoundedRect(QRectF(19, 14, 6, 5), 1, 1);
  p.setBrush(QColor(26, 31, 113));
  p.drawRoundedRect(QRectF(41, 10, 21, 14), 2, 2);
  p.setBrush(QColor(247, 182, 0));
  p.drawRect(QRectF(41, 18, 21, 2.5));
  p.setFont(Sans(11));
  CentredText(p, QRectF(card.left(), 26, card.width(), 14), "DONATE", QColor(26, 31, 113));
}

void AboutPicture(QPainter& p, const QSize& size) {
  // A new QImage holds undefined pixels, and Background fills just the size it is given, so this
  // picture must not be larger than 960 by 354.
  QImage ground(size, QImage::Format_RGB32);
  {
    QPainter g(&ground);
    // The full size is passed for a small image, which keeps its top left corner. The digits per
    // row, and with them the random sequence, thus match a background of that size and not of this
    // picture.
    Background(g, QSize(960, 354), false);
  }
  p.drawImage(0, 0, ground);
  // The title strip of the window.
  QLinearGradient title(0, 0, size.width(), 0);
  title.setColorAt(0, QColor(0, 0, 128));
  title.setColorAt(1, QColor(16, 132, 208));
  p.fillRect(QRect(0, 0, size.width(), 11), title);
  p.setFont(Sans(8));
  p.setPen(Qt::white);
  p.drawText(QPointF(3, 8.5), "Bitmill 64");
  // A stretch of the LED row, 0xED on its right half.
  const int lit = 0xED;
  // The highest bit comes first: 0xED is 1110 1101, so the fourth and seventh lamps are dark. The
  // two cells below show the same value, E under the first four lamps and D under the rest.
  for (int i = 0; i < 8; ++i) {
    // Restoring undoes the shift and also Led's brush. If the gradient stayed set, drawRect would
    // fill the amber cells below with it.
    p.save();
    p.translate(2 + i * 13, 14);
    Led(p, QSize(14, 13), (lit >> (7 - i)) & 1);
    p.restore();
  }
  // Two nibble cells under the LEDs.
  p.setFont(Sans(12));
  for (int i = 0; i < 2; ++i) {
    const QRect cell(4 + i * 52, 31, 48, 18);
    p.fillRect(cell, kAmber);
    p.setPen(QColor(80, 80, 80));
    p.drawRect(cell.adjusted(0, 0, -1, -1));
    CentredText(p, cell, i == 0 ? "E" : "D", Qt::black);
  }
}

using Painter = std::function<void(QPainter&, const QSize&)>;

// Built on the first call and kept. Each id in kWindowPictures needs an entry here, as the lookup
// throws on a missing one. Mind the order within pairs: for lamps and operations the lower id is
// the lit or selected look, while for text buttons and link pictures the lower id is the one not
// pressed.
const std::map<int, Painter>& Painters() {
  static const std::map<int, Painter> painters{
      {133, [](QPainter& p, const QSize& s) { Led(p, s, true); }},
      {134, [](QPainter& p, const QSize& s) { Led(p, s, false); }},
      {135, [](QPainter& p, const QSize& s) { OperationLook(p, s, "A & B", true); }},
      {136, [](QPainter& p, const QSize& s) { OperationLook(p, s, "A & B", false); }},
      {137, [](QPainter& p, const QSize& s) { OperationLook(p, s, "A \u00A6 B", true); }},
      {138, [](QPainter& p, const QSize& s) { OperationLook(p, s, "A \u00A6 B", false); }},
      {139, [](QPainter& p, const QSize& s) { OperationLook(p, s, "A ^ B", true); }},
      {140, [](QPainter& p, const QSize& s) { OperationLook(p, s, "A ^ B", false); }},
      {141, [](QPainter& p, const QSize& s) { OperationLook(p, s, "NOP", true); }},
      {142, [](QPainter& p, const QSize& s) { OperationLook(p, s, "NOP", false); }},
      {143, [](QPainter& p, const QSize& s) { Background(p, s, false); }},
      {152, [](QPainter& p, const QSize& s) { Background(p, s, true); }},
      {153,
       [](QPainter& p, const QSize& s) {
         TextButton(p, s, false, {{"Info", kYellow}});
       }},
      {154,
       [](QPainter& p, const QSize& s) {
         TextButton(p, s, true, {{"Info", kYellow}});
       }},
      {155,
       [](QPainter& p, const QSize& s) {
         TextButton(p, s, false, {{"TooltipsOFF", kDarkGrey}});
       }},
      {156,
       [](QPainter& p, const QSize& s) {
         TextButton(p, s, true, {{"TooltipsOFF", kDarkGrey}});
       }},
      {157,
       [](QPainter& p, const QSize& s) {
         // Split in two so that ON can be green; being a separate part, it also goes without the
         // shadow that yellow text gets.
         TextButton(p, s, false, {{"Tooltips", kYellow}, {"ON", kGreen}});
       }},
      {158,
       [](QPainter& p, const QSize& s) {
         TextButton(p, s, true, {{"Tooltips", kYellow}, {"ON", kGreen}});
       }},
      {145, [](QPainter& p, const QSize& s) { AboutPicture(p, s); }},
      {146, [](QPainter& p, const QSize& s) { LinkPicture(p, s, false, Envelope); }},
      {147, [](QPainter& p, const QSize& s) { LinkPicture(p, s, true, Envelope); }},
      {148, [](QPainter& p, const QSize& s) { LinkPicture(p, s, false, Globe); }},
      {149, [](QPainter& p, const QSize& s) { LinkPicture(p, s, true, Globe); }},
      {150, [](QPainter& p, const QSize& s) { LinkPicture(p, s, false, DonateCard); }},
      {151, [](QPainter& p, const QSize& s) { LinkPicture(p, s, true, DonateCard); }},
  };
  return painters;
}

// A 40 by 20 picture at scale 2 gets 80 by 40 pixels, yet painters still see 40 by 20. The ratio
// has to be set before a QPainter is opened on the image, and the fill is needed because new image
// memory is undefined.
QImage Canvas(const QSize& size, qreal scale, bool transparent) {
  QImage image(size * scale, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(transparent ? Qt::transparent : Qt::white);
  return image;
}

}  // namespace

QImage DrawPicture(int id, qreal scale) {
  for (const PictureSize& picture : kWindowPictures) {
    if (picture.id == id) {
      const QSize size(picture.width, picture.height);
      QImage image = Canvas(size, scale, false);
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing);
      p.setRenderHint(QPainter::TextAntialiasing);
      // The painter gets the size in logical units, not in pixels, so the same drawing code serves
      // both scales.
      Painters().at(id)(p, size);
      return image;
    }
  }
  return {};
}

// Shapes later in the list cover earlier ones, so the dark, slightly shifted copy of the digits
// must stay before the yellow one. A stroke width of 0 means no rim, and the stroke colour is then
// left invalid.
std::vector<IconShape> IconDrawing() {
  // "101" in yellow under a black and a red bar, with a yellow bar beneath; the ground is clear.
  // The black bar has a light rim, so that it keeps its edge on a dark panel.
  const auto bar = [](const QRectF& r) {
    QPainterPath path;
    path.addRect(r);
    return path;
  };
  // The digits as outlines, laid out once at the drawing's own scale: the same shapes at every
  // size and in the scalable icon.
  QFont font = Face("Liberation Sans", 15, QFont::Black);
  font.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
  const QFontMetricsF metrics(font);
  const QString digits = QStringLiteral("101");
  const QRectF box(0, 11, 32, 15);
  // addText places text by its baseline, so the line's box is centred first and the ascent added.
  // With an ascent of 14 and a descent of 3, 11 + (15 - 17) / 2 + 14 gives 24.
  const QPointF baseline(box.center().x() - metrics.horizontalAdvance(digits) / 2,
                         box.top() + (box.height() - metrics.height()) / 2 + metrics.ascent());
  QPainterPath text;
  text.addText(baseline, font, digits);
  return {
      {bar(QRectF(1, 2, 30, 5)), Qt::black, QColor(200, 200, 200), 1},
      {bar(QRectF(1, 7, 30, 4)), QColor(220, 0, 0), {}, 0},
      {bar(QRectF(1, 26, 30, 4)), kYellow, {}, 0},
      {text.translated(0.6, 0.6), QColor(60, 60, 0), {}, 0},
      {text, kYellow, {}, 0},
  };
}

QImage DrawIcon(int size, qreal scale) {
  QImage image = Canvas(QSize(size, size), scale, true);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Maps the 32 unit drawing onto the wanted size: 0.5 for 16, 1.5 for 48. The divisor must stay
  // floating point, or 16 / 32 would be 0. The canvas's own scale comes on top.
  p.scale(size / 32.0, size / 32.0);
  for (const IconShape& shape : IconDrawing()) {
    p.fillPath(shape.path, shape.fill);
    if (shape.strokeWidth > 0) {
      // The rim lies inside the shape, as in the scalable icon.
      p.save();
      p.setClipPath(shape.path);
      // A pen is centred on the outline and the clip removes its outer half, so twice the width
      // leaves the intended rim. The restore then lifts the clip, which would otherwise cut the
      // next shapes.
      p.strokePath(shape.path, QPen(shape.stroke, 2 * shape.strokeWidth));
      p.restore();
    }
  }
  return image;
}

// Writes the shapes as SVG path data in the same 32 unit square, in list order, since SVG also
// paints later elements on top.
QByteArray IconSvg() {
  const auto colour = [](const QColor& c) { return c.name().toLatin1(); };
  QByteArray svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
      "viewBox=\"0 0 32 32\">\n";
  int clip = 0;
  for (const IconShape& shape : IconDrawing()) {
    QByteArray d;
    // Turns a path into commands. The bar at (1, 2) sized 30 by 5 begins M1.000 2.000L31.000 2.000
    // and ends with Z.
    for (int i = 0; i < shape.path.elementCount(); ++i) {
      const QPainterPath::Element e = shape.path.elementAt(i);
      const QByteArray point =
          QByteArray::number(e.x, 'f', 3) + ' ' + QByteArray::number(e.y, 'f', 3);
      if (e.isMoveTo()) {
        // A further move starts a new outline, such as the next digit, so the one before it is
        // closed first.
        d += (d.isEmpty() ? "M" : "ZM") + point;
      } else if (e.isLineTo()) {
        d += 'L' + point;
      } else if (e.isCurveTo()) {
        d += 'C' + point;
      } else {
        // Qt stores a cubic curve as one CurveTo element and two data elements. The C was written
        // with the first point, and the other two simply follow it.
        d += ' ' + point;
      }
    }
    d += 'Z';
    // SVG fills by the nonzero rule unless told otherwise, while a QPainterPath starts with
    // odd-even, so the difference has to be spelled out.
    const QByteArray rule =
        shape.path.fillRule() == Qt::OddEvenFill ? " fill-rule=\"evenodd\"" : "";
    if (shape.strokeWidth > 0) {
      // The counter gives each rimmed shape its own id, rim1 for the first, because the url
      // reference must find exactly one clip path.
      const QByteArray id = "rim" + QByteArray::number(++clip);
      svg += "  <clipPath id=\"" + id + "\"><path d=\"" + d + "\"/></clipPath>\n";
      svg += "  <path d=\"" + d + "\" fill=\"" + colour(shape.fill) + "\" stroke=\"" +
             colour(shape.stroke) + "\" stroke-width=\"" +
             QByteArray::number(2 * shape.strokeWidth) + "\" clip-path=\"url(#" + id + ")\"/>\n";
    } else {
      svg += "  <path d=\"" + d + "\" fill=\"" + colour(shape.fill) + "\"" + rule + "/>\n";
    }
  }
  return svg + "</svg>\n";
}
