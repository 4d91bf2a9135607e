// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The values a register held, newest first, each once and with what made it, so that one can be
// put back. In memory only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class RecentValues {
 public:
  static constexpr std::size_t kKept = 16;

  struct Entry {
    std::uint64_t value;
    std::string cause;  // "typed", "NOT", "shift left 3", "LED 17", ...
    bool operator==(const Entry&) const = default;
  };

  explicit RecentValues(std::uint64_t start) { m_entries.push_back({start, "at start"}); }

  // The register now holds value. A value it held before moves to the front with its new cause;
  // a value typed right after one typed takes its place, as typing a number is one change.
  void Record(std::uint64_t value, std::string_view cause);

  const std::vector<Entry>& Entries() const { return m_entries; }
  std::uint64_t Newest() const { return m_entries.front().value; }

 private:
  std::vector<Entry> m_entries;
};
