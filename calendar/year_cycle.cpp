#include "calendar/year_cycle.h"

#include <bit>

namespace luntar::calendar {

std::int16_t CountElapsedYears(std::int16_t year, std::int16_t benchmark) {
  const bool sameSideOfZero = (year > 0 && benchmark > 0) || (year < 0 && benchmark < 0);
  // Crossing from BC to AD passes no year 0, so one year fewer has elapsed.
  const int missingYearZero = sameSideOfZero ? 0 : 1;
  return static_cast<std::int16_t>(year - benchmark - missingYearZero);
}

const LeapPositionTable& LeapPositionsFor(std::int16_t year) {
  return UsesEarlyLeapPositions(year) ? LeapPositionsEarly : LeapPositions;
}

namespace {

// A leap table as a set of bits, bit p standing for position p, and its leap
// counts for each number of years elapsed in a cycle, worked out once: the
// computation meets them for every year.
using PositionBits = std::uint32_t;
static_assert(FirstYearOfCyclePosition < 32, "every position has a bit");

constexpr PositionBits BitsOf(const LeapPositionTable& table) {
  PositionBits bits = 0;
  for (const std::int16_t position : table) bits |= PositionBits{1} << position;
  return bits;
}

constexpr std::int16_t CountInBits(PositionBits bits, std::int32_t elapsedInCycle) {
  if (elapsedInCycle < 1) return 0;
  const PositionBits upToElapsed = elapsedInCycle >= FirstYearOfCyclePosition
                                       ? ~PositionBits{0}
                                       : (PositionBits{2} << elapsedInCycle) - 1;
  return static_cast<std::int16_t>(std::popcount(bits & upToElapsed));
}

constexpr bool IsInBits(PositionBits bits, std::int32_t position) {
  return position >= 0 && position < FirstYearOfCyclePosition && ((bits >> position) & 1u) != 0;
}

struct LeapTableFacts {
  PositionBits bits;
  std::array<std::int16_t, YearsPerCycle> leapCounts;  // by years elapsed, 0 to 18
};

constexpr LeapTableFacts FactsOf(const LeapPositionTable& table) {
  LeapTableFacts facts{BitsOf(table), {}};
  for (std::int16_t r = 0; r < YearsPerCycle; ++r) {
    facts.leapCounts[static_cast<std::size_t>(r)] = CountInBits(facts.bits, r);
  }
  return facts;
}

constexpr LeapTableFacts EarlyFacts = FactsOf(LeapPositionsEarly);
constexpr LeapTableFacts LaterFacts = FactsOf(LeapPositions);
static_assert(EarlyFacts.leapCounts[18] == 7, "18 is the last early position");
static_assert(LaterFacts.leapCounts[18] == 6, "19 is not yet elapsed at r = 18");

std::int16_t LeapCount(const LeapTableFacts& facts, std::int16_t elapsedInCycle) {
  if (elapsedInCycle >= 0 && elapsedInCycle < YearsPerCycle) {
    return facts.leapCounts[static_cast<std::size_t>(elapsedInCycle)];
  }
  return CountInBits(facts.bits, elapsedInCycle);
}

}  // namespace

void LocateInCycle(std::int16_t year, std::int16_t elapsedYears, CalendarState& state) {
  // Truncating division: the remainder is 0 to 18 for a count of 0 or more.
  const auto cycles = static_cast<std::int16_t>(elapsedYears / YearsPerCycle);
  const auto elapsedInCycle = static_cast<std::int16_t>(elapsedYears - YearsPerCycle * cycles);
  const LeapTableFacts& facts = UsesEarlyLeapPositions(year) ? EarlyFacts : LaterFacts;

  state.cycles = cycles;
  state.cyclePosition = elapsedInCycle == 0 ? FirstYearOfCyclePosition
                                            : static_cast<std::int16_t>(elapsedInCycle + 1);
  state.leapYearsInCycle = LeapCount(facts, elapsedInCycle);
  state.commonYearsInCycle = static_cast<std::int16_t>(elapsedInCycle - state.leapYearsInCycle);
  state.isCommonYear = !IsInBits(facts.bits, state.cyclePosition);
  // No table holds two adjacent positions, so a year after a leap year is
  // always common.
  state.followsLeapYear = state.isCommonYear && IsInBits(facts.bits, state.cyclePosition - 1);
}

}  // namespace luntar::calendar
