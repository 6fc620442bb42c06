// Day numbers of the proleptic Julian and Gregorian calendars, against the
// formulas of day_numbers.h (another method, written apart) for every day of
// the calendar's range, and against python3-convertdate for a spread of days.

#include "calendar/day_number.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "convertdate_fixtures.h"
#include "day_numbers.h"
#include "tests/support/case_name.h"

namespace luntar::calendar {
namespace {

using test_support::ConvertdateDay;
using test_support::ConvertdateDays;

// The fixtures keep month and day as 32-bit values, and brace initialisation refuses to narrow a
// variable, hence the casts to 16 bits.
CalendarDate Date(std::int32_t year, std::int32_t month, std::int32_t day) {
  return {year, static_cast<std::int16_t>(month), static_cast<std::int16_t>(day)};
}

// Each direction of each calendar is held against the fixture's own number, not against its
// inverse, so two errors that cancel on a round trip still show up here.
TEST(DayNumber, AgreesWithConvertdate) {
  for (const ConvertdateDay& day : ConvertdateDays) {
    const CalendarDate julian = Date(day.julianYear, day.julianMonth, day.julianDay);
    const CalendarDate gregorian = Date(day.gregorianYear, day.gregorianMonth, day.gregorianDay);
    EXPECT_EQ(DayNumberOfJulianDate(julian), day.dayNumber) << day.dayNumber;
    EXPECT_EQ(DayNumberOfGregorianDate(gregorian), day.dayNumber) << day.dayNumber;
    EXPECT_EQ(JulianDateOf(day.dayNumber), julian) << day.dayNumber;
    EXPECT_EQ(GregorianDateOf(day.dayNumber), gregorian) << day.dayNumber;
  }
}

// Every day from 1 January 3762 BC to 31 December AD 10000, in both
// calendars: the date of each day number, and back.
TEST(DayNumber, EveryDayOfTheRangeGoesThereAndBack) {
  using test_support::GregorianDayNumber;
  using test_support::JulianDayNumber;
  // The range opens on the Julian 1 January, which in astronomical year -3761 comes 30 days before
  // the Gregorian one. It closes on the Gregorian 31 December 10000, which comes 73 days before
  // the Julian one.
  const auto first = static_cast<DayNumber>(JulianDayNumber(-3761, 1, 1));
  const auto last = static_cast<DayNumber>(GregorianDayNumber(10000, 12, 31));
  int faults = 0;
  // The cap keeps one wrong rule from printing about five million failures. It is tested between
  // days, and a day can add two faults, so up to six may appear.
  for (DayNumber day = first; day <= last && faults < 5; ++day) {
    const CalendarDate julian = JulianDateOf(day);
    const CalendarDate gregorian = GregorianDateOf(day);
    // The formulas of day_numbers.h judge the dates by another method; the inverse functions then
    // have to lead back to the same day number.
    if (JulianDayNumber(julian.year, julian.month, julian.day) != day ||
        DayNumberOfJulianDate(julian) != day ||
        GregorianDayNumber(gregorian.year, gregorian.month, gregorian.day) != day ||
        DayNumberOfGregorianDate(gregorian) != day) {
      ADD_FAILURE() << "day number " << day << ": Julian " << julian.year << "-" << julian.month
                    << "-" << julian.day << ", Gregorian " << gregorian.year << "-"
                    << gregorian.month << "-" << gregorian.day;
      ++faults;
    }
    // Each day follows the one before it.
    if (day > first) {
      const CalendarDate before = JulianDateOf(day - 1);
      if (before == julian) {
        ADD_FAILURE() << "two day numbers give one date: " << day;
        ++faults;
      }
    }
  }
}

TEST(NextGregorianDay, IsTheDayOfTheNextDayNumberOverTheWholeRange) {
  const DayNumber first = DayNumberOfGregorianDate({-3761, 1, 1});
  const DayNumber last = DayNumberOfGregorianDate({10000, 12, 31});
  int faults = 0;
  // The loop stops one day short of the last, because the body also reads the date of `day + 1`.
  for (DayNumber day = first; day < last && faults < 5; ++day) {
    const CalendarDate date = GregorianDateOf(day);
    // Walking each day covers the century rule too: 28 February 1900 must lead to 1 March, but 28
    // February 2000 to 29 February.
    if (NextGregorianDay(date) != GregorianDateOf(day + 1)) {
      ADD_FAILURE() << date.year << "-" << date.month << "-" << date.day;
      ++faults;
    }
  }
}

struct EraYearCase {
  const char* name;
  std::int32_t eraYear;
  std::int32_t astronomical;
};

class AstronomicalYearTest : public ::testing::TestWithParam<EraYearCase> {};

// Positive years stay as they are and negative ones move up by one, so -500 becomes -499. Both 0
// and -1 give 0, so the era year can't be recovered from the result.
TEST_P(AstronomicalYearTest, NumbersBcYearsFromZero) {
  EXPECT_EQ(AstronomicalYear(GetParam().eraYear), GetParam().astronomical);
}

INSTANTIATE_TEST_SUITE_P(Years, AstronomicalYearTest,
                         ::testing::Values(EraYearCase{"Ad1989", 1989, 1989},
                                           EraYearCase{"Ad1", 1, 1},
                                           EraYearCase{"OneBcIsZero", -1, 0},
                                           EraYearCase{"YearZeroIsOneBc", 0, 0},
                                           EraYearCase{"FiveHundredBc", -500, -499},
                                           EraYearCase{"Benchmark", -3761, -3760}),
                         test_support::CaseName{});

}  // namespace
}  // namespace luntar::calendar
