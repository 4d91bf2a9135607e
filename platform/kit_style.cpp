#include "platform/kit_style.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

KitStyle::KitStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void KitStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                             QPainter* painter, const QWidget* widget) const {
  if (element == PE_PanelLineEdit) {
    // The field's ground, then a two-pixel sunken edge: dark outside, darker inside at top
    // and left; light at bottom and right.
    const QRect r = option->rect;
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    painter->fillRect(r.adjusted(2, 2, -2, -2), option->palette.brush(QPalette::Base));
    if (frame && frame->lineWidth > 0) {
      // One-pixel rectangles rather than lines: the raster engine fills them straight into the
      // clip, where a line goes through the stroker.
      const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
      painter->fillRect(x, y, w - 1, 1, QColor(128, 128, 128));
      painter->fillRect(x, y + 1, 1, h - 2, QColor(128, 128, 128));
      painter->fillRect(x + 1, y + 1, w - 3, 1, QColor(64, 64, 64));
      painter->fillRect(x + 1, y + 2, 1, h - 4, QColor(64, 64, 64));
      painter->fillRect(x, y + h - 1, w, 1, QColor(255, 255, 255));
      painter->fillRect(x + w - 1, y, 1, h - 1, QColor(255, 255, 255));
      painter->fillRect(x + 1, y + h - 2, w - 2, 1, QColor(212, 208, 200));
      painter->fillRect(x + w - 2, y + 1, 1, h - 3, QColor(212, 208, 200));
      if (option->state & State_HasFocus) {
        painter->setPen(option->palette.color(QPalette::Highlight));
        painter->drawRect(r.adjusted(2, 2, -3, -3));
      }
    } else {
      painter->fillRect(r, option->palette.brush(QPalette::Base));
    }
    return;
  }
  if (element == PE_FrameLineEdit) {
    return;  // drawn with the panel
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}
