// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Where a second window goes beside the calculator on its screen: plain geometry, no window.
#pragma once

#include <QRect>
#include <QSize>

// The frame of a window that wants to be `wanted` and can be no smaller than `least`, placed
// beside the frame `beside` and wholly inside `room` (a screen's available area), `gap` away: on
// the first side with room for its least size, in the order right, left, below, above, as large
// as it wants up to what that side holds, and level with `beside` as far as the room allows. Where
// no side has room, it goes where it covers the least of `beside`. It is never larger than room,
// even where that is less than its least size.
QRect PlaceBeside(const QRect& room, const QRect& beside, QSize wanted, QSize least, int gap);
