// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Where the Inspector goes beside the calculator, on screens of the common sizes.
#include "ui/window_place.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr QSize kWanted(490, 640);
constexpr QSize kLeast(456, 419);
constexpr int kGap = 8;

std::string Shown(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

TEST(WindowPlace, BesideWhereASideHasRoomElseOverTheLeastOfTheCalculator) {
  const struct {
    const char* what;
    QRect room, calculator, expected;
  } cases[] = {
      // A window manager centres the calculator: on the widest screen there is room at its right.
      {"1920x1200, centred", {0, 0, 1920, 1200}, {567, 487, 786, 225}, {1361, 487, 490, 640}},
      // Narrower, no side holds it: over the calculator's right end, inside the screen.
      {"1280x800, centred", {0, 0, 1280, 800}, {247, 287, 786, 225}, {790, 160, 490, 640}},
      {"1024x768, centred", {0, 0, 1024, 768}, {119, 271, 786, 225}, {534, 128, 490, 640}},
      // Right, then left, then below, then above; as large as the side holds.
      {"1280x800, top left", {0, 0, 1280, 800}, {0, 0, 786, 225}, {794, 0, 486, 640}},
      {"1280x800, top right", {0, 0, 1280, 800}, {494, 0, 786, 225}, {0, 0, 486, 640}},
      {"1024x768, top left", {0, 0, 1024, 768}, {0, 0, 786, 225}, {0, 233, 490, 535}},
      {"1024x768, bottom", {0, 0, 1024, 768}, {119, 543, 786, 225}, {119, 0, 490, 535}},
      // A panel: the room starts below it.
      {"1280x800, a panel", {0, 27, 1280, 773}, {0, 27, 786, 225}, {794, 27, 486, 640}},
      // A screen lower than the window: as high as the screen.
      {"640x360", {0, 0, 640, 360}, {0, 0, 640, 225}, {150, 0, 490, 360}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Shown(PlaceBeside(c.room, c.calculator, kWanted, kLeast, kGap)), Shown(c.expected))
        << c.what;
  }
}

// Wherever the calculator is, even partly off the screen: wholly on the screen, and clear of the
// calculator wherever some side has room for it.
TEST(WindowPlace, AlwaysOnTheScreen) {
  std::mt19937 random(20270103);
  for (const QRect room : {QRect(0, 0, 1024, 768), QRect(0, 0, 1280, 800), QRect(0, 0, 1920, 1200),
                           QRect(1920, 0, 1280, 1024), QRect(0, 0, 800, 400)}) {
    for (int i = 0; i < 2000; ++i) {
      const QRect calculator(room.left() - 300 + static_cast<int>(random() % (room.width() + 300)),
                             room.top() - 100 + static_cast<int>(random() % (room.height() + 100)),
                             786, 225);
      const QRect place = PlaceBeside(room, calculator, kWanted, kLeast, kGap);
      ASSERT_TRUE(room.contains(place))
          << Shown(room) << " " << Shown(calculator) << " -> " << Shown(place);
      const QSize least = kLeast.boundedTo(room.size());
      const bool sideHasRoom = room.right() - calculator.right() - kGap >= least.width() ||
                               calculator.left() - kGap - room.left() >= least.width() ||
                               room.bottom() - calculator.bottom() - kGap >= least.height() ||
                               calculator.top() - kGap - room.top() >= least.height();
      if (sideHasRoom) {
        ASSERT_FALSE(place.intersects(calculator)) << Shown(room) << " " << Shown(calculator);
        ASSERT_GE(place.width(), least.width());
        ASSERT_GE(place.height(), least.height());
      }
    }
  }
}

}  // namespace
