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
      painter->setPen(QColor(128, 128, 128));
      painter->drawLine(r.topLeft(), r.topRight());
      painter->drawLine(r.topLeft(), r.bottomLeft());
      painter->setPen(QColor(64, 64, 64));
      painter->drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
      painter->drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
      painter->setPen(QColor(255, 255, 255));
      painter->drawLine(r.bottomLeft(), r.bottomRight());
      painter->drawLine(r.topRight(), r.bottomRight());
      painter->setPen(QColor(212, 208, 200));
      painter->drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
      painter->drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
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
