// Opens a mail or web link with the desktop's own handler for its kind, never through a shell.
// Tests put a recorder in its place (test_seams.h).
#pragma once

#include <string_view>

// showCommand and the verb ("open" for 0, "new" for 1) are accepted for the program's sake; the
// desktop decides how its handler shows. Returns a value above 32 when the link was handed over.
int OpenLink(std::string_view link, int showCommand, int verbNew);
