// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "store/state_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <limits>

namespace {

// Turns the kept state into JSON text and reads it back, and joins two lists of recent values.
// Reading works from the outside in: size, syntax, format, version, then the fields, each through
// a small helper that gives nothing for a value of the wrong type or range. A missing key reads as
// an undefined value and so fails in the same helpers. One bad field refuses the whole file, so a
// caller gets a full state or a fault. The writer passes causes and layout names through the
// reader's own limits, so that these cannot make its file unreadable.
constexpr auto kFormat = "bitmill64 state";
// A cause is one of the program's own short phrases ("shift left 3", "bit field 31:23").
constexpr qsizetype kMaxCauseLength = 40;
// Counted in UTF-16 units, as QString counts, not in bytes of the stored text.
constexpr qsizetype kMaxLayoutNameLength = 200;
// Far beyond any screen, and small enough that no sum of them overflows.
constexpr int kMaxCoordinate = 1 << 20;
constexpr int kLastOperation = 3;  // the operations a user chooses: NOP, AND, OR, XOR
constexpr int kMaxShiftValue = 999;
constexpr int kLastShowChoice = 3;

// A register is written as its hexadecimal digits: a JSON number is a double and cannot hold
// every 64-bit value.
QString ValueText(std::uint64_t v) {
  // No leading zeros: 0 gives "0" and 42 gives "2A". The upper case is needed, since ValueOf
  // refuses the digits a to f.
  return QString::number(v, 16).toUpper();
}

std::optional<std::uint64_t> ValueOf(const QJsonValue& json) {
  if (!json.isString()) {
    return std::nullopt;
  }
  const QString text = json.toString();
  // Sixteen hexadecimal digits are exactly 64 bits, so the shift below never pushes out a digit
  // that counts.
  if (text.isEmpty() || text.size() > 16) {
    return std::nullopt;
  }
  std::uint64_t v = 0;
  // Each character must be a digit or A to F, so a sign, a space, a "0x" prefix and lower case are
  // refused.
  for (const QChar c : text) {
    const int digit = c >= u'0' && c <= u'9'   ? c.unicode() - u'0'
                      : c >= u'A' && c <= u'F' ? c.unicode() - u'A' + 10
                                               : -1;
    if (digit < 0) {
      return std::nullopt;
    }
    // For "2A", v goes from 0 to 2 and then to 2 * 16 + 10 = 42.
    v = v << 4 | static_cast<std::uint64_t>(digit);
  }
  return v;
}

std::optional<int> IntOf(const QJsonValue& json, int low, int high) {
  if (!json.isDouble()) {
    return std::nullopt;
  }
  const double d = json.toDouble();
  // The range is tested first, because casting a double that does not fit an int is undefined.
  // Written as a negation, the test refuses NaN too. 2.0 passes as 2, while 2.5 is cut to 2,
  // differs and is refused.
  if (!(d >= low && d <= high) || d != static_cast<int>(d)) {
    return std::nullopt;
  }
  return static_cast<int>(d);
}

bool IsCause(const QString& cause) {
  return !cause.isEmpty() && cause.size() <= kMaxCauseLength &&
         std::all_of(cause.begin(), cause.end(),
                     [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

std::optional<std::vector<RecentValues::Entry>> ListOf(const QJsonValue& json) {
  // The count is bounded before the loop, whose search for duplicates grows with the square of it.
  if (!json.isArray() || json.toArray().size() > static_cast<qsizetype>(RecentValues::kKept)) {
    return std::nullopt;
  }
  std::vector<RecentValues::Entry> list;
  for (const QJsonValue& item : json.toArray()) {
    const QJsonObject entry = item.toObject();
    const std::optional<std::uint64_t> value = ValueOf(entry.value(QStringLiteral("value")));
    const QString cause = entry.value(QStringLiteral("cause")).toString();
    // One bad entry refuses the list, and with it the file; it is not skipped.
    if (!item.isObject() || !value || !IsCause(cause)) {
      return std::nullopt;
    }
    // A repeated value is dropped without a fault, and its first entry stays: 5, 7, 5 is read as
    // 5, 7. As the lists run newest first, that is the newest one.
    if (std::none_of(list.begin(), list.end(), [&](const auto& e) { return e.value == *value; })) {
      list.push_back({*value, cause.toStdString()});
    }
  }
  return list;
}

// A cause as the file keeps it, one the reader takes: what made a value may be longer or hold
// other characters (an expression, a register of an SVD file), and is then cut and marked.
QString KeptCause(const std::string& cause) {
  QString kept = QString::fromStdString(cause);
  for (QChar& c : kept) {
    // Goes by UTF-16 unit, so a character outside the basic plane becomes two question marks.
    c = c.unicode() >= 0x20 && c.unicode() < 0x7F ? c : QLatin1Char('?');
  }
  if (kept.size() > kMaxCauseLength) {
    // 37 characters and three dots make 40, just what IsCause still takes.
    kept = kept.left(kMaxCauseLength - 3) + QStringLiteral("...");
  }
  // IsCause refuses an empty cause, which would cost the whole file on the next read.
  return kept.isEmpty() ? QStringLiteral("?") : kept;
}

// Keeps the order and writes as many entries as it is given. The caller holds the list to kKept,
// since ListOf refuses a longer one.
QJsonArray ListJson(const std::vector<RecentValues::Entry>& list) {
  QJsonArray array;
  for (const RecentValues::Entry& entry : list) {
    array.append(QJsonObject{{QStringLiteral("value"), ValueText(entry.value)},
                             {QStringLiteral("cause"), KeptCause(entry.cause)}});
  }
  return array;
}

// A layout's name as kept: a string of at most 200 characters and no control character.
std::optional<std::string> LayoutNameOf(const QJsonValue& json) {
  const QString name = json.toString();
  // toString() gives an empty string for anything that is not one, so the type has to be asked
  // for. A real empty string is taken, as it stands for None. Unlike a cause, a name may hold
  // letters outside ASCII.
  if (!json.isString() || name.size() > kMaxLayoutNameLength ||
      std::any_of(name.begin(), name.end(),
                  [](QChar c) { return c.category() == QChar::Other_Control; })) {
    return std::nullopt;
  }
  return name.toStdString();
}

std::optional<QRect> PlaceOf(const QJsonValue& json) {
  // Anything but an object becomes an empty one here, and the four lookups then fail. The position
  // may be negative, but a width or height below 1 is refused.
  const QJsonObject place = json.toObject();
  const auto x = IntOf(place.value(QStringLiteral("x")), -kMaxCoordinate, kMaxCoordinate);
  const auto y = IntOf(place.value(QStringLiteral("y")), -kMaxCoordinate, kMaxCoordinate);
  const auto w = IntOf(place.value(QStringLiteral("width")), 1, kMaxCoordinate);
  const auto h = IntOf(place.value(QStringLiteral("height")), 1, kMaxCoordinate);
  if (!x || !y || !w || !h) {
    return std::nullopt;
  }
  return QRect(*x, *y, *w, *h);
}

}  // namespace

StateFileReading ReadStateFile(const QByteArray& bytes) {
  // The store reads one byte past the limit, so a longer file is caught here by its size and is
  // not parsed as a cut-off text.
  if (bytes.size() > kMaxStateFileBytes) {
    return {std::nullopt, StateFileFault::kDamaged};
  }
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    return {std::nullopt, StateFileFault::kDamaged};
  }
  const QJsonObject root = document.object();
  // Asked before the version and the fields, so that another program's JSON is called foreign and
  // not damaged. A missing format counts as foreign too.
  if (root.value(QStringLiteral("format")).toString() != QLatin1String(kFormat)) {
    return {std::nullopt, StateFileFault::kForeign};
  }
  // The upper bound is wide so that a later version is still read as a number: 2 goes on to be
  // called newer, while 0 or 1.5 is damage. The version is judged before the fields, which a newer
  // file may lay out in another way.
  const std::optional<int> version =
      IntOf(root.value(QStringLiteral("version")), 1, std::numeric_limits<int>::max());
  if (!version) {
    return {std::nullopt, StateFileFault::kDamaged};
  }
  if (*version > KeptState::kVersion) {
    return {std::nullopt, StateFileFault::kNewer};
  }
  KeptState state;
  const auto recentA = ListOf(root.value(QStringLiteral("recentA")));
  const auto recentB = ListOf(root.value(QStringLiteral("recentB")));
  const auto lastA = ValueOf(root.value(QStringLiteral("lastA")));
  const auto lastB = ValueOf(root.value(QStringLiteral("lastB")));
  const auto operation = IntOf(root.value(QStringLiteral("operation")), 0, kLastOperation);
  const auto shift = IntOf(root.value(QStringLiteral("shiftValue")), 0, kMaxShiftValue);
  const QJsonValue startWithLast = root.value(QStringLiteral("startWithLast"));
  const QJsonObject inspector = root.value(QStringLiteral("inspector")).toObject();
  const QJsonValue open = inspector.value(QStringLiteral("open"));
  const auto shows = IntOf(inspector.value(QStringLiteral("shows")), 0, kLastShowChoice);
  // The two flags are tested for their type because toBool() would turn a missing or wrong value
  // into false without a word.
  if (!recentA || !recentB || !lastA || !lastB || !operation || !shift || !startWithLast.isBool() ||
      !open.isBool() || !shows) {
    return {std::nullopt, StateFileFault::kDamaged};
  }
  state.recentA = *recentA;
  state.recentB = *recentB;
  state.lastA = *lastA;
  state.lastB = *lastB;
  state.operation = *operation;
  state.shiftValue = *shift;
  state.startWithLast = startWithLast.toBool();
  state.inspectorOpen = open.toBool();
  state.inspectorShows = *shows;
  // Files of runs before layouts were chosen have none.
  if (inspector.contains(QStringLiteral("layouts"))) {
    // A "layouts" that is there but is no object leaves both names missing, which is damage; only
    // its absence is excused.
    const QJsonObject layouts = inspector.value(QStringLiteral("layouts")).toObject();
    const auto a = LayoutNameOf(layouts.value(QStringLiteral("A")));
    const auto b = LayoutNameOf(layouts.value(QStringLiteral("B")));
    if (!a || !b) {
      return {std::nullopt, StateFileFault::kDamaged};
    }
    state.layoutA = *a;
    state.layoutB = *b;
  }
  if (inspector.contains(QStringLiteral("place"))) {
    // An empty place is a proper state when the key is absent. With the key there, it means that
    // the place could not be read.
    state.inspectorPlace = PlaceOf(inspector.value(QStringLiteral("place")));
    if (!state.inspectorPlace) {
      return {std::nullopt, StateFileFault::kDamaged};
    }
  }
  return {state, StateFileFault::kNone};
}

QByteArray WriteStateFile(const KeptState& state) {
  // A name longer than the reader takes is not kept (a layout file's own, which may be).
  const auto kept = [](const std::string& name) {
    const QString text = QString::fromStdString(name);
    // A refused name is written as empty, so it reads back as None instead of spoiling the file.
    return LayoutNameOf(text) ? text : QString();
  };
  QJsonObject inspector{
      {QStringLiteral("open"), state.inspectorOpen},
      {QStringLiteral("shows"), state.inspectorShows},
      {QStringLiteral("layouts"), QJsonObject{{QStringLiteral("A"), kept(state.layoutA)},
                                              {QStringLiteral("B"), kept(state.layoutB)}}}};
  // With no place the key is left out, since the reader takes a present but unusable one as
  // damage.
  if (const auto& place = state.inspectorPlace) {
    inspector.insert(QStringLiteral("place"),
                     QJsonObject{{QStringLiteral("x"), place->x()},
                                 {QStringLiteral("y"), place->y()},
                                 {QStringLiteral("width"), place->width()},
                                 {QStringLiteral("height"), place->height()}});
  }
  // The numbers go out unchecked: the caller keeps the operation, the shift value and the "Show"
  // index within the ranges ReadStateFile takes.
  const QJsonObject root{
      {QStringLiteral("format"), QLatin1String(kFormat)},
      {QStringLiteral("version"), KeptState::kVersion},
      {QStringLiteral("lastA"), ValueText(state.lastA)},
      {QStringLiteral("lastB"), ValueText(state.lastB)},
      {QStringLiteral("operation"), state.operation},
      {QStringLiteral("shiftValue"), state.shiftValue},
      {QStringLiteral("startWithLast"), state.startWithLast},
      {QStringLiteral("recentA"), ListJson(state.recentA)},
      {QStringLiteral("recentB"), ListJson(state.recentB)},
      {QStringLiteral("inspector"), inspector},
  };
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::vector<RecentValues::Entry> MergeRecent(const std::vector<RecentValues::Entry>& mine,
                                             const std::vector<RecentValues::Entry>& theirs) {
  std::vector<RecentValues::Entry> merged;
  // With mine 3, 1 and theirs 4, 3 the result is 3, 1, 4. For a value in both lists the cause in
  // mine stays, and when room runs out it is theirs that is dropped.
  for (const auto* list : {&mine, &theirs}) {
    for (const RecentValues::Entry& entry : *list) {
      if (merged.size() < RecentValues::kKept &&
          std::none_of(merged.begin(), merged.end(),
                       [&](const auto& e) { return e.value == entry.value; })) {
        merged.push_back(entry);
      }
    }
  }
  return merged;
}
