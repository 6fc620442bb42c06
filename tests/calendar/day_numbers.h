#pragma once
// Day numbers (Julian Day Numbers) of Roman dates, worked out independently
// of the code under test, to check weekdays and distances between dates.

#include <cstdint>
#include <string_view>

namespace luntar::test_support {

// Standard conversions for a proleptic calendar; `year` is astronomical
// (1 BC is 0, 2 BC is -1).
constexpr std::int64_t JulianDayNumber(std::int64_t year, std::int64_t month, std::int64_t day) {
  const std::int64_t a = (14 - month) / 12;
  const std::int64_t y = year + 4800 - a;
  const std::int64_t m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083;
}

constexpr std::int64_t GregorianDayNumber(std::int64_t year, std::int64_t month, std::int64_t day) {
  const std::int64_t a = (14 - month) / 12;
  const std::int64_t y = year + 4800 - a;
  const std::int64_t m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

// The day number of a date of the era numbering (negative years BC) on the
// calendar in use: Julian up to AD 1582 and for every BC year, then Gregorian.
constexpr std::int64_t RomanDayNumber(std::int32_t eraYear, std::int64_t month, std::int64_t day) {
  if (eraYear >= 1583) return GregorianDayNumber(eraYear, month, day);
  const std::int64_t astronomicalYear = eraYear < 0 ? eraYear + 1 : eraYear;
  return JulianDayNumber(astronomicalYear, month, day);
}

static_assert(GregorianDayNumber(2000, 1, 1) == 2451545);
static_assert(JulianDayNumber(1582, 10, 4) + 1 == GregorianDayNumber(1582, 10, 15));
static_assert(JulianDayNumber(-4712, 1, 1) == 0);

inline constexpr std::string_view WeekdayTexts[] = {
    "Sunday   ", "Monday   ", "Tuesday  ", "Wednesday", "Thursday ", "Friday   ", "Sabbath  "};
inline constexpr std::string_view MonthTexts[] = {
    "January  ", "February ", "March    ", "April    ", "May      ", "June     ",
    "July     ", "August   ", "September", "October  ", "November ", "December "};

// Day number 0 (1 January 4713 BC, Julian) was a Monday.
constexpr std::string_view WeekdayOfDayNumber(std::int64_t dayNumber) {
  return WeekdayTexts[static_cast<std::size_t>((dayNumber + 1) % 7)];
}
static_assert(WeekdayOfDayNumber(GregorianDayNumber(2000, 1, 1)) == "Sabbath  ");

// 1 to 12, or 0 for a text that is not a month name.
constexpr std::int64_t MonthNumberOfText(std::string_view text) {
  for (std::size_t i = 0; i < 12; ++i) {
    if (MonthTexts[i] == text) return static_cast<std::int64_t>(i) + 1;
  }
  return 0;
}

}  // namespace luntar::test_support
