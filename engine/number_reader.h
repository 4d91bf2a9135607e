// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Reads one number as people write it in code, documents and other programs' output, for
// pasting into a register, and says why when the text is not one. It knows nothing of the
// clipboard or the window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Why a text was not read as a number.
enum class Refusal {
  None,
  NoNumber,        // blank
  NotANumber,      // "hello", "1e3", "0x"
  OutOfRange,      // beyond 64 bits, or outside the type its suffix names
  SeveralNumbers,  // "12 34", "40 30 20 10", "1,2,3"
  Fraction,        // "3,14", "1.5"
  AmbiguousOctal,  // "0755": octal to C, Go and gdb, decimal to everyone else
  ByteList,        // "{0xEF, 0xBE}": its order is its writer's guess
};

struct ParsedNumber {
  std::optional<std::uint64_t> value;
  // Below zero in its type: value holds its 64-bit two's complement. "-1u" is no such number
  // (C makes it 2^32 - 1).
  bool negative = false;
  Refusal refusal = Refusal::None;
  std::string why;  // one sentence quoting the text (cut when long), when refused
};

// Takes, with blanks around it:
//   decimal; 0x/0X, 0b/0B and 0o/0O prefixes; h/H (hexadecimal) and b/B (binary) suffixes;
//   digits in either case; a plus or minus sign before any of these (a negative number gives
//   its 64-bit two's complement, down to -2^63);
//   single separators _ ' and ` between digits (and _ right after a prefix); a space or a comma
//   only between the groups of a thousands separator (1 000 000, 1,000,000: the first group of
//   1 to 3 digits, not starting with 0, every other of 3) or, after 0x or 0b, between groups of
//   4 digits (the first of 1 to 4), one kind of separator in a number that has them;
//   the type suffixes of code: C's u, l, ul, lu, ll, ull and llu in any case, and Rust's u8,
//   u16, u32, u64, i8, i16, i32 and i64 with or without an underscore before them (not after an
//   h or b suffix). The number must fit its type (0x1FF_u8, 128i8 and -1u8 are refused, -128i8
//   is taken), and a minus sign works in the type, as C's does: -1u is 2^32 - 1, -1ull 2^64 - 1.
// Refuses anything else, each with its reason: several numbers, a fraction, a value that needs
// more than 64 bits, a decimal with a leading zero that C would read as octal ("0755"; "0789"
// and "007" mean one thing only), no digits at all, a byte initializer.
ParsedNumber ParseNumber(std::string_view text);
