// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The expression evaluator against answers worked out here on their own. The input builds a
// random expression tree, which this file evaluates itself (in 128 bits, to know when a result
// wraps) and prints with random blanks, redundant parentheses and the number forms the reader
// takes; the evaluator must give the same value, the same wrapped flag, or an error where the tree
// has one, at the same column. Any other input is evaluated as text and must not crash, with a
// value or an error that names a column inside the text.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/expression.h"

namespace {

using Wide = unsigned __int128;
constexpr std::uint64_t kAll = ~std::uint64_t{0};

[[noreturn]] void Fail(const std::string& text, const std::string& what) {
  std::fprintf(stderr, "expression %s: %s\n", text.substr(0, 400).c_str(), what.c_str());
  std::abort();
}

enum class Kind { Literal, Register, Unary, Binary, Conditional, Call };
// The index is Node::op, shared with kPrecedence: an operator added here needs its entry there at
// the same place and a higher limit in Build.
const char* const kBinary[] = {"*", "/",  "%",  "+",  "-", "<<", ">>", "<",  "<=",
                               ">", ">=", "==", "!=", "&", "^",  "|",  "&&", "||"};
// C's precedence of each binary operator, tightest highest.
const int kPrecedence[] = {10, 10, 10, 9, 9, 8, 8, 7, 7, 7, 7, 6, 6, 5, 4, 3, 2, 1};
const char* const kFunctions[] = {"rotl", "rotr", "bswap", "bitrev", "popcount", "clz", "ctz",
                                  "bit",  "mask", "bits",  "sext",   "asr",      "min", "max"};
const int kArity[] = {2, 2, 1, 1, 1, 1, 1, 1, 1, 3, 2, 2, 2, 3};

struct Node {
  Kind kind = Kind::Literal;
  int op = 0;  // the operator, register or function
  std::uint64_t value = 0;
  std::vector<std::unique_ptr<Node>> children;
  std::size_t start = 0;  // where its text begins, its own parentheses included
};

// at points into the tree, which must therefore live until the error's column has been read.
struct Outcome {
  std::uint64_t value = 0;
  bool wrapped = false;
  bool error = false;
  std::string message;       // the first error, without its column
  const Node* at = nullptr;  // the operand it names
};

// B is 16 below 2^64, so B + 16 wraps; C has bit 63 alone, so C << 1 wraps and asr(C, 63) is all
// ones.
const ExpressionRegisters kRegisters{0x12, 0xFFFFFFFFFFFFFFF0, 0x8000000000000000};

std::unique_ptr<Node> Build(FuzzedDataProvider& in, int depth) {
  auto node = std::make_unique<Node>();
  // Depth 12 forces a literal, which bounds the recursion. An input that has run out gives 0 here,
  // a literal too, so the tree ends when the bytes do.
  const int pick = depth >= 12 ? 0 : in.ConsumeIntegralInRange(0, 9);
  if (pick <= 2) {
    node->kind = pick == 2 ? Kind::Register : Kind::Literal;
    if (node->kind == Kind::Register) {
      node->op = in.ConsumeIntegralInRange(0, 2);
    } else {
      // Values at the edges of the rules, such as 63, 64 and 65 around the shift limit, which
      // random 64-bit numbers would hardly hit.
      const std::uint64_t small[] = {0, 1, 2, 3, 7, 8, 31, 32, 63, 64, 65, 255, 1ull << 63, kAll};
      node->value = in.ConsumeBool() ? small[in.ConsumeIntegralInRange(0, 13)]
                                     : in.ConsumeIntegral<std::uint64_t>();
    }
  } else if (pick == 3) {
    node->kind = Kind::Unary;
    node->op = in.ConsumeIntegralInRange(0, 3);
    node->children.push_back(Build(in, depth + 1));
  } else if (pick <= 6) {
    node->kind = Kind::Binary;
    node->op = in.ConsumeIntegralInRange(0, 17);
    node->children.push_back(Build(in, depth + 1));
    node->children.push_back(Build(in, depth + 1));
  } else if (pick == 7) {
    node->kind = Kind::Conditional;
    for (int i = 0; i < 3; ++i) {
      node->children.push_back(Build(in, depth + 1));
    }
  } else {
    node->kind = Kind::Call;
    node->op = in.ConsumeIntegralInRange(0, 13);
    for (int i = 0; i < kArity[node->op]; ++i) {
      node->children.push_back(Build(in, depth + 1));
    }
  }
  return node;
}

// The number of bits v needs: 2^64 has high = 1 and gives 64 + 1 = 65, so more than 64 means a
// register cannot hold it.
int Bits(Wide v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(v));
}

