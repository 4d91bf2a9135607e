// The look of the kit's controls: Qt's Fusion, but with the plain sunken edit frame of the
// desktops the program's pictures were drawn for, which also paints in a fraction of the time.
#pragma once

#include <QProxyStyle>

class KitStyle : public QProxyStyle {
 public:
  KitStyle();
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};
