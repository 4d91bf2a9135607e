// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/readings.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "engine/text_forms.h"

namespace {

// Field widths and exponent bias of one IEEE 754 format, from which decoding derives its shifts
// and masks. The sign takes one further bit, so binary16 comes to 1 + 5 + 10 = 16 bits.
struct Layout {
  int exponentBits;
  int fractionBits;
  int bias;
};

constexpr Layout LayoutOf(FloatFormat format) {
  switch (format) {
    case FloatFormat::Binary16:
      return {5, 10, 15};
    case FloatFormat::Binary32:
      return {8, 23, 127};
    case FloatFormat::Binary64:
      break;
  }
  return {11, 52, 1023};
}

// The low bits set, as many as asked for: Mask(5) is 0x1F. A width of 64 needs its own branch,
// since shifting a 64-bit number by 64 is undefined; a field from bit 63 down to 0 gets there.
std::uint64_t Mask(int bits) {
  return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

std::string Hex(std::uint64_t v, std::size_t digits = 0) {
  return "0x" + PaddedHexText(v, digits);
}

// The value of a binary16 number, exactly (every binary16 number is a double).
double Binary16Value(std::uint16_t bits) {
  const int exponent = (bits >> 10) & 0x1F;
  const int fraction = bits & 0x3FF;
  double magnitude = 0;
  if (exponent == 0) {
    // A subnormal has no implicit leading 1 and counts in steps of 2^-24, so fraction 1 is 2^-24;
    // fraction 0 gives zero.
    magnitude = std::ldexp(fraction, -24);
  } else if (exponent == 31) {
    magnitude = fraction == 0 ? INFINITY : NAN;
  } else {
    // 1024 is the implicit leading 1 above the ten fraction bits; 25 is the bias of 15 plus those
    // ten bits. 0x3C00 has exponent 15 and fraction 0: 1024 * 2^-10 = 1.
    magnitude = std::ldexp(1024 + fraction, exponent - 25);
  }
  // The sign goes on last, by negation, so that 0x8000 gives -0 and not 0.
  return (bits & 0x8000) ? -magnitude : magnitude;
}

template <class Number>
std::string Shortest(Number value) {
  // 64 characters hold the shortest text of any float or double; should to_chars fail all the
  // same, the text is empty.
  std::array<char, 64> text{};
  const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() ? std::string(text.data(), end) : std::string();
}

// The shortest decimal text that reads back, as a double rounded to binary16, to the same bits:
// the fewest characters, as to_chars writes the others, and of two as short the nearer ("65504",
// not "65500"). At each number of digits the decimals just below and just above the value are
// tried as well as the nearest, since only one of them may round back: 2^-6 is 0.015625, the
// nearest of four digits 0.01562 lies outside its rounding interval and 0.01563 inside.
std::string ShortestBinary16(std::uint16_t bits) {
  const double value = Binary16Value(bits);
  const double magnitude = std::fabs(value);
  if (magnitude == 0) {
    return Shortest(value);
  }
  const auto magnitudeBits = static_cast<std::uint16_t>(bits & 0x7FFF);
  std::string best = Shortest(magnitude);
  double bestDistance = 0;
  // Five significant digits tell every binary16 number from its neighbours.
  for (int precision = 1; precision <= 5; ++precision) {
    std::array<char, 64> text{};
    const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                         std::chars_format::scientific, precision - 1);
    if (ec != std::errc()) {
      continue;
    }
    // d.ddde±x: the digits as one integer, and the power of ten of its last digit.
    const std::string_view written(text.data(), static_cast<std::size_t>(end - text.data()));
    const std::size_t e = written.find('e');
    std::string digits;
    for (const char c : written.substr(0, e)) {
      if (c != '.') {
        digits += c;
      }
    }
    std::string_view power = written.substr(e + 1);
    if (power.starts_with('+')) {
      power.remove_prefix(1);
    }
    std::uint64_t nearest = 0;
    int exponent = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), nearest);
    std::from_chars(power.data(), power.data() + power.size(), exponent);
    exponent -= precision - 1;
    for (const std::uint64_t candidate : {nearest - 1, nearest, nearest + 1}) {
      if (candidate == 0) {
        continue;
      }
      const std::string decimal = std::to_string(candidate) + "e" + std::to_string(exponent);
      double back = 0;
      if (std::from_chars(decimal.data(), decimal.data() + decimal.size(), back).ec !=
              std::errc() ||
          NearestBinary16(back) != magnitudeBits) {
        continue;
      }
      const std::string shown = Shortest(back);
      const double distance = std::fabs(back - magnitude);
      if (shown.size() < best.size() || (shown.size() == best.size() && distance < bestDistance)) {
        best = shown;
        bestDistance = distance;
      }
    }
  }
  return std::signbit(value) ? "-" + best : best;
}

