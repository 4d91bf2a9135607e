#include "platform/gdi.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QResource>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/qt_text.h"
#include "platform/test_seams.h"

namespace {

// Resolving a face and fitting its width means measuring; a window paints the same few fonts
// over and over, so each description is worked out once.
using FontKey = std::tuple<std::string, int, int, int>;

// The average character width of a face the program names, in parts of its em: the weighted
// average of the lower-case letters and the space that the face itself defines, regular and bold.
// A stand-in's own stored average may be counted otherwise (Liberation Sans averages all its
// glyphs: 1187 and 1248 of 2048), and fitting a requested width to it would draw the text a
// fifth too narrow.
struct NamedAverage {
  std::string_view face;
  qreal regular;
  qreal bold;
};
constexpr NamedAverage kNamedAverages[] = {
    {"Arial", 904.5 / 2048, 980.2 / 2048},
};

std::optional<qreal> NamedAverageWidth(std::string_view face, int weight) {
  for (const NamedAverage& named : kNamedAverages) {
    if (named.face == face) {
      return weight >= 600 ? named.bold : named.regular;
    }
  }
  return std::nullopt;
}

QFont BuildFont(const LOGFONT& lf) {
  QFont font(ResolveFontFace(lf.lfFaceName));
  // The kit's texts are Latin digits, letters and signs, which need no shaping; without it Qt
  // lays out each of the sixteen nibble cells, rewritten at every running-light step, without
  // going through the shaping engine.
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferNoShaping));
  font.setWeight(QFont::Weight(std::clamp(lf.lfWeight, 100, 900)));
  const int cell = std::abs(lf.lfHeight);
  const std::optional<qreal> namedAverage = NamedAverageWidth(lf.lfFaceName, lf.lfWeight);
  std::optional<qreal> averageAtSize;  // the named face's average character width at its size
  if (cell > 0) {
    // A cell height counts the whole line of the face; find the pixel size that fills it.
    font.setPixelSize(cell);
    const int natural = QFontMetrics(font).height();
    // The average width grows in step with the pixel size, so this one measurement serves the
    // width fitting too, and no font of a size that is never drawn gets loaded for it.
    const qreal averageAtCell = QFontMetricsF(font).averageCharWidth();
    int pixels = cell;
    if (natural > 0 && natural != cell) {
      pixels = std::max(1, cell * cell / natural);
      font.setPixelSize(pixels);
    }
    averageAtSize = namedAverage ? *namedAverage * pixels : averageAtCell * pixels / cell;
  }
  if (lf.lfWidth > 0) {
    const qreal natural = averageAtSize  ? *averageAtSize
                          : namedAverage ? *namedAverage * QFontInfo(font).pixelSize()
                                         : QFontMetricsF(font).averageCharWidth();
    if (natural > 0) {
      font.setStretch(std::clamp(qRound(100 * lf.lfWidth / natural), 1, 4000));
    }
  }
  return font;
}

const QFont& CachedFont(const LOGFONT& lf) {
  static std::map<FontKey, QFont> cache;
  const FontKey key{lf.lfFaceName, lf.lfHeight, lf.lfWidth, lf.lfWeight};
  auto it = cache.find(key);
  if (it == cache.end()) {
    it = cache.emplace(key, BuildFont(lf)).first;
  }
  return it->second;
}

struct DepthOverride {
  int planes = 0;
  int bitsPerPixel = 0;
};
DepthOverride& depthOverride() {
  static DepthOverride value;
  return value;
}

}  // namespace

