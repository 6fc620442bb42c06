// Every year that has a schedule, checked against day numbers worked out
// here, independently of the computation: the weekdays, the distances between
// the Holy Days and the lengths of the Hebrew years.

#include <gtest/gtest.h>

#include <optional>

#include "calendar/pipeline.h"
#include "day_numbers.h"

namespace luntar::calendar {
namespace {

using test_support::MonthNumberOfText;
using test_support::RomanDayNumber;
using test_support::WeekdayOfDayNumber;

constexpr std::int64_t DaysInMonth(std::int64_t month) {
  constexpr std::int64_t lengths[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return lengths[month - 1];
}

// The day number of an entry, after checking that it names a real date.
std::optional<std::int64_t> DayNumberOf(std::int32_t year, const HolyDayEntry& entry) {
  const std::int64_t month = MonthNumberOfText(entry.month);
  if (month < 3 || month > 12 || entry.day < 1 || entry.day > DaysInMonth(month)) {
    ADD_FAILURE() << "year " << year << ": no such date: '" << entry.month << "' " << entry.day;
    return std::nullopt;
  }
  const std::int64_t dayNumber = RomanDayNumber(year, month, entry.day);
  EXPECT_EQ(entry.weekday, WeekdayOfDayNumber(dayNumber))
      << "year " << year << ", '" << entry.month << "' " << entry.day;
  return dayNumber;
}

struct YearDayNumbers {
  std::int64_t passover;
  std::int64_t trumpets;
};

// Checks one year's schedule; returns its day numbers if every date was real.
std::optional<YearDayNumbers> CheckYear(std::int32_t year, const HolyDaySchedule& schedule) {
  std::int64_t days[HolyDayCount] = {};
  for (std::size_t i = 0; i < HolyDayCount; ++i) {
    const std::optional<std::int64_t> dayNumber = DayNumberOf(year, schedule.entries[i]);
    if (!dayNumber) return std::nullopt;
    days[i] = *dayNumber;
  }
  const auto at = [&days](HolyDay day) { return days[static_cast<std::size_t>(day)]; };
  const std::int64_t passover = at(HolyDay::Passover);
  const std::int64_t trumpets = at(HolyDay::Trumpets);

  EXPECT_EQ(trumpets - passover, 164) << "year " << year;
  EXPECT_EQ(at(HolyDay::FirstDayUnleavenedBread) - passover, 1) << "year " << year;
  EXPECT_EQ(at(HolyDay::LastDayUnleavenedBread) - passover, 7) << "year " << year;
  EXPECT_EQ(at(HolyDay::Atonement) - trumpets, 9) << "year " << year;
  EXPECT_EQ(at(HolyDay::Tabernacles) - trumpets, 14) << "year " << year;
  EXPECT_EQ(at(HolyDay::LastGreatDay) - trumpets, 21) << "year " << year;

  // Seven weeks after the first Sunday after Passover. Day number 6 was a
  // Sunday, so (n + 1) % 7 counts days since Sunday.
  const std::int64_t firstSundayAfter = passover + (7 - (passover + 1) % 7);
  EXPECT_EQ(at(HolyDay::Pentecost), firstSundayAfter + 49) << "year " << year;
  return YearDayNumbers{passover, trumpets};
}

bool IsHebrewYearLength(std::int64_t days) {
  return (days >= 353 && days <= 355) || (days >= 383 && days <= 385);
}

TEST(ScheduleSweep, EverySupportedYearAgreesWithItsDayNumbers) {
  std::optional<YearDayNumbers> previous;
  int yearsChecked = 0;
  for (std::int32_t year = FirstSupportedYear; year <= LastSupportedYear; ++year) {
    if (year == 0) continue;
    ASSERT_TRUE(IsSupportedYear(year)) << year;
    const std::optional<HolyDaySchedule> schedule =
        ComputeHolyDaySchedule(static_cast<std::int16_t>(year));
    ASSERT_TRUE(schedule.has_value()) << "year " << year;
    const std::optional<YearDayNumbers> current = CheckYear(year, *schedule);
    ASSERT_TRUE(current.has_value());
    if (previous) {
      EXPECT_TRUE(IsHebrewYearLength(current->trumpets - previous->trumpets))
          << "from the year before " << year << " to " << year << ": "
          << current->trumpets - previous->trumpets << " days";
      // Passover of a year lies in the Hebrew year that ends before its Trumpets.
      EXPECT_GT(current->passover, previous->trumpets) << "year " << year;
    }
    previous = current;
    ++yearsChecked;
    if (::testing::Test::HasFailure()) break;  // one year's faults are enough to read
  }
  EXPECT_EQ(yearsChecked, 3761 + 9999);
}

TEST(ScheduleSweep, MoladAndRomanDateGiveTheSameTimeOfDay) {
  CalendarState state;
  for (std::int32_t year = FirstSupportedYear; year <= LastSupportedYear; ++year) {
    if (year == 0) continue;
    ASSERT_TRUE(ComputeHolyDaySchedule(static_cast<std::int16_t>(year), state));
    ASSERT_EQ(state.molad.hours, state.romanMolad.hours) << "year " << year;
    ASSERT_EQ(state.molad.parts, state.romanMolad.parts) << "year " << year;
  }
}

}  // namespace
}  // namespace luntar::calendar
