// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The values a register held, newest first, each once and with what made it, so that one can be
// put back. What the store kept of the last run comes in as the list to start from.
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

  explicit RecentValues(std::uint64_t start) : m_held(start) {
    m_entries.push_back({start, "at start"});
  }
  // The register holds start; the list begins as kept, each value once, as many as are kept.
  RecentValues(std::uint64_t start, const std::vector<Entry>& kept);

  // The register now holds value. A value it held before moves to the front with its new cause;
  // a value typed right after one typed takes its place, as typing a number is one change.
  void Record(std::uint64_t value, std::string_view cause);

  // Empties the list; the register keeps its value.
  void Forget() { m_entries.clear(); }

  const std::vector<Entry>& Entries() const { return m_entries; }
  // What the register held when last recorded, which a list started from a kept one need not
  // begin with.
  std::uint64_t Newest() const { return m_held; }

 private:
  std::vector<Entry> m_entries;
  std::uint64_t m_held = 0;
};
