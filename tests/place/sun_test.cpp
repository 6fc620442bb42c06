// The sunsets' own rules, which the comparison with PyEphem over AD 1900 to
// 2100 (sunsets_pyephem_test.py) does not single out: which evening a
// sunset belongs to, where the sun does not set at all, and days far from
// our time.

#include <gtest/gtest.h>

#include <cmath>

#include "calendar/day_number.h"
#include "place/sun.h"
#include "tests/place/system_zones.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

using calendar::DayNumberOfGregorianDate;
using place::GeoPosition;
using place::SunsetKind;
using place::SunsetOn;

constexpr double SecondsPerHour = 3600;

struct KindCase {
  const char* name;
  GeoPosition position;
  calendar::CalendarDate date;
  SunsetKind kind;
};

class SunsetKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(SunsetKindTest, IsOfItsKind) {
  const KindCase& c = GetParam();
  EXPECT_EQ(SunsetOn(DayNumberOfGregorianDate(c.date), c.position, 0).kind, c.kind);
}

constexpr GeoPosition Tromso{69.6492, 18.9553};
constexpr GeoPosition McMurdo{-77.85, 166.6667};
// clang-format off
const KindCase KindCases[] = {
    {"TromsoMidsummer",    Tromso,            {2027, 6, 21},  SunsetKind::MidnightSun},
    {"TromsoMidwinter",    Tromso,            {2027, 12, 21}, SunsetKind::PolarNight},
    {"TromsoEquinox",      Tromso,            {2027, 3, 20},  SunsetKind::Sets},
    {"McMurdoJune",        McMurdo,           {2027, 6, 21},  SunsetKind::PolarNight},
    {"McMurdoDecember",    McMurdo,           {2027, 12, 21}, SunsetKind::MidnightSun},
    {"NorthPoleSummer",    {90, 0},           {2027, 6, 21},  SunsetKind::MidnightSun},
    {"NorthPoleWinter",    {90, 0},           {2027, 12, 21}, SunsetKind::PolarNight},
    {"SouthPoleSummer",    {-90, 0},          {2027, 12, 21}, SunsetKind::MidnightSun},
    {"EquatorMidsummer",   {0, 0},            {2027, 6, 21},  SunsetKind::Sets},
    {"FarSouthOfTheCircle", {64.9, -147.7},   {2027, 6, 21},  SunsetKind::Sets},  // Fairbanks
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Days, SunsetKindTest, ::testing::ValuesIn(KindCases), CaseName{});

// The sunset of a day falls in the evening of that day on the clock: in the
// west of a zone that runs far ahead of the sun (Apia, UT+13, at 171.8 W)
// as in the east of one behind it.
TEST(SunsetTest, BelongsToTheEveningOfItsDay) {
  struct Clock {
    GeoPosition position;
    int offsetHours;
  };
  for (const Clock& clock :
       {Clock{{-13.8333, -171.75}, 13}, Clock{{-13.8333, -171.75}, -11}, Clock{{31.78, 35.22}, 2},
        Clock{{39.47, 75.99}, 8}, Clock{{61.2181, -149.9003}, -9}}) {
    for (int day = 1; day <= 365; day += 7) {
      const calendar::DayNumber number = DayNumberOfGregorianDate({2027, 1, 1}) + day;
      const auto sunset = SunsetOn(number, clock.position, clock.offsetHours * 3600);
      ASSERT_EQ(sunset.kind, SunsetKind::Sets);
      const double localSeconds = sunset.utcSeconds + clock.offsetHours * SecondsPerHour;
      const double startOfDay = (number - 2'440'588) * 86'400.0;
      const double hour = (localSeconds - startOfDay) / SecondsPerHour;
      EXPECT_GT(hour, 12) << "day " << number << " at " << clock.position.longitude;
      EXPECT_LT(hour, 24) << "day " << number << " at " << clock.position.longitude;
    }
  }
}

// Day after day the sunset moves by minutes, never by a day or jumps of
// hours, however far from our time: 3761 BC, AD 1, AD 9999.
TEST(SunsetTest, MovesSmoothlyFromDayToDayInEveryEra) {
  for (const int year : {-3760, 1, 1583, 2027, 9999}) {
    const calendar::DayNumber first = calendar::DayNumberOfJulianDate({year, 1, 1});
    double previous = SunsetOn(first, {31.78, 35.22}, 7200).utcSeconds;
    for (calendar::DayNumber day = first + 1; day < first + 366; ++day) {
      const double now = SunsetOn(day, {31.78, 35.22}, 7200).utcSeconds;
      EXPECT_NEAR(now - previous, 86'400, 120) << "year " << year << ", day " << day;
      previous = now;
    }
  }
}

TEST(SunsetTest, SunsetAltitudeIsTheAlmanacsAtTheMeanDistance) {
  // 90 degrees 50 minutes from the zenith, to a parallax of 9".
  EXPECT_NEAR(place::SunsetAltitude(1.0), -50.0 / 60, 10.0 / 3600);
  // Nearer in January, the sun is larger: its upper limb touches the
  // horizon with the centre lower.
  EXPECT_LT(place::SunsetAltitude(0.9833), place::SunsetAltitude(1.0167));
}

TEST(SunsetTest, DeltaTIsNearTheMeasuredValues) {
  // 63.8 s in 2000 and 69.4 s in 2025 measured; hours in antiquity.
  EXPECT_NEAR(place::DeltaTSeconds(2000), 64, 25);
  EXPECT_NEAR(place::DeltaTSeconds(1900), -2.7, 10);
  EXPECT_GT(place::DeltaTSeconds(-3760), 20 * SecondsPerHour);
}

}  // namespace
}  // namespace luntar::test_support
