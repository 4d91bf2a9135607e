// Drawing for owner-drawn controls and self-painted windows: a drawing context over a QPainter,
// fonts by face, cell height, average width, weight and escapement, brushes, bitmaps and icons
// from the program's resources. It draws what it is told; it keeps no picture of its own.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRegion>

#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

class QPainter;
class CDC;

// A font description in the terms the program thinks in.
struct LOGFONT {
  int lfHeight = 0;      // cell height in pixels
  int lfWidth = 0;       // average character width in pixels; 0 for the face's own
  int lfEscapement = 0;  // tenths of a degree, counter-clockwise
  int lfWeight = 400;
  std::string lfFaceName;
};

// The installed face that stands in for a face the program names.
QString ResolveFontFace(std::string_view face);

class CFont {
 public:
  bool CreateFontIndirect(const LOGFONT& lf);
  bool DeleteObject();
  bool IsCreated() const { return m_created; }
  const QFont& Font() const { return m_font; }
  int Escapement() const { return m_escapement; }

 private:
  QFont m_font;
  int m_escapement = 0;
  bool m_created = false;
};

class CBrush {
 public:
  bool CreateSolidBrush(COLORREF color);
  // One of the system's brushes: the object borrows it and DeleteObject leaves it alone.
  void AttachStockLightGray();
  bool DeleteObject();  // false for an empty or borrowed brush
  bool IsEmpty() const { return !m_color.isValid(); }
  QColor Color() const { return m_color; }

 private:
  QColor m_color;
  bool m_stock = false;
};

// The description of a bitmap: the program uses its width and height.
struct BITMAP {
  int bmWidth = 0;
  int bmHeight = 0;
};

class CBitmap {
 public:
  // A picture of the program's resources by its number; false when there is none.
  bool LoadBitmap(int resourceId);
  bool DeleteObject();
  bool IsEmpty() const { return m_pixmap.isNull() && m_rows.isNull(); }
  CSize GetSize() const;  // in pixels
  int GetBitmap(BITMAP* info) const;
  const QPixmap& Pixmap() const;
  // The picture's rows where they lie in the resources, for a picture stored as a bitmap; null
  // otherwise. Drawing from them needs no decoded copy.
  const QImage& Rows() const { return m_rows; }

 private:
  mutable QPixmap m_pixmap;  // made from the rows the first time someone asks for a pixmap
  QImage m_rows;
};

constexpr unsigned ILC_COLORDDB = 0x00FE;

// A list of same-sized pictures, drawn by index.
class CImageList {
 public:
  bool Create(int width, int height, unsigned flags, int initial, int grow);
  int Add(const CBitmap& picture, const CBitmap* mask);  // the new index, or -1
  int GetImageCount() const { return static_cast<int>(m_images.size()); }
  bool DeleteImageList();
  bool IsCreated() const { return m_width > 0; }
  // Draws picture index with its top-left corner at (x, y), size pixels of it from (0, 0).
  bool DrawIndirect(CDC* dc, int index, int x, int y, CSize size) const;

 private:
  std::vector<QPixmap> m_images;
  int m_width = 0;
  int m_height = 0;
};

// An icon of the program's resources; the kit keeps it for the life of the process.
HICON LoadIcon(int resourceId);

// The path under which the picture of a resource number is built into the program.
QString PicturePath(int resourceId);

// A drawing context: a painter plus the text colour, background mode and font selected into it.
class CDC {
 public:
  explicit CDC(QPainter& painter) : m_painter(painter) {}

  int SetBkMode(int mode);
  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return m_textColor; }
  // Returns the font selected before; nullptr stands for the context's own font.
  const CFont* SelectObject(const CFont* font);
  CSize GetTextExtent(std::string_view text) const;
  // Draws text left- and top-aligned at the rectangle's top-left corner, turned by the selected
  // font's escapement about that corner. Only DT_NOCLIP is understood: nothing is clipped.
  void DrawText(std::string_view text, const CRect& rect, unsigned format);
  // Copies a bitmap unscaled: SRCCOPY is the only raster operation the program uses. Only what
  // lies in the area being painted is copied.
  void BitBlt(int x, int y, int width, int height, const CBitmap& source, int sx, int sy);
  // The pushed-in face of a push button over rect.
  void DrawFrameControl(const CRect& rect, unsigned type, unsigned state);
  void DrawIcon(int x, int y, HICON icon);
  // The dotted frame that shows where the keyboard focus is.
  void DrawFocusRect(const CRect& rect);
  void FillSolidRect(const CRect& rect, COLORREF color);
  // Whether any part of rect lies in the area being painted; false skips drawing it at all.
  bool RectVisible(const CRect& rect) const;

  QPainter& Painter() { return m_painter; }
  // The area a paint event asked for; RectVisible answers by it.
  void SetPaintRegion(const QRegion& region) { m_region = region; }

 private:
  QFont CurrentFont() const;

  QPainter& m_painter;
  const CFont* m_font = nullptr;
  COLORREF m_textColor = RGB(0, 0, 0);
  int m_bkMode = OPAQUE;
  QRegion m_region;
};

// The screen's colour planes (PLANES) and bits per pixel (BITSPIXEL).
int GetDeviceCaps(int index);

int GetSystemMetrics(int index);

QColor ToQColor(COLORREF color);