// Whether a character would run on an escape before it: a hexadecimal digit after \x.., an octal
// digit after \0.
bool IsHexDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsOctalDigit(unsigned char c) {
  return c >= '0' && c <= '7';
}

// Bytes as the inside of a C string literal of exactly those bytes: printable ASCII as it is,
// any other byte as an escape. An escape is never run on by what follows it: \x takes every
// hexadecimal digit after it, so a digit after \xF0 is written as an escape too; \0 takes up to
// three octal digits, so before one it is written \000. A quote and a backslash are escaped, and
// so is a question mark after another, which would start a trigraph.
std::string CharactersText(const std::array<unsigned char, 8>& bytes) {
  std::string text;
  bool afterHexEscape = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char byte = bytes[i];
    const bool octalNext = i + 1 < bytes.size() && IsOctalDigit(bytes[i + 1]);
    const bool hexNeeded = afterHexEscape && IsHexDigit(byte);
    afterHexEscape = false;
    switch (byte) {
      case 0:
        text += octalNext ? "\\000" : "\\0";
        continue;
      case '\a':
        text += "\\a";
        continue;
      case '\b':
        text += "\\b";
        continue;
      case '\t':
        text += "\\t";
        continue;
      case '\n':
        text += "\\n";
        continue;
      case '\v':
        text += "\\v";
        continue;
      case '\f':
        text += "\\f";
        continue;
      case '\r':
        text += "\\r";
        continue;
      case '\\':
        text += "\\\\";
        continue;
      case '"':
        text += "\\\"";
        continue;
      case '?':
        text += i > 0 && bytes[i - 1] == '?' ? "\\?" : "?";
        continue;
      default:
        break;
    }
    if (byte >= 0x20 && byte < 0x7F && !hexNeeded) {
      text += static_cast<char>(byte);
    } else {
      text += "\\x" + PaddedHexText(byte, 2);
      afterHexEscape = true;
    }
  }
  return text;
}

}  // namespace

std::vector<Reading> UnsignedReadings(std::uint64_t v) {
  std::string grouped = PaddedHexText(v, 16);
  // Separators go in from the right, so the places still to come do not move: 0xDEADBEEF gives
  // 0000_0000_DEAD_BEEF.
  for (std::size_t at = 12; at > 0; at -= 4) {
    grouped.insert(at, 1, '_');
  }
  return {
      {"Decimal", DecimalText(v)}, {"Hexadecimal", "0x" + grouped}, {"Octal", "0o" + OctalText(v)}};
}

std::vector<Reading> SignedReadings(std::uint64_t v) {
  return {{"8-bit", SignedDecimalText(v, 8)},
          {"16-bit", SignedDecimalText(v, 16)},
          {"32-bit", SignedDecimalText(v, 32)},
          {"64-bit", SignedDecimalText(v, 64)}};
}

FloatFields DecodeFloat(std::uint64_t bits, FloatFormat format) {
  const Layout layout = LayoutOf(format);
  const int width = 1 + layout.exponentBits + layout.fractionBits;
  // Bits above the format are dropped first; the caller may pass a whole register.
  bits &= Mask(width);
  FloatFields f;
  f.negative = (bits >> (width - 1)) & 1;
  const auto biased = static_cast<int>((bits >> layout.fractionBits) & Mask(layout.exponentBits));
  f.fraction = bits & Mask(layout.fractionBits);
  const auto allOnes = static_cast<int>(Mask(layout.exponentBits));
  if (biased == 0) {
    f.kind = f.fraction == 0 ? FloatClass::Zero : FloatClass::Subnormal;
    f.exponent = 1 - layout.bias;
  } else if (biased == allOnes) {
    // The top fraction bit tells quiet from signalling. In binary32 it is 0x400000, so 0x7FC00001
    // is quiet with payload 1 and 0x7F800001 signalling with payload 1.
    const std::uint64_t quietBit = std::uint64_t{1} << (layout.fractionBits - 1);
    f.exponent = biased - layout.bias;
    if (f.fraction == 0) {
      f.kind = FloatClass::Infinity;
    } else {
      f.kind = (f.fraction & quietBit) ? FloatClass::QuietNaN : FloatClass::SignallingNaN;
      f.payload = f.fraction & ~quietBit;
    }
  } else {
    f.kind = FloatClass::Normal;
    f.exponent = biased - layout.bias;
  }
  return f;
}

