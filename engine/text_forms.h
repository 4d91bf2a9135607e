// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The three text forms of a register value and the binary reader; no window, no Qt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// "0", "255", "18446744073709551615": unsigned, no sign, no leading zeros.
std::string DecimalText(std::uint64_t v);

// "0", "FF", "FFFFFFFFFFFFFFFF": upper case, no prefix, no leading zeros.
std::string HexText(std::uint64_t v);

// HexText with leading zeros up to that many digits (never cut): "00FF" for 255 and 4.
std::string PaddedHexText(std::uint64_t v, std::size_t digits);

// "0", "101", up to 64 characters: most significant digit first, no leading zeros.
std::string ToBinaryText(std::uint64_t v);

// "0", "17", "1777777777777777777777": no prefix, no leading zeros.
std::string OctalText(std::uint64_t v);

// The low `bits` bits of the value (1 to 64) read as a two's-complement number: "-1" for all
// bits set; at 8 bits 0x80 is "-128" and 0x17F is "127", the higher bits counting for nothing.
std::string SignedDecimalText(std::uint64_t v, int bits = 64);

// HexText and ToBinaryText in groups of four digits counted from the right, "_" between them:
// "DEAD_BEEF", "1_0000"; "1010_0101", "1_0000". No prefix, no leading zeros.
std::string GroupedHexText(std::uint64_t v);
std::string GroupedBinaryText(std::uint64_t v);

// The value of 1 to 64 binary digits, the last one being bit 0; leading zeros count for nothing.
// The caller passes only "0" and "1" characters.
std::uint64_t BinaryTextToValue(std::string_view digits);
