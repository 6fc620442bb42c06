// A place as the user writes it, in its three forms and from the
// environment, read against the system's tz database; the machine's own
// zone from TZ, /etc/localtime and /etc/timezone, given by a folder of the
// test's own; and the places refused, each with its reason.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "place/place_reading.h"
#include "place/zone_tables.h"
#include "tests/place/system_zones.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

using place::Place;
using place::PlaceError;
using place::PlaceSources;

// zone.tab: Asia/Jerusalem +314650+0351326, America/Chicago +415100-0873900,
// Atlantic/Reykjavik +6409-02151.
constexpr double JerusalemLatitude = 31 + 46 / 60.0 + 50 / 3600.0;
// +0351326 reads as 35 degrees, 13 minutes and 26 seconds, or about 35.2239 degrees.
constexpr double JerusalemLongitude = 35 + 13 / 60.0 + 26 / 3600.0;

// A folder of the test's own, for a machine's /etc/localtime and
// /etc/timezone.
class PlaceReadingTest : public ::testing::Test {
 protected:
  // Only the paths are set here; neither file exists until a test makes it. A test that makes none
  // therefore sees a machine with no /etc/localtime and no /etc/timezone.
  void SetUp() override {
    // mkdtemp replaces the six X's in the string itself, so it needs a writable string, which
    // afterwards holds the folder's real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "luntar-place.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    sources_.localTime = (folder_ / "localtime").string();
    sources_.timezoneFile = (folder_ / "timezone").string();
  }
  // remove_all deletes a symbolic link and not what it points to, so the system's zone files stay
  // untouched.
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Reads sources_ at the time of the call, so a test has to set TZ and make its files first.
  std::variant<Place, PlaceError> Read(std::string_view text) {
    return place::ReadPlace(text, sources_);
  }

  std::filesystem::path folder_;
  PlaceSources sources_;  // TZ unset unless a test sets it
};

TEST_F(PlaceReadingTest, AZoneStandsWhereZoneTabPutsItsCity) {
  const auto read = Read("Asia/Jerusalem");
  // The message is evaluated only when the assertion fails, so std::get is not asked for an error
  // that is not there.
  ASSERT_TRUE(std::holds_alternative<Place>(read)) << std::get<PlaceError>(read).reason;
  const auto& jerusalem = std::get<Place>(read);
  // The name is the last part of the zone's name.
  EXPECT_EQ(jerusalem.name, "Jerusalem");
  EXPECT_EQ(jerusalem.zone, "Asia/Jerusalem");
  // The tolerance takes up the rounding in adding degrees, minutes and seconds.
  EXPECT_NEAR(jerusalem.position.latitude, JerusalemLatitude, 1e-9);
  EXPECT_NEAR(jerusalem.position.longitude, JerusalemLongitude, 1e-9);
}

TEST_F(PlaceReadingTest, ReykjavikStandsInIcelandThoughItsRulesAreAbidjans) {
  // zone1970.tab lists Reykjavik under Africa/Abidjan; zone.tab has its own row.
  const auto read = Read("Atlantic/Reykjavik");
  ASSERT_TRUE(std::holds_alternative<Place>(read));
  // This row gives degrees and minutes only: +6409 is 64.15.
  EXPECT_NEAR(std::get<Place>(read).position.latitude, 64 + 9 / 60.0, 1e-9);
  // The minus sign applies to the whole sum: -02151 is -21.85, while -21 + 51 / 60 would be
  // -20.15.
  EXPECT_NEAR(std::get<Place>(read).position.longitude, -(21 + 51 / 60.0), 1e-9);
}

// The link lends only its position from the zone it points to; name and zone stay as the user
// wrote them.
TEST_F(PlaceReadingTest, ALinkStandsWhereItsZoneDoes) {
  const auto link = Read("Asia/Calcutta");  // a link to Asia/Kolkata
  const auto zone = Read("Asia/Kolkata");
  ASSERT_TRUE(std::holds_alternative<Place>(link));
  ASSERT_TRUE(std::holds_alternative<Place>(zone));
  // Both come from the same row of zone.tab, so they are compared exactly, without a tolerance.
  EXPECT_EQ(std::get<Place>(link).position, std::get<Place>(zone).position);
  EXPECT_EQ(std::get<Place>(link).zone, "Asia/Calcutta");
  EXPECT_EQ(std::get<Place>(link).name, "Calcutta");
}

