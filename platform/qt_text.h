// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The program's texts are UTF-8 in std::string; Qt's are QString. One conversion for the kit.
#pragma once

#include <QString>

#include <string_view>

inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
