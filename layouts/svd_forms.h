// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The small texts of an SVD file that are not XML: its numbers, an array's indices and a field's
// bit range. Each is read strictly; what is not one of the forms gives nothing, never a guess.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A scaledNonNegativeInteger: decimal, 0x hexadecimal, # or 0b binary, after an optional '+',
// with an optional scale k, m, g or t (powers of 1024). Nothing where it is none or exceeds 64
// bits.
std::optional<std::uint64_t> ParseSvdNumber(std::string_view text);

// An enumerated value: the forms above without the scale, where binary digits may be 'x' (a bit
// that does not matter). care has a 1 for each bit the value fixes.
struct SvdPattern {
  std::uint64_t value = 0;
  std::uint64_t care = ~std::uint64_t{0};
};
std::optional<SvdPattern> ParseSvdPattern(std::string_view text);

// The names of an array's elements: a list "0,1,2" or "A,B,C", a range "0-3" or "A-D", or, where
// the file gives none, 0 to count-1. Nothing where the text is none of these or names another
// number of elements than count. A range gives its names one at a time, without a list.
class SvdDimIndex {
 public:
  static std::optional<SvdDimIndex> Read(std::string_view text, std::uint64_t count);
  std::uint64_t Count() const { return m_count; }
  std::string Name(std::uint64_t i) const;

 private:
  std::uint64_t m_count = 0;
  std::uint64_t m_first = 0;
  bool m_letters = false;
  std::vector<std::string> m_list;
};

// "[7:4]" as its high and low bit.
struct SvdBitRange {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};
std::optional<SvdBitRange> ParseSvdBitRange(std::string_view text);
