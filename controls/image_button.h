// An owner-drawn push button that shows a picture of the program's resources instead of a face:
// normal, pressed and disabled pictures, chosen by the button's state at each paint, and a window
// exactly as large as the picture; a dotted frame over it shows the keyboard focus to a keyboard
// user. It paints and sizes itself and does nothing else; its clicks reach the dialog like any
// button's.
#pragma once

#include "platform/gdi.h"
#include "platform/wnd.h"

class CImageButton : public CButton {
 public:
  CImageButton() = default;
  ~CImageButton() override;

  // Up to three pictures by resource number; 0 for pressed or disabled means none. Pictures are
  // appended in that order, so a missing one moves the next one down. Calling it again replaces
  // the pictures.
  void LoadStateBitmaps(int normal, int pressed = 0, int disabled = 0);
  void DrawItem(const DRAWITEMSTRUCT& item) override;
  // A button shown again comes to the top of its overlapping neighbours before it paints, so
  // that its first paint is already the one that stays.
  void OnShowWindow(bool show) override;

  int ImageCount() const { return m_bLoaded ? m_imageList.GetImageCount() : 0; }

  // Focus and enabling repaint the control by themselves on this platform, so the button needs
  // no handlers of its own for them.

 private:
  BITMAP m_bmInfo;
  CImageList m_imageList;
  bool m_bLoaded = false;
  CRect m_rcImage;
};