std::uint16_t NearestBinary16(double value) {
  const std::uint16_t sign = std::signbit(value) ? 0x8000 : 0;
  const double magnitude = std::fabs(value);
  if (std::isnan(value)) {
    // All exponent bits and the quiet bit: any NaN becomes this one, keeping its sign but not its
    // payload.
    return sign | 0x7E00;
  }
  // 65520 lies halfway between the largest number, 65504, and 2^16, which is past the format:
  // the tie goes to the even one, infinity.
  if (magnitude >= 65520) {
    return sign | 0x7C00;
  }
  // Below 2^-14 the result is a count of 2^-24 steps. Rounding up to 1024 needs no care: 0x0400 is
  // already the smallest normal number. Here and below, nearbyint breaks ties to even under the
  // default rounding mode.
  if (magnitude < std::ldexp(1.0, -14)) {
    return sign | static_cast<std::uint16_t>(std::nearbyint(std::ldexp(magnitude, 24)));
  }
  int exponent = 0;
  std::frexp(magnitude, &exponent);  // magnitude = m * 2^exponent, m in [0.5, 1)
  // frexp puts the leading bit just below the point, the format just above it, hence one less: 1.0
  // comes back as 0.5 * 2^1 and gets exponent 0.
  --exponent;
  auto significand = static_cast<int>(std::nearbyint(std::ldexp(magnitude, 10 - exponent)));
  // Rounding can carry into the next power of two: 4095.5 scales to 2047.75, rounds to 2048, and
  // becomes 1024 with the exponent one higher, which is 4096.
  if (significand == 2048) {
    significand = 1024;
    ++exponent;
  }
  if (exponent + 15 >= 31) {
    return sign | 0x7C00;
  }
  return sign | static_cast<std::uint16_t>(((exponent + 15) << 10) | (significand - 1024));
}

