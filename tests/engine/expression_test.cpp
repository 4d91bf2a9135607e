// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/expression.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace {

// The sanitizers' build checks each memory access and each operation, some fifty times slower
// here: it is held to no more than a guard against a quadratic path.
#if defined(__SANITIZE_ADDRESS__)
constexpr auto kMegabyteTime = std::chrono::milliseconds(5000);
#else
// The limit for one text of about a million characters in AMegabyteIsAnsweredQuickly, measured on
// the wall clock.
constexpr auto kMegabyteTime = std::chrono::milliseconds(50);
#endif

// kAll is also what -1 becomes in 64 bits, and expected values are written relative to it: kAll -
// 3 is -4.
constexpr std::uint64_t kAll = ~std::uint64_t{0};
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
// The values behind the names A, B and C, which expressions may write in either case. A & B is
// 0x10, neither zero nor one of the operands, so the precedence cases can tell the readings apart.
const ExpressionRegisters kRegisters{0x12, 0xF0, 0x1234};

struct ValueCase {
  const char* text;
  std::uint64_t value;
  const char* wrapNote;  // "" when the result did not wrap
};

// Checks value, note and flag of each row. A row without a value ends the function, because the
// dereference after it needs one, and the rest of that list is then not checked.
void ExpectValues(const std::vector<ValueCase>& cases) {
  for (const auto& c : cases) {
    const ExpressionResult r = EvaluateExpression(c.text, kRegisters);
    ASSERT_TRUE(r.value.has_value()) << c.text << ": " << r.error;
    EXPECT_EQ(*r.value, c.value) << c.text;
    EXPECT_EQ(r.wrapNote, c.wrapNote) << c.text;
    // The flag and the note must agree: a result is marked as wrapped exactly when there is a note
    // to show.
    EXPECT_EQ(r.wrapped, std::string(c.wrapNote).size() > 0) << c.text;
  }
}

TEST(Expression, OperatorsAtTheEdges) {
  // Arithmetic is on unsigned 64-bit values, so -1 / 2 is kAll / 2, -1 < 0 is false and >> brings
  // in zeros. "-1" is read as one number and carries no note, whereas "- 1" applies the minus
  // operator to 1 and reports a wrap. The bit count in a note is that of the exact result: 0x3F <<
  // 62 has six bits moved up by 62, so 68.
  ExpectValues({
      {"0", 0, ""},
      {"-0", 0, ""},
      {"~0", kAll, ""},
      {"-1", kAll, ""},
      {"- 1", kAll, "wrapped: the exact result is negative"},
      {"-(0)", 0, ""},
      {"+5", 5, ""},
      {"!0", 1, ""},
      {"!7", 0, ""},
      {"18446744073709551615 + 1", 0, "wrapped: the exact result needs 65 bits"},
      {"18446744073709551615 + 0", kAll, ""},
      {"0 - 1", kAll, "wrapped: the exact result is negative"},
      {"1 - 1", 0, ""},
      {"0x8000000000000000 * 2", 0, "wrapped: the exact result needs 65 bits"},
      {"0xFFFFFFFFFFFFFFFF * 0xFFFFFFFFFFFFFFFF", 1, "wrapped: the exact result needs 128 bits"},
      {"0x4000000000000000 * 2", kTop, ""},
      {"1 << 63", kTop, ""},
      {"3 << 63", kTop, "wrapped: the exact result needs 65 bits"},
      {"7 << 62", kTop | (kTop >> 1), "wrapped: the exact result needs 65 bits"},
      {"0x3F << 62", kTop | (kTop >> 1), "wrapped: the exact result needs 68 bits"},
      {"0 << 63", 0, ""},
      {"1 << 0", 1, ""},
      {"-1 >> 63", 1, ""},
      {"-1 >> 60", 15, ""},
      {"0x8000000000000000 >> 63", 1, ""},
      {"7 / 2", 3, ""},
      {"7 % 2", 1, ""},
      {"-1 / 2", kAll / 2, ""},
      {"0 / 5", 0, ""},
      {"2 < 3", 1, ""},
      {"-1 < 0", 0, ""},
      {"3 <= 3", 1, ""},
      {"4 > 3", 1, ""},
      {"3 >= 4", 0, ""},
      {"5 == 5", 1, ""},
      {"5 != 5", 0, ""},
      {"0xF0 & 0x3C", 0x30, ""},
      {"0xF0 ^ 0x3C", 0xCC, ""},
      {"0xF0 | 0x0F", 0xFF, ""},
      {"2 && 3", 1, ""},
      {"2 && 0", 0, ""},
      {"0 || 0", 0, ""},
      {"0 || 9", 1, ""},
      {"1 ? 2 : 3", 2, ""},
      {"0 ? 2 : 3", 3, ""},
  });
}