TEST_F(PlaceReadingTest, CoordinatesWithAZone) {
  const auto read = Read("69.6492,18.9553,Europe/Oslo");
  ASSERT_TRUE(std::holds_alternative<Place>(read)) << std::get<PlaceError>(read).reason;
  const auto& tromso = std::get<Place>(read);
  // A place given by coordinates has no city, so its name is made of them, with a letter in place
  // of the sign.
  EXPECT_EQ(tromso.name, "69.6492N 18.9553E");
  EXPECT_EQ(tromso.position, (place::GeoPosition{69.6492, 18.9553}));
  EXPECT_EQ(tromso.zone, "Europe/Oslo");
  const auto south = Read("-33.45,-70.6667,America/Santiago");
  ASSERT_TRUE(std::holds_alternative<Place>(south));
  // South and west lose their minus signs: -33.45 becomes 33.45S.
  EXPECT_EQ(std::get<Place>(south).name, "33.45S 70.6667W");
  EXPECT_EQ(std::get<Place>(south).position, (place::GeoPosition{-33.45, -70.6667}));
  // A leading plus is accepted, and the limits 90 and 180 are themselves within range. Etc/UTC has
  // no row in zone.tab, which does not matter when the coordinates are given.
  const auto signedNorth = Read("+90,+180,Etc/UTC");
  ASSERT_TRUE(std::holds_alternative<Place>(signedNorth));
  EXPECT_EQ(std::get<Place>(signedNorth).position, (place::GeoPosition{90, 180}));
}

// One state of the machine's three sources of a zone and the zone that must come of it.
struct LocalCase {
  const char* name;
  // nullopt is a variable that is not set; an empty string is one set to nothing, which is read
  // differently.
  std::optional<std::string> tz;
  const char* localTimeTarget;  // a link made for /etc/localtime; nullptr for none
  const char* timezoneFile;     // the text of /etc/timezone; nullptr for none
  const char* zone;             // what `local` is then
};

// Takes the folder and the sources from the fixture and the case from the parameter interface.
class LocalPlaceTest : public PlaceReadingTest, public ::testing::WithParamInterface<LocalCase> {};

// TZ goes before the link and the link before the text file. TzName also makes a link to Tokyo and
// still expects Berlin; LocaltimeLink also writes Paris and still expects Tokyo.
TEST_P(LocalPlaceTest, IsTheMachinesZone) {
  const LocalCase& c = GetParam();
  sources_.tz = c.tz;
  if (c.localTimeTarget != nullptr) {
    // The targets lie in the system's zone folder, and the zone's name has to be worked out from
    // the path.
    std::filesystem::create_symlink(c.localTimeTarget, sources_.localTime);
  }
  // The temporary stream closes at the end of the statement, so the text is in the file before
  // Read looks at it.
  if (c.timezoneFile != nullptr) std::ofstream(sources_.timezoneFile) << c.timezoneFile;
  const auto read = Read("local");
  ASSERT_TRUE(std::holds_alternative<Place>(read)) << std::get<PlaceError>(read).reason;
  EXPECT_EQ(std::get<Place>(read).zone, c.zone);
  // The expected position is looked up by zone name in the system's tables, so the cases need no
  // coordinates of their own.
  const auto position = place::ZonePosition(SystemZoneInfo, c.zone);
  // Guards the dereference on the next line.
  ASSERT_TRUE(position);
  EXPECT_EQ(std::get<Place>(read).position, *position);
  // LAT,LON,local: the coordinates given, the machine's clock.
  const auto coordinates = Read("10,20,local");
  ASSERT_TRUE(std::holds_alternative<Place>(coordinates));
  EXPECT_EQ(std::get<Place>(coordinates).zone, c.zone);
}

// clang-format off
const LocalCase LocalCases[] = {
    {"TzName",             "Europe/Berlin", "/usr/share/zoneinfo/Asia/Tokyo", nullptr, "Europe/Berlin"},
    {"TzWithColon",        ":Europe/Berlin", nullptr, nullptr, "Europe/Berlin"},
    {"TzPath",             "/usr/share/zoneinfo/America/Chicago", nullptr, nullptr, "America/Chicago"},
    {"LocaltimeLink",      std::nullopt, "/usr/share/zoneinfo/Asia/Tokyo", "Europe/Paris", "Asia/Tokyo"},
    {"LocaltimeLinkOfLink", std::nullopt, "/usr/share/zoneinfo/US/Eastern", nullptr, "America/New_York"},
    {"TimezoneFile",       std::nullopt, nullptr, "Europe/Paris\n", "Europe/Paris"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Sources, LocalPlaceTest, ::testing::ValuesIn(LocalCases), CaseName{});

// A text that must be refused, the TZ it is read under, and words the reason must hold. TZ matters
// only where the text asks for the local zone.
struct RefusedCase {
  const char* name;
  const char* text;
  std::optional<std::string> tz;
  const char* reasonHas;  // a part of the reason
};

class RefusedPlaceTest : public PlaceReadingTest,
                         public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPlaceTest, SaysWhy) {
  sources_.tz = GetParam().tz;
  const auto read = Read(GetParam().text);
  // If a place is returned after all, its zone is printed to show what the text was taken for.
  ASSERT_TRUE(std::holds_alternative<PlaceError>(read)) << std::get<Place>(read).zone;
  // Only a part is looked for, so the rest of the wording may change without touching the cases.
  EXPECT_NE(std::get<PlaceError>(read).reason.find(GetParam().reasonHas), std::string::npos)
      << std::get<PlaceError>(read).reason;
  // A reason must stay on one line, as it is put into a single message.
  EXPECT_EQ(std::get<PlaceError>(read).reason.find('\n'), std::string::npos);
}

