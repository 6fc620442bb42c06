// Zone offsets from the system's tz database: every zone against glibc's
// localtime, which reads the same files (transitions and end rules) with
// code of its own, from the local mean times of the 1800s to AD 2100; and
// files that are no zones.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "place/zone_clock.h"
#include "tests/place/system_zones.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

using place::ReadZoneClock;
using place::ZoneClock;

constexpr std::int64_t Hour = 3600;

TEST(ZoneClockTest, EveryZoneAgreesWithGlibcFrom1850To2100) {
  const std::vector<std::string> zones = SystemZoneNames();
  ASSERT_GT(zones.size(), 500U) << "the system's tzdata.zi lists too few zones";
  const std::int64_t first = UtcSeconds(1850, 1, 1);
  const std::int64_t last = UtcSeconds(2100, 12, 31);
  // Every 10 days, 7 hours and 17 minutes: each hour of the day in turn,
  // every season, and within days of every change (the next test finds
  // the changes' seconds).
  const std::int64_t step = 247 * Hour + 17 * 60;
  int mismatches = 0;
  for (const std::string& zone : zones) {
    std::string error;
    const auto clock = ReadZoneClock(SystemZoneInfo, zone, error);
    ASSERT_TRUE(clock) << zone << ": " << error;
    const GlibcZone glibc(":" + zone);
    for (std::int64_t moment = first; moment <= last && mismatches < 10; moment += step) {
      const std::int32_t expected = glibc.OffsetAt(moment);
      if (clock->OffsetAt(moment) != expected) {
        ADD_FAILURE() << zone << " at " << moment << ": " << clock->OffsetAt(moment) << " s, glibc "
                      << expected << " s";
        ++mismatches;
      }
    }
  }
}

// Each change of the clock to the second, where a day-long step would miss
// being a second early or late: both sides of every transition that glibc
// sees in the years 1900 to 2100 for a few zones.
TEST(ZoneClockTest, ChangesFallOnTheirSecond) {
  for (const std::string zone : {"America/New_York", "Europe/Berlin", "Asia/Jerusalem",
                                 "Australia/Lord_Howe", "America/Nuuk", "America/Santiago"}) {
    std::string error;
    const auto clock = ReadZoneClock(SystemZoneInfo, zone, error);
    ASSERT_TRUE(clock) << zone << ": " << error;
    const GlibcZone glibc(":" + zone);
    std::int32_t before = glibc.OffsetAt(UtcSeconds(1900, 1, 1));
    int changes = 0;
    for (std::int64_t hour = UtcSeconds(1900, 1, 1); hour < UtcSeconds(2101, 1, 1); hour += Hour) {
      const std::int32_t now = glibc.OffsetAt(hour);
      if (now == before) continue;
      // The change lies within the last hour: find its second.
      std::int64_t low = hour - Hour, high = hour;
      while (high - low > 1) {
        const std::int64_t middle = (low + high) / 2;
        (glibc.OffsetAt(middle) == before ? low : high) = middle;
      }
      EXPECT_EQ(clock->OffsetAt(low), before) << zone << " just before " << high;
      EXPECT_EQ(clock->OffsetAt(high), now) << zone << " at " << high;
      before = now;
      ++changes;
    }
    EXPECT_GT(changes, 100) << zone << " changes its clock every year";
  }
}

TEST(ZoneClockTest, DaylightTimeGoesOnAfterTheFilesLastTransition) {
  // The explicit transitions of the files end in 2037; from there the rule
  // at the end of the file keeps daylight saving time going.
  std::string error;
  const auto newYork = ReadZoneClock(SystemZoneInfo, "America/New_York", error);
  ASSERT_TRUE(newYork) << error;
  EXPECT_EQ(newYork->OffsetAt(UtcSeconds(2038, 7, 1, 12)), -4 * Hour);
  EXPECT_EQ(newYork->OffsetAt(UtcSeconds(2100, 1, 1, 12)), -5 * Hour);
  EXPECT_EQ(newYork->OffsetAt(UtcSeconds(2100, 7, 1, 12)), -4 * Hour);
}

TEST(ZoneClockTest, BeforeTheFirstRuleTheClockIsLocalMeanTime) {
  // tzdata: Asia/Jerusalem 2:20:54 LMT until 1880, then 2:20:40 JMT.
  std::string error;
  const auto jerusalem = ReadZoneClock(SystemZoneInfo, "Asia/Jerusalem", error);
  ASSERT_TRUE(jerusalem) << error;
  EXPECT_EQ(jerusalem->OffsetAt(UtcSeconds(-3760, 4, 1)), 2 * Hour + 20 * 60 + 54);
  EXPECT_EQ(jerusalem->OffsetAt(UtcSeconds(1850, 4, 1)), 2 * Hour + 20 * 60 + 54);
  EXPECT_EQ(jerusalem->OffsetAt(UtcSeconds(1900, 4, 1)), 2 * Hour + 20 * 60 + 40);
}

struct RefusedZoneCase {
  const char* name;
  const char* zone;
};

class RefusedZoneTest : public ::testing::TestWithParam<RefusedZoneCase> {};

TEST_P(RefusedZoneTest, IsNoClock) {
  std::string error;
  EXPECT_FALSE(ReadZoneClock(SystemZoneInfo, GetParam().zone, error));
  EXPECT_FALSE(error.empty());
}

// clang-format off
const RefusedZoneCase RefusedZones[] = {
    {"Missing",          "Europe/Atlantis"},
    {"Folder",           "America"},
    {"TableNotZone",     "zone.tab"},
    {"StepUp",           "../../etc/passwd"},
    {"Absolute",         "/etc/localtime"},
    {"Empty",            ""},
    {"PosixRule",        "CET-1CEST,M3.5.0,M10.5.0/3"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Zones, RefusedZoneTest, ::testing::ValuesIn(RefusedZones), CaseName{});

TEST(ZoneClockTest, CutOrBrokenFilesAreRefused) {
  std::ifstream file(std::string(SystemZoneInfo) + "/Europe/Berlin", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_GT(bytes.size(), 100U);
  std::string error;
  EXPECT_TRUE(ZoneClock::FromZoneFile(bytes, error)) << error;
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{20}, std::size_t{44}, bytes.size() / 2, bytes.size() - 1}) {
    EXPECT_FALSE(ZoneClock::FromZoneFile(bytes.substr(0, size), error)) << "cut at " << size;
  }
  std::string unreadableRule = bytes.substr(0, bytes.size() - 1);
  unreadableRule.resize(unreadableRule.rfind('\n') + 1);
  unreadableRule += "CET-1CEST,M3.5.0\n";  // a start without an end
  EXPECT_FALSE(ZoneClock::FromZoneFile(unreadableRule, error));
}

}  // namespace
}  // namespace luntar::test_support
