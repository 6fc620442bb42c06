#pragma once
// The molad (mean conjunction) of Tishri, carried modulo whole weeks: its day
// count only names the weekday. Also the carrying of parts and hours that
// every time span of the computation goes through.

#include <array>
#include <cstdint>

#include "calendar/calendar_state.h"
#include "calendar/year_cycle.h"

namespace luntar::calendar {

inline constexpr std::int32_t DaysPerWeek = 7;

// Hebrew periods with their whole weeks removed.
inline constexpr MoladTime MoladStepPerCycle{2, 16, 595};      // 6,939 d 16 h 595 p
inline constexpr MoladTime MoladStepPerCommonYear{4, 8, 876};  // 354 d 8 h 876 p
inline constexpr MoladTime MoladStepPerLeapYear{5, 21, 589};   // 383 d 21 h 589 p
// Sunday 23 h 204 p after midnight: Monday 5 h 204 p counted from 6 PM.
inline constexpr MoladTime BenchmarkMolad{1, 23, 204};

// Carries parts into hours and hours into days with truncating division, so
// a negative field stays negative. Non-negative input leaves hours 0 to 23
// and parts 0 to 1,079.
constexpr void NormaliseTime(MoladTime& time) {
  const std::int32_t carriedHours = time.parts / PartsPerHour;
  time.hours += carriedHours;
  time.parts -= PartsPerHour * carriedHours;
  const std::int32_t carriedDays = time.hours / HoursPerDay;
  time.days += carriedDays;
  time.hours -= HoursPerDay * carriedDays;
}

// Adds field by field, without carrying.
constexpr void AddTime(MoladTime& sum, const MoladTime& term) {
  sum.days += term.days;
  sum.hours += term.hours;
  sum.parts += term.parts;
}

// `count` times `step`, normalised.
constexpr MoladTime NormalisedTerm(const MoladTime& step, std::int32_t count) {
  MoladTime term{step.days * count, step.hours * count, step.parts * count};
  NormaliseTime(term);
  return term;
}

// Adds `count` times `step` to `sum`, the product normalised on its own first.
constexpr void AddNormalisedTerm(MoladTime& sum, const MoladTime& step, std::int32_t count) {
  AddTime(sum, NormalisedTerm(step, count));
}

// The normalised terms of the year counts within one cycle, 0 to 18, worked
// out once for a step: the computation meets them for every year.
inline constexpr std::size_t YearCountsInCycle = YearsPerCycle;
struct YearTermTable {
  MoladTime step;
  std::array<MoladTime, YearCountsInCycle> terms;
};

constexpr YearTermTable MakeYearTermTable(const MoladTime& step) {
  YearTermTable table{step, {}};
  for (std::size_t count = 0; count < YearCountsInCycle; ++count) {
    table.terms[count] = NormalisedTerm(step, static_cast<std::int32_t>(count));
  }
  return table;
}

// The same as AddNormalisedTerm(sum, table.step, count).
constexpr void AddYearTerm(MoladTime& sum, const YearTermTable& table, std::int32_t count) {
  if (count >= 0 && count < static_cast<std::int32_t>(YearCountsInCycle)) {
    AddTime(sum, table.terms[static_cast<std::size_t>(count)]);
  } else {
    AddNormalisedTerm(sum, table.step, count);
  }
}

// The molad of Tishri after `cycles` whole cycles and the common and leap
// years elapsed in the current one. Not normalised.
MoladTime ComputeMolad(std::int32_t cycles, std::int32_t commonYears, std::int32_t leapYears);

// The weekday name of the day count, day 1 being Sunday and any multiple of 7
// Sabbath.
NameText MoladWeekdayName(const MoladTime& time);

}  // namespace luntar::calendar
