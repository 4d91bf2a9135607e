// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/expression.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "engine/number_reader.h"

namespace {

__extension__ using Wide = unsigned __int128;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
// What a number literal may hold: the reader then says whether it is one.
bool IsNumberChar(char c) {
  // Letters take in prefixes, hexadecimal digits and the underscore, and the point is here so that
  // a text like 1.5 reaches the reader whole and is judged as one.
  return IsDigit(c) || IsLetter(c) || c == '\'' || c == '`' || c == '.';
}
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
int BitWidth(std::uint64_t v) {
  return static_cast<int>(std::bit_width(v));
}
// The n lowest bits set. A shift by 64 is undefined in C++, so 64 and above are answered apart,
// with all bits set.
std::uint64_t Mask(std::uint64_t n) {
  return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
}
// Bit 0 is taken first and pushed up by the 63 that follow, so it ends as bit 63: 1 becomes
// 0x8000000000000000.
std::uint64_t ReverseBits64(std::uint64_t v) {
  std::uint64_t r = 0;
  for (int i = 0; i < 64; ++i) {
    r = (r << 1) | ((v >> i) & 1);
  }
  return r;
}
// The same scheme with whole bytes: 0x0102030405060708 becomes 0x0807060504030201.
std::uint64_t SwapBytes64(std::uint64_t v) {
  std::uint64_t r = 0;
  for (int i = 0; i < 8; ++i) {
    r = (r << 8) | ((v >> (8 * i)) & 0xFF);
  }
  return r;
}
std::string Decimal(std::uint64_t v) {
  return std::to_string(v);
}

// An argument's value with the byte offset where it starts, so that an error found after the call
// was read can still point at the argument at fault.
struct Argument {
  std::uint64_t value = 0;
  std::size_t at = 0;
};

// One pass over the text: each level of precedence is one function that reads its operands and
// computes as it goes, so that a chain of a million operators is a loop and only nesting recurses.
// `live` is false inside the side of && || ?: that C does not evaluate: it is read, not computed.
class Evaluator {
 public:
  Evaluator(std::string_view text, const ExpressionRegisters& registers)
      : m_text(text), m_registers(registers) {}

  ExpressionResult Run() {
    const std::uint64_t v = Conditional(true);
    if (!m_failed) {
      // A complete expression may still be followed by text, as in "1 2"; whatever is left after
      // the blanks is an error.
      SkipBlanks();
      if (m_pos < m_text.size()) {
        Unexpected();
      }
    }
    ExpressionResult result;
    // Syntax comes first even when the arithmetic error stands further left: "1/0 + )" reports the
    // parenthesis. The value keeps its default in both error cases.
    if (m_failed) {
      result.error = m_syntax;
      result.errorColumn = m_syntaxColumn;
    } else if (!m_arithmetic.empty()) {
      result.error = m_arithmetic;
      result.errorColumn = m_arithmeticColumn;
    } else {
      result.value = v;
      result.wrapped = !m_wrapNote.empty();
      result.wrapNote = m_wrapNote;
    }
    return result;
  }

