// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/display_tuning.h"
#include "platform/qt_text.h"

namespace {

// The installed face for a face the program names, found in the list of the installed families.
// Asking Qt for the face itself (QFontInfo, QFontDatabase::hasFamily) costs more, not less: under
// fontconfig a family that is not installed is looked up through fontconfig's substitutions,
// where the list comes from the font database that the first font drawn has to fill anyway.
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

namespace {

// Resolving a face and fitting its width means measuring; a window paints the same few fonts
// over and over, so each description is worked out once.
using FontKey = std::tuple<std::string, int, int, int>;

// The average character width of a face the program names, in parts of its em: the weighted
// average of the lower-case letters and the space that the face itself defines, regular and bold.
// A stand-in's own stored average may be counted otherwise (Liberation Sans averages all its
// glyphs: 1187 and 1248 of 2048), and fitting a requested width to it would draw the text a
// fifth too narrow.
// Its line is its ascent and descent, in units of its em, the same at every weight; at a pixel size
// each is rounded to whole pixels, as the face's metrics are at that size. Working the line out
// costs nothing, where measuring it at a cell height would load a size of the face that is never
// drawn.
// The averages and the line hold for the named face and for the stand-in made to its metrics;
// another face standing in (where the metric-compatible one is not installed) is measured.
struct NamedMetrics {
  std::string_view face;
  std::string_view sameMetrics;
  qreal regular;
  qreal bold;
  int unitsPerEm;
  int ascent;
  int descent;
};
constexpr NamedMetrics kNamedMetrics[] = {
    {"Arial", "Liberation Sans", 904.5 / 2048, 980.2 / 2048, 2048, 1854, 434},
};

const NamedMetrics* NamedMetricsOf(std::string_view face, const QString& resolved) {
  for (const NamedMetrics& named : kNamedMetrics) {
    if (named.face == face &&
        (resolved == FromUtf8(named.face) || resolved == FromUtf8(named.sameMetrics))) {
      return &named;
    }
  }
  return nullptr;
}

std::optional<qreal> NamedAverageWidth(std::string_view face, const QString& resolved, int weight) {
  if (const NamedMetrics* named = NamedMetricsOf(face, resolved)) {
    return weight >= 600 ? named->bold : named->regular;
  }
  return std::nullopt;
}

// The height of the named face's line at a pixel size; none where it is to be measured.
std::optional<int> NamedLineHeight(std::string_view face, const QString& resolved, int pixels) {
  const NamedMetrics* named = NamedMetricsOf(face, resolved);
  if (!named) {
    return std::nullopt;
  }
  return LineHeightOfFace(named->unitsPerEm, named->ascent, named->descent, pixels);
}

QFont BuildFont(const FontRequest& request) {
  QFont font(ResolveFontFace(request.face));
  // The kit's texts are Latin digits, letters and signs, which need no shaping; without it Qt
  // lays out each of the sixteen nibble cells, rewritten at every running-light step, without
  // going through the shaping engine.
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferNoShaping));
  font.setWeight(QFont::Weight(std::clamp(request.weight, 100, 900)));
  const int cell = std::abs(request.cellHeight);
  std::optional<qreal> namedAverage =
      NamedAverageWidth(request.face, font.family(), request.weight);
  if (!namedAverage && NamedAverageWidth(request.face, FromUtf8(request.face), request.weight)) {
    namedAverage = WeightedAverageWidth(font);  // a face of other metrics stands in
  }
  std::optional<qreal> averageAtSize;  // the named face's average character width at its size
  if (cell > 0) {
    // A cell height counts the whole line of the face; find the pixel size that fills it.
    font.setPixelSize(cell);
    const std::optional<int> namedLine = NamedLineHeight(request.face, font.family(), cell);
    const int natural = namedLine ? *namedLine : QFontMetrics(font).height();
    // The average width grows in step with the pixel size, so the one measurement at the cell
    // height serves the width fitting too, and no other size that is never drawn gets loaded.
    const qreal averageAtCell = namedAverage ? 0 : QFontMetricsF(font).averageCharWidth();
    int pixels = cell;
    if (natural > 0 && natural != cell) {
      pixels = std::max(1, cell * cell / natural);
      font.setPixelSize(pixels);
    }
    averageAtSize = namedAverage ? *namedAverage * pixels : averageAtCell * pixels / cell;
  }
  if (request.averageWidth > 0) {
    const qreal natural = averageAtSize  ? *averageAtSize
                          : namedAverage ? *namedAverage * QFontInfo(font).pixelSize()
                                         : QFontMetricsF(font).averageCharWidth();
    if (natural > 0) {
      font.setStretch(std::clamp(qRound(100 * request.averageWidth / natural), 1, 4000));
    }
  }
  return font;
}

}  // namespace

qreal WeightedAverageWidth(const QFont& font) {
  static constexpr int kWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                       56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
  QFont em = font;
  em.setPixelSize(1000);
  em.setStretch(100);
  const QFontMetricsF metrics(em);
  qreal sum = 0;
  for (int i = 0; i < 27; ++i) {
    const QChar c = i < 26 ? QChar(u'a' + i) : QChar(u' ');
    sum += kWeights[i] * metrics.horizontalAdvance(c);
  }
  return sum / 1000 / 1000;
}

const QFont& FontFor(const FontRequest& request) {
  // Asked for every caption at every paint: the lookup itself copies nothing.
  static std::map<FontKey, QFont, std::less<>> cache;
  const std::tuple<std::string_view, int, int, int> wanted{request.face, request.cellHeight,
                                                           request.averageWidth, request.weight};
  auto it = cache.find(wanted);
  if (it == cache.end()) {
    const FontKey key{std::string(request.face), request.cellHeight, request.averageWidth,
                      request.weight};
    it = cache.emplace(key, BuildFont(request)).first;
  }
  return it->second;
}

void FitFieldFont(QLineEdit& field, const QString& digits, int count) {
  // What a line edit leaves for its text: its frame, a margin of two pixels each side, and the
  // caret with a pixel before it behind the last character.
  const int frame = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field);
  const int caret = field.style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, &field);
  const QMargins margins = field.textMargins();
  const qreal room = field.width() - 2 * frame - 4 - 1 - caret - margins.left() - margins.right();
  QFont font = field.font();
  const QFontMetricsF metrics(font);
  QChar widestDigit = digits.isEmpty() ? QChar('0') : digits.front();
  for (const QChar digit : digits) {
    if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widestDigit)) {
      widestDigit = digit;
    }
  }
  const QString widest(count, widestDigit);
  const auto width = [&widest](const QFont& f) {
    return std::ceil(QFontMetricsF(f).horizontalAdvance(widest));
  };
  const qreal needed = width(font);
  if (needed <= room || needed <= 0) {
    return;
  }
  const int stretch = font.stretch() > 0 ? font.stretch() : 100;
  // Stretch is a whole percentage: step down from the first guess until the text fits.
  for (int fitted = static_cast<int>(stretch * room / needed); fitted > 0; --fitted) {
    font.setStretch(fitted);
    if (width(font) <= room) {
      break;
    }
  }
  field.setFont(font);
}
