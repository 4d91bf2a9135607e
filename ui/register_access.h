// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// What the windows beside the calculator (the Inspector and its named fields) need of it: its
// registers, their recent values, and a way to put a value into A or B as a command does.
#pragma once

#include <cstdint>
#include <string>

#include "engine/recent_values.h"

struct CalcState;

class RegisterAccess {
 public:
  virtual const CalcState& State() const = 0;
  // The values A or B held, newest first.
  virtual const RecentValues& Recent(int row) const = 0;
  // Puts a value into A or B as a command does; the cause is what its recent values say.
  virtual void PutRegister(int row, std::uint64_t value, std::string cause) = 0;

 protected:
  ~RegisterAccess() = default;
};