 private:
  // Turns a byte offset into a column counted from 1, in characters: UTF-8 continuation bytes
  // (10xxxxxx) are not counted, so the byte after a two-byte letter at the start is column 2.
  int Column(std::size_t at) const {
    int column = 1;
    for (std::size_t i = 0; i < at && i < m_text.size(); ++i) {
      if ((static_cast<unsigned char>(m_text[i]) & 0xC0) != 0x80) {
        ++column;
      }
    }
    return column;
  }
  // Only the first error is kept; later ones are mostly its consequences. m_failed also makes Take
  // refuse, which ends the operator loops on the way out.
  void Syntax(const std::string& what, std::size_t at) {
    if (!m_failed) {
      m_failed = true;
      m_syntaxColumn = Column(at);
      m_syntax = what + " at column " + std::to_string(m_syntaxColumn);
    }
  }
  // Doesn't stop the reading, so callers must go on with some value, 0 in this class. Nothing is
  // recorded for an operand that C would skip.
  void Arithmetic(bool live, const std::string& what, std::size_t at) {
    if (live && m_arithmetic.empty()) {
      m_arithmeticColumn = Column(at);
      m_arithmetic = what + " at column " + std::to_string(m_arithmeticColumn);
    }
  }
  // The first wrap wins, and its bit count belongs to that one operation, not to the whole
  // expression.
  void Wrapped(bool live, int bits) {
    if (live && m_wrapNote.empty()) {
      m_wrapNote = "wrapped: the exact result needs " + std::to_string(bits) + " bits";
    }
  }
  void WrappedNegative(bool live) {
    if (live && m_wrapNote.empty()) {
      m_wrapNote = "wrapped: the exact result is negative";
    }
  }
  // "unexpected ')'", or the end of the text.
  void Unexpected() {
    if (m_pos >= m_text.size()) {
      Syntax("unexpected end of expression", m_pos);
      return;
    }
    // Takes the continuation bytes along, so that the message quotes a whole character and not the
    // first byte of one.
    std::size_t end = m_pos + 1;
    while (end < m_text.size() && (static_cast<unsigned char>(m_text[end]) & 0xC0) == 0x80) {
      ++end;
    }
    Syntax("unexpected '" + std::string(m_text.substr(m_pos, end - m_pos)) + "'", m_pos);
  }
  // At the end of the text the message names the character that is missing; elsewhere it names the
  // one found in its place.
  void Expect(char c) {
    SkipBlanks();
    if (m_pos < m_text.size() && m_text[m_pos] == c) {
      ++m_pos;
    } else if (m_pos >= m_text.size()) {
      Syntax(std::string("missing '") + c + "'", m_pos);
    } else {
      Unexpected();
    }
  }

