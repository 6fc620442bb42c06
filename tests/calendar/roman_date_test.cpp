/*
 * Checks the stages that turn a molad into a date of the Roman calendar, both in sequence and one
 * by one. ComputeRomanMolad gives a month with a day, hours and parts; AddQuarterDayHours makes up
 * for the years since the last leap year, AddGregorianShift for the days between the Julian and
 * Gregorian calendars, and RollOverRomanMonth fits the day into its month. The time is normalised
 * before the corrections and again after them, because added hours can start a new day, and the
 * roll-over comes last, when the day count is final.
 */
#include "calendar/roman_date.h"

#include <gtest/gtest.h>

#include "calendar/molad.h"
#include "calendar/year_cycle.h"
#include "day_numbers.h"
#include "tests/support/case_name.h"

namespace luntar::calendar {
namespace {

using test_support::PrintTo;

struct RomanDateCase {
  const char* name;
  std::int16_t year;
  std::int16_t monthBeforeCorrections;
  MoladTime beforeCorrections;  // as ComputeRomanMolad leaves it
  // This column and the next hold what a correction adds, not the time that results from it.
  std::int32_t quarterDayHours;
  std::int32_t gregorianDays;
  NameText monthName;
  MoladTime dateAndTime;  // after the roll-over
};

class RomanDateTest : public ::testing::TestWithParam<RomanDateCase> {};

TEST_P(RomanDateTest, FindsTheRomanDateOfTheMoladStageByStage) {
  const RomanDateCase& c = GetParam();
  CalendarState state;
  LocateInCycle(c.year, CountElapsedYears(c.year, BenchmarkYear), state);

  MoladTime roman;
  std::int16_t month = 0;
  ComputeRomanMolad(state.cycles, state.commonYearsInCycle, state.leapYearsInCycle, roman, month);
  EXPECT_EQ(month, c.monthBeforeCorrections);
  EXPECT_EQ(roman, c.beforeCorrections);

  NormaliseTime(roman);
  // Kept so that the corrections can be measured apart from the first carry: in 1989, day 16 with
  // 27 hours becomes day 17 with 3 hours, and adding 6 hours and 13 days then gives day 30 at 9
  // hours.
  const MoladTime normalised = roman;
  AddQuarterDayHours(c.year, roman.hours);
  EXPECT_EQ(roman.hours - normalised.hours, c.quarterDayHours);
  AddGregorianShift(c.year, roman.days);
  EXPECT_EQ(roman.days - normalised.days, c.gregorianDays);

  // The quarter days can fill up a day. In 1583, 23 hours plus 18 are 41, so day 5 plus 10 becomes
  // day 16 at 17 hours. Rolling the month over before this carry could leave the day one past its
  // month's end.
  NormaliseTime(roman);
  NameText monthName;
  RollOverRomanMonth(month, roman.days, monthName);
  EXPECT_EQ(monthName, c.monthName);
  EXPECT_EQ(roman, c.dateAndTime);
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, RomanDateTest,
    ::testing::Values(
        RomanDateCase{"Bc3761Benchmark", -3761, 10, {6, 23, 204}, 0, 0, "October  ", {6, 23, 204}},
        RomanDateCase{"Bc1", -1, 9, {17, 5, 989}, 0, 0, "September", {17, 5, 989}},
        RomanDateCase{"YearZero", 0, 9, {17, 5, 989}, 6, 0, "September", {17, 11, 989}},
        // Day count 0 is 31 August.
        RomanDateCase{"Ad509", 509, 8, {31, 2, 84}, 6, 0, "August   ", {31, 8, 84}},
        RomanDateCase{"Ad1582LastJulian", 1582, 9, {16, 21, 180}, 12, 0, "September", {17, 9, 180}},
        RomanDateCase{
            "Ad1583FirstGregorian", 1583, 9, {5, 23, 1056}, 18, 10, "September", {16, 17, 1056}},
        RomanDateCase{"Ad1700", 1700, 9, {2, 12, 487}, 0, 11, "September", {13, 12, 487}},
        // 27 hours carry into the day before the corrections.
        RomanDateCase{"Ad1989", 1989, 9, {16, 27, 462}, 6, 13, "September", {30, 9, 462}},
        RomanDateCase{"Ad2000", 2000, 9, {15, 13, 310}, 0, 13, "September", {28, 13, 310}},
        // August 51 rolls over to September 20.
        RomanDateCase{"Ad3000", 3000, 8, {30, 22, 654}, 0, 21, "September", {20, 22, 654}}),
    test_support::CaseName{});

struct QuarterDayCase {
  const char* name;
  std::int16_t year;
  std::int32_t hours;
};

class AddQuarterDayHoursTest : public ::testing::TestWithParam<QuarterDayCase> {};

TEST_P(AddQuarterDayHoursTest, AddsSixHoursPerYearSinceTheLastRomanLeapYear) {
  // A start other than 0 shows that the hours are added to what is there and not written over it.
  std::int32_t hours = 3;
  AddQuarterDayHours(GetParam().year, hours);
  EXPECT_EQ(hours, 3 + GetParam().hours);
}

// There is no year 0, so 1 BC and 5 BC are leap years and the hours run 6, 12, 18 through 4, 3 and
// 2 BC. AD years go by the remainder after division by 4, even 1700, whose missing Gregorian leap
// day shows up in the shift of 11 days instead.
INSTANTIATE_TEST_SUITE_P(Calendar, AddQuarterDayHoursTest,
                         ::testing::Values(QuarterDayCase{"AdLeapYear", 2000, 0},
                                           QuarterDayCase{"AdOneAfterLeap", 2001, 6},
                                           QuarterDayCase{"AdTwoAfterLeap", 2002, 12},
                                           QuarterDayCase{"AdThreeAfterLeap", 2003, 18},
                                           QuarterDayCase{"Bc1IsLeap", -1, 0},
                                           QuarterDayCase{"Bc2", -2, 18},
                                           QuarterDayCase{"Bc3", -3, 12},
                                           QuarterDayCase{"Bc4", -4, 6},
                                           QuarterDayCase{"Bc5IsLeap", -5, 0},
                                           QuarterDayCase{"YearZeroAsBcMultipleOfFour", 0, 6}),
                         test_support::CaseName{});

struct GregorianShiftCase {
  const char* name;
  std::int16_t year;
  std::int32_t days;
};

class GregorianShiftTest : public ::testing::TestWithParam<GregorianShiftCase> {};

TEST_P(GregorianShiftTest, CountsTheDaysTheJulianCalendarHasFallenBehind) {
  std::int32_t days = 5;
  AddGregorianShift(GetParam().year, days);
  EXPECT_EQ(days, 5 + GetParam().days);
  // The two functions have to agree, one adding the number and the other returning it.
  EXPECT_EQ(GregorianShiftDays(GetParam().year), GetParam().days);
}

// The shift is 10 days from 1583 and grows by one in each century year not divisible by 400. From
// 1700 to 9999 there are 83 century years, 20 of them divisible by 400, which gives 10 + 63 = 73.
INSTANTIATE_TEST_SUITE_P(Calendar, GregorianShiftTest,
                         ::testing::Values(GregorianShiftCase{"Bc", -100, 0},
                                           GregorianShiftCase{"Ad1582Julian", 1582, 0},
                                           GregorianShiftCase{"Ad1583Reform", 1583, 10},
                                           GregorianShiftCase{"Ad1600DivisibleBy400", 1600, 10},
                                           GregorianShiftCase{"Ad1699", 1699, 10},
                                           // A century year counts for its own autumn.
                                           GregorianShiftCase{"Ad1700", 1700, 11},
                                           GregorianShiftCase{"Ad1899", 1899, 12},
                                           GregorianShiftCase{"Ad1900", 1900, 13},
                                           GregorianShiftCase{"Ad2000DivisibleBy400", 2000, 13},
                                           GregorianShiftCase{"Ad2099", 2099, 13},
                                           GregorianShiftCase{"Ad2100", 2100, 14},
                                           GregorianShiftCase{"Ad2400DivisibleBy400", 2400, 16},
                                           GregorianShiftCase{"Ad3000", 3000, 21},
                                           GregorianShiftCase{"Ad3099", 3099, 21},
                                           GregorianShiftCase{"Ad3100", 3100, 22},
                                           GregorianShiftCase{"Ad3200DivisibleBy400", 3200, 22},
                                           GregorianShiftCase{"Ad9999", 9999, 73}),
                         test_support::CaseName{});

struct RollOverCase {
  const char* name;
  std::int16_t month;
  std::int32_t days;
  std::int16_t rolledMonth;
  std::int32_t rolledDays;
  NameText monthName;
};

class RollOverRomanMonthTest : public ::testing::TestWithParam<RollOverCase> {};

TEST_P(RollOverRomanMonthTest, MovesTheDayOnUntilItFitsItsMonth) {
  const RollOverCase& c = GetParam();
  std::int16_t month = c.month;
  std::int32_t days = c.days;
  NameText monthName;
  RollOverRomanMonth(month, days, monthName);
  EXPECT_EQ(month, c.rolledMonth);
  EXPECT_EQ(days, c.rolledDays);
  // The name has to be filled in even when the day already fits and the month stays, as for 31
  // August.
  EXPECT_EQ(monthName, c.monthName);
}

// A day equal to the month's length stays; one above it moves on. Day 103 of August passes three
// month ends: less 31 is 72, less 30 is 42, less 31 is 11 November. After December the month
// number returns to 1.
INSTANTIATE_TEST_SUITE_P(
    Calendar, RollOverRomanMonthTest,
    ::testing::Values(RollOverCase{"LastOfAugustStays", 8, 31, 8, 31, "August   "},
                      RollOverCase{"PastAugust", 8, 51, 9, 20, "September"},
                      RollOverCase{"LastOfSeptemberStays", 9, 30, 9, 30, "September"},
                      RollOverCase{"PastSeptember", 9, 31, 10, 1, "October  "},
                      RollOverCase{"PastOctober", 10, 32, 11, 1, "November "},
                      RollOverCase{"PastThreeMonthEnds", 8, 103, 11, 11, "November "},
                      RollOverCase{"DecemberWrapsToJanuary", 12, 32, 1, 1, "January  "}),
    test_support::CaseName{});

}  // namespace
}  // namespace luntar::calendar
