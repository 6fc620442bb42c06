// Hebrew dates near a new year, and the new years that the pipeline's
// Feast of Trumpets gives, against python3-convertdate.

#include "calendar/hebrew_date.h"

#include <gtest/gtest.h>

#include <optional>

#include "calendar/holy_day_dates.h"
#include "calendar/pipeline.h"
#include "convertdate_fixtures.h"
#include "day_numbers.h"
#include "tests/support/case_name.h"

namespace luntar::calendar {
namespace {

using test_support::ConvertdateHebrewDay;
using test_support::ConvertdateHebrewDays;
using test_support::ConvertdateNewYear;
using test_support::ConvertdateNewYears;

// The 1 Tishri that the window of `day` lies around, from the fixture itself.
std::optional<HebrewNewYear> NewYearAround(const ConvertdateHebrewDay& day) {
  // A window runs from 1 Nisan to 30 Tishri, 207 days, and a Hebrew year has at least 353, so no
  // day lies in two windows and the first match is the only one.
  for (const ConvertdateHebrewDay& other : ConvertdateHebrewDays) {
    // The first difference bounds the days before 1 Tishri and the second those after it. For a
    // day on the far side a difference is negative and passes, so both tests are needed.
    if (other.month == static_cast<int>(HebrewMonth::Tishri) && other.day == 1 &&
        other.dayNumber - day.dayNumber <= DaysFromNisanToTishri &&
        day.dayNumber - other.dayNumber < 30) {
      return HebrewNewYear{other.year, other.dayNumber};
    }
  }
  // Reached when the fixture holds a day without the 1 Tishri of its window; the caller then fails
  // and names the day.
  return std::nullopt;
}

TEST(HebrewDateNear, AgreesWithConvertdateFromNisanToTishri) {
  for (const ConvertdateHebrewDay& day : ConvertdateHebrewDays) {
    // Taking the new year from the fixture keeps the pipeline out of this test, so a failure
    // points to HebrewDateNear itself.
    const std::optional<HebrewNewYear> newYear = NewYearAround(day);
    ASSERT_TRUE(newYear.has_value()) << day.dayNumber;
    const std::optional<HebrewDate> date = HebrewDateNear(*newYear, day.dayNumber);
    ASSERT_TRUE(date.has_value()) << day.dayNumber;
    // The cast relies on HebrewMonth numbering its months as the fixture does, from Nisan as 0.
    // The outer parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(*date, (HebrewDate{day.year, static_cast<HebrewMonth>(day.month),
                                 static_cast<std::int16_t>(day.day)}))
        << day.dayNumber << ": " << date->day << " "
        << HebrewMonthNames[static_cast<std::size_t>(date->month)] << " " << date->year;
  }
}

// Both edges are tried from inside and outside. Day 2,447,800 is 30 September 1989, 1 Tishri 5750;
// the days of Nisan before it still belong to 5749.
TEST(HebrewDateNear, HasNoDateOutsideItsMonths) {
  const HebrewNewYear newYear{5750, 2'447'800};
  EXPECT_EQ(HebrewDateNear(newYear, newYear.firstDay - DaysFromNisanToTishri),
            (HebrewDate{5749, HebrewMonth::Nisan, 1}));
  EXPECT_EQ(HebrewDateNear(newYear, newYear.firstDay - DaysFromNisanToTishri - 1), std::nullopt);
  EXPECT_EQ(HebrewDateNear(newYear, newYear.firstDay + 29),
            (HebrewDate{5750, HebrewMonth::Tishri, 30}));
  EXPECT_EQ(HebrewDateNear(newYear, newYear.firstDay + 30), std::nullopt);
}

// The 1 Tishri of the pipeline is that of the fixed Hebrew calendar from AD
// 142, the year and the day both.
TEST(HolyDayYearOf, HasTheNewYearOfConvertdate) {
  for (const ConvertdateNewYear& expected : ConvertdateNewYears) {
    // Hebrew 5750 begins in 5750 - 3761 = AD 1989. The subtraction suits AD years only, as the era
    // numbering has no year 0 and BC years would come out one too high.
    const auto year = static_cast<std::int16_t>(expected.hebrewYear - 3761);
    const std::optional<HolyDaySchedule> schedule = ComputeHolyDaySchedule(year);
    ASSERT_TRUE(schedule.has_value()) << year;
    const HebrewNewYear newYear = HolyDayYearOf(year, *schedule).newYear;
    EXPECT_EQ(newYear.year, expected.hebrewYear) << "AD " << year;
    EXPECT_EQ(newYear.firstDay, expected.firstDay) << "AD " << year;
  }
}

struct BeginningCase {
  const char* name;
  std::int16_t year;
  std::int32_t hebrewYear;
};

class HebrewYearBeginningInTest : public ::testing::TestWithParam<BeginningCase> {};

// AD years add 3761 and BC years 3762, which closes the gap at the missing year 0: -1 gives 3761
// and 1 gives 3762. Year 0 counts as 1 BC.
TEST_P(HebrewYearBeginningInTest, CountsFromTheAutumnOf3761Bc) {
  EXPECT_EQ(HebrewYearBeginningIn(GetParam().year), GetParam().hebrewYear);
}

INSTANTIATE_TEST_SUITE_P(
    Years, HebrewYearBeginningInTest,
    ::testing::Values(BeginningCase{"Benchmark", -3761, 1}, BeginningCase{"OneBc", -1, 3761},
                      BeginningCase{"YearZeroAsOneBc", 0, 3761}, BeginningCase{"Ad1", 1, 3762},
                      BeginningCase{"Ad1989", 1989, 5750}, BeginningCase{"Ad9999", 9999, 13760}),
    test_support::CaseName{});

}  // namespace
}  // namespace luntar::calendar
