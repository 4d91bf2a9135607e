// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "controls/image_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "platform/painting.h"

CImageButton::CImageButton(QWidget* parent, const CDialog& window)
    : QAbstractButton(parent), m_window(window) {}

void CImageButton::LoadStateBitmaps(int normal, int pressed, int disabled) {
  Load(m_looks[0], normal, pressed, disabled);
}

void CImageButton::LoadSecondLook(int normal, int pressed, int disabled) {
  Load(m_looks[1], normal, pressed, disabled);
}

void CImageButton::Load(Pictures& look, int normal, int pressed, int disabled) {
  look = {};
  Picture picture(normal);
  if (picture.IsEmpty()) {
    return;
  }
  look.size = picture.Size();
  look.normalId = normal;
  look.images.push_back(std::move(picture));
  // With a picture the button paints every one of its pixels, so what lies beneath it need not
  // be painted first: the window's repaint leaves out the places of the buttons that show.
  setAttribute(Qt::WA_OpaquePaintEvent);
  for (const int extra : {pressed, disabled}) {
    if (extra != 0) {
      if (Picture more(extra); !more.IsEmpty()) {
        if (look.images.size() == 1) {
          look.pressedId = extra;
        }
        look.images.push_back(std::move(more));
      }
    }
  }
  update();
}

void CImageButton::ShowSecondLook(bool second) {
  if (m_second == second) {
    return;
  }
  m_second = second;
  if (!Look().images.empty() && size() != Look().size) {
    resize(Look().size);
  }
  // A look that appears comes to the top of the neighbours it overlaps, as a button shown does.
  raise();
  // The button itself is repainted: with a picture it is opaque, and a repaint of the window
  // where it stands would leave it out, so that the old look stayed on the screen.
  update();
}

void CImageButton::PaintInstead(int pictureId) {
  if (pictureId == Look().normalId) {
    pictureId = 0;
  }
  if (pictureId == m_insteadId) {
    return;
  }
  m_insteadId = pictureId;
  m_instead = pictureId != 0 ? Picture(pictureId) : Picture();
  update();
}

void CImageButton::setVisible(bool visible) {
  if (visible && isHidden() && !Look().images.empty() && parentWidget()) {
    raise();
  }
  QAbstractButton::setVisible(visible);
}

void CImageButton::TakePictureSize() {
  if (!parentWidget()) {
    return;
  }
  // Asked for while the button paints: Qt wants geometry and stacking changed outside a paint.
  QPointer<CImageButton> button = this;
  QTimer::singleShot(0, this, [button] {
    if (button) {
      button->resize(button->Look().size);
      button->raise();
    }
  });
}

void CImageButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const Pictures& look = Look();
  const bool loaded = !look.images.empty();
  // Only a change of size restacks the button here; a fresh showing has done so already.
  // Restacking at every paint would make overlapping neighbours repaint each other without end.
  if (loaded && size() != look.size) {
    TakePictureSize();
  }
  const QRect face = rect();
  const QRect image = loaded ? QRect(QPoint(0, 0), look.size) : face;
  // The picture covers the pushed-in face wholly once the button has its size: the face shows
  // only without a picture, or around one while the button is still larger than it.
  if (!loaded || face.width() > image.width() || face.height() > image.height()) {
    DrawPushedFace(painter, face);
  }
  const int count = static_cast<int>(look.images.size());
  int index = 0;
  if (!isEnabled()) {
    index = count == 3 ? 2 : 0;
  } else if (isDown()) {
    index = count >= 2 ? 1 : 0;
  }
  if (loaded) {
    const Picture& shown =
        index == 0 && m_insteadId != 0 ? m_instead : look.images[static_cast<std::size_t>(index)];
    shown.DrawAt(painter, image);
  }
  // A keyboard user sees where the focus is; a mouse user sees the picture alone.
  if (hasFocus() && m_window.ShowsFocusCues()) {
    DrawFocusFrame(painter, image.adjusted(1, 1, -1, -1));
  }
}

bool CImageButton::HeldDownLooksTheSame() const {
  const Pictures& look = Look();
  return look.images.size() < 2 || (look.pressedId == look.normalId && m_insteadId == 0);
}

void CImageButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !HeldDownLooksTheSame()) {
    QAbstractButton::mousePressEvent(event);
    return;
  }
  if (!hitButton(event->position().toPoint())) {
    event->ignore();
    return;
  }
  m_quietPress = true;
  setDown(true);
  emit pressed();
  event->accept();
}

void CImageButton::mouseMoveEvent(QMouseEvent* event) {
  if (!m_quietPress) {
    QAbstractButton::mouseMoveEvent(event);
    return;
  }
  if (const bool over = hitButton(event->position().toPoint()); over != isDown()) {
    setDown(over);
    if (over) {
      emit pressed();
    } else {
      emit released();
    }
  }
  event->accept();
}

void CImageButton::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_quietPress || event->button() != Qt::LeftButton) {
    QAbstractButton::mouseReleaseEvent(event);
    return;
  }
  m_quietPress = false;
  if (!isDown()) {
    event->ignore();
    return;
  }
  setDown(false);
  if (!hitButton(event->position().toPoint())) {
    event->ignore();
    return;
  }
  QPointer<CImageButton> button = this;
  emit released();
  if (button) {
    emit clicked(isChecked());
  }
  event->accept();
}
