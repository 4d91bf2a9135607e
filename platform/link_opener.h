// Opens a mail or web link with the desktop's own handler for its kind, never through a shell.
// Tests put a recorder in its place (test_seams.h).
#pragma once

#include <string_view>

// Whether the link was handed over to a handler.
bool OpenLink(std::string_view link);