TEST(Expression, PrecedenceAndAssociativityAreCs) {
  // Most rows are chosen so that another grouping gives a different number: 10 - 4 - 3 would be 9
  // from the right, and 1 ? 2 : 0 ? 3 : 4 would be 3 from the left. In "-2 * 3" the operand is
  // 2^64 - 2, so the exact product is 3 * 2^64 - 6 and needs 66 bits.
  ExpectValues({
      {"1 + 2 << 3", 24, ""},
      {"1 << 2 + 3", 32, ""},
      {"a & b == c", 0, ""},  // a & (b == c): 0x12 & 0
      {"(a & b) == 0x10", 1, ""},
      {"2 + 3 * 4", 14, ""},
      {"(2 + 3) * 4", 20, ""},
      {"10 - 4 - 3", 3, ""},
      {"100 / 10 / 5", 2, ""},
      {"2 * 3 % 4", 2, ""},
      {"1 | 2 ^ 3 & 4", 3, ""},  // 1 | (2 ^ (3 & 4))
      {"1 < 2 == 1", 1, ""},
      {"2 == 2 < 3", 0, ""},   // 2 == (2 < 3)
      {"0 || 1 && 0", 0, ""},  // 0 || (1 && 0)
      {"1 || 0 && 0", 1, ""},
      {"1 ? 2 : 0 ? 3 : 4", 2, ""},
      {"0 ? 2 : 0 ? 3 : 4", 4, ""},
      {"-2 * 3", kAll - 5, "wrapped: the exact result needs 66 bits"},
      {"~1 + 1", kAll, ""},
      {"!1 + 1", 1, ""},
      {"- -1", 1, "wrapped: the exact result is negative"},
      {"(A << 4) | 0x0F", 0x12F, ""},
      {"B * 3 + 7", 0xF0 * 3 + 7, ""},
      {"A + b + C", 0x12 + 0xF0 + 0x1234, ""},
      {"1<<2|1", 5, ""},
  });
}

TEST(Expression, ShortCircuitsAsCDoes) {
  // The side that is not taken must add neither an error nor a wrap note. It is still parsed, as a
  // syntax error there has to be found.
  ExpectValues({
      {"0 && 1 / 0", 0, ""},
      {"1 || 1 / 0", 1, ""},
      {"1 ? 5 : 1 / 0", 5, ""},
      {"0 ? 1 << 64 : 6", 6, ""},
      {"0 && 0 - 1", 0, ""},  // no wrap where nothing was computed
  });
}

TEST(Expression, NumbersAreReadAsPasteReadsThem) {
  // The suffix sets the width: -1u is 32 bits of ones, -1ull is 64, and -128i8 is sign-extended to
  // 64. 0789 is decimal because 8 and 9 can't be octal, while 0755 is refused in the error cases
  // below.
  ExpectValues({
      {"0xDEAD_BEEF", 0xDEADBEEF, ""},
      {"0b1010 + 0o17", 25, ""},
      {"0FFh + 1010b", 265, ""},
      {"1'000'000", 1000000, ""},
      {"0xFFu", 255, ""},
      {"-1u", 0xFFFFFFFF, ""},
      {"-1ull", kAll, ""},
      {"0xFF_u8", 255, ""},
      {"-128i8", static_cast<std::uint64_t>(-128), ""},
      {"-0x8000000000000000", kTop, ""},
      {"0789", 789, ""},
  });
}