QColor ToQColor(COLORREF color) {
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

namespace {

// The installed face for a face the program names, asked of the font database.
QString FindFace(const QString& wanted) {
  static const QHash<QString, QStringList> kStandIns{
      {QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans")}},
      {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")}},
      {QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")}},
  };
  const QStringList families = QFontDatabase::families();
  if (families.contains(wanted)) {
    return wanted;
  }
  for (const QString& standIn : kStandIns.value(wanted)) {
    if (families.contains(standIn)) {
      return standIn;
    }
  }
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

}  // namespace

QString ResolveFontFace(std::string_view face) {
  static QHash<QString, QString> resolved;  // asking the font database is slow; faces stay put
  const QString wanted = FromUtf8(face);
  auto it = resolved.constFind(wanted);
  if (it == resolved.constEnd()) {
    it = resolved.insert(wanted, FindFace(wanted));
  }
  return *it;
}

bool CFont::CreateFontIndirect(const LOGFONT& lf) {
  m_font = CachedFont(lf);
  m_escapement = lf.lfEscapement;
  m_created = true;
  return true;
}

bool CFont::DeleteObject() {
  const bool had = m_created;
  m_created = false;
  m_font = QFont();
  m_escapement = 0;
  return had;
}

bool CBrush::CreateSolidBrush(COLORREF color) {
  m_color = ToQColor(color);
  m_stock = false;
  return true;
}

void CBrush::AttachStockLightGray() {
  m_color = QColor(192, 192, 192);
  m_stock = true;
}

bool CBrush::DeleteObject() {
  if (IsEmpty() || m_stock) {
    return false;
  }
  m_color = QColor();
  return true;
}

QString PicturePath(int resourceId) {
  return QStringLiteral(":/pictures/%1.png").arg(resourceId);
}

QString& PictureFolder() {
  static QString folder;
  return folder;
}

void SetPictureFolderForTools(const QString& folder) {
  PictureFolder() = folder;
}

namespace {

quint32 LittleEndian(const uchar* at, int bytes) {
  quint32 value = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    value = (value << 8) | at[i];
  }
  return value;
}

// A picture the build stored as an uncompressed, top-down, 32-bit Windows bitmap: its rows lie
// in the program's resources exactly as a 32-bit RGB image lies in memory, and are used in
// place. Null when there is no such bitmap or it is not of that kind.
QImage ReadResourceBitmapRows(int resourceId) {
  const QResource resource(QStringLiteral(":/pictures/%1.bmp").arg(resourceId));
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
    return {};
  }
  const uchar* data = resource.data();
  const qint64 size = resource.size();
  constexpr qint64 kHeaders = 54;
  if (!data || size < kHeaders || data[0] != 'B' || data[1] != 'M') {
    return {};
  }
  const qint64 pixelsAt = LittleEndian(data + 10, 4);
  const auto width = static_cast<qint32>(LittleEndian(data + 18, 4));
  const auto height = static_cast<qint32>(LittleEndian(data + 22, 4));
  const quint32 bitsPerPixel = LittleEndian(data + 28, 2);
  const quint32 compression = LittleEndian(data + 30, 4);
  if (bitsPerPixel != 32 || compression != 0 || width <= 0 || height >= 0 ||
      height == std::numeric_limits<qint32>::min() || pixelsAt < kHeaders) {
    return {};
  }
  const qint64 rows = -static_cast<qint64>(height);
  const qint64 rowBytes = static_cast<qint64>(width) * 4;
  const uchar* pixels = data + pixelsAt;
  if (pixelsAt + rowBytes * rows > size || reinterpret_cast<quintptr>(pixels) % 4 != 0 ||
      rowBytes > std::numeric_limits<int>::max()) {
    return {};
  }
  return QImage(pixels, width, static_cast<int>(rows), static_cast<int>(rowBytes),
                QImage::Format_RGB32);
}

// Most pictures have no bitmap, and each is loaded many times: the answer, either way, is looked
// up in the resources once.
QImage ResourceBitmapRows(int resourceId) {
  static auto* const found = new QHash<int, QImage>;
  auto it = found->constFind(resourceId);
  if (it == found->constEnd()) {
    it = found->insert(resourceId, ReadResourceBitmapRows(resourceId));
  }
  return *it;
}

// The same picture is asked for many times (64 LEDs of each kind); pixmaps are shared, so the
// first load of a built-in picture serves every later one without looking at it again. Like the
// resources themselves, the loaded pictures stay for the life of the process.
bool LoadPicture(const QString& path, qreal ratio, QPixmap* pixmap) {
  if (!path.startsWith(QLatin1Char(':'))) {
    // A file of a tool, which may be drawn again.
    if (!pixmap->load(path)) {
      return false;
    }
    pixmap->setDevicePixelRatio(ratio);
    return true;
  }
  static auto* const loaded = new QHash<QString, QPixmap>;
  if (const auto it = loaded->constFind(path); it != loaded->constEnd()) {
    *pixmap = *it;
    return true;
  }
  if (!pixmap->load(path)) {
    return false;
  }
  pixmap->setDevicePixelRatio(ratio);  // before it is shared: setting it later would copy it
  loaded->insert(path, *pixmap);
  return true;
}

}  // namespace

bool CBitmap::LoadBitmap(int resourceId) {
  m_pixmap = QPixmap();
  m_rows = QImage();
  // A screen of more than one device pixel per pixel gets the picture drawn at twice the size.
  QString path = PicturePath(resourceId);
  bool redrawn = false;
  if (const QString& folder = PictureFolder(); !folder.isEmpty()) {
    const QString drawn = QStringLiteral("%1/%2.png").arg(folder).arg(resourceId);
    if (QFile::exists(drawn)) {
      path = drawn;
      redrawn = true;
    }
  }
  if (qApp && qApp->devicePixelRatio() > 1.0) {
    QString sharp = path;
    sharp.replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
    if (LoadPicture(sharp, 2.0, &m_pixmap)) {
      return true;
    }
  }
  if (!redrawn) {
    m_rows = ResourceBitmapRows(resourceId);
    if (!m_rows.isNull()) {
      return true;
    }
  }
  return LoadPicture(path, 1.0, &m_pixmap);
}

bool CBitmap::DeleteObject() {
  const bool had = !IsEmpty();
  m_pixmap = QPixmap();
  m_rows = QImage();
  return had;
}

const QPixmap& CBitmap::Pixmap() const {
  if (m_pixmap.isNull() && !m_rows.isNull()) {
    m_pixmap = QPixmap::fromImage(m_rows);
  }
  return m_pixmap;
}

CSize CBitmap::GetSize() const {
  const QSize size = m_rows.isNull() ? m_pixmap.deviceIndependentSize().toSize() : m_rows.size();
  return {size.width(), size.height()};
}

int CBitmap::GetBitmap(BITMAP* info) const {
  if (!info || IsEmpty()) {
    return 0;
  }
  const CSize size = GetSize();
  *info = BITMAP{};
  info->bmWidth = size.cx;
  info->bmHeight = size.cy;
  return static_cast<int>(sizeof(BITMAP));
}

bool CImageList::Create(int width, int height, unsigned /*flags*/, int initial, int /*grow*/) {
  if (width <= 0 || height <= 0) {
    return false;
  }
  m_width = width;
  m_height = height;
  m_images.clear();
  m_images.reserve(static_cast<std::size_t>(std::max(initial, 1)));
  return true;
}

int CImageList::Add(const CBitmap& picture, const CBitmap* /*mask*/) {
  if (!IsCreated() || picture.IsEmpty()) {
    return -1;
  }
  m_images.push_back(picture.Pixmap());
  return GetImageCount() - 1;
}

bool CImageList::DeleteImageList() {
  const bool had = IsCreated();
  m_images.clear();
  m_width = m_height = 0;
  return had;
}

bool CImageList::DrawIndirect(CDC* dc, int index, int x, int y, CSize size) const {
  if (!dc || index < 0 || index >= GetImageCount()) {
    return false;
  }
  const QPixmap& image = m_images[static_cast<std::size_t>(index)];
  const qreal ratio = image.devicePixelRatio();
  dc->Painter().drawPixmap(QRectF(x, y, size.cx, size.cy), image,
                           QRectF(0, 0, size.cx * ratio, size.cy * ratio));
  return true;
}

HICON LoadIcon(int resourceId) {
  static std::map<int, std::unique_ptr<QIcon>> icons;
  auto& icon = icons[resourceId];
  if (!icon) {
    icon = std::make_unique<QIcon>();
    for (const int size : {16, 32}) {
      const QString path = QStringLiteral(":/pictures/%1-%2.png").arg(resourceId).arg(size);
      if (QFile::exists(path)) {
        icon->addFile(path, QSize(size, size));
      }
    }
  }
  return icon->isNull() ? nullptr : icon.get();
}

int CDC::SetBkMode(int mode) {
  return std::exchange(m_bkMode, mode);
}

COLORREF CDC::SetTextColor(COLORREF color) {
  return std::exchange(m_textColor, color);
}

const CFont* CDC::SelectObject(const CFont* font) {
  return std::exchange(m_font, font);
}

QFont CDC::CurrentFont() const {
  return m_font && m_font->IsCreated() ? m_font->Font() : m_painter.font();
}

CSize CDC::GetTextExtent(std::string_view text) const {
  const QFontMetrics metrics(CurrentFont());
  return {metrics.horizontalAdvance(FromUtf8(text)), metrics.height()};
}

void CDC::DrawText(std::string_view text, const CRect& rect, unsigned /*format*/) {
  const QFont font = CurrentFont();
  const QString qtext = FromUtf8(text);
  const QFontMetrics metrics(font);
  m_painter.save();
  m_painter.setFont(font);
  m_painter.translate(rect.left, rect.top);
  if (m_font && m_font->Escapement() != 0) {
    m_painter.rotate(-m_font->Escapement() / 10.0);  // counter-clockwise on a y-down surface
  }
  if (m_bkMode == OPAQUE) {
    m_painter.fillRect(QRect(0, 0, metrics.horizontalAdvance(qtext), metrics.height()),
                       m_painter.background());
  }
  m_painter.setPen(ToQColor(m_textColor));
  m_painter.drawText(QPointF(0, metrics.ascent()), qtext);
  m_painter.restore();
}

void CDC::BitBlt(int x, int y, int width, int height, const CBitmap& source, int sx, int sy) {
  if (source.IsEmpty()) {
    return;
  }
  const QRect target(x, y, width, height);
  const auto copy = [&](const QRect& part) {
    const int fromX = sx + part.x() - x;
    const int fromY = sy + part.y() - y;
    if (!source.Rows().isNull()) {
      m_painter.drawImage(part, source.Rows(), QRect(fromX, fromY, part.width(), part.height()));
      return;
    }
    const qreal ratio = source.Pixmap().devicePixelRatio();
    m_painter.drawPixmap(
        QRectF(part), source.Pixmap(),
        QRectF(fromX * ratio, fromY * ratio, part.width() * ratio, part.height() * ratio));
  };
  if (m_region.isEmpty()) {
    copy(target);
    return;
  }
  // One plain copy per rectangle of the area being painted: a copy through a clip of many
  // rectangles costs more than the copies themselves, for Qt splits it up and hands it about.
  for (const QRect& rect : m_region) {
    if (const QRect part = rect.intersected(target); !part.isEmpty()) {
      copy(part);
    }
  }
}

void CDC::DrawFrameControl(const CRect& rect, unsigned type, unsigned state) {
  if (type != DFC_BUTTON || !(state & DFCS_BUTTONPUSH)) {
    return;
  }
  const QRect r(rect.left, rect.top, rect.Width(), rect.Height());
  m_painter.fillRect(r, QColor(192, 192, 192));
  if (state & DFCS_PUSHED) {
    // The sunken face: dark edges top and left, light ones bottom and right.
    m_painter.setPen(QColor(128, 128, 128));
    m_painter.drawLine(r.topLeft(), r.topRight());
    m_painter.drawLine(r.topLeft(), r.bottomLeft());
    m_painter.setPen(Qt::white);
    m_painter.drawLine(r.bottomLeft(), r.bottomRight());
    m_painter.drawLine(r.topRight(), r.bottomRight());
  } else {
    m_painter.setPen(Qt::white);
    m_painter.drawLine(r.topLeft(), r.topRight());
    m_painter.drawLine(r.topLeft(), r.bottomLeft());
    m_painter.setPen(QColor(64, 64, 64));
    m_painter.drawLine(r.bottomLeft(), r.bottomRight());
    m_painter.drawLine(r.topRight(), r.bottomRight());
  }
}

void CDC::DrawIcon(int x, int y, HICON icon) {
  if (icon) {
    const int size = GetSystemMetrics(SM_CXICON);
    icon->paint(&m_painter, QRect(x, y, size, size));
  }
}

void CDC::DrawFocusRect(const CRect& rect) {
  // Black dots on white, to be seen on any picture.
  const QRect r(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1);
  m_painter.save();
  m_painter.setBrush(Qt::NoBrush);
  m_painter.setPen(QPen(Qt::white, 1));
  m_painter.drawRect(r);
  m_painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
  m_painter.drawRect(r);
  m_painter.restore();
}

bool CDC::RectVisible(const CRect& rect) const {
  const QRect r(rect.left, rect.top, rect.Width(), rect.Height());
  return m_region.isEmpty() || m_region.intersects(r);
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color) {
  m_painter.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ToQColor(color));
}

int GetDeviceCaps(int index) {
  const DepthOverride& forced = depthOverride();
  if (index == PLANES) {
    return forced.planes > 0 ? forced.planes : 1;
  }
  if (index == BITSPIXEL) {
    if (forced.planes > 0) {
      return forced.bitsPerPixel;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 32;
  }
  return 0;
}

void SetScreenDepthForTest(int planes, int bitsPerPixel) {
  depthOverride() = {planes, bitsPerPixel};
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    default:
      return 0;
  }
}
