// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "platform/kit_style.h"

#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include "platform/display_tuning.h"

QPalette FixedPalette() {
  // Fusion's light colours, as Qt gives them where no desktop theme speaks.
  struct Role {
    QPalette::ColorRole role;
    QRgb normal;  // active and inactive
    QRgb disabled;
  };
  static constexpr Role kRoles[] = {
      {QPalette::WindowText, 0xff000000, 0xffbebebe},
      {QPalette::Button, 0xffefefef, 0xffefefef},
      {QPalette::Light, 0xffffffff, 0xffffffff},
      {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
      {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
      {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
      {QPalette::Text, 0xff000000, 0xffbebebe},
      {QPalette::BrightText, 0xffffffff, 0xffffffff},
      {QPalette::ButtonText, 0xff000000, 0xffbebebe},
      {QPalette::Base, 0xffffffff, 0xffefefef},
      {QPalette::Window, 0xffefefef, 0xffefefef},
      {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
      {QPalette::Highlight, 0xff308cc6, 0xff919191},
      {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
      {QPalette::Link, 0xff0000ff, 0xff0000ff},
      {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
      {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
      {QPalette::NoRole, 0xff000000, 0xff000000},
      {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
      {QPalette::ToolTipText, 0xff000000, 0xff000000},
      {QPalette::PlaceholderText, 0x80000000, 0x80000000},
  };
  QPalette palette;
  for (const Role& r : kRoles) {
    const QColor normal = QColor::fromRgba(r.normal);
    palette.setColor(QPalette::Active, r.role, normal);
    palette.setColor(QPalette::Inactive, r.role, normal);
    palette.setColor(QPalette::Disabled, r.role, QColor::fromRgba(r.disabled));
  }
  return palette;
}

KitStyle::KitStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void KitStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  if (qobject_cast<QLineEdit*>(widget)) {
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
  }
}

void KitStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                             QPainter* painter, const QWidget* widget) const {
  if (element == PE_PanelLineEdit) {
    // The field's ground, then a two-pixel sunken edge: dark outside, darker inside at top
    // and left; light at bottom and right.
    const QRect r = option->rect;
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    painter->fillRect(r.adjusted(2, 2, -2, -2), option->palette.brush(QPalette::Base));
    if (frame && frame->lineWidth > 0) {
      const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
      // One-pixel rectangles rather than lines: the raster engine fills them straight into the
      // clip, where a line goes through the stroker. Each of the two lines is left out where the
      // paint lies inside it, as that of a text the program writes does (SetTextInsideFrame).
      // A paint that reaches the outer line reaches the inner one too: the clip is asked again
      // only where the outer line stays.
      const bool outerKept = PaintStaysInside(*painter, r.adjusted(1, 1, -1, -1));
      if (!outerKept) {
        painter->fillRect(x, y, w - 1, 1, QColor(128, 128, 128));
        painter->fillRect(x, y + 1, 1, h - 2, QColor(128, 128, 128));
        painter->fillRect(x, y + h - 1, w, 1, QColor(255, 255, 255));
        painter->fillRect(x + w - 1, y, 1, h - 1, QColor(255, 255, 255));
      }
      if (!outerKept || !PaintStaysInside(*painter, r.adjusted(2, 2, -2, -2))) {
        painter->fillRect(x + 1, y + 1, w - 3, 1, QColor(64, 64, 64));
        painter->fillRect(x + 1, y + 2, 1, h - 4, QColor(64, 64, 64));
        painter->fillRect(x + 1, y + h - 2, w - 2, 1, QColor(212, 208, 200));
        painter->fillRect(x + w - 2, y + 1, 1, h - 3, QColor(212, 208, 200));
      }
      const QColor focus = option->palette.color(QPalette::Highlight);
      if ((option->state & State_HasFocus) && painter->device()->devicePixelRatioF() != 1) {
        // Scaled, the pen's line straddles the pixel edge, half a pixel out of the fills'.
        painter->setPen(focus);
        painter->drawRect(r.adjusted(2, 2, -3, -3));
      } else if (option->state & State_HasFocus) {
        painter->fillRect(x + 2, y + 2, w - 4, 1, focus);
        painter->fillRect(x + 2, y + h - 3, w - 4, 1, focus);
        painter->fillRect(x + 2, y + 3, 1, h - 6, focus);
        painter->fillRect(x + w - 3, y + 3, 1, h - 6, focus);
      }
    } else {
      painter->fillRect(r, option->palette.brush(QPalette::Base));
    }
    return;
  }
  if (element == PE_FrameLineEdit) {
    return;  // drawn with the panel
  }
  if (element == PE_IndicatorCheckBox && qobject_cast<const QMenu*>(widget)) {
    // A menu's check box in the menu's own text colour, so that it stands out on any desktop
    // theme: Fusion's box all but vanishes on a dark menu while unticked.
    const QRect box = option->rect.adjusted(0, 0, -1, -1);
    const QColor ink = option->palette.color(QPalette::Text);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(ink, 1));
    painter->drawRect(box);
    if (option->state & State_On) {
      painter->setRenderHint(QPainter::Antialiasing, true);
      painter->setPen(
          QPen(ink, qMax(1.5, box.width() / 7.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      const QRectF r = QRectF(box).adjusted(box.width() * 0.2, box.height() * 0.2,
                                            -box.width() * 0.2, -box.height() * 0.2);
      const QPointF tick[] = {{r.left(), r.center().y()},
                              {r.left() + r.width() * 0.4, r.bottom()},
                              {r.right(), r.top()}};
      painter->drawPolyline(tick, 3);
    }
    painter->restore();
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}
