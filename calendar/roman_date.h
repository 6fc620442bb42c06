#pragma once
// The date and time on the Roman calendar (Julian up to AD 1582, Gregorian
// from AD 1583) at which the molad of Tishri falls.

#include <array>
#include <cstdint>

#include "calendar/calendar_state.h"

namespace luntar::calendar {

// Hebrew periods minus as many Roman years of 365 days 6 hours.
inline constexpr MoladTime RomanStepPerCycle{0, -1, -485};
inline constexpr MoladTime RomanStepPerCommonYear{-10, -21, -204};
inline constexpr MoladTime RomanStepPerLeapYear{18, 15, 589};
// 6 October 3761 BC, 23 h 204 p; the day counts from 1 September as day 1.
inline constexpr MoladTime RomanBenchmarkMolad{36, 23, 204};

inline constexpr std::int32_t DaysInSeptember = 30;
inline constexpr std::int32_t DaysInAugust = 31;

// The hours by which a year's molad falls later than the 365 d 6 h average
// puts it: 6 for each year since the last Roman leap year.
inline constexpr std::int32_t RomanLeapCycle = 4;
// Indexed by the AD year mod 4.
inline constexpr std::array<std::int32_t, 4> QuarterDayHoursAD = {0, 6, 12, 18};
// Indexed by the BC number mod 4: 1 BC, 5 BC, ... are leap years. Year 0 is
// taken as a BC number divisible by 4.
inline constexpr std::array<std::int32_t, 4> QuarterDayHoursBC = {6, 0, 18, 12};

inline constexpr std::int16_t LastJulianYear = 1582;
// Days the Julian calendar had fallen behind when the Gregorian one began.
inline constexpr std::int32_t GregorianReformDays = 10;
// Every later century year that is not divisible by 400 drops one more
// Julian leap day, the first being 1700.
inline constexpr std::int32_t FirstDroppedLeapYear = 1700;

// Sets `romanMolad` and `romanMonth` (8, 9 or 10). The hours may still be
// above 23 and the day count is taken before any carry from them.
void ComputeRomanMolad(std::int32_t cycles, std::int32_t commonYears, std::int32_t leapYears,
                       MoladTime& romanMolad, std::int16_t& romanMonth);

// Adds 0, 6, 12 or 18 hours for the year's place in the Roman leap cycle.
void AddQuarterDayHours(std::int16_t year, std::int32_t& hours);

// The days between the Julian and the Gregorian date of a day in `year` after
// 28 February: 0 up to AD 1582, then 10 and one more for each century year
// from 1700 to `year` that is not divisible by 400 (13 from 1900 to 2099).
std::int32_t GregorianShiftDays(std::int16_t year);

// Adds GregorianShiftDays(year) to `days`.
void AddGregorianShift(std::int16_t year, std::int32_t& days);

// Moves a day past the end of its month into the next month until it fits,
// then names the month.
void RollOverRomanMonth(std::int16_t& month, std::int32_t& days, NameText& monthName);

}  // namespace luntar::calendar
