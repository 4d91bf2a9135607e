// Reads one number as people write it in code, documents and other programs' output, for
// pasting into a register. It knows nothing of the clipboard or the window.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Accepts, with blanks around it:
//   decimal, with an optional minus sign (a negative number gives its 64-bit two's complement,
//   down to -2^63); 0x/0X, 0b/0B and 0o/0O prefixes; h/H (hexadecimal) and b/B (binary)
//   suffixes; digits in either case; single separators (space _ ' ` ,) between digits.
// Refuses anything else: two numbers, a value that needs more than 64 bits, no digits at all.
std::optional<std::uint64_t> ReadNumber(std::string_view text);
