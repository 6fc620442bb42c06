// The dates of every Holy Day of every year of the range: the day numbers
// against the formulas of day_numbers.h, and the Hebrew dates against the
// fixed places of the Holy Days in the Hebrew year.

#include "calendar/holy_day_dates.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "calendar/era.h"
#include "calendar/pipeline.h"
#include "day_numbers.h"

namespace luntar::calendar {
namespace {

using test_support::GregorianDayNumber;
using test_support::MonthNumberOfText;
using test_support::WeekdayOfDayNumber;

struct HebrewPlace {
  HebrewMonth month;
  std::int16_t day;  // 0 for Pentecost, whose day depends on the year
  bool endsTheYear;  // in the spring, before the 1 Tishri of the schedule
};

// Indexed by HolyDay.
constexpr std::array<HebrewPlace, HolyDayCount> HebrewPlaces = {{
    {HebrewMonth::Nisan, 14, true},
    {HebrewMonth::Nisan, 15, true},
    {HebrewMonth::Nisan, 21, true},
    {HebrewMonth::Sivan, 0, true},
    {HebrewMonth::Tishri, 1, false},
    {HebrewMonth::Tishri, 10, false},
    {HebrewMonth::Tishri, 15, false},
    {HebrewMonth::Tishri, 22, false},
}};

// Pentecost is the Sunday seven weeks after the first Sunday after
// Passover; Nisan has 30 days and Iyar 29, so it falls on 5 to 10 Sivan.
std::int16_t SivanDayOfPentecost(std::string_view passoverWeekday) {
  if (passoverWeekday == "Sabbath  ") return 5;
  if (passoverWeekday == "Friday   ") return 6;
  if (passoverWeekday == "Wednesday") return 8;
  if (passoverWeekday == "Monday   ") return 10;
  return 0;
}

std::string Describe(std::int32_t year, std::size_t index) {
  return "year " + std::to_string(year) + ", Holy Day " + std::to_string(index);
}

TEST(HolyDayDatesOf, EveryHolyDayOfTheRangeHasItsDayNumberAndHebrewDate) {
  int faults = 0;
  for (std::int32_t year = FirstSupportedYear; year <= LastSupportedYear && faults < 5;
       year = NextYear(static_cast<std::int16_t>(year))) {
    const auto era = static_cast<std::int16_t>(year);
    const std::optional<HolyDaySchedule> schedule = ComputeHolyDaySchedule(era);
    ASSERT_TRUE(schedule.has_value()) << year;
    const HolyDayDates dates = HolyDayDatesOf(era, *schedule);
    const std::int32_t hebrewYear = year < 0 ? year + 3761 + 1 : year + 3761;
    for (std::size_t index = 0; index < HolyDayCount; ++index) {
      const HolyDayEntry& entry = schedule->entries[index];
      const HolyDayDate& date = dates.dates[index];
      const HebrewPlace& place = HebrewPlaces[index];
      const std::int64_t month = MonthNumberOfText(entry.month);
      const std::int16_t hebrewDay =
          place.day != 0 ? place.day : SivanDayOfPentecost(schedule->entries[0].weekday);
      const HebrewDate expectedHebrew{place.endsTheYear ? hebrewYear - 1 : hebrewYear, place.month,
                                      hebrewDay};
      const bool right =
          date.dayNumber == test_support::RomanDayNumber(year, month, entry.day) &&
          date.shown ==
              CalendarDate{AstronomicalYear(year), static_cast<std::int16_t>(month), entry.day} &&
          GregorianDayNumber(date.gregorian.year, date.gregorian.month, date.gregorian.day) ==
              date.dayNumber &&
          WeekdayOfDayNumber(date.dayNumber) == entry.weekday && date.hebrew == expectedHebrew;
      if (!right) {
        ADD_FAILURE() << Describe(year, index) << ": day number " << date.dayNumber
                      << ", Gregorian " << date.gregorian.year << "-" << date.gregorian.month << "-"
                      << date.gregorian.day << ", Hebrew " << date.hebrew.day << " "
                      << HebrewMonthNames[static_cast<std::size_t>(date.hebrew.month)] << " "
                      << date.hebrew.year;
        ++faults;
      }
    }
  }
}

TEST(HolyDayDatesOf, GregorianYearsAreTheirOwnGregorianDates) {
  const std::optional<HolyDaySchedule> schedule = ComputeHolyDaySchedule(1989);
  ASSERT_TRUE(schedule.has_value());
  const HolyDayDate passover = HolyDayDatesOf(1989, *schedule)[HolyDay::Passover];
  EXPECT_EQ(passover.shown, (CalendarDate{1989, 4, 19}));
  EXPECT_EQ(passover.gregorian, passover.shown);
  EXPECT_EQ(passover.hebrew, (HebrewDate{5749, HebrewMonth::Nisan, 14}));
}

TEST(HolyDayDatesOf, JulianYearsHaveTheirProlepticGregorianDays) {
  const std::optional<HolyDaySchedule> schedule = ComputeHolyDaySchedule(1582);
  ASSERT_TRUE(schedule.has_value());
  const HolyDayDate trumpets = HolyDayDatesOf(1582, *schedule)[HolyDay::Trumpets];
  EXPECT_EQ(trumpets.shown, (CalendarDate{1582, 9, 17}));
  EXPECT_EQ(trumpets.gregorian, (CalendarDate{1582, 9, 27}));
}

}  // namespace
}  // namespace luntar::calendar
