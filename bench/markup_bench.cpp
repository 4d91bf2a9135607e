// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The help mark-up reader on long texts of lone signs, which once sent it looking for a '>' to the
// end of the text at every '<'. Google Benchmark fits the growth: it must come out O(N).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/tip_markup.h"

namespace {

void ReadMarkup(benchmark::State& state, const std::string& piece) {
  std::string markup;
  while (markup.size() < static_cast<std::size_t>(state.range(0))) {
    markup += piece;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseTipMarkup(markup));
  }
  state.SetComplexityN(state.range(0));
}

void BM_MarkupOfLoneSigns(benchmark::State& state) {
  ReadMarkup(state, "<x");
}
BENCHMARK(BM_MarkupOfLoneSigns)->RangeMultiplier(4)->Range(8 << 10, 512 << 10)->Complexity();

void BM_MarkupOfTags(benchmark::State& state) {
  ReadMarkup(state, "<center><h1>Bit</h1></center><br><hr color=blue>text <<<< \n");
}
BENCHMARK(BM_MarkupOfTags)->RangeMultiplier(4)->Range(8 << 10, 512 << 10)->Complexity();

}  // namespace

BENCHMARK_MAIN();
