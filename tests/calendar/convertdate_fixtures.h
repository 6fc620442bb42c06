#pragma once
// Dates worked out by python3-convertdate, an implementation independent of
// ours: make_convertdate_fixtures.py wrote convertdate_fixtures.inc.

#include <cstdint>

#include "calendar/day_number.h"

namespace luntar::test_support {

using calendar::DayNumber;

// A day number with its Julian and Gregorian dates, astronomical years.
struct ConvertdateDay {
  DayNumber dayNumber;
  std::int32_t julianYear, julianMonth, julianDay;
  std::int32_t gregorianYear, gregorianMonth, gregorianDay;
};

// A Hebrew year and the day number of its 1 Tishri.
struct ConvertdateNewYear {
  std::int32_t hebrewYear;
  DayNumber firstDay;
};

// A day number with its Hebrew date; month 0 is Nisan, 6 is Tishri.
struct ConvertdateHebrewDay {
  DayNumber dayNumber;
  std::int32_t year, month, day;
};

#include "convertdate_fixtures.inc"

}  // namespace luntar::test_support
