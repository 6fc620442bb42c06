/*
 * Pins the arithmetic that places a civil year in a 19-year cycle with seven leap years.
 * CountElapsedYears measures the distance from a benchmark year, and LocateInCycle splits that
 * count into whole cycles and a position, so the second test passes the result of the first
 * function on to the other. The year travels along with the count because it picks one of two
 * tables of leap positions.
 */
#include "calendar/year_cycle.h"

#include <gtest/gtest.h>

#include "day_numbers.h"
#include "tests/support/case_name.h"

namespace luntar::calendar {
namespace {

using test_support::PrintTo;

// BC years are negative, and BenchmarkYear is -3761. From there to AD 1989 a plain subtraction
// gives 1989 + 3761 = 5750, and one comes off for the absent year 0, which leaves 5749.
struct ElapsedCase {
  const char* name;
  std::int16_t year;
  std::int16_t benchmark;
  std::int16_t elapsed;
};

class CountElapsedYearsTest : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(CountElapsedYearsTest, SkipsTheMissingYearZeroOnlyWhenCrossingIt) {
  const ElapsedCase& c = GetParam();
  EXPECT_EQ(CountElapsedYears(c.year, c.benchmark), c.elapsed);
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, CountElapsedYearsTest,
    ::testing::Values(ElapsedCase{"AdYear", 1989, BenchmarkYear, 5749},
                      ElapsedCase{"BcYear", -1, BenchmarkYear, 3760},
                      ElapsedCase{"YearZeroAsOneBc", 0, BenchmarkYear, 3760},
                      ElapsedCase{"AdOne", 1, BenchmarkYear, 3761},
                      ElapsedCase{"BenchmarkItself", BenchmarkYear, BenchmarkYear, 0},
                      ElapsedCase{"BothAd", 2000, 1989, 11}, ElapsedCase{"BothBc", -5, -10, 5},
                      ElapsedCase{"BcYearAdBenchmark", -1, 1, -3}),
    test_support::CaseName{});

// For AD 2000, 5760 elapsed years are 303 cycles of 19 and 3 over: the position is 4, with one
// leap and two common years before it. When nothing is left over the position is 20, not 1, as for
// AD 1978.
struct CycleCase {
  const char* name;
  std::int16_t year;
  std::int16_t elapsedYears;
  std::int16_t cycles;
  std::int16_t cyclePosition;
  bool earlyTable;
  std::int16_t leapYears;
  std::int16_t commonYears;
  bool isCommonYear;
  bool followsLeapYear;
};

class LocateInCycleTest : public ::testing::TestWithParam<CycleCase> {};

TEST_P(LocateInCycleTest, PlacesTheYearInItsCycle) {
  const CycleCase& c = GetParam();
  const std::int16_t elapsed = CountElapsedYears(c.year, BenchmarkYear);
  // The checks below build on this count, so a wrong one ends the test here.
  ASSERT_EQ(elapsed, c.elapsedYears);

  CalendarState state;
  LocateInCycle(c.year, elapsed, state);
  EXPECT_EQ(state.cycles, c.cycles);
  EXPECT_EQ(state.cyclePosition, c.cyclePosition);
  EXPECT_EQ(state.leapYearsInCycle, c.leapYears);
  EXPECT_EQ(state.commonYearsInCycle, c.commonYears);
  EXPECT_EQ(state.isCommonYear, c.isCommonYear);
  EXPECT_EQ(state.followsLeapYear, c.followsLeapYear);
  // Comparing addresses shows which table was picked, whatever the two contain.
  EXPECT_EQ(&LeapPositionsFor(c.year), c.earlyTable ? &LeapPositionsEarly : &LeapPositions);
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, LocateInCycleTest,
    ::testing::Values(
        CycleCase{"Ad1989", 1989, 5749, 302, 12, false, 4, 7, true, true},
        CycleCase{"Ad2000", 2000, 5760, 303, 4, false, 1, 2, true, true},
        CycleCase{"Ad2048", 2048, 5808, 305, 14, false, 4, 9, false, false},
        CycleCase{"Ad1927", 1927, 5687, 299, 7, false, 2, 4, true, true},
        // The table changes between AD 141 and 142; both are leap years.
        CycleCase{"Ad142FirstWithLaterTable", 142, 3902, 205, 8, false, 2, 5, false, false},
        CycleCase{"Ad141LastWithEarlyTable", 141, 3901, 205, 7, true, 2, 4, false, false},
        CycleCase{"YearZero", 0, 3760, 197, 18, true, 6, 11, false, false},
        CycleCase{"Bc1", -1, 3760, 197, 18, true, 6, 11, false, false},
        // Counts all seven entries, the last being 18, and no further.
        CycleCase{"Ad1", 1, 3761, 197, 19, true, 7, 11, true, true},
        CycleCase{"Bc3760", -3760, 1, 0, 2, true, 0, 1, false, false},
        CycleCase{"Bc3761Benchmark", -3761, 0, 0, 20, true, 0, 0, true, false},
        // Position 20 follows position 19 of the cycle before, a leap year.
        CycleCase{"Ad1978FirstOfCycle", 1978, 5738, 302, 20, false, 0, 0, true, true}),
    test_support::CaseName{});

TEST(LeapPositionTables, HoldSevenAscendingNonAdjacentPositions) {
  for (const LeapPositionTable* table : {&LeapPositionsEarly, &LeapPositions}) {
    for (std::size_t i = 1; i < table->size(); ++i) {
      // A gap of at least two means that no leap year directly follows another within a cycle.
      EXPECT_GT((*table)[i], (*table)[i - 1] + 1);
    }
    EXPECT_GE(table->front(), 1);
    EXPECT_LE(table->back(), YearsPerCycle);
  }
}

TEST(LocateInCycle, EveryCycleHasSevenLeapYearsUnderEitherTable) {
  // The year only selects the table here: -1000 the early one, 2000 the later one.
  for (const std::int16_t year : {std::int16_t{-1000}, std::int16_t{2000}}) {
    int leapYears = 0;
    for (std::int16_t elapsed = 0; elapsed < YearsPerCycle; ++elapsed) {
      CalendarState state;
      LocateInCycle(year, elapsed, state);
      if (!state.isCommonYear) ++leapYears;
      // Below 19 elapsed years no cycle is complete, so the leap and common years passed add up to
      // the count itself.
      EXPECT_EQ(state.leapYearsInCycle + state.commonYearsInCycle, elapsed);
    }
    EXPECT_EQ(leapYears, 7) << "year " << year;
  }
}

}  // namespace
}  // namespace luntar::calendar
