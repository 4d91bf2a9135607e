// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The look of the kit's controls: Qt's Fusion, but with the plain sunken edit frame of the
// desktops the program's pictures were drawn for, which also paints in a fraction of the time;
// and the colours of the kit's windows, which never follow the desktop's theme.
#pragma once

#include <QPalette>
#include <QProxyStyle>

// The colours of the kit's dialogs, their controls and its help balloons: a light palette of
// their own, the same on every desktop, so that a dark theme never turns the program's texts
// white on its amber fields. Menus and message boxes are windows of their own and keep the
// desktop's colours.
QPalette FixedPalette();

class KitStyle : public QProxyStyle {
 public:
  KitStyle();
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  // A line edit's panel covers every pixel of it, so the window under it is not painted first.
  void polish(QWidget* widget) override;
  using QProxyStyle::polish;
};
