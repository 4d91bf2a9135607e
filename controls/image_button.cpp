// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "controls/image_button.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "platform/painting.h"
#include "platform/two_looks.h"

namespace {

bool CoveredBySibling(const QWidget* widget) {
  // Asked of every LED that lights up or goes out, so the cheap test comes first.
  const QRect place = widget->geometry();
  const QObjectList& siblings = widget->parentWidget()->children();
  for (auto it = siblings.begin() + siblings.indexOf(widget) + 1; it != siblings.end(); ++it) {
    if (!(*it)->isWidgetType()) {
      continue;
    }
    const auto* above = static_cast<const QWidget*>(*it);
    if (above->geometry().intersects(place) && !above->isHidden() && !above->isWindow()) {
      return true;
    }
  }
  return false;
}

}  // namespace

CImageButton::CImageButton(QWidget* parent, const TwoLooks& looks)
    : QAbstractButton(parent), m_looks(looks) {}

void CImageButton::LoadStateBitmaps(int normal, int pressed, int disabled) {
  m_images.clear();
  m_imageSize = {};
  m_normalId = 0;
  Picture picture(normal);
  if (picture.IsEmpty()) {
    return;
  }
  m_imageSize = picture.Size();
  m_normalId = normal;
  m_images.push_back(std::move(picture));
  // With a picture the button paints every one of its pixels, so what lies beneath it need not
  // be painted first: the window's repaint leaves out the places of the buttons that show.
  setAttribute(Qt::WA_OpaquePaintEvent);
  for (const int extra : {pressed, disabled}) {
    if (extra != 0) {
      if (Picture more(extra); !more.IsEmpty()) {
        m_images.push_back(std::move(more));
      }
    }
  }
  update();
}

void CImageButton::ShowLookOf(const CImageButton* look) {
  m_look = look == this ? nullptr : look;
  if (!Look().m_images.empty() && size() != Look().m_imageSize) {
    resize(Look().m_imageSize);
  }
  // A look that appears comes to the top of the neighbours it overlaps, as a button shown does.
  RaiseIfCovered();
  // The button itself is repainted: with a picture it is opaque, and a repaint of the window
  // where it stands would leave it out, so that the old look stayed on the screen.
  update();
}

void PairLooks(TwoLooks& looks, CImageButton* a, CImageButton* b) {
  looks.Pair(a, b, [a](QWidget* look) { a->ShowLookOf(static_cast<CImageButton*>(look)); });
}

void CImageButton::PaintInstead(int pictureId) {
  if (pictureId == Look().m_normalId) {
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
  if (visible && isHidden()) {
    RaiseIfCovered();
  }
  QAbstractButton::setVisible(visible);
}

void CImageButton::showEvent(QShowEvent* event) {
  QAbstractButton::showEvent(event);
  RaiseIfCovered();
}

void CImageButton::RaiseIfCovered() {
  if (!m_images.empty() && parentWidget() && CoveredBySibling(this)) {
    raise();
  }
}

void CImageButton::TakePictureSize() {
  if (!parentWidget() || (size() == Look().m_imageSize && !CoveredBySibling(this))) {
    return;
  }
  // Asked for while the button paints: Qt wants geometry and stacking changed outside a paint.
  QPointer<CImageButton> button = this;
  QTimer::singleShot(0, this, [button] {
    if (!button) {
      return;
    }
    button->resize(button->Look().m_imageSize);
    // Raising repaints; it is worth it only when a visible sibling above overlaps the button.
    if (CoveredBySibling(button)) {
      button->raise();
    }
  });
}

void CImageButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const CImageButton& look = Look();
  const bool loaded = !look.m_images.empty();
  // Only a change of size restacks the button here; a fresh showing has done so already.
  // Restacking at every paint would make overlapping neighbours repaint each other without end.
  if (loaded && size() != look.m_imageSize) {
    TakePictureSize();
  }
  const QRect face = rect();
  const QRect image = loaded ? QRect(QPoint(0, 0), look.m_imageSize) : face;
  // The picture covers the pushed-in face wholly once the button has its size: the face shows
  // only without a picture, or around one while the button is still larger than it.
  if (!loaded || face.width() > image.width() || face.height() > image.height()) {
    DrawPushedFace(painter, face);
  }
  const int count = look.ImageCount();
  int index = 0;
  if (!isEnabled()) {
    index = count == 3 ? 2 : 0;
  } else if (isDown()) {
    index = count >= 2 ? 1 : 0;
  }
  if (loaded) {
    const Picture& shown =
        index == 0 && m_insteadId != 0 ? m_instead : look.m_images[static_cast<std::size_t>(index)];
    shown.DrawAt(painter, image);
  }
  // A keyboard user sees where the focus is; a mouse user sees the picture alone.
  if (hasFocus() && m_looks.ShowsFocusCues()) {
    DrawFocusFrame(painter, image.adjusted(1, 1, -1, -1));
  }
}
