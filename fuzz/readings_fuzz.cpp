// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The Inspector's readings on random bit patterns, against what the standard library says: each
// floating-point text reads back to the same bits (binary16 through its own rounding), the counts
// agree with std::popcount and the rest, and a bit field's write changes no bit outside it.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/readings.h"

namespace {

// Runs three checks on one 64-bit value, taken from the front of the fuzzer's input. Each check
// calls a reading from the engine, works out the expected answer by other means and comes here on
// a mismatch. The abort is what libFuzzer records as a finding, so nothing after a failed check
// runs.
void Fail(const char* what, std::uint64_t v, const std::string& detail) {
  std::fprintf(stderr, "%s of 0x%016llX: %s\n", what, static_cast<unsigned long long>(v),
               detail.c_str());
  std::abort();
}

// The whole text must be consumed, so trailing characters fail. Comparing bytes tells -0.0 from
// 0.0, which == would not.
template <class Number>
bool ReadsBack(const std::string& text, Number expected) {
  Number back{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
  return ec == std::errc() && end == text.data() + text.size() &&
         std::memcmp(&back, &expected, sizeof back) == 0;
}

void CheckFloats(std::uint64_t v) {
  const auto d = std::bit_cast<double>(v);
  // False only for a NaN, which is left out because its text need not carry its payload bits.
  if (d == d) {
    const std::string text = FloatText(v, FloatFormat::Binary64);
    if (!ReadsBack(text, d)) {
      Fail("binary64", v, text);
    }
  }
  // Only the low 32 bits count here, yet FloatText gets all of v, so stray upper bits must not
  // change its text.
  const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(v));
  if (f == f) {
    const std::string text = FloatText(v, FloatFormat::Binary32);
    if (!ReadsBack(text, f)) {
      Fail("binary32", v, text);
    }
  }
  const auto half = static_cast<std::uint16_t>(v);
  // Lets through all but NaNs: an exponent of all ones is accepted only with a zero fraction, as
  // in 0x7C00 and 0xFC00, the two infinities.
  if ((half & 0x7C00) != 0x7C00 || (half & 0x3FF) == 0) {
    const std::string text = FloatText(v, FloatFormat::Binary16);
    // The text is read as a double and then rounded to binary16, so 0x3C00 (1.0) has to come back
    // as 0x3C00.
    double back = 0;
    const bool infinite = (half & 0x7C00) == 0x7C00;
    if (infinite) {
      if (text != ((half & 0x8000) ? "-Infinity" : "Infinity")) {
        Fail("binary16", v, text);
      }
    } else if (std::from_chars(text.data(), text.data() + text.size(), back).ec != std::errc() ||
               NearestBinary16(back) != half) {
      Fail("binary16", v, text);
    }
  }
}

void CheckCounts(std::uint64_t v) {
  // The order of the readings matters: set bits, leading zeros, trailing zeros. For v = 0 they
  // must be 0, 64 and 64.
  const auto counts = BitCountReadings(v);
  if (counts[0].value != std::to_string(std::popcount(v)) ||
      counts[1].value != std::to_string(std::countl_zero(v)) ||
      counts[2].value != std::to_string(std::countr_zero(v))) {
    Fail("counts", v, counts[0].value + " " + counts[1].value + " " + counts[2].value);
  }
}

void CheckField(std::uint64_t v, FuzzedDataProvider& input) {
  const int low = input.ConsumeIntegralInRange<int>(0, 63);
  // Drawing high from low upwards keeps the width between 1 and 64, so the shift by 64 - width
  // stays within 0 to 63. With low = 4 and high = 7 the width is 4 and the value is at most 15.
  const int high = input.ConsumeIntegralInRange<int>(low, 63);
  const int width = high - low + 1;
  const std::uint64_t value =
      input.ConsumeIntegral<std::uint64_t>() >> (64 - width);  // fits the field
  const std::uint64_t written = WithField(v, high, low, value);
  // A full-width field has no outside, and shifting by 64 would be undefined. For bits 7:4 the
  // mask is ~0xF0.
  const std::uint64_t outside = width == 64 ? 0 : ~(((std::uint64_t{1} << width) - 1) << low);
  if ((written & outside) != (v & outside) || FieldValue(written, high, low) != value ||
      !FitsField(value, high, low)) {
    Fail("bit field", v, std::to_string(high) + ":" + std::to_string(low));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // Drawn before the field's bounds; another order would change what saved inputs mean. Once the
  // input runs out, the provider returns the low end of the range, so empty input tests v = 0 with
  // field 0:0.
  const std::uint64_t v = input.ConsumeIntegral<std::uint64_t>();
  CheckFloats(v);
  CheckCounts(v);
  CheckField(v, input);
  return 0;
}
