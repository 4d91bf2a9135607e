// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "platform/template_builder.h"

#include <QDialog>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <algorithm>

#include "platform/display_tuning.h"
#include "platform/fonts.h"
#include "platform/kit_style.h"
#include "platform/pictures.h"
#include "platform/qt_text.h"

namespace {

// A static's text with "&" prefixes: "&&" shows one ampersand, a lone "&" marks a mnemonic.
// Qt's buttons read the same prefixes themselves, so a button gets its text as it stands.
QString StaticText(const ControlTemplate& c) {
  QString text = FromUtf8(c.text);
  if (!(c.style & cs::kNoPrefix)) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  }
  return text;
}

Qt::Alignment EditAlignment(unsigned style) {
  if (style & cs::kRight) {
    return Qt::AlignRight | Qt::AlignVCenter;
  }
  if (style & cs::kCenter) {
    return Qt::AlignHCenter | Qt::AlignVCenter;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

void BuildFrame(QDialog& window, const DialogTemplate& t) {
  const unsigned frame = t.frameStyle;
  Qt::WindowFlags flags = (frame & fs::kAppWindow) ? Qt::Window : Qt::Dialog;
  flags |= Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;
  if (frame & fs::kCaption) {
    flags |= Qt::WindowTitleHint;
  }
  if (frame & fs::kSysMenu) {
    flags |= Qt::WindowSystemMenuHint;
  }
  if (frame & fs::kMinimizeBox) {
    flags |= Qt::WindowMinimizeButtonHint;
  }
  window.setWindowFlags(flags);
  window.setWindowTitle(FromUtf8(t.caption));
  window.setPalette(FixedPalette());  // the controls made below take it from the window
  window.setFixedSize(DluToPixelsX(t.size.width()), DluToPixelsY(t.size.height()));
  window.setSizeGripEnabled(false);
  KeepFixedSize(&window);
  window.setMouseTracking(true);
  // Every paint starts with the erase message, whose handlers and default cover the region;
  // Qt filling it beforehand would only be painted over.
  window.setAttribute(Qt::WA_OpaquePaintEvent);

  // A cell: the em plus its leading.
  const FontRequest request{t.fontFace, (t.fontPoints * 96 + 36) / 72 + 2};
  // The template is laid out in base units, one being the average width of its font's letters.
  // A stand-in face with wider letters would break the template's texts where the named face
  // does not, so it is made as narrow as that average.
  QFont font = FontFor(request);
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const qreal average = QFontMetricsF(font).horizontalAdvance(letters) / letters.size();
  if (average > kBaseUnitX) {
    font.setStretch(qRound(100 * kBaseUnitX / average));
  }
  window.setFont(font);
}

QWidget* MakeControl(QDialog& window, const ControlTemplate& c,
                     const OwnerDrawnButtonMaker& makeButton) {
  const Qt::FocusPolicy focus = (c.style & cs::kTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
  switch (c.kind) {
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(&window);
      edit->setFrame(c.style & cs::kBorder);
      edit->setReadOnly(c.style & cs::kReadOnly);
      edit->setAlignment(EditAlignment(c.style));
      edit->setFocusPolicy(focus);
      edit->setText(FromUtf8(c.text));
      if (c.style & cs::kNumber) {
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
      }
      if (!(c.style & cs::kAutoHScroll)) {
        // Without scrolling, a field takes no more than it can show.
        const int width = DluToPixelsX(c.rect.width()) - 6;
        edit->setMaxLength(
            std::max(1, width / std::max(1, edit->fontMetrics().averageCharWidth())));
      }
      return edit;
    }
    case ControlKind::Static: {
      auto* label = new QLabel(StaticText(c), &window);
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      Qt::Alignment align = (c.style & cs::kCenter) ? Qt::AlignHCenter : Qt::AlignLeft;
      align |= (c.style & cs::kVCenter) ? Qt::AlignVCenter : Qt::AlignTop;
      label->setAlignment(align);
      label->setWordWrap(c.style & cs::kMultiline);
      label->setTextFormat(Qt::PlainText);
      return label;
    }
    case ControlKind::StaticPicture: {
      auto* label = new QLabel(&window);
      if (const Picture picture(c.pictureId); !picture.IsEmpty()) {
        label->setPixmap(picture.Pixmap());
      }
      if (c.style & cs::kBorder) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
      }
      return label;
    }
    case ControlKind::GroupBox: {
      auto* box = new QGroupBox(StaticText(c), &window);
      box->setAttribute(Qt::WA_TransparentForMouseEvents);  // a frame: clicks go through it
      return box;
    }
    case ControlKind::PushButton: {
      auto* button = new QPushButton(FromUtf8(c.text), &window);
      button->setAutoDefault(false);
      button->setFocusPolicy(focus);
      return button;
    }
    case ControlKind::OwnerDrawButton: {
      QAbstractButton* button = makeButton ? makeButton(&window) : new QPushButton(&window);
      button->setText(FromUtf8(c.text));
      button->setFocusPolicy(focus);
      return button;
    }
  }
  return new QWidget(&window);
}

}  // namespace

std::vector<BuiltControl> BuildFromTemplate(QDialog& window, const DialogTemplate& dialogTemplate,
                                            const OwnerDrawnButtonMaker& makeButton) {
  BuildFrame(window, dialogTemplate);
  std::vector<BuiltControl> controls;
  controls.reserve(dialogTemplate.controls.size());
  QWidget* previousTabStop = nullptr;
  for (const ControlTemplate& c : dialogTemplate.controls) {
    QWidget* widget = MakeControl(window, c, makeButton);
    widget->setGeometry(DluToPixels(c.rect));
    widget->setMouseTracking(true);
    widget->setVisible(c.style & cs::kVisible);
    if (c.style & cs::kTabStop) {
      if (previousTabStop) {
        QWidget::setTabOrder(previousTabStop, widget);
      }
      previousTabStop = widget;
    }
    controls.push_back({&c, widget});
  }
  return controls;
}
