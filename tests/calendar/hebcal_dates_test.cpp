// 1 Tishri (Rosh Hashana) and 14 Nisan (Erev Pesach) of sample years as the
// hebcal program gives them. hebcal prints Gregorian dates, proleptic before
// 1583, so the dates are compared as day numbers.

#include <gtest/gtest.h>

#include "calendar/pipeline.h"
#include "day_numbers.h"
#include "tests/support/case_name.h"

namespace luntar::calendar {
namespace {

using test_support::GregorianDayNumber;
using test_support::MonthNumberOfText;
using test_support::PrintTo;
using test_support::RomanDayNumber;

// It has no year of its own: both dates of a case fall in the case's year, which ExpectSameDay
// receives separately.
struct GregorianDate {
  std::int16_t month;
  std::int16_t day;
  NameText weekday;
};

struct HebcalCase {
  const char* name;
  std::int16_t year;
  GregorianDate erevPesach;
  GregorianDate roshHashana;
};

class HebcalDatesTest : public ::testing::TestWithParam<HebcalCase> {};

// The schedule's date is on the calendar in use and hebcal's is Gregorian, so their texts may
// differ for one day: 17 September 1582 Julian is 27 September Gregorian. The year goes unchanged
// to both formulas, which holds for AD years only; a BC year would first need its astronomical
// number. An unknown month text becomes month 0, which the formula counts as December of the year
// before, so the comparison fails.
void ExpectSameDay(std::int16_t year, const HolyDayEntry& entry, const GregorianDate& hebcal) {
  EXPECT_EQ(RomanDayNumber(year, MonthNumberOfText(entry.month), entry.day),
            GregorianDayNumber(year, hebcal.month, hebcal.day))
      << "'" << entry.month << "' " << entry.day;
  // The weekday needs its own check, since the day numbers above are worked out from month and day
  // alone.
  EXPECT_EQ(entry.weekday, hebcal.weekday);
}

TEST_P(HebcalDatesTest, AgreesWithTheFixedHebrewCalendar) {
  const HebcalCase& c = GetParam();
  const std::optional<HolyDaySchedule> schedule = ComputeHolyDaySchedule(c.year);
  // The schedule is dereferenced next, so the test has to end here when there is none.
  ASSERT_TRUE(schedule.has_value());
  ExpectSameDay(c.year, (*schedule)[HolyDay::Passover], c.erevPesach);
  ExpectSameDay(c.year, (*schedule)[HolyDay::Trumpets], c.roshHashana);
}

// Names are padded to nine characters like those of the schedule, because the comparison takes the
// whole text, spaces included.
constexpr NameText Mon = "Monday   ";
constexpr NameText Tue = "Tuesday  ";
constexpr NameText Wed = "Wednesday";
constexpr NameText Thu = "Thursday ";
constexpr NameText Fri = "Friday   ";
constexpr NameText Sat = "Sabbath  ";

// In each row 14 Nisan lies 164 days before 1 Tishri, 23 weeks and 3 days, so a Wednesday goes
// with a Sabbath and a Friday with a Monday. A new row can be checked the same way before it is
// added. The years 1582 and 1583 stand on either side of RomanDayNumber's change of calendar.
INSTANTIATE_TEST_SUITE_P(Calendar, HebcalDatesTest,
                         ::testing::Values(
                             // Julian years: hebcal's dates are proleptic Gregorian.
                             HebcalCase{"Ad142", 142, {3, 28, Wed}, {9, 8, Sat}},
                             HebcalCase{"Ad1200", 1200, {4, 7, Fri}, {9, 18, Mon}},
                             HebcalCase{"Ad1582", 1582, {4, 16, Fri}, {9, 27, Mon}},
                             HebcalCase{"Ad1583", 1583, {4, 6, Wed}, {9, 17, Sat}},
                             HebcalCase{"Ad2100", 2100, {4, 23, Fri}, {10, 4, Mon}},
                             HebcalCase{"Ad2800", 2800, {3, 31, Fri}, {9, 11, Mon}},
                             HebcalCase{"Ad3099", 3099, {4, 26, Wed}, {10, 7, Sat}},
                             // From 3100 on the Gregorian correction grows past 21 days.
                             HebcalCase{"Ad3100", 3100, {4, 16, Mon}, {9, 27, Thu}},
                             HebcalCase{"Ad3500", 3500, {4, 6, Fri}, {9, 17, Mon}},
                             HebcalCase{"Ad4000", 4000, {5, 1, Mon}, {10, 12, Thu}},
                             HebcalCase{"Ad4444", 4444, {4, 15, Fri}, {9, 26, Mon}},
                             HebcalCase{"Ad5000", 5000, {4, 23, Wed}, {10, 4, Sat}},
                             HebcalCase{"Ad6000", 6000, {4, 15, Sat}, {9, 26, Tue}},
                             HebcalCase{"Ad6666", 6666, {5, 7, Mon}, {10, 18, Thu}},
                             HebcalCase{"Ad7500", 7500, {5, 4, Fri}, {10, 15, Mon}},
                             HebcalCase{"Ad8000", 8000, {4, 28, Fri}, {10, 9, Mon}},
                             // 1 Tishri in November.
                             HebcalCase{"Ad9000", 9000, {5, 21, Wed}, {11, 1, Sat}},
                             HebcalCase{"Ad9876", 9876, {5, 1, Mon}, {10, 12, Thu}},
                             HebcalCase{"Ad9999", 9999, {5, 24, Mon}, {11, 4, Thu}}),
                         test_support::CaseName{});

}  // namespace
}  // namespace luntar::calendar
