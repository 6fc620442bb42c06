/*
 * Checks how a whole schedule follows from the weekday, month and day of 1 Tishri alone, with no
 * year given. AdvanceMonth is tried first, since it turns a day number too large for its month
 * into a real date. The ComputeHolyDays cases then fix single entries of the schedule for chosen
 * new years, including those whose day overruns its month. The last two tests cover the comparison
 * of names and the weekdays of each table row. Month and weekday names are nine characters wide,
 * padded with spaces, and a name without its padding is not recognised.
 */
#include "calendar/holy_days.h"

#include <gtest/gtest.h>

#include <string>

#include "day_numbers.h"
#include "tests/support/case_name.h"

namespace luntar::calendar {
namespace {

using test_support::PrintTo;

struct AdvanceCase {
  const char* name;
  NameText month;
  std::int16_t day;
  NameText advancedMonth;
  std::int16_t advancedDay;
};

class AdvanceMonthTest : public ::testing::TestWithParam<AdvanceCase> {};

// AdvanceMonth changes both arguments in place, so the test hands it copies of the constant case.
TEST_P(AdvanceMonthTest, CarriesTheDayIntoLaterMonthsUntilItFits) {
  const AdvanceCase& c = GetParam();
  NameText month = c.month;
  std::int16_t day = c.day;
  AdvanceMonth(month, day);
  EXPECT_EQ(month, c.advancedMonth);
  EXPECT_EQ(day, c.advancedDay);
}

// Each step takes off the length of the current month: March 122 leaves 91 for April, 61 for May
// and 30 for June, where it fits. December 100 leaves 69, then 38, then 10 in March, so February
// counts 28 days; no year is passed that could make it 29. A text that is not a month name leaves
// the day alone, even at 40.
INSTANTIATE_TEST_SUITE_P(
    Calendar, AdvanceMonthTest,
    ::testing::Values(AdvanceCase{"FitsUnchanged", "August   ", 31, "August   ", 31},
                      AdvanceCase{"ThirtyDayMonth", "September", 32, "October  ", 2},
                      AdvanceCase{"ThirtyOneDayMonth", "October  ", 32, "November ", 1},
                      AdvanceCase{"TwoMonthEnds", "March    ", 65, "May      ", 4},
                      AdvanceCase{"FromMayIntoJune", "May      ", 59, "June     ", 28},
                      AdvanceCase{"ThreeMonthEnds", "March    ", 122, "June     ", 30},
                      AdvanceCase{"DecemberWrapsToJanuary", "December ", 32, "January  ", 1},
                      AdvanceCase{"PastFebruaryOfNextYear", "December ", 100, "March    ", 10},
                      AdvanceCase{"NotAMonthNameUnchanged", "Sept", 40, "Sept", 40},
                      AdvanceCase{"UnpaddedNameIsNoMonth", "May", 40, "May", 40}),
    test_support::CaseName{});

// Expected entries, in report order; month and day of each, with weekday.
struct ScheduleCase {
  // A case looks at one Holy Day, so its name tells which entry went wrong; several cases share
  // one 1 Tishri.
  const char* name;
  NameText tishriWeekday;
  NameText tishriMonth;
  // May run past the end of the month: September 32 stands for October 2.
  std::int16_t tishriDay;
  HolyDay holyDay;
  HolyDayEntry expected;
};

class ComputeHolyDaysTest : public ::testing::TestWithParam<ScheduleCase> {};

// Passover is counted back 164 days from 1 Tishri, in days numbered from 1 March, which keeps
// February out of the sum. The 153 in the cases below is the length of March to July. Autumn days
// are counted forward: Atonement is 9 days after 1 Tishri, Tabernacles 14 and the Last Great Day
// 21, so October 15 gives October 36, which is November 5. Pentecost is 49 days after the first
// Sunday after Passover: from a Monday that is 6 + 49 = 55 days, from a Wednesday 53, from a
// Friday 51.
TEST_P(ComputeHolyDaysTest, DerivesTheHolyDayFromOneTishri) {
  const ScheduleCase& c = GetParam();
  const HolyDaySchedule schedule = ComputeHolyDays(c.tishriWeekday, c.tishriMonth, c.tishriDay);
  EXPECT_EQ(schedule[c.holyDay], c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Calendar, ComputeHolyDaysTest,
    ::testing::Values(
        // AD 1989: offset 153 + 31 + 30 - 164 = 50, March 50 = April 19.
        ScheduleCase{"SabbathSep30Atonement", "Sabbath  ", "September", 30, HolyDay::Atonement, {"Monday   ", "October  ", 9}},
        ScheduleCase{"SabbathSep30Passover", "Sabbath  ", "September", 30, HolyDay::Passover, {"Wednesday", "April    ", 19}},
        ScheduleCase{"SabbathSep30Pentecost", "Sabbath  ", "September", 30, HolyDay::Pentecost, {"Sunday   ", "June     ", 11}},
        // AD 1913: day 32 of September is shown as October 2, and the
        // Passover offset counts from there.
        ScheduleCase{"ThursdaySep32Trumpets", "Thursday ", "September", 32, HolyDay::Trumpets, {"Thursday ", "October  ", 2}},
        ScheduleCase{"ThursdaySep32Passover", "Thursday ", "September", 32, HolyDay::Passover, {"Monday   ", "April    ", 21}},
        ScheduleCase{"ThursdaySep32Pentecost", "Thursday ", "September", 32, HolyDay::Pentecost, {"Sunday   ", "June     ", 15}},
        // AD 509: offset 153 + 31 - 164 = 20 needs no roll-over.
        ScheduleCase{"MondayAug31Passover", "Monday   ", "August   ", 31, HolyDay::Passover, {"Friday   ", "March    ", 20}},
        ScheduleCase{"MondayAug31Atonement", "Monday   ", "August   ", 31, HolyDay::Atonement, {"Wednesday", "September", 9}},
        // 3759 BC: March 65 is May 4; May 4 + 55 is June 28.
        ScheduleCase{"ThursdayOct15Passover", "Thursday ", "October  ", 15, HolyDay::Passover, {"Monday   ", "May      ", 4}},
        ScheduleCase{"ThursdayOct15Pentecost", "Thursday ", "October  ", 15, HolyDay::Pentecost, {"Sunday   ", "June     ", 28}},
        ScheduleCase{"ThursdayOct15LastGreatDay", "Thursday ", "October  ", 15, HolyDay::LastGreatDay, {"Thursday ", "November ", 5}},
        // 3761 BC.
        ScheduleCase{"MondayOct7Passover", "Monday   ", "October  ", 7, HolyDay::Passover, {"Friday   ", "April    ", 26}},
        ScheduleCase{"MondayOct7LastDayUnleavenedBread", "Monday   ", "October  ", 7, HolyDay::LastDayUnleavenedBread, {"Friday   ", "May      ", 3}},
        ScheduleCase{"MondayOct7Pentecost", "Monday   ", "October  ", 7, HolyDay::Pentecost, {"Sunday   ", "June     ", 16}},
        // AD 9000: 1 Tishri past the end of October counts from November.
        ScheduleCase{"SabbathOct32Trumpets", "Sabbath  ", "October  ", 32, HolyDay::Trumpets, {"Sabbath  ", "November ", 1}},
        ScheduleCase{"SabbathOct32Passover", "Sabbath  ", "October  ", 32, HolyDay::Passover, {"Wednesday", "May      ", 21}},
        // AD 9999: the Last Great Day and Pentecost run far into later months.
        ScheduleCase{"ThursdayNov4LastGreatDay", "Thursday ", "November ", 4, HolyDay::LastGreatDay, {"Thursday ", "November ", 25}},
        ScheduleCase{"ThursdayNov4Passover", "Thursday ", "November ", 4, HolyDay::Passover, {"Monday   ", "May      ", 24}},
        ScheduleCase{"ThursdayNov4Pentecost", "Thursday ", "November ", 4, HolyDay::Pentecost, {"Sunday   ", "July     ", 18}},
        ScheduleCase{"TuesdayNov28Tabernacles", "Tuesday  ", "November ", 28, HolyDay::Tabernacles, {"Tuesday  ", "December ", 12}}),
    test_support::CaseName{});
// clang-format on

// Names held in storage of their own, not views of the name tables.
TEST(ComputeHolyDays, ComparesNamesAsWholeTextsWhereverTheyAreStored) {
  // A comparison by address would still pass for names taken from the tables, so the texts are
  // built here as separate strings.
  const std::string weekday = "Thursday ";
  const std::string month = "September";
  // Day 32 makes both names matter: the month has to be recognised to roll over to October 2, and
  // the weekday to find its row. Passover then falls on 153 + 31 + 30 + 2 - 164 = March 52, which
  // is April 21.
  const HolyDaySchedule schedule = ComputeHolyDays(NameText(weekday), NameText(month), 32);
  EXPECT_EQ(schedule[HolyDay::Trumpets], (HolyDayEntry{"Thursday ", "October  ", 2}));
  EXPECT_EQ(schedule[HolyDay::Passover], (HolyDayEntry{"Monday   ", "April    ", 21}));

  NameText advanced = month;
  // One day more than September has, the smallest overrun that must change the month.
  std::int16_t day = 31;
  AdvanceMonth(advanced, day);
  EXPECT_EQ(advanced, "October  ");
  EXPECT_EQ(day, 1);
}

TEST(ComputeHolyDays, GivesEveryDayTheWeekdayOfItsRow) {
  for (const TishriWeekdayRow& row : HolyDayWeekdays) {
    // The date is the same for all rows and need not fit the weekday: without a year the function
    // can't tell, and the weekdays follow from the row alone.
    const HolyDaySchedule schedule = ComputeHolyDays(row.trumpets, "September", 20);
    EXPECT_EQ(schedule[HolyDay::Trumpets].weekday, row.trumpets);
    // Tabernacles and the Last Great Day come two and three whole weeks after Trumpets, so they
    // share its weekday. The last day of Unleavened Bread shares Passover's in the same way, one
    // week on.
    EXPECT_EQ(schedule[HolyDay::Tabernacles].weekday, row.trumpets);
    EXPECT_EQ(schedule[HolyDay::LastGreatDay].weekday, row.trumpets);
    EXPECT_EQ(schedule[HolyDay::Atonement].weekday, row.atonement);
    EXPECT_EQ(schedule[HolyDay::Passover].weekday, row.passover);
    EXPECT_EQ(schedule[HolyDay::LastDayUnleavenedBread].weekday, row.passover);
    EXPECT_EQ(schedule[HolyDay::FirstDayUnleavenedBread].weekday, row.firstDayUnleavenedBread);
    // Pentecost is counted from a Sunday in whole weeks, so its weekday is the same for each row.
    EXPECT_EQ(schedule[HolyDay::Pentecost].weekday, "Sunday   ");
  }
}

}  // namespace
}  // namespace luntar::calendar
