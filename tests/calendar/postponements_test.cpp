/*
 * Checks the rules that move 1 Tishri, the first day of the Hebrew year, off the day of its molad.
 * ApplyPostponements takes the weekday and the day by reference and moves both on together, by at
 * most two days; the hours and parts decide the noon, Tuesday and Monday rules, and two flags tell
 * whether the year is common and whether it follows a leap year. Tables cover real years and the
 * exact thresholds, and a sweep over weekdays, times and year kinds checks which weekdays can come
 * out.
 */
#include "calendar/postponements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include "day_numbers.h"
#include "tests/support/case_name.h"

namespace luntar::calendar {
namespace {

using test_support::PrintTo;

struct PostponementCase {
  const char* name;
  NameText moladWeekday;
  std::int32_t moladDay;
  std::int32_t hours;
  std::int32_t parts;
  bool isCommonYear;
  bool followsLeapYear;
  NameText tishriWeekday;
  // Counted on from moladDay without regard to the month, so it can pass the month's end, as 32
  // does for 1913.
  std::int32_t tishriDay;
};

class ApplyPostponementsTest : public ::testing::TestWithParam<PostponementCase> {};

TEST_P(ApplyPostponementsTest, MovesOneTishriOffTheMoladDay) {
  const PostponementCase& c = GetParam();
  NameText weekday = c.moladWeekday;
  std::int32_t day = c.moladDay;
  // Two rules can chain. In 1907 the molad of Sabbath 7 at 20 hours is past noon, giving Sunday 8;
  // Sunday is not allowed, giving Monday 9.
  ApplyPostponements(weekday, day, c.hours, c.parts, c.isCommonYear, c.followsLeapYear);
  EXPECT_EQ(weekday, c.tishriWeekday);
  EXPECT_EQ(day, c.tishriDay);
}

// The molads of real years, with the year kinds those years have.
constexpr PostponementCase YearCases[] = {
    {"Ad1989None", "Sabbath  ", 30, 9, 462, true, true, "Sabbath  ", 30},
    {"Ad2025Noon", "Monday   ", 22, 12, 187, true, false, "Tuesday  ", 23},
    {"Ad2000NoonThenFriday", "Thursday ", 28, 13, 310, true, true, "Sabbath  ", 30},
    {"Ad1907NoonThenSunday", "Sabbath  ", 7, 20, 167, false, false, "Monday   ", 9},
    {"Ad2014Wednesday", "Wednesday", 24, 8, 339, true, true, "Thursday ", 25},
    {"Ad1914Sunday", "Sunday   ", 20, 0, 38, true, false, "Monday   ", 21},
    {"Ad2028Tuesday", "Tuesday  ", 19, 3, 368, true, false, "Thursday ", 21},
    // The hour is past 3 although the parts are below 204.
    {"Ad2133TuesdayByTheHour", "Tuesday  ", 29, 9, 155, true, true, "Thursday ", 31},
    {"Ad2048TuesdayOfLeapYear", "Tuesday  ", 8, 4, 759, false, false, "Tuesday  ", 8},
    {"Ad1977TuesdayOfLeapYear", "Tuesday  ", 13, 8, 25, false, false, "Tuesday  ", 13},
    // The hour is past 9 although the parts are below 589.
    {"Ad1927MondayByTheHour", "Monday   ", 26, 10, 271, true, true, "Tuesday  ", 27},
    {"Ad2005Monday", "Monday   ", 3, 10, 876, true, true, "Tuesday  ", 4},
    {"Ad1913NoonThenWednesday", "Tuesday  ", 30, 15, 242, true, true, "Thursday ", 32},
};

INSTANTIATE_TEST_SUITE_P(Years, ApplyPostponementsTest, ::testing::ValuesIn(YearCases),
                         test_support::CaseName{});

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Thresholds, ApplyPostponementsTest,
    ::testing::Values(
        PostponementCase{"NoonExactlyIsPostponed", "Monday   ", 10, 12, 0, false, false, "Tuesday  ", 11},
        PostponementCase{"JustBeforeNoonStays", "Monday   ", 10, 11, 1079, false, false, "Monday   ", 10},
        PostponementCase{"TuesdayAtThresholdGoesToThursday", "Tuesday  ", 10, 3, 204, true, false, "Thursday ", 12},
        PostponementCase{"TuesdayJustBeforeThresholdStays", "Tuesday  ", 10, 3, 203, true, false, "Tuesday  ", 10},
        PostponementCase{"TuesdayOfLeapYearStays", "Tuesday  ", 10, 3, 204, false, false, "Tuesday  ", 10},
        PostponementCase{"MondayAtThresholdGoesToTuesday", "Monday   ", 10, 9, 589, true, true, "Tuesday  ", 11},
        PostponementCase{"MondayJustBeforeThresholdStays", "Monday   ", 10, 9, 588, true, true, "Monday   ", 10},
        PostponementCase{"MondayNotAfterLeapYearStays", "Monday   ", 10, 9, 589, true, false, "Monday   ", 10},
        // Rule 3 never meets a day that the noon rule moved onto Tuesday.
        PostponementCase{"MondayAfterNoonSkipsTuesdayRule", "Monday   ", 10, 23, 0, true, false, "Tuesday  ", 11},
        PostponementCase{"ThursdayNoMove", "Thursday ", 10, 11, 1079, true, true, "Thursday ", 10}),
    test_support::CaseName{});
// clang-format on

TEST(ApplyPostponements, LeavesOnlyMondayTuesdayThursdayOrSabbathAtMostTwoDaysOn) {
  const NameText allowed[] = {"Monday   ", "Tuesday  ", "Thursday ", "Sabbath  "};
  for (std::size_t w = 1; w < WeekdayNames.size(); ++w) {
    for (std::int32_t hours = 0; hours < 24; ++hours) {
      // Both sides of the thresholds of 3 hours 204 parts and 9 hours 589 parts, plus the ends of
      // the range. With 7 weekdays, 24 hours and 4 flag pairs that makes 4032 calls.
      for (const std::int32_t parts : {0, 203, 204, 588, 589, 1079}) {
        for (const bool common : {false, true}) {
          for (const bool follows : {false, true}) {
            NameText weekday = WeekdayNames[w];
            std::int32_t day = 10;
            // No leap year directly follows another in the 19-year cycle, so followsLeapYear is
            // passed as true just for common years.
            ApplyPostponements(weekday, day, hours, parts, common, follows && common);
            EXPECT_NE(std::find(std::begin(allowed), std::end(allowed), weekday), std::end(allowed))
                << WeekdayNames[w] << " " << hours << " h " << parts << " p";
            EXPECT_GE(day, 10);
            // Two days is the limit: a day moved by the noon rule goes on by one more at the most,
            // and the Tuesday rule goes straight to Thursday, as Wednesday is not allowed.
            EXPECT_LE(day, 12);
          }
        }
      }
    }
  }
}

// The wrap is met by a Sabbath molad after noon, which passes through Sunday to Monday. A text
// that is no weekday name comes back unchanged.
TEST(NextWeekdayName, FollowsTheTableAndWrapsFromSabbathToSunday) {
  EXPECT_EQ(NextWeekdayName("Sunday   "), "Monday   ");
  EXPECT_EQ(NextWeekdayName("Friday   "), "Sabbath  ");
  EXPECT_EQ(NextWeekdayName("Sabbath  "), "Sunday   ");
  // A name held in storage of its own is found by its text.
  const std::string sabbath = "Sabbath  ";
  EXPECT_EQ(NextWeekdayName(NameText(sabbath)), "Sunday   ");
  // Only the full nine-character text names a weekday.
  EXPECT_EQ(NextWeekdayName("Sabbath"), "Sabbath");
}

}  // namespace
}  // namespace luntar::calendar
