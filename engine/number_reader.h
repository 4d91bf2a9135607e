// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Reads one number as people write it in code, documents and other programs' output, for
// pasting into a register. It knows nothing of the clipboard or the window.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Accepts, with blanks around it:
//   decimal, with an optional minus sign (a negative number gives its 64-bit two's complement,
//   down to -2^63); 0x/0X, 0b/0B and 0o/0O prefixes; h/H (hexadecimal) and b/B (binary)
//   suffixes; digits in either case; single separators (space _ ' ` ,) between digits;
//   a plus sign before any of these;
//   the type suffixes of code: C's u, l, ul, lu, ll, ull and llu in any case, and Rust's u8, u16,
//   u32, u64, i8, i16, i32 and i64 with or without an underscore before them (not after an h or
//   b suffix). The number must fit its type: 0x1FF_u8 is refused, -128i8 is taken.
// Refuses anything else: two numbers, a value that needs more than 64 bits, no digits at all, a
// byte initializer ("{0xEF, 0xBE}": its order is its writer's guess).
std::optional<std::uint64_t> ReadNumber(std::string_view text);
