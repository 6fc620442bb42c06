// Coordinates from the tz database's tables: ISO 6709 as they write it,
// the order of the two tables, and rows that are comments or of other zones.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "place/zone_tables.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

using place::GeoPosition;
using place::ParseIso6709;

// A position of nullopt marks a text that the parser must refuse.
struct Iso6709Case {
  const char* name;
  const char* text;
  std::optional<GeoPosition> position;
};

class Iso6709Test : public ::testing::TestWithParam<Iso6709Case> {};

TEST_P(Iso6709Test, Reads) {
  const auto position = ParseIso6709(GetParam().text);
  // Stops the test when only one side has a position, so the expected one can be dereferenced
  // below whenever the parsed one exists.
  ASSERT_EQ(position.has_value(), GetParam().position.has_value());
  if (position) {
    EXPECT_NEAR(position->latitude, GetParam().position->latitude, 1e-12);
    EXPECT_NEAR(position->longitude, GetParam().position->longitude, 1e-12);
  }
}

// clang-format off
const Iso6709Case Iso6709Cases[] = {
    {"DegreesMinutes",   "+4230+00131",     GeoPosition{42.5, 1 + 31 / 60.0}},
    {"WithSeconds",      "+314650+0351326", GeoPosition{31 + 46 / 60.0 + 50 / 3600.0, 35 + 13 / 60.0 + 26 / 3600.0}},
    {"SouthWest",        "-3327-07040",     GeoPosition{-(33 + 27 / 60.0), -(70 + 40 / 60.0)}},
    {"NoSign",           "4230+00131",      std::nullopt},
    {"ShortLongitude",   "+4230+0131",      std::nullopt},
    {"MinutesTooMany",   "+4260+00131",     std::nullopt},
    {"LatitudeTooHigh",  "+9100+00131",     std::nullopt},
    {"MixedPrecision",   "+314650+00131",   std::nullopt},
    {"Empty",            "",                std::nullopt},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Texts, Iso6709Test, ::testing::ValuesIn(Iso6709Cases), CaseName{});

// The rows differ in shape: Tokyo's name is followed by a fourth field, Nairobi's by the end of
// the line, and the comment holds a zone name too.
TEST(ZoneTablesTest, FindsTheZonesRowAmongComments) {
  const std::string table =
      "# comment\tAsia/Tokyo\n"
      "JP\t+353916+1394441\tAsia/Tokyo\tmost of Japan\n"
      "KE\t-0117+03649\tAfrica/Nairobi\n";
  const auto nairobi = place::ZonePositionInTable(table, "Africa/Nairobi");
  ASSERT_TRUE(nairobi);
  // The sign covers the minutes as well: -0117 is -(1 + 17/60), about -1.283, not -1 + 17/60,
  // about -0.717.
  EXPECT_NEAR(nairobi->latitude, -(1 + 17 / 60.0), 1e-12);
  EXPECT_TRUE(place::ZonePositionInTable(table, "Asia/Tokyo"));
  // Asia begins a listed name but is none itself, so a match on the prefix alone would fail here.
  EXPECT_FALSE(place::ZonePositionInTable(table, "Asia"));
  EXPECT_FALSE(place::ZonePositionInTable(table, "Europe/Berlin"));
}

// zone.tab first: a zone in both tables stands where zone.tab puts it;
// one only in zone1970.tab stands there.
TEST(ZoneTablesTest, ZoneTabComesFirst) {
  std::string pattern = (std::filesystem::temp_directory_path() / "luntar-tables.XXXXXX").string();
  // mkdtemp writes the folder's real name over the six X's, so it needs the string's own buffer,
  // and the path may be taken from it only afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  // Each stream is a temporary that closes at the end of its statement, so both tables are on disk
  // before ZonePosition reads them.
  std::ofstream(folder / "zone.tab") << "IS\t+6409-02151\tAtlantic/Reykjavik\n";
  std::ofstream(folder / "zone1970.tab") << "CI,IS\t+0519-00402\tAtlantic/Reykjavik\n"
                                            "CI\t+0519-00402\tAfrica/Abidjan\n";
  // The two tables disagree about this zone on purpose: 64 + 9/60 = 64.15 degrees in zone.tab, 5 +
  // 19/60, about 5.32, in zone1970.tab. The latitude therefore shows which row was used.
  const auto reykjavik = place::ZonePosition(folder.string(), "Atlantic/Reykjavik");
  const auto abidjan = place::ZonePosition(folder.string(), "Africa/Abidjan");
  // Removed before the assertions, because a failing ASSERT_TRUE returns from the test and would
  // leave the folder behind.
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(reykjavik);
  EXPECT_NEAR(reykjavik->latitude, 64.15, 1e-12);
  ASSERT_TRUE(abidjan);
  EXPECT_NEAR(abidjan->latitude, 5 + 19 / 60.0, 1e-12);
}

}  // namespace
}  // namespace luntar::test_support
