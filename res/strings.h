// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The program's string table, by number.
#pragma once

#include <string_view>

// The text of a string resource; empty for a number the table does not hold.
std::string_view LoadResString(int id);
