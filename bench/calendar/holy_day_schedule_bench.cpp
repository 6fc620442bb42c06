// Years per second of the whole Holy Day computation over the supported range.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "calendar/pipeline.h"

namespace {

using luntar::calendar::CalendarState;
using luntar::calendar::ComputeHolyDaySchedule;
using luntar::calendar::FirstSupportedYear;
using luntar::calendar::HolyDaySchedule;
using luntar::calendar::LastSupportedYear;

constexpr std::int64_t YearsPerSweep = LastSupportedYear - FirstSupportedYear + 1;

// The overload the reports use: one state, overwritten year after year.
void BM_ScheduleIntoState(benchmark::State& state) {
  CalendarState calendar;
  for (auto _ : state) {
    for (std::int32_t year = FirstSupportedYear; year <= LastSupportedYear; ++year) {
      const bool computed = ComputeHolyDaySchedule(static_cast<std::int16_t>(year), calendar);
      benchmark::DoNotOptimize(computed);
      benchmark::DoNotOptimize(calendar.schedule);
    }
  }
  state.SetItemsProcessed(state.iterations() * YearsPerSweep);
  state.SetLabel("items = years");
}
BENCHMARK(BM_ScheduleIntoState)->Unit(benchmark::kMillisecond);

// The overload that returns the schedule by value.
void BM_ScheduleByValue(benchmark::State& state) {
  for (auto _ : state) {
    for (std::int32_t year = FirstSupportedYear; year <= LastSupportedYear; ++year) {
      std::optional<HolyDaySchedule> schedule =
          ComputeHolyDaySchedule(static_cast<std::int16_t>(year));
      benchmark::DoNotOptimize(schedule);
    }
  }
  state.SetItemsProcessed(state.iterations() * YearsPerSweep);
  state.SetLabel("items = years");
}
BENCHMARK(BM_ScheduleByValue)->Unit(benchmark::kMillisecond);

}  // namespace
