// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// What the program keeps across runs, and its file: reading refuses whatever it cannot read for
// sure, within bounds of size and count; writing gives the text the reader takes back. It touches
// no file itself (the store does), so that it can be fed any bytes.
#pragma once

#include <QByteArray>
#include <QRect>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/recent_values.h"

struct KeptState {
  // The version this program writes; it reads none newer.
  static constexpr int kVersion = 1;

  std::vector<RecentValues::Entry> recentA;  // newest first
  std::vector<RecentValues::Entry> recentB;
  std::uint64_t lastA = 0;
  std::uint64_t lastB = 0;
  int operation = 0;  // kOpNop ... kOpXor
  int shiftValue = 1;
  bool startWithLast = false;
  bool inspectorOpen = false;
  int inspectorShows = 0;  // the index of the Inspector's "Show" choice
  // Its size, and its place from the calculator's top left corner.
  std::optional<QRect> inspectorPlace;
  // The names of the layouts chosen in it for A and B; empty for None.
  std::string layoutA;
  std::string layoutB;
  bool operator==(const KeptState&) const = default;
};

// Why a file was not taken.
enum class StateFileFault { kNone, kDamaged, kForeign, kNewer };

struct StateFileReading {
  std::optional<KeptState> state;
  StateFileFault fault = StateFileFault::kNone;
};

// The most a kept file may hold; anything longer is not one of ours.
constexpr qint64 kMaxStateFileBytes = 64 * 1024;

StateFileReading ReadStateFile(const QByteArray& bytes);
QByteArray WriteStateFile(const KeptState& state);

// The lists of what this copy holds merged with what another copy wrote since: this copy's first,
// then the other's that this copy lacks, newest first, each value once, as many as are kept.
std::vector<RecentValues::Entry> MergeRecent(const std::vector<RecentValues::Entry>& mine,
                                             const std::vector<RecentValues::Entry>& theirs);
