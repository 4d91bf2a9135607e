// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Evaluates an expression of C's integer operators on 64 bits, with the registers as names A, B
// and C, and says where it cannot. Its numbers are read by the number reader; it knows nothing of
// the window, the Inspector or the terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ExpressionRegisters {
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  std::uint64_t c = 0;
};

// How deep parentheses, unary operators, function calls and ?: may nest in one expression.
constexpr int kMaxExpressionDepth = 256;

struct ExpressionResult {
  std::optional<std::uint64_t> value;  // empty when the expression has an error
  std::string error;                   // "unexpected ')' at column 7"
  int errorColumn = 0;                 // 1-based, in characters; 0 without an error
  // The first operation (+ - * << or unary minus) whose exact result did not fit in 64 bits,
  // and the note that says so: "wrapped: the exact result needs 67 bits".
  bool wrapped = false;
  std::string wrapNote;
};

// Unsigned 64-bit arithmetic modulo 2^64, as C's uint64_t has it, with C's precedence and
// associativity: unary + - ~ !; * / %; + -; << >>; < <= > >=; == !=; &; ^; |; &&; ||; ?:.
// Comparisons and logical operators give 0 or 1; && || and ?: evaluate only the side they need.
// The functions rotl rotr bswap bitrev popcount clz ctz bit mask bits sext asr min max. A number
// is the longest run of letters, digits, _ ' ` and . starting with a digit, read by ParseNumber;
// a minus sign right before a number is read with it ("-1" is all ones, as pasted). Division by
// zero and shift or rotate counts of 64 or more are errors. A syntax error anywhere comes before
// an error of arithmetic.
ExpressionResult EvaluateExpression(std::string_view text, const ExpressionRegisters& registers);
