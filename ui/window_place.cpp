// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "ui/window_place.h"

#include <algorithm>
#include <array>

namespace {

enum class Side { Right, Left, Below, Above };

// The part of the room on one side of `beside`.
QRect SpaceOn(Side side, const QRect& room, const QRect& beside, int gap) {
  switch (side) {
    case Side::Right:
      return QRect(QPoint(beside.right() + 1 + gap, room.top()), room.bottomRight());
    case Side::Left:
      return QRect(room.topLeft(), QPoint(beside.left() - 1 - gap, room.bottom()));
    case Side::Below:
      return QRect(QPoint(room.left(), beside.bottom() + 1 + gap), room.bottomRight());
    case Side::Above:
      break;
  }
  return QRect(room.topLeft(), QPoint(room.right(), beside.top() - 1 - gap));
}

int Clamped(int at, int low, int high) {
  return std::clamp(at, low, std::max(low, high));
}

// A window of that size against that side of `beside`, level with it, moved along the side as
// far as it must to stay in `space`.
QRect Against(Side side, const QRect& space, const QRect& beside, QSize size) {
  const int x = Clamped(beside.left(), space.left(), space.right() + 1 - size.width());
  const int y = Clamped(beside.top(), space.top(), space.bottom() + 1 - size.height());
  switch (side) {
    case Side::Right:
      return {QPoint(space.left(), y), size};
    case Side::Left:
      return {QPoint(space.right() + 1 - size.width(), y), size};
    case Side::Below:
      return {QPoint(x, space.top()), size};
    case Side::Above:
      break;
  }
  return {QPoint(x, space.bottom() + 1 - size.height()), size};
}

int Area(const QRect& r) {
  return r.isEmpty() ? 0 : r.width() * r.height();
}

}  // namespace

QRect PlaceBeside(const QRect& room, const QRect& beside, QSize wanted, QSize least, int gap) {
  wanted = wanted.boundedTo(room.size());
  least = least.boundedTo(wanted);
  constexpr std::array kSides = {Side::Right, Side::Left, Side::Below, Side::Above};
  for (const Side side : kSides) {
    const QRect space = SpaceOn(side, room, beside, gap);
    if (space.width() >= least.width() && space.height() >= least.height()) {
      return Against(side, space, beside, wanted.boundedTo(space.size()));
    }
  }
  // Nowhere beside it: over it, pushed to the side where the least of it is covered.
  QRect best;
  for (const Side side : kSides) {
    QRect place = Against(side, room, beside, wanted);
    switch (side) {
      case Side::Right:
        place.moveRight(room.right());
        break;
      case Side::Left:
        place.moveLeft(room.left());
        break;
      case Side::Below:
        place.moveBottom(room.bottom());
        break;
      case Side::Above:
        place.moveTop(room.top());
        break;
    }
    if (best.isNull() || Area(place & beside) < Area(best & beside)) {
      best = place;
    }
  }
  return best;
}