TEST(Expression, Functions) {
  // Counts at both ends are where a plain shift would go wrong: rotl(5, 0) and mask(64) would
  // shift by 64, which C++ leaves undefined. clz and ctz of 0 give 64. bits() takes the high bit
  // before the low one, both included: bits 11 to 4 of 0xABCD are 0xBC. min and max compare
  // unsigned, so -1 is the largest value.
  ExpectValues({
      {"rotl(0x8000000000000001, 1)", 3, ""},
      {"rotr(1, 1)", kTop, ""},
      {"rotl(5, 0)", 5, ""},
      {"rotr(1, 63)", 2, ""},
      {"bswap(0x0102030405060708)", 0x0807060504030201, ""},
      {"bitrev(1)", kTop, ""},
      {"bitrev(0)", 0, ""},
      {"popcount(-1)", 64, ""},
      {"popcount(0)", 0, ""},
      {"clz(0)", 64, ""},
      {"clz(1)", 63, ""},
      {"clz(-1)", 0, ""},
      {"ctz(0)", 64, ""},
      {"ctz(0x8000000000000000)", 63, ""},
      {"bit(0)", 1, ""},
      {"bit(63)", kTop, ""},
      {"mask(0)", 0, ""},
      {"mask(4)", 15, ""},
      {"mask(64)", kAll, ""},
      {"bits(0xABCD, 11, 4)", 0xBC, ""},
      {"bits(-1, 63, 0)", kAll, ""},
      {"bits(0x8000000000000000, 63, 63)", 1, ""},
      {"sext(0x80, 8)", kAll - 0x7F, ""},
      {"sext(0x7F, 8)", 0x7F, ""},
      {"sext(1, 1)", kAll, ""},
      {"sext(0x1234, 64)", 0x1234, ""},
      {"asr(0x8000000000000000, 63)", kAll, ""},
      {"asr(-16, 2)", kAll - 3, ""},
      {"asr(16, 2)", 4, ""},
      {"asr(-1, 0)", kAll, ""},
      {"min(3, 1, 2)", 1, ""},
      {"max(3, -1)", kAll, ""},
      {"ROTL(1, 4) + Max(1, 2)", 18, ""},
      {"popcount ( a )", 2, ""},
  });
}

TEST(Expression, ErrorsSayWhatAndWhere) {
  struct Case {
    const char* text;
    const char* error;
    int column;
  };
  // Columns count from 1, and an error at the end of the text points one past it: "1 +" gives 4. A
  // bad count or divisor is reported where that operand starts, a wrong number of arguments at the
  // function's name. A syntax error anywhere wins over an arithmetic one.
  const Case cases[] = {
      {"(1 + 2))", "unexpected ')' at column 8", 8},
      {"1 + 2 )", "unexpected ')' at column 7", 7},
      {"A + D", "unknown name 'D' at column 5", 5},
      {"1 D", "unexpected 'D' at column 3", 3},
      {"1 + 2 / 0", "division by zero at column 9", 9},
      {"7 % (A - A)", "remainder by zero at column 5", 5},
      {"bit(64)", "shift by 64 at column 5", 5},
      {"1 << 64", "shift by 64 at column 6", 6},
      {"-1 >> 100", "shift by 100 at column 7", 7},
      {"rotl(1, 64)", "rotate by 64 at column 9", 9},
      {"asr(1, -1)", "shift by 18446744073709551615 at column 8", 8},
      {"mask(65)", "no mask of 65 at column 6", 6},
      {"sext(1, 0)", "no sign extension from 0 bits at column 9", 9},
      {"bits(1, 64, 0)", "no bit 64 in 64 bits at column 9", 9},
      {"bits(1, 3, 4)", "low bit 4 above high bit 3 at column 12", 12},
      {"", "unexpected end of expression at column 1", 1},
      {"1 +", "unexpected end of expression at column 4", 4},
      {"(1", "missing ')' at column 3", 3},
      {"1 ? 2", "missing ':' at column 6", 6},
      {"rotl(1)", "rotl takes two arguments at column 1", 1},
      {"min(1)", "min takes two or more arguments at column 1", 1},
      {"foo(1)", "unknown function 'foo' at column 1", 1},
      {"1 + é", "unexpected 'é' at column 5", 5},
      {"é + D", "unexpected 'é' at column 1", 1},
      {"2 * 1.5", "may be a fraction", 5},
      {"0755", "", 1},
      {"1 / 0 + (", "unexpected end of expression at column 10", 10},  // syntax first
      {"1 / 0 + 1 / 0", "division by zero at column 5", 5},            // the first one
      {"1 2", "unexpected '2' at column 3", 3},
      {"1 <<< 2", "unexpected '<' at column 5", 5},
  };
  for (const auto& c : cases) {
    const ExpressionResult r = EvaluateExpression(c.text, kRegisters);
    EXPECT_FALSE(r.value.has_value()) << c.text;
    EXPECT_EQ(r.errorColumn, c.column) << c.text << ": " << r.error;
    // The expected text has three forms. Empty asks just for a message at column 1, a text without
    // "at column" must occur somewhere in the message, and a full one must match exactly. The
    // column itself is compared in all three.
    if (std::string(c.error).empty()) {
      EXPECT_NE(r.error.find("at column 1"), std::string::npos) << r.error;
    } else if (std::string(c.error).find("at column") == std::string::npos) {
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    } else {
      EXPECT_EQ(r.error, c.error) << c.text;
    }
  }
}

