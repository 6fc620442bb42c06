#pragma once
// The Roman month lengths of a year without 29 February, and the steps from
// one month to the next, shared by the roll-over of the molad's date and the
// month carry of the Holy Day dates.

#include <array>
#include <cstdint>

#include "calendar/calendar_state.h"

namespace luntar::calendar {

inline constexpr std::int16_t MonthsPerYear = 12;
inline constexpr std::int16_t March = 3;
inline constexpr std::int16_t August = 8;
inline constexpr std::int16_t September = 9;
inline constexpr std::int16_t October = 10;

// Index 0 is unused, as in MonthNames. The dates of this computation fall
// between March and December, so February's 28 never matters.
inline constexpr std::array<std::int16_t, 13> MonthLengths = {0,  31, 28, 31, 30, 31, 30,
                                                              31, 31, 30, 31, 30, 31};
static_assert(MonthLengths.size() == MonthNames.size());

constexpr bool IsMonthNumber(std::int32_t month) { return month >= 1 && month <= MonthsPerYear; }

// December is followed by January.
constexpr std::int16_t NextMonth(std::int16_t month) {
  return month == MonthsPerYear ? std::int16_t{1} : static_cast<std::int16_t>(month + 1);
}

constexpr std::int16_t MonthLength(std::int16_t month) {
  return MonthLengths[static_cast<std::size_t>(month)];
}

// Day numbers count from the last day of February: 1 March is day 1 and
// 28 February of the next year day 365.
inline constexpr std::int32_t DayNumbersInYearFromMarch = 365;

// Days from the last day of February to the last day before each month, for
// the months from March to December: a date's day number is this plus its day
// of the month.
inline constexpr std::array<std::int32_t, 13> DaysFromEndOfFebruaryBeforeMonth = [] {
  std::array<std::int32_t, 13> before{};
  std::int32_t days = 0;
  for (std::int16_t month = March; month <= MonthsPerYear; ++month) {
    before[static_cast<std::size_t>(month)] = days;
    days += MonthLength(month);
  }
  return before;
}();

// Days from the last day of February to the last day before `month`.
// January and February count back from it, so that their dates get day
// numbers of 0 and below.
constexpr std::int32_t DaysFromEndOfFebruaryBefore(std::int16_t month) {
  if (month >= March) {
    return DaysFromEndOfFebruaryBeforeMonth[static_cast<std::size_t>(month)];
  }
  std::int32_t days = 0;
  for (std::int16_t m = month; m < March; ++m) days -= MonthLength(m);
  return days;
}
static_assert(DaysFromEndOfFebruaryBefore(August) == 153, "1 March to 31 July");
static_assert(DaysFromEndOfFebruaryBefore(September) == 184);
static_assert(DaysFromEndOfFebruaryBefore(October) == 214);
static_assert(DaysFromEndOfFebruaryBefore(1) == -59);

// 31 December, the last day number that falls in the same year as 1 March.
inline constexpr std::int32_t DecemberThirtyFirst =
    DaysFromEndOfFebruaryBefore(MonthsPerYear) + MonthLength(MonthsPerYear);
static_assert(DecemberThirtyFirst == 306);

struct MonthDay {
  std::int16_t month = 0;
  std::int16_t day = 0;
};

// The date of each day number from 1 (1 March) to 365 (28 February).
inline constexpr std::array<MonthDay, DayNumbersInYearFromMarch + 1> DatesOfDayNumbers = [] {
  std::array<MonthDay, DayNumbersInYearFromMarch + 1> dates{};
  std::int16_t month = March;
  std::int16_t day = 1;
  for (std::size_t n = 1; n < dates.size(); ++n) {
    dates[n] = MonthDay{month, day};
    if (day == MonthLength(month)) {
      month = NextMonth(month);
      day = 1;
    } else {
      ++day;
    }
  }
  return dates;
}();
static_assert(DatesOfDayNumbers[50].month == 4 && DatesOfDayNumbers[50].day == 19);
static_assert(DatesOfDayNumbers[306].month == 12 && DatesOfDayNumbers[306].day == 31);
static_assert(DatesOfDayNumbers[365].month == 2 && DatesOfDayNumbers[365].day == 28);

// Moves a day past the end of its month on into the following months until
// it fits, one month at a time.
template <typename Day>
constexpr void StepIntoLaterMonths(std::int16_t& month, Day& day) {
  while (day > MonthLength(month)) {
    day = static_cast<Day>(day - MonthLength(month));
    month = NextMonth(month);
  }
}

// The date of a day number counted from the last day of February. Numbers
// outside the table are taken as days of March and stepped on; 0 and below
// stay in March.
constexpr MonthDay DateOfDayNumber(std::int32_t dayNumber) {
  if (dayNumber >= 1 && dayNumber <= DayNumbersInYearFromMarch) {
    return DatesOfDayNumbers[static_cast<std::size_t>(dayNumber)];
  }
  MonthDay date{March, static_cast<std::int16_t>(dayNumber)};
  StepIntoLaterMonths(date.month, date.day);
  return date;
}

// The same as StepIntoLaterMonths; from March on it takes one lookup by day
// number in place of the steps.
template <typename Day>
constexpr void CarryIntoLaterMonths(std::int16_t& month, Day& day) {
  if (month >= March && month <= MonthsPerYear && day >= 1) {
    const MonthDay date = DateOfDayNumber(DaysFromEndOfFebruaryBefore(month) + day);
    month = date.month;
    day = static_cast<Day>(date.day);
    return;
  }
  StepIntoLaterMonths(month, day);
}

}  // namespace luntar::calendar
