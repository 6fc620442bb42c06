#include "calendar/pipeline.h"

#include <limits>

#include "calendar/holy_days.h"
#include "calendar/molad.h"
#include "calendar/postponements.h"
#include "calendar/roman_date.h"
#include "calendar/year_cycle.h"

namespace luntar::calendar {

namespace {

static_assert(FirstSupportedYear == BenchmarkYear,
              "the count of years starts at the benchmark year");
static_assert(LastSupportedYear - BenchmarkYear <= std::numeric_limits<std::int16_t>::max(),
              "the 16-bit count of elapsed years holds every supported year");

// Year 0 is not a year of the era numbering, but it is computed (as 1 BC).
bool HasSchedule(std::int32_t year) {
  return year >= FirstSupportedYear && year <= LastSupportedYear;
}

}  // namespace

RomanCalendar RomanCalendarOf(std::int16_t year) {
  return year > LastJulianYear ? RomanCalendar::Gregorian : RomanCalendar::Julian;
}

bool ComputeHolyDaySchedule(std::int16_t year, CalendarState& state) {
  // Outside the range the counts have no calendar meaning and the molad's
  // day count could reach zero or below, which names no weekday.
  if (!HasSchedule(year)) {
    state = CalendarState{};
    state.year = year;
    return false;
  }

  // Every field is set below, so nothing of an earlier run survives.
  state.year = year;
  state.elapsedYears = CountElapsedYears(year, BenchmarkYear);
  LocateInCycle(year, state.elapsedYears, state);

  // The Roman date and the week-reduced molad are two views of one instant:
  // the postponements take its weekday from the molad and its time of day
  // from the Roman date.
  ComputeRomanMolad(state.cycles, state.commonYearsInCycle, state.leapYearsInCycle,
                    state.romanMolad, state.romanMonth);
  NormaliseTime(state.romanMolad);

  state.molad = ComputeMolad(state.cycles, state.commonYearsInCycle, state.leapYearsInCycle);
  NormaliseTime(state.molad);
  state.tishriWeekday = MoladWeekdayName(state.molad);

  // The corrections come after the month is assigned and before the carry
  // from hours into days and the roll-over into the next month.
  AddQuarterDayHours(year, state.romanMolad.hours);
  AddGregorianShift(year, state.romanMolad.days);
  NormaliseTime(state.romanMolad);
  RollOverRomanMonth(state.romanMonth, state.romanMolad.days, state.romanMonthName);

  ApplyPostponements(state.tishriWeekday, state.romanMolad.days, state.romanMolad.hours,
                     state.romanMolad.parts, state.isCommonYear, state.followsLeapYear);
  ComputeHolyDays(state.tishriWeekday, state.romanMonthName,
                  static_cast<std::int16_t>(state.romanMolad.days), state.schedule);
  return true;
}

std::optional<HolyDaySchedule> ComputeHolyDaySchedule(std::int16_t year) {
  CalendarState state;
  if (!ComputeHolyDaySchedule(year, state)) return std::nullopt;
  return state.schedule;
}

}  // namespace luntar::calendar
