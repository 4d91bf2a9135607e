// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/recent_values.h"

#include <algorithm>

// Keeps the list free of equal values and at most kKept long, whether it starts from a kept list,
// where the first of two equal values stays, or grows through Record, where the newest does.
RecentValues::RecentValues(std::uint64_t start, const std::vector<Entry>& kept) : m_held(start) {
  for (const Entry& entry : kept) {
    if (m_entries.size() < kKept &&
        std::none_of(m_entries.begin(), m_entries.end(),
                     [&](const Entry& e) { return e.value == entry.value; })) {
      m_entries.push_back(entry);
    }
  }
}

void RecentValues::Record(std::uint64_t value, std::string_view cause) {
  m_held = value;
  if (cause == "typed" && !m_entries.empty() && m_entries.front().cause == "typed") {
    m_entries.erase(m_entries.begin());
  }
  // Comes before the insert, so recording 5 over 7, 5 leaves 5, 7.
  std::erase_if(m_entries, [value](const Entry& e) { return e.value == value; });
  m_entries.insert(m_entries.begin(), Entry{value, std::string(cause)});
  if (m_entries.size() > kKept) {
    m_entries.resize(kKept);
  }
}
