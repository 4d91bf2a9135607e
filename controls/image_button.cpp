#include "controls/image_button.h"

CImageButton::~CImageButton() {
  m_imageList.DeleteImageList();
}

void CImageButton::LoadStateBitmaps(int normal, int pressed, int disabled) {
  if (m_bLoaded) {
    m_imageList.DeleteImageList();
    m_bLoaded = false;
  }
  CBitmap bitmap;
  if (!bitmap.LoadBitmap(normal)) {
    return;
  }
  bitmap.GetBitmap(&m_bmInfo);
  m_rcImage = {0, 0, m_bmInfo.bmWidth, m_bmInfo.bmHeight};
  if (!m_imageList.Create(m_bmInfo.bmWidth, m_bmInfo.bmHeight, ILC_COLORDDB, 1, 2)) {
    return;
  }
  m_imageList.Add(bitmap, &bitmap);
  for (const int extra : {pressed, disabled}) {
    if (extra != 0) {
      bitmap.DeleteObject();
      if (bitmap.LoadBitmap(extra)) {
        m_imageList.Add(bitmap, &bitmap);
      }
    }
  }
  bitmap.DeleteObject();
  m_bLoaded = true;
  Invalidate();
}

void CImageButton::OnShowWindow(bool show) {
  if (show && m_bLoaded) {
    RaiseIfCovered();
  }
}

void CImageButton::DrawItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_BUTTON) {
    return;
  }
  const int count = m_imageList.GetImageCount();
  if (m_bLoaded) {
    // Only a change of size restacks the button here; a fresh showing has done so already
    // (OnShowWindow). Restacking at every paint would make overlapping neighbours repaint each
    // other without end.
    const CRect now = GetWindowRect();
    if (now.Width() != m_bmInfo.bmWidth || now.Height() != m_bmInfo.bmHeight) {
      SetSizeAndRaise(m_bmInfo.bmWidth, m_bmInfo.bmHeight);
    }
  } else {
    m_rcImage = item.rcItem;
  }
  // The picture covers the pushed-in face wholly once the button has its size: the face shows
  // only without a picture, or around one while the button is still larger than it.
  const bool covered = m_bLoaded && item.rcItem.Width() <= m_rcImage.Width() &&
                       item.rcItem.Height() <= m_rcImage.Height();
  if (!covered) {
    item.pDC->DrawFrameControl(item.rcItem, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
  }
  int index = 0;
  if (item.itemState & ODS_DISABLED) {
    index = count == 3 ? 2 : 0;
  } else if (item.itemState & ODS_SELECTED) {
    index = count >= 2 ? 1 : 0;
  }
  if (m_bLoaded) {
    m_imageList.DrawIndirect(item.pDC, index, m_rcImage.left, m_rcImage.top,
                             {m_bmInfo.bmWidth, m_bmInfo.bmHeight});
  }
  // A keyboard user sees where the focus is; a mouse user sees the picture alone.
  if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
    const CRect& r = m_rcImage;
    item.pDC->DrawFocusRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
  }
}