// Evaluates in C's order: left before right, arguments before the call, only the side of && || ?:
// that is needed. The first wrap and the first error count.
std::uint64_t Eval(const Node& n, Outcome& out) {
  const auto wrap = [&] { out.wrapped = out.wrapped || !out.error; };
  // Overwrites what out holds. The first error stays because binary operators, conditionals and
  // calls return once an operand has set out.error, and unary operators raise none.
  const auto error = [&](std::string message, const Node& at) {
    out.error = true;
    out.message = std::move(message);
    out.at = &at;
    return std::uint64_t{0};
  };
  const auto dec = [](std::uint64_t v) { return std::to_string(v); };
  switch (n.kind) {
    case Kind::Literal:
      return n.value;
    case Kind::Register:
      return n.op == 0 ? kRegisters.a : n.op == 1 ? kRegisters.b : kRegisters.c;
    case Kind::Unary: {
      const std::uint64_t v = Eval(*n.children[0], out);
      // op 1 is minus, computed as 0 - v: -0 is exact, while -1 becomes 2^64 - 1 and wraps.
      if (n.op == 1 && v != 0) {
        wrap();
      }
      return n.op == 0 ? v : n.op == 1 ? 0 - v : n.op == 2 ? ~v : (v == 0 ? 1 : 0);
    }
    case Kind::Conditional: {
      const std::uint64_t c = Eval(*n.children[0], out);
      if (out.error) {
        return 0;
      }
      // The branch not taken is left unevaluated, so 1 ? 2 : 1 / 0 is 2 without an error.
      return Eval(*n.children[c != 0 ? 1 : 2], out);
    }
    case Kind::Binary: {
      const std::uint64_t l = Eval(*n.children[0], out);
      if (out.error) {
        return 0;
      }
      const std::string op = kBinary[n.op];
      // Must come before the right side is evaluated: 0 && 1 / 0 is 0, with no error.
      if (op == "&&" && l == 0) {
        return 0;
      }
      if (op == "||" && l != 0) {
        return 1;
      }
      const std::uint64_t r = Eval(*n.children[1], out);
      if (out.error) {
        return 0;
      }
      const Wide wl = l;
      const Wide wr = r;
      if (op == "*") {
        // The product is taken in 128 bits, where two 64-bit factors cannot overflow: 2^32 * 2^32
        // needs 65 bits, so it wraps and leaves 0.
        if (Bits(wl * wr) > 64) {
          wrap();
        }
        return l * r;
      }
      if (op == "/" || op == "%") {
        return r == 0 ? error(op == "/" ? "division by zero" : "remainder by zero", *n.children[1])
               : op == "/" ? l / r
                           : l % r;
      }
      if (op == "+") {
        if (Bits(wl + wr) > 64) {
          wrap();
        }
        return l + r;
      }
      if (op == "-") {
        if (r > l) {
          wrap();
        }
        return l - r;
      }
      if (op == "<<" || op == ">>") {
        // Must precede the shifts below, since C++ leaves a 64-bit shift by 64 or more undefined.
        if (r >= 64) {
          return error("shift by " + dec(r), *n.children[1]);
        }
        // Wraps when a set bit passes bit 63: 1 << 63 needs 1 + 63 = 64 bits and fits, 3 << 63
        // needs 65. A right shift drops bits without counting as a wrap.
        if (op == "<<" && l != 0 && std::bit_width(l) + static_cast<int>(r) > 64) {
          wrap();
        }
        return op == "<<" ? l << r : l >> r;
      }
      if (op == "<")
        return l < r;
      if (op == "<=")
        return l <= r;
      if (op == ">")
        return l > r;
      if (op == ">=")
        return l >= r;
      if (op == "==")
        return l == r;
      if (op == "!=")
        return l != r;
      if (op == "&")
        return l & r;
      if (op == "^")
        return l ^ r;
      if (op == "|")
        return l | r;
      return r != 0 ? 1 : 0;  // && and || with the left side not deciding
    }
    case Kind::Call: {
      std::vector<std::uint64_t> a;
      for (const auto& child : n.children) {
        a.push_back(Eval(*child, out));
        if (out.error) {
          return 0;
        }
      }
      const std::string f = kFunctions[n.op];
      const auto low = [](std::uint64_t k) { return k >= 64 ? kAll : (std::uint64_t{1} << k) - 1; };
      if (f == "rotl" || f == "rotr") {
        if (a[1] >= 64)
          return error("rotate by " + dec(a[1]), *n.children[1]);
        return f == "rotl" ? std::rotl(a[0], static_cast<int>(a[1]))
                           : std::rotr(a[0], static_cast<int>(a[1]));
      }
      if (f == "bswap")
        return __builtin_bswap64(a[0]);
      if (f == "bitrev") {
        std::uint64_t r = 0;
        for (int i = 0; i < 64; ++i)
          r |= ((a[0] >> i) & 1) << (63 - i);
        return r;
      }
      if (f == "popcount")
        return static_cast<std::uint64_t>(std::popcount(a[0]));
      // The library's zero counts are defined for 0 and give 64, so clz(0) and ctz(0) are 64 and
      // no error.
      if (f == "clz")
        return static_cast<std::uint64_t>(std::countl_zero(a[0]));
      if (f == "ctz")
        return static_cast<std::uint64_t>(std::countr_zero(a[0]));
      if (f == "bit")
        return a[0] >= 64 ? error("shift by " + dec(a[0]), *n.children[0])
                          : std::uint64_t{1} << a[0];
      // A width of 64 is valid and gives all ones, while bit stops at 63.
      if (f == "mask")
        return a[0] > 64 ? error("no mask of " + dec(a[0]), *n.children[0]) : low(a[0]);
      if (f == "bits") {
        // The high bit is tested first, so bits(A, 70, 80) blames 70. Together the tests keep the
        // width a[1] - a[2] + 1 within 1 to 64.
        if (a[1] > 63 || a[2] > a[1])
          return a[1] > 63 ? error("no bit " + dec(a[1]) + " in 64 bits", *n.children[1])
                           : error("low bit " + dec(a[2]) + " above high bit " + dec(a[1]),
                                   *n.children[2]);
        // bits(0xABCD, 11, 4): shifted right by 4 it is 0xABC, and low(8) leaves 0xBC.
        return (a[0] >> a[2]) & low(a[1] - a[2] + 1);
      }
      if (f == "sext") {
        if (a[1] == 0 || a[1] > 64)
          return error("no sign extension from " + dec(a[1]) + " bits", *n.children[1]);
        const Wide sign = Wide{1} << (a[1] - 1);
        const Wide v = a[0] & low(a[1]);
        // Flipping the sign bit and then subtracting it copies it upwards. For sext(0x80, 8) the
        // flip gives 0, and 0 - 0x80 is 0xFFFFFFFFFFFFFF80; 0x7F flips to 0xFF and comes back as
        // 0x7F.
        return static_cast<std::uint64_t>((v ^ sign) - sign);
      }
      if (f == "asr") {
        if (a[1] >= 64)
          return error("shift by " + dec(a[1]), *n.children[1]);
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(a[0]) >> a[1]);
      }
      std::uint64_t v = a[0];
      for (const std::uint64_t x : a)
        v = f == "min" ? std::min(v, x) : std::max(v, x);
      return v;
    }
  }
  return 0;
}

