// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The readings of a register's 64 bits that the Inspector shows, and the bit field it writes:
// plain functions of the value, no window, no Qt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Reading {
  std::string label;
  std::string value;
};

// Decimal; hexadecimal padded to 16 digits in groups of four; octal.
std::vector<Reading> UnsignedReadings(std::uint64_t v);
// The low 8, 16, 32 and 64 bits as two's complement numbers.
std::vector<Reading> SignedReadings(std::uint64_t v);

enum class FloatFormat { Binary16, Binary32, Binary64 };
enum class FloatClass { Zero, Subnormal, Normal, Infinity, QuietNaN, SignallingNaN };

struct FloatFields {
  bool negative = false;
  int exponent = 0;            // unbiased; for zero and subnormals that of the smallest normal
  std::uint64_t fraction = 0;  // the fraction field as it lies in the bits
  FloatClass kind = FloatClass::Zero;
  std::uint64_t payload = 0;  // a NaN's fraction without its quiet bit
};

// The low 16, the low 32 or all 64 bits as an IEEE 754 number of that format.
FloatFields DecodeFloat(std::uint64_t bits, FloatFormat format);
// The shortest decimal text that reads back to the same bits of the format ("1", "-0",
// "5e-324", "65504"); "Infinity", "-Infinity" and "NaN" for the rest.
std::string FloatText(std::uint64_t bits, FloatFormat format);
// The nearest binary16 to a number (ties to even), as its 16 bits.
std::uint16_t NearestBinary16(double value);
// Value, class, sign, exponent and fraction.
std::vector<Reading> FloatReadings(std::uint64_t v, FloatFormat format);

// Set bits, leading and trailing zeros, parity, highest and lowest set bit, the set bits as ranges.
std::vector<Reading> BitCountReadings(std::uint64_t v);
// "63, 31-28, 7-0", highest first; "none" for 0.
std::string SetBitRanges(std::uint64_t v);

// The 8 bytes in little- and big-endian order as hexadecimal pairs, and as characters: the inside
// of a C string literal of exactly those 8 bytes, printable ASCII as it is and any other byte as
// an escape ("\0", "\n", "\x7F").
std::vector<Reading> ByteReadings(std::uint64_t v);

// Bits high down to low (63 >= high >= low >= 0) of v, as a number of their own.
std::uint64_t FieldValue(std::uint64_t v, int high, int low);
// Whether a value fits in a field of that many bits.
bool FitsField(std::uint64_t value, int high, int low);
// Whether a negative number, as its 64-bit two's complement, fits in the field read as signed
// (-1 in 3:0, -128 in 7:0, not -9 in 3:0).
bool FitsFieldSigned(std::uint64_t value, int high, int low);
// v with the field's bits replaced by the value's low bits, every other bit kept; the value must
// fit, unsigned or signed.
std::uint64_t WithField(std::uint64_t v, int high, int low, std::uint64_t value);
// The field's value unsigned in decimal and hexadecimal, and signed of the field's width.
std::vector<Reading> FieldReadings(std::uint64_t v, int high, int low);
