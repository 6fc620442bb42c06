#pragma once
// Checks on the report text that luntar-dates writes and the printer
// receives: the layout of the title and Holy Day lines, and whether the eight
// dates of a year are real dates with the right weekdays and spacing. Shared
// by both fuzz targets; every failed check aborts (fuzz_check.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/calendar_state.h"

namespace luntar::fuzz {

// Index into calendar::WeekdayNames (1 Sunday .. 7 Sabbath) and
// calendar::MonthNames (1 January .. 12 December).
struct HolyDayDate {
  std::size_t weekday = 0;
  std::size_t month = 0;
  int day = 0;
  friend bool operator==(const HolyDayDate&, const HolyDayDate&) = default;
};
using YearDates = std::array<HolyDayDate, calendar::HolyDayCount>;

// The year after `year` in the era numbering: 1 BC (-1) is followed by AD 1.
int FollowingYear(int year);

// "Holy Days for ", the year without sign, two blanks, the era, two blanks.
std::string ExpectedTitleLine(int year);

// Checks one Holy Day line, label to mark, and returns the date it shows.
HolyDayDate CheckHolyDayLine(std::string_view line, calendar::HolyDay day);

// Checks the dates of one year against the calendar rules that any correct
// computation obeys: each is a real date whose weekday is the one printed,
// 1 Tishri falls on Monday, Tuesday, Thursday or the Sabbath, and the days
// lie at their fixed distances from Passover and from Trumpets.
void CheckYearDates(int year, const YearDates& dates);

// The weekday of `day`/`month`/`year` (negative for BC), Julian up to AD
// 1582, Gregorian from 1583, as an index into calendar::WeekdayNames.
std::size_t WeekdayOf(int year, std::size_t month, int day);

}  // namespace luntar::fuzz