std::string FloatText(std::uint64_t bits, FloatFormat format) {
  const FloatFields f = DecodeFloat(bits, format);
  if (f.kind == FloatClass::Infinity) {
    return f.negative ? "-Infinity" : "Infinity";
  }
  if (f.kind == FloatClass::QuietNaN || f.kind == FloatClass::SignallingNaN) {
    return "NaN";
  }
  // Infinities and NaNs are gone by now, so each path below prints a finite number. The casts keep
  // the low bits that DecodeFloat looked at.
  switch (format) {
    case FloatFormat::Binary16:
      return ShortestBinary16(static_cast<std::uint16_t>(bits));
    case FloatFormat::Binary32:
      return Shortest(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    case FloatFormat::Binary64:
      break;
  }
  return Shortest(std::bit_cast<double>(bits));
}

std::vector<Reading> FloatReadings(std::uint64_t v, FloatFormat format) {
  const Layout layout = LayoutOf(format);
  const FloatFields f = DecodeFloat(v, format);
  std::string kind;
  switch (f.kind) {
    case FloatClass::Zero:
      kind = "zero";
      break;
    case FloatClass::Subnormal:
      kind = "subnormal";
      break;
    case FloatClass::Normal:
      kind = "normal";
      break;
    case FloatClass::Infinity:
      kind = "infinity";
      break;
    case FloatClass::QuietNaN:
      kind = "quiet NaN, payload " + Hex(f.payload);
      break;
    case FloatClass::SignallingNaN:
      kind = "signalling NaN, payload " + Hex(f.payload);
      break;
  }
  // The fraction is padded to the hexadecimal digits its field needs, rounded up: 3 for 10 bits, 6
  // for 23, 13 for 52.
  return {{"Value", FloatText(v, format)},
          {"Class", kind},
          {"Sign", f.negative ? "1 (negative)" : "0 (positive)"},
          {"Exponent", std::to_string(f.exponent)},
          {"Fraction", Hex(f.fraction, static_cast<std::size_t>((layout.fractionBits + 3) / 4))}};
}

std::string SetBitRanges(std::uint64_t v) {
  std::string ranges;
  for (int bit = 63; bit >= 0;) {
    if (!((v >> bit) & 1)) {
      --bit;
      continue;
    }
    const int high = bit;
    // Runs to the bit below the range, or to -1 when the range ends at bit 0, so the low end is
    // one above. 0xF0 gives high 7, stops at 3, and reads "7-4".
    while (bit >= 0 && ((v >> bit) & 1)) {
      --bit;
    }
    const int low = bit + 1;
    ranges += ranges.empty() ? "" : ", ";
    ranges += std::to_string(high);
    if (low != high) {
      ranges += "-" + std::to_string(low);
    }
  }
  return ranges.empty() ? "none" : ranges;
}

std::vector<Reading> BitCountReadings(std::uint64_t v) {
  const int set = std::popcount(v);
  // For 0 both zero counts are 64, and the highest bit would come out as -1, hence the tests for
  // "none". 0x50 has 57 leading zeros, so its highest set bit is 63 - 57 = 6.
  return {{"Set bits", std::to_string(set)},
          {"Leading zeros", std::to_string(std::countl_zero(v))},
          {"Trailing zeros", std::to_string(std::countr_zero(v))},
          {"Parity", set % 2 == 0 ? "even" : "odd"},
          {"Highest set bit", v == 0 ? "none" : std::to_string(63 - std::countl_zero(v))},
          {"Lowest set bit", v == 0 ? "none" : std::to_string(std::countr_zero(v))},
          {"Set bits at", SetBitRanges(v)}};
}

std::vector<Reading> ByteReadings(std::uint64_t v) {
  std::string little;
  std::string big;
  std::array<unsigned char, 8> lowFirst{};
  std::array<unsigned char, 8> highFirst{};
  for (std::size_t i = 0; i < 8; ++i) {
    lowFirst[i] = static_cast<unsigned char>(v >> (8 * i));
    highFirst[i] = static_cast<unsigned char>(v >> (8 * (7 - i)));
    little += (i ? " " : "") + PaddedHexText(lowFirst[i], 2);
    big += (i ? " " : "") + PaddedHexText(highFirst[i], 2);
  }
  return {{"Little-endian", little},
          {"Big-endian", big},
          {"Characters, little-endian", CharactersText(lowFirst)},
          {"Characters, big-endian", CharactersText(highFirst)}};
}

std::uint64_t FieldValue(std::uint64_t v, int high, int low) {
  return (v >> low) & Mask(high - low + 1);
}

bool FitsField(std::uint64_t value, int high, int low) {
  // Any bit above the field's width refuses the value: bits 4 to 2 take 0 to 7, and 8 does not
  // fit.
  return (value & ~Mask(high - low + 1)) == 0;
}

bool FitsFieldSigned(std::uint64_t value, int high, int low) {
  // Every bit from the field's top bit up is a copy of the sign.
  return (value | Mask(high - low)) == ~std::uint64_t{0};
}

std::uint64_t WithField(std::uint64_t v, int high, int low, std::uint64_t value) {
  const std::uint64_t field = Mask(high - low + 1) << low;
  // Masking the shifted value as well keeps its excess bits out of the neighbouring ones. Writing
  // 3 into bits 7 to 4 of 0xFF gives 0x3F.
  return (v & ~field) | ((value << low) & field);
}

std::vector<Reading> FieldReadings(std::uint64_t v, int high, int low) {
  const int width = high - low + 1;
  const std::uint64_t value = FieldValue(v, high, low);
  // Its top bit copied into every bit above, the field reads as a 64-bit signed number.
  const bool negative = (value >> (width - 1)) & 1;
  // A four-bit field holding 0xC has its top bit set and becomes 0xFFFFFFFFFFFFFFFC: 12 unsigned,
  // -4 signed.
  const std::uint64_t extended = negative ? value | ~Mask(width) : value;
  return {{"Decimal", DecimalText(value)},
          {"Hexadecimal", Hex(value)},
          {"Signed", SignedDecimalText(extended, 64)}};
}
