// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The program's texts are UTF-8 in std::string; Qt's are QString. A UTF-8 view made a QString
// without a std::string in between; the other ways are Qt's own (fromStdString, toStdString).
#pragma once

#include <QString>

#include <string_view>

inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
