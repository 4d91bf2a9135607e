// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// A modal message box with a text (a line feed breaks the line), a caption, one OK button and
// an icon. Tests find it as the active modal widget named "MessageBox".
#pragma once

#include <QMessageBox>

#include <string_view>

void ShowMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                    QMessageBox::Icon icon = QMessageBox::NoIcon);
