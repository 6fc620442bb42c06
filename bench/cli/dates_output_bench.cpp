// The text of luntar-dates' largest requests, format by format, and the rows
// alone: what the tool does, less the writes and the start of the process
// (dates_process_bench times those).

#include <benchmark/benchmark.h>

#include <string>

#include "calendar/pipeline.h"
#include "cli/dates_output.h"
#include "cli/holy_day_rows.h"

namespace {

using luntar::cli::DatesRequest;
using luntar::cli::OutputFormat;

constexpr std::int16_t FirstAdYear = 142;  // the fixed Hebrew calendar's first year
constexpr std::int16_t LastYear = 9999;

// The text handed to a sink that keeps nothing, as luntar-dates hands it to
// /dev/null.
void Range(benchmark::State& state, OutputFormat format, std::int16_t first) {
  const DatesRequest request{format, first, LastYear};
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    luntar::cli::WriteDates(request, {}, [&bytes](std::string_view piece) {
      bytes += piece.size();
      benchmark::DoNotOptimize(piece.data());
      return true;
    });
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  state.counters["years"] = LastYear - first + 1;
}

void BM_PlainFullRange(benchmark::State& state) { Range(state, OutputFormat::Plain, -3761); }
void BM_CsvFullRange(benchmark::State& state) { Range(state, OutputFormat::Csv, -3761); }
void BM_CsvAd142To9999(benchmark::State& state) { Range(state, OutputFormat::Csv, FirstAdYear); }
void BM_JsonAd142To9999(benchmark::State& state) { Range(state, OutputFormat::Json, FirstAdYear); }
void BM_IcsAd142To9999(benchmark::State& state) { Range(state, OutputFormat::Ics, FirstAdYear); }

// The rows alone, without a format: the calendar, the day numbers and the
// date texts of every Holy Day.
void BM_RowsAd142To9999(benchmark::State& state) {
  luntar::calendar::CalendarState calendar;
  luntar::cli::YearRows rows;
  for (auto _ : state) {
    for (std::int16_t year = FirstAdYear; year <= LastYear; ++year) {
      luntar::calendar::ComputeHolyDaySchedule(year, calendar);
      luntar::cli::FillYearRows(year, calendar.schedule, rows);
      benchmark::DoNotOptimize(rows);
    }
  }
  state.counters["years"] = LastYear - FirstAdYear + 1;
}

BENCHMARK(BM_PlainFullRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvFullRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvAd142To9999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonAd142To9999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcsAd142To9999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowsAd142To9999)->Unit(benchmark::kMillisecond);

}  // namespace
