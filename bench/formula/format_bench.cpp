// Showing values through number formats: the time per value must not grow with how many
// values are shown.
#include <benchmark/benchmark.h>

#include <vector>

#include "tableur/numfmt/number_format.h"

namespace {

using tableur::formula::Value;
using tableur::numfmt::Format;
using tableur::numfmt::Locale;

void FormatValues(benchmark::State& state, const char* code, double base, double step) {
  const std::int64_t n = state.range(0);
  const Locale locale = Locale::French();
  const Format format = Format::Parse(code);
  std::vector<Value> values;
  values.reserve(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i)
    values.emplace_back(base + step * static_cast<double>(i));
  for (auto _ : state) {
    std::size_t length = 0;
    for (const Value& v : values)
      length += format.Show(v, locale).text.size();
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}

void BM_FormatGeneral(benchmark::State& state) {
  FormatValues(state, "General", 0.5, 1.37);
}
void BM_FormatThousands(benchmark::State& state) {
  FormatValues(state, "#,##0.00", 1000, 7.31);
}
void BM_FormatDate(benchmark::State& state) {
  FormatValues(state, "dddd d mmmm yyyy", 30000, 0.7);
}
void BM_FormatPercent(benchmark::State& state) {
  FormatValues(state, "0.00%", 0.001, 0.0003);
}

BENCHMARK(BM_FormatGeneral)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
BENCHMARK(BM_FormatThousands)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
BENCHMARK(BM_FormatDate)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
BENCHMARK(BM_FormatPercent)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

// The cache a sheet uses: each read looks its code up again.
void BM_FormatThroughCache(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  const Locale locale = Locale::French();
  tableur::numfmt::FormatCache cache;
  const char* codes[] = {"General", "0", "#,##0", "d-mmm"};
  for (auto _ : state) {
    std::size_t length = 0;
    for (std::int64_t i = 0; i < n; ++i) {
      length += cache.Get(codes[i % 4]).Show(Value(static_cast<double>(i)), locale).text.size();
    }
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_FormatThroughCache)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN);

}  // namespace
