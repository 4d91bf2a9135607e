// Builds a dialog from its template: the frame (flags, caption, size, font) and one widget per
// control at its place, in tab order. Each control's notifications go to the sink it is given;
// what they mean is the message map's business, and the builder keeps nothing.
#pragma once

#include <functional>
#include <vector>

#include "platform/dialog_template.h"

class ControlHost;
class QDialog;
class QWidget;

struct BuiltControl {
  const ControlTemplate* tmpl;
  QWidget* widget;
};

// A control's notification: its id and code (EN_CHANGE, BN_CLICKED).
using NotificationSink = std::function<void(int id, int code)>;

std::vector<BuiltControl> BuildFromTemplate(QDialog& window, const DialogTemplate& dialogTemplate,
                                            const ControlHost& host, const NotificationSink& sink);
