#include "calendar/year_cycle.h"

#include <algorithm>

namespace luntar::calendar {

std::int16_t CountElapsedYears(std::int16_t year, std::int16_t benchmark) {
  const bool sameSideOfZero =
      (year > 0 && benchmark > 0) || (year < 0 && benchmark < 0);
  // Crossing from BC to AD passes no year 0, so one year fewer has elapsed.
  const int missingYearZero = sameSideOfZero ? 0 : 1;
  return static_cast<std::int16_t>(year - benchmark - missingYearZero);
}

const LeapPositionTable& LeapPositionsFor(std::int16_t year) {
  return year < FirstYearOfLeapPositions ? LeapPositionsEarly : LeapPositions;
}

std::int16_t CountLeapYears(const LeapPositionTable& table,
                            std::int16_t elapsedInCycle) {
  return static_cast<std::int16_t>(
      std::count_if(table.begin(), table.end(), [elapsedInCycle](std::int16_t p) {
        return p <= elapsedInCycle;
      }));
}

bool IsLeapPosition(const LeapPositionTable& table, std::int16_t position) {
  return std::find(table.begin(), table.end(), position) != table.end();
}

void LocateInCycle(std::int16_t year, std::int16_t elapsedYears,
                   CalendarState& state) {
  // Truncating division: the remainder is 0 to 18 for a count of 0 or more.
  const auto cycles = static_cast<std::int16_t>(elapsedYears / YearsPerCycle);
  const auto elapsedInCycle =
      static_cast<std::int16_t>(elapsedYears - YearsPerCycle * cycles);
  const LeapPositionTable& table = LeapPositionsFor(year);

  state.cycles = cycles;
  state.cyclePosition = elapsedInCycle == 0
                            ? FirstYearOfCyclePosition
                            : static_cast<std::int16_t>(elapsedInCycle + 1);
  state.leapYearsInCycle = CountLeapYears(table, elapsedInCycle);
  state.commonYearsInCycle =
      static_cast<std::int16_t>(elapsedInCycle - state.leapYearsInCycle);
  state.isCommonYear = !IsLeapPosition(table, state.cyclePosition);
  // No table holds two adjacent positions, so a year after a leap year is
  // always common.
  state.followsLeapYear =
      state.isCommonYear &&
      IsLeapPosition(table, static_cast<std::int16_t>(state.cyclePosition - 1));
}

}  // namespace luntar::calendar