TEST(Expression, NestingIsBoundedWithoutOverflowingTheStack) {
  // Repeats the opening and puts a 1 behind it. Closing brackets are added for "(" alone, so
  // "bswap(" and "1?" stay unfinished. The depth error is still expected for them, since the limit
  // is reached before the end of the text.
  const auto nested = [](int levels, const std::string& open) {
    std::string text;
    for (int i = 0; i < levels; ++i) {
      text += open;
    }
    text += "1";
    if (open == "(") {
      text += std::string(levels, ')');
    }
    return text;
  };
  EXPECT_EQ(EvaluateExpression(nested(kMaxExpressionDepth, "("), {}).value, 1u);
  // An even number of ~ cancels out, which is why the 1 comes back unchanged at the limit.
  EXPECT_EQ(EvaluateExpression(nested(kMaxExpressionDepth, "~"), {}).value, 1u);
  for (const char* open : {"(", "-", "~", "bswap(", "1?"}) {
    // A million levels is far past the limit. A parser that recursed once per level without
    // counting would run out of stack here and crash instead of returning an error.
    const ExpressionResult deep = EvaluateExpression(nested(1'000'000, open), {});
    EXPECT_FALSE(deep.value) << open;
    EXPECT_NE(deep.error.find("nested deeper than 256 levels at column"), std::string::npos)
        << deep.error;
  }
}

TEST(Expression, AMegabyteIsAnsweredQuickly) {
  std::string sum = "1";
  while (sum.size() < 1'000'000) {
    sum += " + 1";
  }
  std::string chain = "0";
  while (chain.size() < 1'000'000) {
    // Each repeat runs through several precedence levels, a unary operator, names and brackets,
    // yet nests just one bracket deep, so the length is tested and not the depth limit.
    chain += "|(1<<3)&~A^b*3-(2)";
  }
  const std::string digits(1'000'000, '7');
  const std::string* texts[] = {&sum, &chain, &digits};
  for (const std::string* text : texts) {
    const auto start = std::chrono::steady_clock::now();
    const ExpressionResult r = EvaluateExpression(*text, kRegisters);
    const auto took = std::chrono::steady_clock::now() - start;
    // Either answer will do here, as a million sevens do not fit 64 bits while the other texts are
    // valid. What counts is that there is an answer and that it comes in time.
    EXPECT_TRUE(r.value || !r.error.empty());
    EXPECT_LT(took, kMegabyteTime) << text->substr(0, 20);
  }
  // The text is "1" plus k times " + 1", so its size is 1 + 4k and its value k + 1. With k =
  // 250000 the size is 1000001, and (1000001 + 3) / 4 is 250001.
  EXPECT_EQ(EvaluateExpression(sum, {}).value, (sum.size() + 3) / 4);
}

}  // namespace
