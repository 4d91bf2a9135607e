// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The kept state's reader on any bytes: never a crash, and what it takes is within the bounds the
// program relies on and reads back the same once written.
#include <QByteArray>

#include <cstdint>
#include <cstdlib>

#include "store/state_file.h"

namespace {

void Check(bool holds) {
  if (!holds) {
    std::abort();
  }
}

void CheckList(const std::vector<RecentValues::Entry>& list) {
  Check(list.size() <= RecentValues::kKept);
  for (std::size_t i = 0; i < list.size(); ++i) {
    Check(!list[i].cause.empty() && list[i].cause.size() <= 40);
    for (const char c : list[i].cause) {
      Check(c >= 0x20 && c < 0x7F);
    }
    for (std::size_t j = 0; j < i; ++j) {
      Check(list[j].value != list[i].value);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const StateFileReading reading = ReadStateFile(bytes);
  Check(reading.state.has_value() == (reading.fault == StateFileFault::kNone));
  if (!reading.state) {
    return 0;
  }
  const KeptState& state = *reading.state;
  CheckList(state.recentA);
  CheckList(state.recentB);
  Check(state.operation >= 0 && state.operation <= 3);
  Check(state.shiftValue >= 0 && state.shiftValue <= 999);
  Check(state.inspectorShows >= 0 && state.inspectorShows <= 3);
  if (const auto& place = state.inspectorPlace) {
    Check(place->width() > 0 && place->height() > 0);
    Check(std::abs(place->x()) <= 1 << 20 && std::abs(place->y()) <= 1 << 20);
    Check(place->width() <= 1 << 20 && place->height() <= 1 << 20);
  }
  const StateFileReading again = ReadStateFile(WriteStateFile(state));
  Check(again.state == state);
  return 0;
}
