#pragma once
// Day numbers: a count of days that runs on through every calendar, so that a
// date of one calendar can be written in another. The count is the Julian Day
// Number: day 0 is 1 January 4713 BC of the proleptic Julian calendar.
//
// The conversions follow the era method of Howard Hinnant's date algorithms:
// March-based years (so that the leap day ends its year), grouped in whole
// leap cycles of 4 (Julian) or 400 (Gregorian) years.

#include <cstdint>

namespace luntar::calendar {

using DayNumber = std::int32_t;

// A date of a proleptic Roman calendar. `year` is in astronomical numbering,
// as ISO 8601 writes years: 1 BC is 0, 500 BC is -499.
struct CalendarDate {
  std::int32_t year = 0;
  std::int16_t month = 0;  // 1 to 12
  std::int16_t day = 0;    // 1 to the month's length
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// The astronomical number of a year of the era numbering (negative years BC).
// A year 0, which the computation takes as 1 BC, is 0 as well.
constexpr std::int32_t AstronomicalYear(std::int32_t eraYear) {
  return eraYear < 0 ? eraYear + 1 : eraYear;
}

namespace day_number_detail {

// Day numbers of 1 March of the astronomical year 0.
inline constexpr DayNumber JulianMarchFirstOfYearZero = 1'721'118;
inline constexpr DayNumber GregorianMarchFirstOfYearZero = 1'721'120;
inline constexpr std::int32_t DaysPerJulianCycle = 4 * 365 + 1;
inline constexpr std::int32_t DaysPerGregorianCycle = 400 * 365 + 97;
inline constexpr std::int32_t DaysPerCommonYear = 365;

// Integer division rounded toward minus infinity.
constexpr std::int32_t FloorDivide(std::int32_t a, std::int32_t b) {
  return a >= 0 ? a / b : (a - b + 1) / b;
}

// Days from 1 March to the first of `month`, counting March as month 0.
constexpr std::int32_t DaysBeforeMarchBasedMonth(std::int32_t marchBasedMonth) {
  return (153 * marchBasedMonth + 2) / 5;
}

struct MarchBasedDate {
  std::int32_t year;       // the year in which this March falls
  std::int32_t dayOfYear;  // 0 is 1 March
};

constexpr MarchBasedDate ToMarchBased(const CalendarDate& date) {
  const std::int32_t marchBasedMonth = date.month > 2 ? date.month - 3 : date.month + 9;
  return {date.month > 2 ? date.year : date.year - 1,
          DaysBeforeMarchBasedMonth(marchBasedMonth) + date.day - 1};
}

constexpr CalendarDate FromMarchBased(std::int32_t year, std::int32_t dayOfYear) {
  const std::int32_t marchBasedMonth = (5 * dayOfYear + 2) / 153;
  const auto day =
      static_cast<std::int16_t>(dayOfYear - DaysBeforeMarchBasedMonth(marchBasedMonth) + 1);
  const auto month =
      static_cast<std::int16_t>(marchBasedMonth < 10 ? marchBasedMonth + 3 : marchBasedMonth - 9);
  return {month <= 2 ? year + 1 : year, month, day};
}

}  // namespace day_number_detail

constexpr DayNumber DayNumberOfJulianDate(const CalendarDate& date) {
  using namespace day_number_detail;
  const MarchBasedDate marchBased = ToMarchBased(date);
  const std::int32_t cycle = FloorDivide(marchBased.year, 4);
  const std::int32_t yearOfCycle = marchBased.year - 4 * cycle;  // 0 to 3
  return JulianMarchFirstOfYearZero + cycle * DaysPerJulianCycle + yearOfCycle * DaysPerCommonYear +
         marchBased.dayOfYear;
}

constexpr DayNumber DayNumberOfGregorianDate(const CalendarDate& date) {
  using namespace day_number_detail;
  const MarchBasedDate marchBased = ToMarchBased(date);
  const std::int32_t cycle = FloorDivide(marchBased.year, 400);
  const std::int32_t yearOfCycle = marchBased.year - 400 * cycle;  // 0 to 399
  return GregorianMarchFirstOfYearZero + cycle * DaysPerGregorianCycle +
         yearOfCycle * DaysPerCommonYear + yearOfCycle / 4 - yearOfCycle / 100 +
         marchBased.dayOfYear;
}

constexpr CalendarDate JulianDateOf(DayNumber dayNumber) {
  using namespace day_number_detail;
  const std::int32_t days = dayNumber - JulianMarchFirstOfYearZero;
  const std::int32_t cycle = FloorDivide(days, DaysPerJulianCycle);
  const std::int32_t dayOfCycle = days - cycle * DaysPerJulianCycle;  // 0 to 1460
  // The last day of a cycle is the leap day, still in the cycle's fourth year.
  const std::int32_t yearOfCycle = (dayOfCycle - dayOfCycle / (DaysPerJulianCycle - 1)) / 365;
  return FromMarchBased(4 * cycle + yearOfCycle, dayOfCycle - DaysPerCommonYear * yearOfCycle);
}

constexpr CalendarDate GregorianDateOf(DayNumber dayNumber) {
  using namespace day_number_detail;
  const std::int32_t days = dayNumber - GregorianMarchFirstOfYearZero;
  const std::int32_t cycle = FloorDivide(days, DaysPerGregorianCycle);
  const std::int32_t dayOfCycle = days - cycle * DaysPerGregorianCycle;  // 0 to 146096
  const std::int32_t yearOfCycle =
      (dayOfCycle - dayOfCycle / 1460 + dayOfCycle / 36524 - dayOfCycle / 146096) / 365;
  const std::int32_t dayOfYear =
      dayOfCycle - (DaysPerCommonYear * yearOfCycle + yearOfCycle / 4 - yearOfCycle / 100);
  return FromMarchBased(400 * cycle + yearOfCycle, dayOfYear);
}

// The day after `date` in the proleptic Gregorian calendar: the same as
// GregorianDateOf(DayNumberOfGregorianDate(date) + 1), without the
// divisions, for writers that need the next day of millions of dates.
constexpr CalendarDate NextGregorianDay(const CalendarDate& date) {
  constexpr std::int16_t DaysInMonth[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leapYear = date.year % 4 == 0 && (date.year % 100 != 0 || date.year % 400 == 0);
  const std::int16_t length =
      date.month == 2 && leapYear ? std::int16_t{29} : DaysInMonth[date.month];
  if (date.day < length) return {date.year, date.month, static_cast<std::int16_t>(date.day + 1)};
  if (date.month < 12) return {date.year, static_cast<std::int16_t>(date.month + 1), 1};
  return {date.year + 1, 1, 1};
}

static_assert(DayNumberOfGregorianDate({2000, 1, 1}) == 2'451'545);
static_assert(DayNumberOfJulianDate({-4712, 1, 1}) == 0);
static_assert(DayNumberOfJulianDate({1582, 10, 4}) + 1 == DayNumberOfGregorianDate({1582, 10, 15}));
static_assert(GregorianDateOf(2'451'545) == CalendarDate{2000, 1, 1});
static_assert(JulianDateOf(0) == CalendarDate{-4712, 1, 1});
static_assert(JulianDateOf(DayNumberOfJulianDate({-4, 2, 29})) == CalendarDate{-4, 2, 29});
static_assert(NextGregorianDay({2000, 2, 28}) == CalendarDate{2000, 2, 29});
static_assert(NextGregorianDay({1900, 2, 28}) == CalendarDate{1900, 3, 1});
static_assert(NextGregorianDay({-1, 12, 31}) == CalendarDate{0, 1, 1});

}  // namespace luntar::calendar
