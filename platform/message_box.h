// A modal message box with a text (a line feed breaks the line), a caption, one OK button and
// the icon the type asks for. Tests find it as the active modal widget named "MessageBox".
#pragma once

#include <string_view>

class QWidget;

int ShowMessageBox(QWidget* owner, std::string_view text, std::string_view caption, unsigned type);
