// The whole listing, 3761 BC to AD 9999, built in memory: what luntar-dates
// does for its largest request, less the writes.

#include <benchmark/benchmark.h>

#include <string>

#include "cli/dates_output.h"

namespace {

using luntar::cli::DatesRequest;
using luntar::cli::DatesText;
using luntar::cli::OutputFormat;

void FullRange(benchmark::State& state, OutputFormat format) {
  const DatesRequest request{format, -3761, 9999};
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = DatesText(request);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  state.counters["years"] = 13760;
}

void BM_PlainFullRange(benchmark::State& state) { FullRange(state, OutputFormat::Plain); }
void BM_CsvFullRange(benchmark::State& state) { FullRange(state, OutputFormat::Csv); }

BENCHMARK(BM_PlainFullRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvFullRange)->Unit(benchmark::kMillisecond);

}  // namespace
