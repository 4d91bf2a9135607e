// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "platform/pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QResource>

#include <cstddef>
#include <cstring>
#include <limits>

QString PicturePath(int resourceId) {
  return QStringLiteral(":/pictures/%1.png").arg(resourceId);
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

Picture::Picture(int resourceId, const QString& folder) {
  // A screen of more than one device pixel per pixel gets the picture drawn at twice the size.
  QString path = PicturePath(resourceId);
  bool redrawn = false;
  if (!folder.isEmpty()) {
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
      return;
    }
  }
  if (!redrawn) {
    m_rows = ResourceBitmapRows(resourceId);
    if (!m_rows.isNull()) {
      return;
    }
  }
  LoadPicture(path, 1.0, &m_pixmap);
}

const QPixmap& Picture::Pixmap() const {
  if (m_pixmap.isNull() && !m_rows.isNull()) {
    m_pixmap = QPixmap::fromImage(m_rows);
  }
  return m_pixmap;
}

QSize Picture::Size() const {
  return m_rows.isNull() ? m_pixmap.deviceIndependentSize().toSize() : m_rows.size();
}

namespace {

// The rows converted to another pixel format, as far as `size` reaches from their top left. One
// row at a time: Qt converts a large image on threads of its own and waits for them, but never
// splits a single row.
QImage ConvertedRowByRow(const QImage& rows, QSize size, QImage::Format format) {
  QImage converted(size, format);
  if (converted.isNull()) {
    return {};
  }
  const auto rowBytes = static_cast<std::size_t>((size.width() * converted.depth() + 7) / 8);
  for (int y = 0; y < size.height(); ++y) {
    const QImage row =
        QImage(rows.constScanLine(y), size.width(), 1, rows.bytesPerLine(), rows.format())
            .convertToFormat(format);
    if (row.isNull()) {
      return {};
    }
    std::memcpy(converted.scanLine(y), row.constScanLine(0), rowBytes);
  }
  return converted;
}

}  // namespace

// The rows in the pixel format of the device the painter paints on, so that drawing them is a
// plain copy: in any other format Qt converts them on every paint, cut into runs that it hands to
// threads of its own. Offscreen the window's backing store is RGB32 as the rows are; on X11 and
// Wayland it is premultiplied ARGB, which the rows already are as they lie (every pixel opaque,
// 0xffRRGGBB). A device of another format of colours gets them converted, once, as far as it
// reaches: the picture is larger than the window.
const QImage& Picture::RowsFor(const QPainter& painter) const {
  const QPaintEngine* engine = painter.paintEngine();
  const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) {
    return m_rows;
  }
  const auto& image = *static_cast<const QImage*>(device);
  const QImage::Format format = image.format();
  if (format == m_rows.format() || image.pixelFormat().colorModel() != QPixelFormat::RGB) {
    return m_rows;
  }
  if (format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_ARGB32) {
    if (m_rowsAsDrawn.format() != format) {
      m_rowsAsDrawn = QImage(m_rows.constBits(), m_rows.width(), m_rows.height(),
                             m_rows.bytesPerLine(), format);
    }
    return m_rowsAsDrawn;
  }
  const QRect shown = painter.deviceTransform()
                          .inverted()
                          .mapRect(image.rect())
                          .intersected(QRect(QPoint(0, 0), m_rows.size()));
  if (shown.isEmpty()) {
    return m_rows;
  }
  const QSize needed(shown.right() + 1, shown.bottom() + 1);  // from the picture's top left
  if (m_rowsAsDrawn.format() != format || m_rowsAsDrawn.width() < needed.width() ||
      m_rowsAsDrawn.height() < needed.height()) {
    m_rowsAsDrawn = ConvertedRowByRow(m_rows, needed, format);
  }
  return m_rowsAsDrawn.isNull() ? m_rows : m_rowsAsDrawn;
}

void Picture::DrawInto(QPainter& painter, const QRegion& region) const {
  if (IsEmpty()) {
    return;
  }
  const QRect whole(QPoint(0, 0), Size());
  const QImage& rows = m_rows.isNull() ? m_rows : RowsFor(painter);
  // The rows are opaque: they simply take the place of what is beneath.
  const auto copy = [&](const QRect& piece) {
    painter.save();
    painter.setClipRect(piece, Qt::IntersectClip);
    if (!rows.isNull()) {
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.drawImage(piece.topLeft(), rows, piece);
    } else {
      const qreal ratio = Pixmap().devicePixelRatio();
      painter.drawPixmap(QRectF(piece), Pixmap(),
                         QRectF(piece.x() * ratio, piece.y() * ratio, piece.width() * ratio,
                                piece.height() * ratio));
    }
    painter.restore();
  };
  if (region.isEmpty()) {
    copy(whole);
    return;
  }
  // One plain copy per rectangle of the area being painted, each clipped to itself alone. Through
  // the clip of the whole area, with its holes where the controls are, Qt cuts a copy into a run
  // per row and hands the runs to threads of its own, which costs more than the copy itself, and
  // waits for them: where no thread can start (under a tight limit of memory), for ever.
  for (const QRect& rect : region) {
    if (const QRect piece = rect.intersected(whole); !piece.isEmpty()) {
      copy(piece);
    }
  }
}

void Picture::DrawAt(QPainter& painter, const QRect& target) const {
  if (IsEmpty()) {
    return;
  }
  if (!m_rows.isNull()) {
    // Drawn from where the rows lie, as the background is: no pixmap is made of them.
    painter.drawImage(QRectF(target), RowsFor(painter),
                      QRectF(0, 0, target.width(), target.height()));
    return;
  }
  const QPixmap& image = Pixmap();
  const qreal ratio = image.devicePixelRatio();
  painter.drawPixmap(QRectF(target), image,
                     QRectF(0, 0, target.width() * ratio, target.height() * ratio));
}

QIcon LoadIcon(int resourceId) {
  QIcon icon;
  for (const int size : {16, 32}) {
    const QString path = QStringLiteral(":/pictures/%1-%2.png").arg(resourceId).arg(size);
    if (QFile::exists(path)) {
      icon.addFile(path, QSize(size, size));
    }
  }
  return icon;
}
