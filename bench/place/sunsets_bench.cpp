// When the eight Holy Days of a year begin and end at a place: the fifteen
// sunsets of a year (the evening that ends Passover begins the First Day)
// with their zone offsets, in years per second on one core, at a place of
// middle latitudes and one where the sun barely sets.

#include <benchmark/benchmark.h>

#include <string>
#include <variant>

#include "calendar/holy_day_dates.h"
#include "calendar/pipeline.h"
#include "place/holy_day_times.h"
#include "place/place_reading.h"

namespace {

using namespace luntar;

constexpr int FirstYear = 1900, LastYear = 2100;

// The day numbers of each year's Holy Days, worked out before the timing.
std::vector<place::HolyDayNumbers> HolyDayNumbersOfYears() {
  std::vector<place::HolyDayNumbers> years;
  for (int year = FirstYear; year <= LastYear; ++year) {
    const auto shortYear = static_cast<std::int16_t>(year);
    const calendar::HolyDayDates dates =
        calendar::HolyDayDatesOf(shortYear, calendar::ComputeHolyDaySchedule(shortYear).value());
    place::HolyDayNumbers days{};
    for (std::size_t index = 0; index < days.size(); ++index) {
      days[index] = dates.dates[index].dayNumber;
    }
    years.push_back(days);
  }
  return years;
}

void BM_YearTimes(benchmark::State& state, const char* placeText) {
  const auto read = place::ReadPlace(placeText, place::SystemPlaceSources());
  std::string error;
  const auto clock = std::holds_alternative<place::Place>(read)
                         ? place::SunsetClock::For(std::get<place::Place>(read), error)
                         : std::nullopt;
  if (!clock) {
    state.SkipWithError("the place cannot be read");
    return;
  }
  const std::vector<place::HolyDayNumbers> years = HolyDayNumbersOfYears();
  place::YearTimes times{};
  for (auto _ : state) {
    for (const place::HolyDayNumbers& days : years) {
      clock->FillYear(days, times);
      benchmark::DoNotOptimize(times);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(years.size()));
  state.SetLabel("items = years of eight Holy Days (goal: a year in under 20 us)");
}
BENCHMARK_CAPTURE(BM_YearTimes, Jerusalem, "Asia/Jerusalem")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_YearTimes, Tromso, "69.6492,18.9553,Europe/Oslo")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