  void SkipBlanks() {
    while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' ||
                                     m_text[m_pos] == '\n' || m_text[m_pos] == '\r')) {
      ++m_pos;
    }
  }
  // Answers '\0' beyond the end, so callers can look ahead without checking the length.
  char At(std::size_t offset) const {
    return m_pos + offset < m_text.size() ? m_text[m_pos + offset] : '\0';
  }
  // Takes an operator unless the character after it makes it another one ("<" in "<<").
  bool Take(std::string_view op, char unlessFollowedBy = '\0', char norBy = '\0') {
    if (m_failed) {
      return false;
    }
    SkipBlanks();
    if (m_text.substr(m_pos, op.size()) != op) {
      return false;
    }
    const char next = At(op.size());
    // The test for '\0' matters at the end of the text: there next equals the default of both
    // parameters, and without it an operator standing last would be refused.
    if (next != '\0' && (next == unlessFollowedBy || next == norBy)) {
      return false;
    }
    m_pos += op.size();
    return true;
  }
  std::size_t OperandStart() {
    SkipBlanks();
    return m_pos;
  }
  // Bounds the recursion, and with it the stack, for parentheses, calls, ?: and prefix operators.
  // A caller that gets false returns without lowering m_depth, which does no harm because the
  // evaluation has failed by then.
  bool Enter() {
    if (++m_depth > kMaxExpressionDepth) {
      Syntax("nested deeper than " + std::to_string(kMaxExpressionDepth) + " levels", m_pos);
      return false;
    }
    return true;
  }

  std::uint64_t Conditional(bool live) {
    const std::uint64_t condition = LogicalOr(live);
    if (!Take("?")) {
      return condition;
    }
    if (!Enter()) {
      return 0;
    }
    // Both branches are read, since the position has to pass them, but only the chosen one is
    // live: "1 ? 2 : 1/0" is 2 without an error. Calling Conditional again for each branch makes
    // the operator group to the right.
    const std::uint64_t yes = Conditional(live && condition != 0);
    Expect(':');
    const std::uint64_t no = m_failed ? 0 : Conditional(live && condition == 0);
    --m_depth;
    return condition != 0 ? yes : no;
  }
  // The right side is live only while the left is 0, so "1 || 1/0" gives 1. The result is 0 or 1,
  // not the operand's value.
  std::uint64_t LogicalOr(bool live) {
    std::uint64_t v = LogicalAnd(live);
    while (Take("||")) {
      const std::uint64_t r = LogicalAnd(live && v == 0);
      v = (v != 0 || r != 0) ? 1 : 0;
    }
    return v;
  }
  std::uint64_t LogicalAnd(bool live) {
    std::uint64_t v = BitOr(live);
    while (Take("&&")) {
      const std::uint64_t r = BitOr(live && v != 0);
      v = (v != 0 && r != 0) ? 1 : 0;
    }
    return v;
  }
  std::uint64_t BitOr(bool live) {
    std::uint64_t v = BitXor(live);
    // Refuses the first half of "||", which has to be left for LogicalOr further up.
    while (Take("|", '|')) {
      v |= BitXor(live);
    }
    return v;
  }
  std::uint64_t BitXor(bool live) {
    std::uint64_t v = BitAnd(live);
    while (Take("^")) {
      v ^= BitAnd(live);
    }
    return v;
  }
  // Binds looser than the comparisons, as in C: "6 & 2 == 2" is 6 & 1, which is 0.
  std::uint64_t BitAnd(bool live) {
    std::uint64_t v = Equality(live);
    while (Take("&", '&')) {
      v &= Equality(live);
    }
    return v;
  }
  std::uint64_t Equality(bool live) {
    std::uint64_t v = Relational(live);
    for (;;) {
      if (Take("==")) {
        v = v == Relational(live) ? 1 : 0;
      } else if (Take("!=")) {
        v = v != Relational(live) ? 1 : 0;
      } else {
        return v;
      }
    }
  }
  // Comparisons are unsigned and chain from the left: "3 > 2 > 1" becomes 1 > 1, which is 0. The
  // two-character operators are tried first, or "<" would be taken out of "<=" and leave a stray
  // "=".
  std::uint64_t Relational(bool live) {
    std::uint64_t v = Shift(live);
    for (;;) {
      if (Take("<=")) {
        v = v <= Shift(live) ? 1 : 0;
      } else if (Take(">=")) {
        v = v >= Shift(live) ? 1 : 0;
      } else if (Take("<", '<')) {
        v = v < Shift(live) ? 1 : 0;
      } else if (Take(">", '>')) {
        v = v > Shift(live) ? 1 : 0;
      } else {
        return v;
      }
    }
  }
  std::uint64_t Shift(bool live) {
    std::uint64_t v = Additive(live);
    for (;;) {
      const bool left = Take("<<");
      if (!left && !Take(">>")) {
        return v;
      }
      const std::size_t at = OperandStart();
      const std::uint64_t n = Additive(live);
      // C++ leaves shifts by 64 or more undefined, so they become an error and never reach the
      // operators below.
      if (n >= 64) {
        Arithmetic(live, "shift by " + Decimal(n), at);
        v = 0;
      } else if (left) {
        // The exact result is as wide as v plus the distance: 0xFF << 60 needs 8 + 60 = 68 bits. A
        // right shift only drops bits and leaves no note.
        if (v != 0 && BitWidth(v) + static_cast<int>(n) > 64) {
          Wrapped(live, BitWidth(v) + static_cast<int>(n));
        }
        v <<= n;
      } else {
        v >>= n;
      }
    }
  }
  std::uint64_t Additive(bool live) {
    std::uint64_t v = Multiplicative(live);
    for (;;) {
      if (Take("+")) {
        const std::uint64_t r = Multiplicative(live);
        // An unsigned sum that comes out below one of its operands has wrapped. Two 64-bit values
        // add up to less than 2^65, so the exact sum then needs just 65 bits.
        if (v + r < v) {
          Wrapped(live, 65);
        }
        v += r;
      } else if (Take("-")) {
        const std::uint64_t r = Multiplicative(live);
        if (r > v) {
          WrappedNegative(live);
        }
        v -= r;
      } else {
        return v;
      }
    }
  }
  std::uint64_t Multiplicative(bool live) {
    std::uint64_t v = Unary(live);
    for (;;) {
      const bool times = Take("*");
      const bool divide = !times && Take("/");
      if (!times && !divide && !Take("%")) {
        return v;
      }
      // Remembers where the right operand starts, because a zero divisor is reported there: column
      // 5 in "7 / 0".
      const std::size_t at = OperandStart();
      const std::uint64_t r = Unary(live);
      if (times) {
        // The 128-bit product can't overflow. Its upper half tells whether the result wrapped and
        // how wide it is: 2^32 times 2^32 leaves 1 there, so 64 + 1 = 65 bits.
        const Wide exact = static_cast<Wide>(v) * r;
        if ((exact >> 64) != 0) {
          Wrapped(live, 64 + BitWidth(static_cast<std::uint64_t>(exact >> 64)));
        }
        v *= r;
      } else if (r == 0) {
        Arithmetic(live, divide ? "division by zero" : "remainder by zero", at);
        v = 0;
      } else {
        v = divide ? v / r : v % r;
      }
    }
  }
  std::uint64_t Unary(bool live) {
    SkipBlanks();
    const char c = At(0);
    if (c != '+' && c != '-' && c != '~' && c != '!') {
      return Primary(live);
    }
    // A minus directly before a digit belongs to the number, so the reader gets "-5" as one text
    // and no wrap is noted here. With a blank between them, "- 5" goes through the negation below.
    if (c == '-' && IsDigit(At(1))) {
      return Number(live);
    }
    ++m_pos;
    // Prefix operators recurse, so a long row of them counts towards the depth limit too.
    if (!Enter()) {
      return 0;
    }
    const std::uint64_t v = Unary(live);
    --m_depth;
    switch (c) {
      case '-':
        if (v != 0) {
          WrappedNegative(live);
        }
        return std::uint64_t{0} - v;
      case '~':
        return ~v;
      case '!':
        return v == 0 ? 1 : 0;
      default:
        return v;
    }
  }
  std::uint64_t Primary(bool live) {
    if (m_failed) {
      return 0;
    }
    SkipBlanks();
    const char c = At(0);
    if (c == '(') {
      ++m_pos;
      if (!Enter()) {
        return 0;
      }
      const std::uint64_t v = Conditional(live);
      Expect(')');
      --m_depth;
      return v;
    }
    if (IsDigit(c)) {
      return Number(live);
    }
    if (IsLetter(c)) {
      return Name(live);
    }
    Unexpected();
    return 0;
  }
  // A number, with the minus sign right before it when there is one: the reader takes "-1".
  std::uint64_t Number(bool /*live*/) {
    const std::size_t start = m_pos;
    // Takes the longest run of number characters, so "12abc" is judged as one literal and isn't
    // split into a number and a name. The first character is a digit, or a minus that Unary has
    // seen before a digit.
    std::size_t end = m_text[m_pos] == '-' ? m_pos + 1 : m_pos;
    while (end < m_text.size() && IsNumberChar(m_text[end])) {
      ++end;
    }
    m_pos = end;
    const ParsedNumber parsed = ParseNumber(m_text.substr(start, end - start));
    if (!parsed.value) {
      std::string why = parsed.why;
      // Drops the reader's closing period and blanks, since Syntax appends the column to the
      // sentence.
      while (!why.empty() && (why.back() == '.' || why.back() == ' ')) {
        why.pop_back();
      }
      Syntax(why, start);
      return 0;
    }
    return *parsed.value;
  }
  std::uint64_t Name(bool live) {
    const std::size_t start = m_pos;
    std::size_t end = m_pos;
    std::string name;
    while (end < m_text.size() && (IsLetter(m_text[end]) || IsDigit(m_text[end]))) {
      name += Lower(m_text[end]);
      ++end;
    }
    m_pos = end;
    SkipBlanks();
    // Whether a name is a function depends only on the parenthesis, which may follow after blanks.
    // Hence "a(1)" is reported as an unknown function and not as the register.
    if (At(0) == '(') {
      return Call(live, name, start);
    }
    if (name == "a") {
      return m_registers.a;
    }
    if (name == "b") {
      return m_registers.b;
    }
    if (name == "c") {
      return m_registers.c;
    }
    // Quotes the name as typed, taken from the text, because name itself is in lower case by now.
    Syntax("unknown name '" + std::string(m_text.substr(start, end - start)) + "'", start);
    return 0;
  }

  // Reads the arguments as full expressions, checks their number and only then computes. The
  // number of arguments is checked in skipped operands as well, since it is a matter of syntax.
  std::uint64_t Call(bool live, const std::string& name, std::size_t start) {
    struct Function {
      const char* name;
      int arguments;  // -1: two or more
    };
    static constexpr Function kFunctions[] = {
        {"rotl", 2}, {"rotr", 2}, {"bswap", 1}, {"bitrev", 1}, {"popcount", 1},
        {"clz", 1},  {"ctz", 1},  {"bit", 1},   {"mask", 1},   {"bits", 3},
        {"sext", 2}, {"asr", 2},  {"min", -1},  {"max", -1},
    };
    const Function* function = nullptr;
    for (const Function& f : kFunctions) {
      if (name == f.name) {
        function = &f;
      }
    }
    if (function == nullptr) {
      Syntax("unknown function '" + std::string(m_text.substr(start, name.size())) + "'", start);
      return 0;
    }
    ++m_pos;  // (
    if (!Enter()) {
      return 0;
    }
    std::vector<Argument> args;
    SkipBlanks();
    // An empty pair of parentheses gives no arguments and is caught by the count below. After a
    // comma an argument must follow, so "rotl(1,)" fails on the parenthesis.
    if (At(0) != ')') {
      do {
        const std::size_t at = OperandStart();
        const std::uint64_t v = Conditional(live);
        args.push_back({v, at});
      } while (Take(","));
    }
    Expect(')');
    --m_depth;
    if (m_failed) {
      return 0;
    }
    const int count = static_cast<int>(args.size());
    // Apply indexes the arguments without checking, so it relies on this test and on the numbers
    // in kFunctions.
    if (function->arguments >= 0 ? count != function->arguments : count < 2) {
      const std::string wanted = function->arguments < 0    ? "two or more arguments"
                                 : function->arguments == 1 ? "one argument"
                                 : function->arguments == 2 ? "two arguments"
                                                            : "three arguments";
      Syntax(name + " takes " + wanted, start);
      return 0;
    }
    return Apply(live, name, args);
  }

  std::uint64_t Apply(bool live, const std::string& name, const std::vector<Argument>& args) {
    const std::uint64_t x = args[0].value;
    // Checks the last argument, which is the distance for rotl, rotr and asr, and the sole
    // argument x for bit and mask. It answers false in skipped operands too, where no error is
    // recorded, so that no shift out of range is carried out.
    const auto count = [&](const char* what, std::uint64_t limit) {
      const Argument& n = args.back();
      if (n.value >= limit) {
        Arithmetic(live, std::string(what) + Decimal(n.value), n.at);
        return false;
      }
      return true;
    };
    if (name == "rotl" || name == "rotr") {
      if (!count("rotate by ", 64)) {
        return 0;
      }
      const int n = static_cast<int>(args[1].value);
      return name == "rotl" ? std::rotl(x, n) : std::rotr(x, n);
    }
    if (name == "bswap") {
      return SwapBytes64(x);
    }
    if (name == "bitrev") {
      return ReverseBits64(x);
    }
    if (name == "popcount") {
      return static_cast<std::uint64_t>(std::popcount(x));
    }
    if (name == "clz") {
      // The standard functions define the case of zero: clz(0) and ctz(0) are 64.
      return static_cast<std::uint64_t>(std::countl_zero(x));
    }
    if (name == "ctz") {
      return static_cast<std::uint64_t>(std::countr_zero(x));
    }
    if (name == "bit") {
      return count("shift by ", 64) ? std::uint64_t{1} << x : 0;
    }
    if (name == "mask") {
      // The limit is 65 because mask(64), all bits set, is a valid request.
      return count("no mask of ", 65) ? Mask(x) : 0;
    }
    if (name == "asr") {
      if (!count("shift by ", 64)) {
        return 0;
      }
      const auto n = args[1].value;
      const bool negative = (x >> 63) != 0;
      const std::uint64_t shifted = x >> n;
      // The shift brings zeros in from the left, and the inverted mask turns these n bits into
      // ones: asr(0xF000000000000000, 4) joins 0x0F00000000000000 with 0xF000000000000000 and
      // gives 0xFF00000000000000.
      return negative && n > 0 ? shifted | ~(~std::uint64_t{0} >> n) : shifted;
    }
    if (name == "sext") {
      const Argument& n = args[1];
      // Zero has to be refused because the sign bit is looked up at n - 1, which would wrap round
      // to an impossible distance.
      if (n.value == 0 || n.value > 64) {
        Arithmetic(live, "no sign extension from " + Decimal(n.value) + " bits", n.at);
        return 0;
      }
      const std::uint64_t low = x & Mask(n.value);
      const bool negative = ((low >> (n.value - 1)) & 1) != 0;
      // Fills the bits above the kept ones with copies of the sign: sext(0xFF, 8) finds bit 7 set
      // and gives all 64 bits set, while sext(0x7F, 8) stays 0x7F.
      return negative ? low | ~Mask(n.value) : low;
    }
    if (name == "bits") {
      const Argument& hi = args[1];
      const Argument& lo = args[2];
      if (hi.value > 63) {
        Arithmetic(live, "no bit " + Decimal(hi.value) + " in 64 bits", hi.at);
        return 0;
      }
      // With the high bit at most 63, this also keeps the low bit within range for the shift
      // below.
      if (lo.value > hi.value) {
        Arithmetic(live, "low bit " + Decimal(lo.value) + " above high bit " + Decimal(hi.value),
                   lo.at);
        return 0;
      }
      // Both ends are included, hence the + 1: bits(0xABCD, 11, 4) shifts to 0xABC and keeps 8
      // bits, 0xBC.
      return (x >> lo.value) & Mask(hi.value - lo.value + 1);
    }
    // Whatever has no branch above ends here, and anything but min is treated as max. A function
    // added to kFunctions therefore needs its own branch before this point.
    std::uint64_t v = x;  // min, max
    for (const Argument& arg : args) {
      v = name == "min" ? std::min(v, arg.value) : std::max(v, arg.value);
    }
    return v;
  }

  std::string_view m_text;
  const ExpressionRegisters& m_registers;
  std::size_t m_pos = 0;
  int m_depth = 0;
  bool m_failed = false;
  std::string m_syntax;
  int m_syntaxColumn = 0;
  std::string m_arithmetic;
  int m_arithmeticColumn = 0;
  std::string m_wrapNote;
};

}  // namespace

// Each call starts with fresh state, and text and registers need to last only as long as the call.
// An empty text is an error, an unexpected end at column 1.
ExpressionResult EvaluateExpression(std::string_view text, const ExpressionRegisters& registers) {
  return Evaluator(text, registers).Run();
}
