#pragma once
// Years elapsed since the benchmark year and the requested year's place in
// its 19-year cycle of 12 common and 7 leap (13-month) years.

#include <array>
#include <cstdint>

#include "calendar/calendar_state.h"

namespace luntar::calendar {

inline constexpr std::int16_t YearsPerCycle = 19;
inline constexpr std::size_t LeapYearsPerCycle = 7;

// Positions within the cycle run 1 to 19, except that the first year of a
// cycle is written as 20 (and so is in no leap table).
inline constexpr std::int16_t FirstYearOfCyclePosition = 20;

using LeapPositionTable = std::array<std::int16_t, LeapYearsPerCycle>;

// The placement of the leap years used up to AD 141: every BC year, year 0 and
// AD 1 to 141.
inline constexpr LeapPositionTable LeapPositionsEarly = {2, 5, 7, 10, 13, 16, 18};
// The placement of the fixed Hebrew calendar, used from AD 142 on.
inline constexpr LeapPositionTable LeapPositions = {3, 6, 8, 11, 14, 17, 19};
inline constexpr std::int16_t FirstYearOfLeapPositions = 142;

// Years from `benchmark` to `year` in the era numbering, which has no year 0:
// a year 0 is counted as 1 BC. 16-bit arithmetic, as the state keeps it.
std::int16_t CountElapsedYears(std::int16_t year, std::int16_t benchmark);

// Whether `year` counts its cycle with LeapPositionsEarly.
constexpr bool UsesEarlyLeapPositions(std::int16_t year) { return year < FirstYearOfLeapPositions; }

// The leap table in force for `year`.
const LeapPositionTable& LeapPositionsFor(std::int16_t year);

// Sets cycles, cyclePosition, leapYearsInCycle, commonYearsInCycle,
// isCommonYear and followsLeapYear of `state`. Accepts any input; for a
// negative `elapsedYears` the counts have no calendar meaning.
void LocateInCycle(std::int16_t year, std::int16_t elapsedYears, CalendarState& state);

}  // namespace luntar::calendar
