/*
 * Checks how the molad of a Hebrew year is found as days, hours and parts, and which weekday it
 * names. LocateInCycle turns the year into whole cycles plus common and leap years, ComputeMolad
 * adds their terms to the benchmark molad of 3761 BC, NormaliseTime carries the sum into range,
 * and MoladWeekdayName reads the weekday from the day count. Normalising has to come before
 * naming, because a carry can move the day on.
 */
#include "calendar/molad.h"

#include <gtest/gtest.h>

#include "calendar/year_cycle.h"
#include "day_numbers.h"
#include "tests/support/case_name.h"

namespace luntar::calendar {
namespace {

using test_support::PrintTo;

struct NormaliseCase {
  const char* name;
  MoladTime before;
  MoladTime after;
};

class NormaliseTimeTest : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(NormaliseTimeTest, CarriesPartsIntoHoursAndHoursIntoDays) {
  MoladTime time = GetParam().before;
  NormaliseTime(time);
  EXPECT_EQ(time, GetParam().after);
}

// Parts carry before hours: 1300 parts are one hour of 1080 with 220 left, the 23 hours become 24,
// and those carry into day 2. The other way round, 24 hours would be left standing.
INSTANTIATE_TEST_SUITE_P(
    Calendar, NormaliseTimeTest,
    ::testing::Values(NormaliseCase{"CarriesPartsThenHours", {1, 23, 1300}, {2, 0, 220}},
                      NormaliseCase{"InRangeUnchanged", {5, 23, 1079}, {5, 23, 1079}},
                      NormaliseCase{"WholeDayOfParts", {0, 0, 1080 * 24}, {1, 0, 0}},
                      NormaliseCase{"LargeHours", {0, 49, 0}, {2, 1, 0}},
                      // Truncating division keeps negative fields negative.
                      NormaliseCase{"NegativeWithinRangeUnchanged", {0, -1, -485}, {0, -1, -485}},
                      NormaliseCase{"NegativePartsCarryTowardZero", {0, 0, -1500}, {0, -1, -420}},
                      NormaliseCase{"NegativeHoursCarryTowardZero", {3, -25, 0}, {2, -1, 0}}),
    test_support::CaseName{});

struct MoladCase {
  const char* name;
  std::int16_t year;
  // Expected from LocateInCycle, then passed to ComputeMolad. For 1989, 5749 years have gone by
  // since 3761 BC, as there is no year 0: 302 cycles of 19 are 5738, and the 11 left are 7 common
  // and 4 leap years.
  std::int32_t cycles;
  std::int32_t commonYears;
  std::int32_t leapYears;
  MoladTime molad;
  NameText weekday;
};

class ComputeMoladTest : public ::testing::TestWithParam<MoladCase> {};

TEST_P(ComputeMoladTest, GivesTheWeekReducedMoladAndItsWeekday) {
  const MoladCase& c = GetParam();
  CalendarState state;
  LocateInCycle(c.year, CountElapsedYears(c.year, BenchmarkYear), state);
  ASSERT_EQ(state.cycles, c.cycles);
  ASSERT_EQ(state.commonYearsInCycle, c.commonYears);
  ASSERT_EQ(state.leapYearsInCycle, c.leapYears);

  MoladTime molad = ComputeMolad(c.cycles, c.commonYears, c.leapYears);
  NormaliseTime(molad);
  EXPECT_EQ(molad, c.molad);
  EXPECT_EQ(MoladWeekdayName(molad), c.weekday);
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, ComputeMoladTest,
    ::testing::Values(MoladCase{"Bc3761Benchmark", -3761, 0, 0, 0, {1, 23, 204}, "Sunday   "},
                      // 868 is a multiple of 7.
                      MoladCase{"Ad1989", 1989, 302, 7, 4, {868, 9, 462}, "Sabbath  "},
                      MoladCase{"Ad2000", 2000, 303, 2, 1, {831, 13, 310}, "Thursday "},
                      MoladCase{"Ad2025", 2025, 304, 6, 3, {863, 12, 187}, "Monday   "},
                      MoladCase{"Ad2048", 2048, 305, 9, 4, {885, 4, 759}, "Tuesday  "}),
    test_support::CaseName{});

// The cases above normalise before they compare, which hides how the raw sum was built. The carry
// left undone here would give (6, 8, 0), a Friday instead of the Thursday of day 5.
TEST(ComputeMolad, NormalisesEachTermOnItsOwnAndLeavesTheSumUnnormalised) {
  // One common year: (4, 8, 876) plus the benchmark (1, 23, 204) is 31 hours
  // and 1,080 parts before the carry.
  EXPECT_EQ(ComputeMolad(0, 1, 0), (MoladTime{5, 31, 1080}));
}

struct WeekdayCase {
  const char* name;
  std::int32_t days;
  NameText weekday;
};

class MoladWeekdayNameTest : public ::testing::TestWithParam<WeekdayCase> {};

TEST_P(MoladWeekdayNameTest, NamesTheDayCountWithDayOneSunday) {
  EXPECT_EQ(MoladWeekdayName(MoladTime{GetParam().days, 5, 0}), GetParam().weekday);
}

// Multiples of 7 leave remainder 0 and must still name the seventh day; 1451 is 207 weeks and 2
// days, a Monday.
INSTANTIATE_TEST_SUITE_P(
    Calendar, MoladWeekdayNameTest,
    ::testing::Values(WeekdayCase{"One", 1, "Sunday   "}, WeekdayCase{"Two", 2, "Monday   "},
                      WeekdayCase{"Three", 3, "Tuesday  "}, WeekdayCase{"Four", 4, "Wednesday"},
                      WeekdayCase{"Five", 5, "Thursday "}, WeekdayCase{"Six", 6, "Friday   "},
                      WeekdayCase{"Seven", 7, "Sabbath  "}, WeekdayCase{"Eight", 8, "Sunday   "},
                      WeekdayCase{"Fourteen", 14, "Sabbath  "},
                      WeekdayCase{"MultipleOfSeven", 868, "Sabbath  "},
                      WeekdayCase{"LargeCount", 1451, "Monday   "}),
    test_support::CaseName{});

}  // namespace
}  // namespace luntar::calendar
