/*
 * Runs the whole computation, from a year number to the weekdays and dates of its eight Holy Days,
 * and compares it with fixed tables. One form of ComputeHolyDaySchedule returns an optional
 * schedule; the other fills a CalendarState, which lets the tests see the molad and 1 Tishri
 * behind the dates. Further tests check that a reused state carries nothing over, that years
 * outside 3761 BC to AD 9999 are refused with a reason, and where the Julian calendar gives way to
 * the Gregorian. BC years are negative numbers, so -1 is 1 BC.
 */
#include "calendar/pipeline.h"

#include <gtest/gtest.h>

#include "calendar/molad.h"
#include "day_numbers.h"
#include "tests/support/case_name.h"

namespace luntar::calendar {
namespace {

using test_support::PrintTo;

// A missing schedule is recorded as a failure and replaced by an empty one, so the caller can go
// on comparing without reading an empty optional. EXPECT is used because gtest's ASSERT macros
// return without a value and fit only void functions.
HolyDaySchedule ScheduleOf(std::int16_t year) {
  const std::optional<HolyDaySchedule> schedule = ComputeHolyDaySchedule(year);
  EXPECT_TRUE(schedule.has_value()) << "year " << year;
  return schedule.value_or(HolyDaySchedule{});
}

struct FullScheduleCase {
  const char* name;
  std::int16_t year;
  // In report order: Passover, First and Last Day of Unleavened Bread,
  // Pentecost, Trumpets, Atonement, Tabernacles, Last Great Day.
  HolyDaySchedule schedule;
};

class FullScheduleTest : public ::testing::TestWithParam<FullScheduleCase> {};

// The dates of a case hang together, which helps when adding one: Trumpets falls 164 days after
// Passover, and Pentecost 49 days after the first Sunday following Passover. In 1989 Passover is
// Wednesday 19 April, that Sunday is 23 April, and 49 days on is 11 June.
TEST_P(FullScheduleTest, GivesEveryHolyDayOfTheYear) {
  const FullScheduleCase& c = GetParam();
  const HolyDaySchedule schedule = ScheduleOf(c.year);
  for (std::size_t i = 0; i < HolyDayCount; ++i) {
    EXPECT_EQ(schedule.entries[i], c.schedule.entries[i]) << "entry " << i;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Calendar, FullScheduleTest,
    ::testing::Values(
        FullScheduleCase{"Ad1989", 1989, {{{
            {"Wednesday", "April    ", 19}, {"Thursday ", "April    ", 20},
            {"Wednesday", "April    ", 26}, {"Sunday   ", "June     ", 11},
            {"Sabbath  ", "September", 30}, {"Monday   ", "October  ", 9},
            {"Sabbath  ", "October  ", 14}, {"Sabbath  ", "October  ", 21}}}}},
        FullScheduleCase{"Ad2014", 2014, {{{
            {"Monday   ", "April    ", 14}, {"Tuesday  ", "April    ", 15},
            {"Monday   ", "April    ", 21}, {"Sunday   ", "June     ", 8},
            {"Thursday ", "September", 25}, {"Sabbath  ", "October  ", 4},
            {"Thursday ", "October  ", 9}, {"Thursday ", "October  ", 16}}}}},
        FullScheduleCase{"Ad2024", 2024, {{{
            {"Monday   ", "April    ", 22}, {"Tuesday  ", "April    ", 23},
            {"Monday   ", "April    ", 29}, {"Sunday   ", "June     ", 16},
            {"Thursday ", "October  ", 3}, {"Sabbath  ", "October  ", 12},
            {"Thursday ", "October  ", 17}, {"Thursday ", "October  ", 24}}}}},
        FullScheduleCase{"Ad2025", 2025, {{{
            {"Sabbath  ", "April    ", 12}, {"Sunday   ", "April    ", 13},
            {"Sabbath  ", "April    ", 19}, {"Sunday   ", "June     ", 1},
            {"Tuesday  ", "September", 23}, {"Thursday ", "October  ", 2},
            {"Tuesday  ", "October  ", 7}, {"Tuesday  ", "October  ", 14}}}}},
        FullScheduleCase{"Bc1", -1, {{{
            {"Wednesday", "April    ", 7}, {"Thursday ", "April    ", 8},
            {"Wednesday", "April    ", 14}, {"Sunday   ", "May      ", 30},
            {"Sabbath  ", "September", 18}, {"Monday   ", "September", 27},
            {"Sabbath  ", "October  ", 2}, {"Sabbath  ", "October  ", 9}}}}},
        FullScheduleCase{"Bc3761Benchmark", -3761, {{{
            {"Friday   ", "April    ", 26}, {"Sabbath  ", "April    ", 27},
            {"Friday   ", "May      ", 3}, {"Sunday   ", "June     ", 16},
            {"Monday   ", "October  ", 7}, {"Wednesday", "October  ", 16},
            {"Monday   ", "October  ", 21}, {"Monday   ", "October  ", 28}}}}}),
    test_support::CaseName{});
// clang-format on

struct SingleDayCase {
  const char* name;
  std::int16_t year;
  HolyDay holyDay;
  HolyDayEntry expected;
};

class SingleDayTest : public ::testing::TestWithParam<SingleDayCase> {};

TEST_P(SingleDayTest, GivesTheHolyDay) {
  const SingleDayCase& c = GetParam();
  EXPECT_EQ(ScheduleOf(c.year)[c.holyDay], c.expected);
}

// These dates lie at turning points: in 509 Trumpets is 31 August, so Atonement, nine days on,
// crosses into September; 1582 and 1583 lie on either side of the calendar change; in 1913 and
// 2133 the postponements carry 1 Tishri out of September.
INSTANTIATE_TEST_SUITE_P(
    Calendar, SingleDayTest,
    ::testing::Values(
        // The Gregorian correction for 1700 is already 11 days.
        SingleDayCase{"Ad1700Trumpets", 1700, HolyDay::Trumpets, {"Tuesday  ", "September", 14}},
        SingleDayCase{"Ad1700Passover", 1700, HolyDay::Passover, {"Sabbath  ", "April    ", 3}},
        SingleDayCase{"Ad509Trumpets", 509, HolyDay::Trumpets, {"Monday   ", "August   ", 31}},
        SingleDayCase{"Ad509Atonement", 509, HolyDay::Atonement, {"Wednesday", "September", 9}},
        SingleDayCase{
            "Ad1582JulianTrumpets", 1582, HolyDay::Trumpets, {"Monday   ", "September", 17}},
        SingleDayCase{
            "Ad1583GregorianTrumpets", 1583, HolyDay::Trumpets, {"Sabbath  ", "September", 17}},
        SingleDayCase{"Ad1913Trumpets", 1913, HolyDay::Trumpets, {"Thursday ", "October  ", 2}},
        SingleDayCase{"Ad2133Trumpets", 2133, HolyDay::Trumpets, {"Thursday ", "October  ", 1}}),
    test_support::CaseName{});

// The molad as the postponement rules meet it, and the 1 Tishri they leave:
// the weekday comes from the week-reduced molad, the time of day from the
// Roman date.
struct MoladAndTishriCase {
  const char* name;
  std::int16_t year;
  NameText moladWeekday;
  NameText month;
  // The day before the postponements. When the pipeline returns, romanMolad.days already holds 1
  // Tishri, so this number serves just as the lower bound for tishriDay.
  std::int32_t moladDay;
  std::int32_t hours;
  std::int32_t parts;
  NameText tishriWeekday;
  std::int32_t tishriDay;  // of `month`, possibly past its end
};

class MoladAndTishriTest : public ::testing::TestWithParam<MoladAndTishriCase> {};

TEST_P(MoladAndTishriTest, PostponesTheMoladOfTheYear) {
  const MoladAndTishriCase& c = GetParam();
  CalendarState state;
  ASSERT_TRUE(ComputeHolyDaySchedule(c.year, state));
  EXPECT_EQ(MoladWeekdayName(state.molad), c.moladWeekday);
  EXPECT_EQ(state.romanMonthName, c.month);
  EXPECT_EQ(state.romanMolad.hours, c.hours);
  EXPECT_EQ(state.romanMolad.parts, c.parts);
  EXPECT_EQ(state.tishriWeekday, c.tishriWeekday);
  // The day is compared without a change of month. In 1913 the molad is Tuesday 30 September at 15
  // hours; the noon rule gives Wednesday 31, which is not allowed, so 1 Tishri is Thursday 32
  // September, reported in the schedule as 2 October.
  EXPECT_EQ(state.romanMolad.days, c.tishriDay);
  EXPECT_GE(c.tishriDay, c.moladDay);
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, MoladAndTishriTest,
    ::testing::Values(
        MoladAndTishriCase{"Ad1989", 1989, "Sabbath  ", "September", 30, 9, 462, "Sabbath  ", 30},
        MoladAndTishriCase{"Ad2025", 2025, "Monday   ", "September", 22, 12, 187, "Tuesday  ", 23},
        MoladAndTishriCase{"Ad2000", 2000, "Thursday ", "September", 28, 13, 310, "Sabbath  ", 30},
        MoladAndTishriCase{"Ad1907", 1907, "Sabbath  ", "September", 7, 20, 167, "Monday   ", 9},
        MoladAndTishriCase{"Ad2014", 2014, "Wednesday", "September", 24, 8, 339, "Thursday ", 25},
        MoladAndTishriCase{"Ad1914", 1914, "Sunday   ", "September", 20, 0, 38, "Monday   ", 21},
        MoladAndTishriCase{"Ad2028", 2028, "Tuesday  ", "September", 19, 3, 368, "Thursday ", 21},
        MoladAndTishriCase{"Ad2133", 2133, "Tuesday  ", "September", 29, 9, 155, "Thursday ", 31},
        MoladAndTishriCase{"Ad2048", 2048, "Tuesday  ", "September", 8, 4, 759, "Tuesday  ", 8},
        MoladAndTishriCase{"Ad1977", 1977, "Tuesday  ", "September", 13, 8, 25, "Tuesday  ", 13},
        MoladAndTishriCase{"Ad1927", 1927, "Monday   ", "September", 26, 10, 271, "Tuesday  ", 27},
        MoladAndTishriCase{"Ad2005", 2005, "Monday   ", "October  ", 3, 10, 876, "Tuesday  ", 4},
        MoladAndTishriCase{"Ad1913", 1913, "Tuesday  ", "September", 30, 15, 242, "Thursday ", 32}),
    test_support::CaseName{});

// Two ways to the same 1 Tishri: the molad of 1989 is already on Sabbath 30 September, while that
// of 2000, on Thursday 28 September after noon, is put off two days.
TEST(ComputeHolyDaySchedule, Ad2000GivesTheScheduleOfAd1989) {
  EXPECT_EQ(ScheduleOf(2000), ScheduleOf(1989));
}

// Both molads fall on 17 September, at 5 hours for 1 BC and at 11 for year 0. Both are before
// noon, so the extra 6 hours change no postponement and both years give Sabbath 18 September.
TEST(ComputeHolyDaySchedule, YearZeroIsComputedAsOneBc) {
  CalendarState yearZero;
  CalendarState oneBc;
  ASSERT_TRUE(ComputeHolyDaySchedule(0, yearZero));
  ASSERT_TRUE(ComputeHolyDaySchedule(-1, oneBc));
  EXPECT_EQ(yearZero.schedule, oneBc.schedule);
  EXPECT_EQ(yearZero.elapsedYears, oneBc.elapsedYears);
  // Its quarter-day correction is that of a BC number divisible by 4.
  EXPECT_EQ(yearZero.romanMolad.hours, oneBc.romanMolad.hours + 6);
}

TEST(ComputeHolyDaySchedule, DependsOnTheYearAloneNotOnEarlierRuns) {
  CalendarState state;
  ASSERT_TRUE(ComputeHolyDaySchedule(1913, state));
  const CalendarState first = state;
  // A run for another year and a refused one come between, so that a total not reset, or a field
  // left over from either, would show in the last run.
  ASSERT_TRUE(ComputeHolyDaySchedule(-3761, state));
  ASSERT_FALSE(ComputeHolyDaySchedule(10000, state));
  ASSERT_TRUE(ComputeHolyDaySchedule(1913, state));
  EXPECT_EQ(state.schedule, first.schedule);
  EXPECT_EQ(state.romanMolad, first.romanMolad);
  EXPECT_EQ(state.molad, first.molad);
  EXPECT_EQ(state.tishriWeekday, first.tishriWeekday);
}

class UnsupportedYearTest : public ::testing::TestWithParam<std::int16_t> {};

TEST_P(UnsupportedYearTest, GivesNoSchedule) {
  const std::int16_t year = GetParam();
  CalendarState state;
  // Filled with a real schedule first; on a fresh state the check for an empty schedule could not
  // tell clearing from never having written.
  ASSERT_TRUE(ComputeHolyDaySchedule(1989, state));
  EXPECT_FALSE(ComputeHolyDaySchedule(year, state));
  EXPECT_EQ(state.schedule, HolyDaySchedule{}) << "no schedule is left behind";
  EXPECT_FALSE(ComputeHolyDaySchedule(year).has_value());
  EXPECT_FALSE(IsSupportedYear(year));
  EXPECT_FALSE(UnsupportedYearReason(year).empty());
}

// The nearest year on each side of the range, then the limits of int16_t.
INSTANTIATE_TEST_SUITE_P(Calendar, UnsupportedYearTest,
                         ::testing::Values(std::int16_t{-3762}, std::int16_t{10000},
                                           std::int16_t{32767}, std::int16_t{-32768}));

struct ReasonCase {
  const char* name;
  // Wider than the year the computation takes, so a number such as 100000 can be turned down
  // before it is narrowed to int16_t.
  std::int32_t year;
  std::string_view reason;
};

class UnsupportedYearReasonTest : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(UnsupportedYearReasonTest, SaysWhyInAShortPhrase) {
  const ReasonCase& c = GetParam();
  EXPECT_EQ(UnsupportedYearReason(c.year), c.reason);
  EXPECT_EQ(IsSupportedYear(c.year), c.reason.empty());
  // The message row of the year dialog leaves this much room.
  EXPECT_LE(c.reason.size(), 36u);
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, UnsupportedYearReasonTest,
    ::testing::Values(ReasonCase{"BeforeBenchmark", -3762, "the dates begin at 3761 BC"},
                      ReasonCase{"FarBeforeBenchmark", -100000, "the dates begin at 3761 BC"},
                      ReasonCase{"YearZero", 0, "no year 0: AD 1 follows 1 BC"},
                      ReasonCase{"AfterLastYear", 10000, "the dates end at AD 9999"},
                      ReasonCase{"FarAfterLastYear", 100000, "the dates end at AD 9999"},
                      ReasonCase{"Benchmark", -3761, ""}, ReasonCase{"OneBc", -1, ""},
                      ReasonCase{"AdOne", 1, ""}, ReasonCase{"LastYear", 9999, ""}),
    test_support::CaseName{});

// The computation itself accepts 0 and treats it as 1 BC; refusing it is up to IsSupportedYear.
// Code that takes a year from a user has to ask that first, as an empty optional will not stop
// year 0.
TEST(ComputeHolyDaySchedule, YearZeroHasAScheduleThoughNoUserMayAskForIt) {
  EXPECT_FALSE(IsSupportedYear(0));
  EXPECT_TRUE(ComputeHolyDaySchedule(0).has_value());
}

// The calendar is chosen for a whole year at a time, so 1582 counts as Julian to its end although
// the reform came in that October. The boundary has to agree with the Gregorian shift, which is 0
// days for 1582 and 10 for 1583.
TEST(RomanCalendarOf, IsJulianUpTo1582AndGregorianFrom1583) {
  EXPECT_EQ(RomanCalendarOf(-3761), RomanCalendar::Julian);
  EXPECT_EQ(RomanCalendarOf(-1), RomanCalendar::Julian);
  EXPECT_EQ(RomanCalendarOf(1582), RomanCalendar::Julian);
  EXPECT_EQ(RomanCalendarOf(1583), RomanCalendar::Gregorian);
  EXPECT_EQ(RomanCalendarOf(9999), RomanCalendar::Gregorian);
}

}  // namespace
}  // namespace luntar::calendar
