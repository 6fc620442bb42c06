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
// between March and the following January, so February's 28 never matters.
inline constexpr std::array<std::int16_t, 13> MonthLengths = {
    0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
static_assert(MonthLengths.size() == MonthNames.size());

constexpr bool IsMonthNumber(std::int32_t month) {
  return month >= 1 && month <= MonthsPerYear;
}

// December is followed by January.
constexpr std::int16_t NextMonth(std::int16_t month) {
  return static_cast<std::int16_t>(month % MonthsPerYear + 1);
}

// The number of the month whose full nine-character name is `name`; 0 when
// `name` is none of MonthNames.
constexpr std::int16_t MonthNumberOf(NameText name) {
  for (std::int16_t month = 1; month <= MonthsPerYear; ++month) {
    if (MonthNames[static_cast<std::size_t>(month)] == name) return month;
  }
  return 0;
}

constexpr std::int16_t MonthLength(std::int16_t month) {
  return MonthLengths[static_cast<std::size_t>(month)];
}

// Days from the last day of February to the last day before `month`: a date's
// day number in this count is this plus its day of the month (1 March is 1).
constexpr std::int32_t DaysFromEndOfFebruaryBefore(std::int16_t month) {
  std::int32_t days = 0;
  // Months before March count back from the end of February.
  if (month < March) {
    for (std::int16_t m = month; m < March; ++m) days -= MonthLength(m);
    return days;
  }
  for (std::int16_t m = March; m < month; ++m) days += MonthLength(m);
  return days;
}
static_assert(DaysFromEndOfFebruaryBefore(August) == 153,
              "1 March to 31 July");
static_assert(DaysFromEndOfFebruaryBefore(September) == 184);
static_assert(DaysFromEndOfFebruaryBefore(October) == 214);

}  // namespace luntar::calendar
