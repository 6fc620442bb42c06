// When the Holy Days begin and end at a place: the clock's offset at each
// sunset from the tz database, also on the nights the clocks change and
// after the zone files' last transition; times to the minute with local
// mean time's offsets of seconds; and the evening that ends one day and
// begins the next.

#include <gtest/gtest.h>

#include "calendar/holy_day_dates.h"
#include "calendar/pipeline.h"
#include "place/holy_day_times.h"
#include "place/place_reading.h"
#include "tests/place/system_zones.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

using calendar::HolyDay;
using place::SunsetClock;

place::YearTimes TimesOf(const SunsetClock& clock, std::int16_t year) {
  return place::TimesOfYear(clock, year, calendar::ComputeHolyDaySchedule(year).value());
}

struct ChangeNightCase {
  const char* name;
  const char* place;
  std::int16_t year;
  HolyDay holyDay;
  int beginsOffsetMinutes;  // the law's offset on the evening before
  int endsOffsetMinutes;    // and on the day, after the change that night
};

class ChangeNightTest : public ::testing::TestWithParam<ChangeNightCase> {};

// A Holy Day that begins before the clocks change and ends after: each
// sunset is told with the offset of its own moment. Sydney and Santiago
// change after 2037, by the rule at the end of their zone files.
TEST_P(ChangeNightTest, EachSunsetHasItsOwnOffset) {
  const ChangeNightCase& c = GetParam();
  const SunsetClock clock = ClockOfPlace(c.place);
  const place::HolyDayTimes times = TimesOf(clock, c.year)[static_cast<std::size_t>(c.holyDay)];
  ASSERT_TRUE(times.begins.Sets() && times.ends.Sets());
  EXPECT_EQ(times.begins.moment.offsetMinutes, c.beginsOffsetMinutes);
  EXPECT_EQ(times.ends.moment.offsetMinutes, c.endsOffsetMinutes);
  // glibc reads the same zone to the same offsets.
  const std::string zone = ":" + clock.PlaceOf().zone;
  EXPECT_EQ(GlibcOffset(zone, times.begins.moment.utcMinute * 60), c.beginsOffsetMinutes * 60);
  EXPECT_EQ(GlibcOffset(zone, times.ends.moment.utcMinute * 60), c.endsOffsetMinutes * 60);
  // A day is 24 hours of the sun, and the clock's change on top of it.
  const std::int64_t clockHours =
      (times.ends.moment.utcMinute + times.ends.moment.offsetMinutes -
       times.begins.moment.utcMinute - times.begins.moment.offsetMinutes);
  EXPECT_NEAR(static_cast<double>(clockHours),
              24 * 60 + c.endsOffsetMinutes - c.beginsOffsetMinutes, 3);
}

// clang-format off
const ChangeNightCase ChangeNightCases[] = {
    {"BerlinSpring2021",    "Europe/Berlin",    2021, HolyDay::FirstDayUnleavenedBread, 60, 120},
    {"JerusalemSpring2032", "Asia/Jerusalem",   2032, HolyDay::Passover,                120, 180},
    {"SydneyAutumn2045",    "Australia/Sydney", 2045, HolyDay::FirstDayUnleavenedBread, 660, 600},
    {"SantiagoAutumn2045",  "America/Santiago", 2045, HolyDay::FirstDayUnleavenedBread, -180, -240},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Nights, ChangeNightTest, ::testing::ValuesIn(ChangeNightCases),
                         CaseName{});

TEST(HolyDayTimesTest, TheEveningThatEndsPassoverBeginsTheFirstDay) {
  const SunsetClock clock = ClockOfPlace("America/New_York");
  for (const int year : {1900, 1989, 2027, 2100}) {
    const place::YearTimes times = TimesOf(clock, static_cast<std::int16_t>(year));
    EXPECT_EQ(times[static_cast<std::size_t>(HolyDay::Passover)].ends,
              times[static_cast<std::size_t>(HolyDay::FirstDayUnleavenedBread)].begins);
    for (const place::HolyDayTimes& day : times) {
      // The evening before comes first, a day of the sun earlier.
      EXPECT_NEAR(static_cast<double>(day.ends.moment.utcMinute - day.begins.moment.utcMinute),
                  24 * 60, 90);
    }
  }
}

TEST(HolyDayTimesTest, LocalMeanTimeIsToldToTheMinute) {
  // Jerusalem kept 2:20:54 before 1880: a sunset there is told with +02:21,
  // its clock time the UT minute and that offset.
  const SunsetClock clock = ClockOfPlace("Asia/Jerusalem");
  const place::YearTimes times = TimesOf(clock, 1850);
  const place::LocalMoment& moment = times[0].begins.moment;
  EXPECT_EQ(moment.offsetMinutes, 2 * 60 + 21);
  const std::int64_t local = moment.utcMinute + moment.offsetMinutes;
  EXPECT_EQ(moment.hour * 60 + moment.minute, ((local % 1440) + 1440) % 1440);
}

TEST(HolyDayTimesTest, WhereTheSunDoesNotSetThereIsNoTime) {
  // Tromso, Pentecost of 2027 on 13 June: the midnight sun.
  const SunsetClock clock = ClockOfPlace("69.6492,18.9553,Europe/Oslo");
  const place::HolyDayTimes pentecost =
      TimesOf(clock, 2027)[static_cast<std::size_t>(HolyDay::Pentecost)];
  EXPECT_EQ(pentecost.begins.kind, place::SunsetKind::MidnightSun);
  EXPECT_EQ(pentecost.ends.kind, place::SunsetKind::MidnightSun);
  EXPECT_EQ(pentecost.begins.moment, place::LocalMoment{});
}

}  // namespace
}  // namespace luntar::test_support
