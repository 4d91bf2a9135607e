// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/recent_values.h"

#include <algorithm>

// An equal older entry goes before the new one enters, so values stay unique and the cut drops the
// oldest. Typing 1 and then 15 leaves just 15.
void RecentValues::Record(std::uint64_t value, std::string_view cause) {
  if (cause == "typed" && !m_entries.empty() && m_entries.front().cause == "typed") {
    m_entries.erase(m_entries.begin());
  }
  std::erase_if(m_entries, [value](const Entry& e) { return e.value == value; });
  m_entries.insert(m_entries.begin(), Entry{value, std::string(cause)});
  if (m_entries.size() > kKept) {
    m_entries.resize(kKept);
  }
}
