// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// A push button that shows a picture of the program's resources instead of a face: normal,
// pressed and disabled pictures, chosen by the button's state at each paint, and a size exactly
// that of the picture; a dotted frame over it shows the keyboard focus to a keyboard user. A
// button that stands for two controls (a lit and a dark LED) holds the pictures of both looks and
// shows one. It paints and sizes itself, and comes on top of the neighbours it overlaps whenever
// it takes a size, a look or its place on the screen; its clicks reach the dialog like any
// button's.
#pragma once

#include <QAbstractButton>

#include <vector>

#include "platform/dialog.h"
#include "platform/pictures.h"

class CImageButton : public QAbstractButton, public TwoLookControl {
  Q_OBJECT

 public:
  // Focus cues show as the window says.
  CImageButton(QWidget* parent, const CDialog& window);

  // Up to three pictures by resource number; 0 for pressed or disabled means none. Pictures are
  // appended in that order, so a missing one moves the next one down. Calling it again replaces
  // the pictures.
  void LoadStateBitmaps(int normal, int pressed = 0, int disabled = 0);
  // The same for the look of the second control the button stands for.
  void LoadSecondLook(int normal, int pressed = 0, int disabled = 0);
  // The pictures of the look it shows.
  int ImageCount() const { return static_cast<int>(Look().images.size()); }

  // Shows the second look in place of the first, or the first again.
  void ShowSecondLook(bool second) override;

  // Paints another picture in place of its own, until told 0: a decoration over the button that
  // changes nothing else of it (the running light plays on the LEDs so).
  void PaintInstead(int pictureId);
  // The picture it paints when not pressed: the one in place of the look's, or the look's normal
  // one.
  int ShownPicture() const { return m_insteadId != 0 ? m_insteadId : Look().normalId; }

  // A button shown comes to the top of its neighbours while still hidden, so that its first
  // paint is already the one that stays.
  void setVisible(bool visible) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Where holding the button down shows what it shows anyway (the LEDs and the operations), a
  // press and a release are told as Qt's button tells them, without its repaint at each: the
  // button paints once a click, with whatever the click changes.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  QSize sizeHint() const override { return size(); }

 private:
  struct Pictures {
    std::vector<Picture> images;
    QSize size;
    int normalId = 0;
    int pressedId = 0;  // the resource of the picture held down shows, when it has one
  };
  void Load(Pictures& look, int normal, int pressed, int disabled);
  // Takes the picture's size and the top of its neighbours; safe while the button paints (the
  // change is made once the paint is over).
  void TakePictureSize();
  const Pictures& Look() const { return m_looks[m_second ? 1 : 0]; }
  bool HeldDownLooksTheSame() const;

  const CDialog& m_window;
  Pictures m_looks[2];
  bool m_second = false;
  bool m_quietPress = false;  // the press being held was taken without Qt's repaint
  int m_insteadId = 0;
  Picture m_instead;
};
