// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// A push button that shows a picture of the program's resources instead of a face: normal,
// pressed and disabled pictures, chosen by the button's state at each paint, and a size exactly
// that of the picture; a dotted frame over it shows the keyboard focus to a keyboard user. It
// paints and sizes itself, and keeps its place on top of the neighbours it overlaps; its clicks
// reach the dialog like any button's.
#pragma once

#include <QAbstractButton>

#include <vector>

#include "platform/pictures.h"

class TwoLooks;

class CImageButton : public QAbstractButton {
  Q_OBJECT

 public:
  // Focus cues show as the window's looks say.
  CImageButton(QWidget* parent, const TwoLooks& looks);

  // Up to three pictures by resource number; 0 for pressed or disabled means none. Pictures are
  // appended in that order, so a missing one moves the next one down. Calling it again replaces
  // the pictures.
  void LoadStateBitmaps(int normal, int pressed = 0, int disabled = 0);
  int ImageCount() const { return static_cast<int>(m_images.size()); }

  // Shows another button's look (its pictures and their size) in place of its own, until told
  // its own: the two looks of one control are one button on the screen.
  void ShowLookOf(const CImageButton* look);

  // Paints another picture in place of its own, until told 0: a decoration over the button that
  // changes nothing else of it (the running light plays on the LEDs so).
  void PaintInstead(int pictureId);
  // The picture it paints when not pressed: the one in place of the look's, or the look's normal
  // one.
  int ShownPicture() const { return m_insteadId != 0 ? m_insteadId : Look().m_normalId; }

  // A button that takes its place on top of its neighbours while still hidden does so without a
  // repaint of its own: its show event finds it on top already.
  void setVisible(bool visible) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  QSize sizeHint() const override { return size(); }

 private:
  // A button shown again comes to the top of its overlapping neighbours before it paints, so
  // that its first paint is already the one that stays.
  void RaiseIfCovered();
  // Takes the picture's size, and the top of the neighbours it then overlaps; safe while the
  // button paints (the change is made once the paint is over).
  void TakePictureSize();
  const CImageButton& Look() const { return m_look ? *m_look : *this; }

  const TwoLooks& m_looks;
  std::vector<Picture> m_images;
  QSize m_imageSize;
  int m_normalId = 0;
  int m_insteadId = 0;
  Picture m_instead;
  const CImageButton* m_look = nullptr;  // the button whose look it shows, when not its own
};

// Makes a and b the two looks of one control: a's button shows whichever of them is shown.
void PairLooks(TwoLooks& looks, CImageButton* a, CImageButton* b);
