// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Builds a dialog from its template: the frame (flags, caption, size, font) and one widget per
// control at its place, in tab order. What the controls' signals mean is the dialog's business;
// the builder connects nothing and keeps nothing.
#pragma once

#include <functional>
#include <vector>

#include "platform/dialog_template.h"

class QAbstractButton;
class QDialog;
class QWidget;

struct BuiltControl {
  const ControlTemplate* tmpl;
  QWidget* widget;
};

// Makes the widget of an owner-drawn button: a button that paints itself.
using OwnerDrawnButtonMaker = std::function<QAbstractButton*(QWidget* parent)>;

std::vector<BuiltControl> BuildFromTemplate(QDialog& window, const DialogTemplate& dialogTemplate,
                                            const OwnerDrawnButtonMaker& makeButton);
