#pragma once
// The Holy Days of a schedule as days that other calendars can name: each
// one's day number, the date shown (in the Roman calendar of its year), the
// same day in the proleptic Gregorian calendar, and its Hebrew date.

#include <array>
#include <cstdint>

#include "calendar/calendar_state.h"
#include "calendar/day_number.h"
#include "calendar/hebrew_date.h"
#include "calendar/month_table.h"
#include "calendar/pipeline.h"

namespace luntar::calendar {

struct HolyDayDate {
  DayNumber dayNumber = 0;
  CalendarDate shown;      // Julian up to AD 1582, Gregorian from 1583
  CalendarDate gregorian;  // proleptic before 1583
  HebrewDate hebrew;
  friend bool operator==(const HolyDayDate&, const HolyDayDate&) = default;
};

struct HolyDayDates {
  std::array<HolyDayDate, HolyDayCount> dates{};
  const HolyDayDate& operator[](HolyDay day) const { return dates[static_cast<std::size_t>(day)]; }
};

// The day number of `day`/`month` of `year` (negative for BC) in the Roman
// calendar of that year.
inline DayNumber RomanDayNumber(std::int16_t year, std::int16_t month, std::int16_t day) {
  const CalendarDate date{AstronomicalYear(year), month, day};
  return RomanCalendarOf(year) == RomanCalendar::Julian ? DayNumberOfJulianDate(date)
                                                        : DayNumberOfGregorianDate(date);
}

// What the dates of the schedule that ComputeHolyDaySchedule gave for a year
// share: the year's numbers and calendar, and its 1 Tishri. Every Holy Day
// of the schedule lies in the spring and summer before this new year or in
// the Tishri that it begins.
struct HolyDayYear {
  std::int16_t year = 0;  // negative for BC
  std::int32_t astronomicalYear = 0;
  RomanCalendar calendar = RomanCalendar::Julian;
  HebrewNewYear newYear;
  // 1 Tishri counted from the last day of February, in the Roman calendar
  // of the year and in the proleptic Gregorian one, with the year of that
  // Gregorian date. From March to December each calendar counts the days
  // without a gap, so a date of those months lies as many days from 1 Tishri
  // as these counts say.
  std::int32_t newYearFromEndOfFebruary = 0;
  std::int32_t gregorianNewYearFromEndOfFebruary = 0;
  std::int32_t gregorianYearOfNewYear = 0;
};

inline HolyDayYear HolyDayYearOf(std::int16_t year, const HolyDaySchedule& schedule) {
  const HolyDayEntry& trumpets = schedule[HolyDay::Trumpets];
  const std::int16_t month = MonthNumber(trumpets.month);
  const RomanCalendar calendar = RomanCalendarOf(year);
  const DayNumber newYear = RomanDayNumber(year, month, trumpets.day);
  const CalendarDate gregorian = calendar == RomanCalendar::Gregorian
                                     ? CalendarDate{AstronomicalYear(year), month, trumpets.day}
                                     : GregorianDateOf(newYear);
  return {year,
          AstronomicalYear(year),
          calendar,
          HebrewNewYear{HebrewYearBeginningIn(year), newYear},
          DaysFromEndOfFebruaryBefore(month) + trumpets.day,
          DaysFromEndOfFebruaryBefore(gregorian.month) + gregorian.day,
          gregorian.year};
}

// The dates of one entry of that schedule, written into `date`. Inline: the
// output formats of luntar-dates ask for millions, which is why the dates
// are counted on from 1 Tishri rather than converted each on its own.
inline void FillHolyDayDate(const HolyDayYear& year, const HolyDayEntry& entry, HolyDayDate& date) {
  const std::int16_t month = MonthNumber(entry.month);
  date.shown = CalendarDate{year.astronomicalYear, month, entry.day};
  date.dayNumber = month >= March ? year.newYear.firstDay + DaysFromEndOfFebruaryBefore(month) +
                                        entry.day - year.newYearFromEndOfFebruary
                                  : RomanDayNumber(year.year, month, entry.day);
  const std::int32_t gregorianCount =
      year.gregorianNewYearFromEndOfFebruary + (date.dayNumber - year.newYear.firstDay);
  if (gregorianCount >= 1 && gregorianCount <= DecemberThirtyFirst) {
    const MonthDay gregorian = DatesOfDayNumbers[static_cast<std::size_t>(gregorianCount)];
    date.gregorian = CalendarDate{year.gregorianYearOfNewYear, gregorian.month, gregorian.day};
  } else {  // before March: the BC years, whose Gregorian dates run weeks earlier
    date.gregorian = GregorianDateOf(date.dayNumber);
  }
  // A schedule's entries all lie near its new year; an entry of none would
  // have no Hebrew date.
  date.hebrew = HebrewDateNear(year.newYear, date.dayNumber).value_or(HebrewDate{});
}

// The dates of every entry of that schedule.
HolyDayDates HolyDayDatesOf(std::int16_t year, const HolyDaySchedule& schedule);

}  // namespace luntar::calendar
