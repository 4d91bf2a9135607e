// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Draws the program's pictures into a folder: NNN.png at the picture's own size, NNN@2x.png at
// twice that, and the icon as 128-16.png and 128-32.png; with --sheet, all of them enlarged on
// one page to look at; with --desktop-icons, the icon at the sizes of a desktop's icon theme. Run
// it with the offscreen platform:
//   QT_QPA_PLATFORM=offscreen picture_generator res/pictures
// The build uses --bitmap IN.png OUT.bmp to store a large picture as an uncompressed, top-down
// 32-bit bitmap, whose rows the program draws where they lie, without decoding anything.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>

#include "res/picture_table.h"
#include "tools/picture_generator/pictures.h"

namespace {

// Every picture but the two backgrounds side by side, enlarged, to look at them all at once.
QImage ContactSheet(int zoom) {
  QImage sheet(1200, 1000, QImage::Format_RGB32);
  sheet.fill(QColor(90, 90, 110));
  QPainter p(&sheet);
  int x = 8, y = 8, rowHeight = 0;
  const auto place = [&](const QImage& image) {
    const QSize size = image.deviceIndependentSize().toSize() * zoom;
    if (x + size.width() > sheet.width()) {
      x = 8;
      y += rowHeight + 8;
      rowHeight = 0;
    }
    p.drawImage(QRect(QPoint(x, y), size), image);
    x += size.width() + 8;
    rowHeight = std::max(rowHeight, size.height());
  };
  for (const PictureSize& picture : kWindowPictures) {
    if (picture.width < 500) {
      place(DrawPicture(picture.id, 2));
    }
  }
  for (const int size : kIconSizes) {
    place(DrawIcon(size, 2));
  }
  return sheet;
}

void PutLittleEndian(QByteArray& out, quint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
}

// A Windows bitmap file: file header, 40-byte information header with a negative height (rows
// top-down), no compression, 32 bits a pixel stored B, G, R, 255 — which is exactly how a 32-bit
// RGB image lies in memory. The pixels start 64 bytes in, a multiple of eight.
bool WriteScreenBitmap(const QString& from, const QString& to) {
  const QImage image = QImage(from).convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) {
    return false;
  }
  constexpr quint32 kPixelsAt = 64;
  const auto rowBytes = static_cast<quint32>(image.width()) * 4;
  const quint32 pixelBytes = rowBytes * static_cast<quint32>(image.height());
  QByteArray file;
  file.append("BM");
  PutLittleEndian(file, kPixelsAt + pixelBytes, 4);
  PutLittleEndian(file, 0, 4);
  PutLittleEndian(file, kPixelsAt, 4);
  PutLittleEndian(file, 40, 4);
  PutLittleEndian(file, static_cast<quint32>(image.width()), 4);
  PutLittleEndian(file, static_cast<quint32>(-image.height()), 4);
  PutLittleEndian(file, 1, 2);   // planes
  PutLittleEndian(file, 32, 2);  // bits a pixel
  PutLittleEndian(file, 0, 4);   // no compression
  PutLittleEndian(file, pixelBytes, 4);
  PutLittleEndian(file, 2835, 4);  // 72 dots an inch
  PutLittleEndian(file, 2835, 4);
  PutLittleEndian(file, 0, 4);
  PutLittleEndian(file, 0, 4);
  file.append(QByteArray(kPixelsAt - file.size(), '\0'));
  for (int y = 0; y < image.height(); ++y) {
    file.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
  }
  QFile out(to);
  return out.open(QIODevice::WriteOnly) && out.write(file) == file.size();
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  if (args.size() == 3 && args.at(1) == QStringLiteral("--sheet")) {
    return ContactSheet(3).save(args.at(2)) ? 0 : 1;
  }
  if (args.size() == 3 && args.at(1) == QStringLiteral("--desktop-icons")) {
    // The icon for the desktop's theme, from the same design as the window's icon.
    bool ok = true;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
      const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args.at(2)).arg(size);
      ok &= QDir().mkpath(folder) &&
            DrawIcon(size, 1).save(folder + QStringLiteral("/org.bitmill.Bitmill64.png"));
    }
    const QString scalable = args.at(2) + QStringLiteral("/scalable/apps");
    QFile svg(scalable + QStringLiteral("/org.bitmill.Bitmill64.svg"));
    ok &= QDir().mkpath(scalable) && svg.open(QIODevice::WriteOnly) && svg.write(IconSvg()) > 0;
    return ok ? 0 : 1;
  }
  if (args.size() == 4 && args.at(1) == QStringLiteral("--bitmap")) {
    return WriteScreenBitmap(args.at(2), args.at(3)) ? 0 : 1;
  }
  if (args.size() != 2) {
    QTextStream(stderr)
        << "usage: picture_generator OUTPUT_FOLDER | --sheet FILE.png | --desktop-icons FOLDER"
           " | --bitmap IN.png OUT.bmp\n";
    return 2;
  }
  const QDir out(args.at(1));
  if (!out.exists() && !QDir().mkpath(out.path())) {
    QTextStream(stderr) << "cannot make " << out.path() << "\n";
    return 1;
  }
  bool ok = true;
  for (const PictureSize& picture : kWindowPictures) {
    ok &= DrawPicture(picture.id, 1).save(out.filePath(QStringLiteral("%1.png").arg(picture.id)));
    ok &=
        DrawPicture(picture.id, 2).save(out.filePath(QStringLiteral("%1@2x.png").arg(picture.id)));
  }
  for (const int size : kIconSizes) {
    const QString name = QStringLiteral("%1-%2").arg(IDR_MAINFRAME).arg(size);
    ok &= DrawIcon(size, 1).save(out.filePath(name + QStringLiteral(".png")));
    ok &= DrawIcon(size, 2).save(out.filePath(name + QStringLiteral("@2x.png")));
  }
  return ok ? 0 : 1;
}
