// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "platform/painting.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/qt_text.h"

void DrawCaptionText(QPainter& painter, int x, int y, std::string_view text, const QFont& font,
                     const QColor& color, int escapement) {
  const QFontMetrics metrics(font);
  painter.save();
  painter.setFont(font);
  painter.translate(x, y);
  if (escapement != 0) {
    // An escapement of 900 rotates by -90 degrees, so the text runs upwards.
    painter.rotate(-escapement / 10.0);  // counter-clockwise on a y-down surface
  }
  painter.setPen(color);
  // drawText wants the baseline, so the ascent moves it down from the cell's top, along the turned
  // axes.
  painter.drawText(QPointF(0, metrics.ascent()), FromUtf8(text));
  painter.restore();
}

void DrawFocusFrame(QPainter& painter, const QRect& rect) {
  // A one-pixel outline covers one pixel more than its rectangle each way: 20 by 10 is drawn as 19
  // by 9 to stay inside.
  const QRect r = rect.adjusted(0, 0, -1, -1);
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::white, 1));
  painter.drawRect(r);
  painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
  painter.drawRect(r);
  painter.restore();
}

// The painter is not saved here: its pen is white afterwards.
void DrawPushedFace(QPainter& painter, const QRect& r) {
  painter.fillRect(r, QColor(192, 192, 192));
  painter.setPen(QColor(128, 128, 128));
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  // Drawn last, the light edges take the two corners they share with the dark ones.
  painter.setPen(Qt::white);
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
}