std::string Digits(std::uint64_t v, int base, bool upper) {
  if (v == 0)
    return "0";
  std::string s;
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  for (; v != 0; v /= static_cast<std::uint64_t>(base))
    s.insert(s.begin(), digits[v % base]);
  return s;
}

// A separator between some digits, as code writes them.
std::string Separated(FuzzedDataProvider& in, const std::string& digits) {
  if (digits.size() < 2 || !in.ConsumeBool())
    return digits;
  std::string s(1, digits[0]);
  const char sep = in.ConsumeBool() ? '_' : '\'';
  // Starts at 1 and puts the separator before a digit, so it stands between two digits and never
  // doubles: 1234 may become 12_34, not _1234 or 1234_.
  for (std::size_t i = 1; i < digits.size(); ++i) {
    if (in.ConsumeIntegralInRange(0, 3) == 0)
      s += sep;
    s += digits[i];
  }
  return s;
}

std::string NumberText(FuzzedDataProvider& in, std::uint64_t v) {
  switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0:
      return "0x" + Separated(in, Digits(v, 16, in.ConsumeBool()));
    case 1:
      return "0X" + Separated(in, Digits(v, 16, true));
    case 2:
      return (in.ConsumeBool() ? "0b" : "0B") + Separated(in, Digits(v, 2, false));
    case 3:
      return "0o" + Separated(in, Digits(v, 8, false));
    case 4: {
      // The 0 in front makes the number begin with a digit: 255 is 0FFh, where FFh would begin
      // like a name.
      const std::string hex = Digits(v, 16, in.ConsumeBool());
      return "0" + hex + (in.ConsumeBool() ? "h" : "H");
    }
    case 5:
      // 0 is written plain, as 0b would be the binary prefix with no digits behind it; 5 is 101b.
      return v == 0 ? "0" : Digits(v, 2, false) + "b";
    case 6:
      return Digits(v, 10, false) + (in.ConsumeBool() ? "ull" : "ULL");
    default:
      return Separated(in, Digits(v, 10, false));
  }
}