// clang-format off
const RefusedCase RefusedCases[] = {
    {"Empty",                 "",                         std::nullopt, "no place"},
    {"UnknownZone",           "Europe/Atlantis",          std::nullopt, "no such time zone"},
    {"UnknownZoneOfCoordinates", "31,35,Europe/Atlantis", std::nullopt, "no such time zone"},
    {"ZoneWithoutCity",       "Etc/UTC",                  std::nullopt, "no place in zone.tab"},
    {"StepUp",                "../../etc/passwd",         std::nullopt, "not a time zone name"},
    {"LatitudeTooHigh",       "95,10,Europe/Berlin",      std::nullopt, "latitude lies outside -90 to 90"},
    {"LatitudeTooLow",        "-90.5,10,Europe/Berlin",   std::nullopt, "latitude lies outside -90 to 90"},
    {"LongitudeTooFar",       "10,180.5,Europe/Berlin",   std::nullopt, "longitude lies outside -180 to 180"},
    {"LatitudeNotANumber",    "abc,10,Europe/Berlin",     std::nullopt, "latitude is not a number"},
    {"LatitudeWithExponent",  "1e1,10,Europe/Berlin",     std::nullopt, "latitude is not a number"},
    {"LongitudeEmpty",        "10,,Europe/Berlin",        std::nullopt, "longitude is not a number"},
    {"TwoParts",              "31.78,35.22",              std::nullopt, "two parts"},
    {"LocalFromPosixRule",    "local",                    "CET-1CEST,M3.5.0,M10.5.0/3", "names no zone"},
    {"LocalFromEmptyTz",      "local",                    "",           "Etc/UTC"},
    {"LocalFromPathElsewhere","local",                    "/etc/passwd", "is no zone"},
    {"LocalWithoutAnything",  "local",                    std::nullopt, "cannot tell the machine's time zone"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Places, RefusedPlaceTest, ::testing::ValuesIn(RefusedCases), CaseName{});

// The first call pairs a good option with a variable that could not be read. Its success shows
// that the variable is not even a cause of error once the option is given.
TEST_F(PlaceReadingTest, TheOptionWinsOverTheVariable) {
  const auto both = place::ChoosePlace("Asia/Jerusalem", "Europe/Atlantis", sources_);
  ASSERT_TRUE(both.place) << both.error;
  EXPECT_EQ(both.place->zone, "Asia/Jerusalem");
  const auto variable = place::ChoosePlace(std::nullopt, "America/Chicago", sources_);
  ASSERT_TRUE(variable.place) << variable.error;
  EXPECT_EQ(variable.place->zone, "America/Chicago");
  // Neither given: no place is chosen.
  EXPECT_FALSE(place::ChoosePlace(std::nullopt, std::nullopt, sources_).place);
  // An empty variable is no place; an empty option is a mistake.
  const auto emptyVariable = place::ChoosePlace(std::nullopt, "", sources_);
  EXPECT_FALSE(emptyVariable.place);
  // No place and no error together mean that none was asked for; a caller has to look at both to
  // tell this from a mistake.
  EXPECT_TRUE(emptyVariable.error.empty());
  EXPECT_FALSE(place::ChoosePlace("", std::nullopt, sources_).error.empty());
}

// The message starts with the option or the variable that supplied the text, then quotes the text,
// then gives the reason.
TEST_F(PlaceReadingTest, AnErrorNamesWhereThePlaceCameFromQuoted) {
  EXPECT_EQ(place::ChoosePlace("95,10,UTC", std::nullopt, sources_).error,
            "--place '95,10,UTC': the latitude lies outside -90 to 90");
  // The escape character comes out as the four visible characters \x1b, so it cannot act on the
  // terminal. The 31 characters compared are the 12 of the variable's name, a space, the 14 of the
  // quoted text, its two quotes, the colon and a space; the reason after them is left open.
  EXPECT_EQ(place::ChoosePlace(std::nullopt, "Nowhere\x1b[2J", sources_).error.substr(0, 31),
            "LUNTAR_PLACE 'Nowhere\\x1b[2J': ");
}

}  // namespace
}  // namespace luntar::test_support