std::string Blank(FuzzedDataProvider& in) {
  const char* blanks[] = {"", "", " ", "  ", "\t", "\n"};
  return blanks[in.ConsumeIntegralInRange(0, 5)];
}

// Appends the node's text, with parentheses wherever C's rules need them and some where they do
// not, and notes where it begins.
void Print(FuzzedDataProvider& in, Node& n, int context, std::string& out) {
  // Taken before the parenthesis goes out, as an error points at the operand's own parenthesis: in
  // 1/(0) that is column 3.
  n.start = out.size();
  const int own = n.kind == Kind::Unary         ? 11
                  : n.kind == Kind::Binary      ? kPrecedence[n.op]
                  : n.kind == Kind::Conditional ? 0
                                                : 12;
  // context is the lowest precedence that may stand bare here; below it parentheses are a must and
  // no input is consumed for the choice. Otherwise one drawn value in eight adds redundant ones.
  const bool parenthesised = own < context || in.ConsumeIntegralInRange(0, 7) == 0;
  if (parenthesised) {
    out += "(" + Blank(in);
  }
  switch (n.kind) {
    case Kind::Literal:
      out += NumberText(in, n.value);
      break;
    case Kind::Register: {
      const char* names[] = {"A", "B", "C", "a", "b", "c"};
      out += names[n.op + (in.ConsumeBool() ? 3 : 0)];
      break;
    }
    case Kind::Unary: {
      out += std::string(1, "+-~!"[n.op]) + Blank(in);
      // "-" right before a digit would read the number with its sign: a literal or a signed
      // operand goes in parentheses.
      Node& operand = *n.children[0];
      // The operand's start lies behind these parentheses, which harms no column: errors name the
      // right side of a binary operator or an argument of a call.
      const bool bare = operand.kind == Kind::Literal || operand.kind == Kind::Unary;
      if (bare) {
        out += "(";
      }
      Print(in, operand, 11, out);
      if (bare) {
        out += ")";
      }
      break;
    }
    case Kind::Binary:
      // Left-associative: the right operand needs parentheses at the same level.
      Print(in, *n.children[0], own, out);
      out += Blank(in) + kBinary[n.op] + Blank(in);
      // In 1 - (2 - 3) the inner minus has 9 against 10 here and gets parentheses; as the left
      // operand it has 9 against 9 and may go without.
      Print(in, *n.children[1], own + 1, out);
      break;
    case Kind::Conditional:
      // With 1 an || stands bare in the condition and another conditional gets parentheses. The
      // branches take 0, as a ? b : c ? d : e groups to the right.
      Print(in, *n.children[0], 1, out);
      out += Blank(in) + "?" + Blank(in);
      Print(in, *n.children[1], 0, out);
      out += Blank(in) + ":" + Blank(in);
      Print(in, *n.children[2], 0, out);
      break;
    case Kind::Call:
      out += std::string(kFunctions[n.op]) + Blank(in) + "(";
      for (std::size_t i = 0; i < n.children.size(); ++i) {
        out += (i == 0 ? "" : ",") + Blank(in);
        Print(in, *n.children[i], 0, out);
        out += Blank(in);
      }
      out += ")";
      break;
  }
  if (parenthesised) {
    out += Blank(in) + ")";
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 0 && data[0] == '#') {
    // Any text: a value or an error inside it, never a crash.
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const ExpressionResult r = EvaluateExpression(text, kRegisters);
    if (r.value.has_value() == !r.error.empty())
      Fail(text, "a value and an error, or neither");
    // Columns count from 1, and one past the last character stands for the end of the text; an
    // empty text allows column 1 alone.
    if (!r.value && (r.errorColumn < 1 || r.errorColumn > static_cast<int>(text.size()) + 1)) {
      Fail(text, "the error's column is outside the text: " + r.error);
    }
    return 0;
  }
  // An empty input works too: each read gives 0, which builds the literal 0 and prints it as
  // (0x0).
  FuzzedDataProvider in(data, size);
  const std::unique_ptr<Node> tree = Build(in, 0);
  Outcome want;
  const std::uint64_t value = Eval(*tree, want);
  std::string text = Blank(in);
  // Appends to the text that already holds the leading blank, because start is an offset into the
  // whole text; it must run before want.at->start is read.
  Print(in, *tree, 0, text);
  text += Blank(in);
  const ExpressionResult got = EvaluateExpression(text, kRegisters);
  // After an error neither value nor wrap is compared. For 1/0 the right operand starts at offset
  // 2, so the evaluator must say "division by zero at column 3".
  if (want.error) {
    // The text is ASCII: a column is its offset plus one.
    const std::string error = want.message + " at column " + std::to_string(want.at->start + 1);
    if (got.error != error) {
      Fail(text, "\"" + got.error + "\", not \"" + error + "\"");
    }
    return 0;
  }
  if (!got.value)
    Fail(text, "an error where there is none: " + got.error);
  if (*got.value != value) {
    Fail(text, "value " + std::to_string(*got.value) + ", not " + std::to_string(value));
  }
  // A wrap on a side that && || ?: skips must not count: 1 || B + 16 has to come back without the
  // flag.
  if (got.wrapped != want.wrapped)
    Fail(text, want.wrapped ? "no wrap note" : "a wrap note");
  return 0;
}
