/*
 * Lists the zones and closing rules found under the system's zoneinfo folder, and turns TZ and
 * localtime_r into a second opinion on offsets. SystemZoneRules opens one file for each name that
 * SystemZoneNames takes from tzdata.zi. GlibcZone works through the environment of the whole
 * process, so while two objects overlap both answer for the newer one's zone, and they must end in
 * reverse order of construction to put the first TZ back.
 */
#include "tests/place/system_zones.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "calendar/day_number.h"
#include "place/place_reading.h"

namespace luntar::test_support {

std::vector<std::string> SystemZoneNames() {
  std::ifstream source(std::string(SystemZoneInfo) + "/tzdata.zi");
  std::vector<std::string> names;
  std::string line;
  while (std::getline(source, line)) {
    std::istringstream fields(line);
    std::string kind, first, second;
    fields >> kind >> first >> second;
    if (kind == "Z") names.push_back(first);
    if (kind == "L") names.push_back(second);  // L TARGET LINK
  }
  return names;
}

std::vector<std::string> SystemZoneRules() {
  std::set<std::string> rules;
  for (const std::string& zone : SystemZoneNames()) {
    std::ifstream file(std::string(SystemZoneInfo) + "/" + zone, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (bytes.size() < 2 || bytes.back() != '\n') continue;
    // The search begins before the final newline, so it finds the one that opens the last line.
    // For a file ending in newline, CET-1, newline, the rule is the five characters between; the 2
    // subtracted below stands for both newlines.
    const std::size_t start = bytes.rfind('\n', bytes.size() - 2);
    if (start == std::string::npos) continue;
    const std::string rule = bytes.substr(start + 1, bytes.size() - start - 2);
    if (!rule.empty()) rules.insert(rule);
  }
  return {rules.begin(), rules.end()};
}

GlibcZone::GlibcZone(const std::string& tz) {
  // Copied at once, since setenv may invalidate what getenv points to. An unset TZ leaves saved_
  // empty, which the destructor tells apart from a TZ set to an empty text.
  if (const char* old = std::getenv("TZ")) saved_ = old;
  setenv("TZ", tz.c_str(), 1);
  tzset();
}

GlibcZone::~GlibcZone() {
  if (saved_) {
    setenv("TZ", saved_->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

std::int32_t GlibcZone::OffsetAt(std::int64_t utcSeconds) const {
  const auto moment = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  // localtime_r need not look at TZ again, so the tzset in the constructor is what puts the zone
  // in force.
  localtime_r(&moment, &local);
  return static_cast<std::int32_t>(local.tm_gmtoff);
}

std::int32_t GlibcOffset(const std::string& tz, std::int64_t utcSeconds) {
  return GlibcZone(tz).OffsetAt(utcSeconds);
}

std::int64_t UtcSeconds(int year, int month, int day, int hour, int minute, int second) {
  constexpr calendar::DayNumber DayNumberOfUnixEpoch = 2'440'588;
  const calendar::DayNumber dayNumber = calendar::DayNumberOfGregorianDate(
      {year, static_cast<std::int16_t>(month), static_cast<std::int16_t>(day)});
  return (static_cast<std::int64_t>(dayNumber) - DayNumberOfUnixEpoch) * 86'400 + hour * 3600 +
         minute * 60 + second;
}

place::SunsetClock ClockOfPlace(const std::string& text) {
  const auto read = place::ReadPlace(text, place::PlaceSources{});
  if (const auto* error = std::get_if<place::PlaceError>(&read)) {
    ADD_FAILURE() << text << ": " << error->reason;
    // ADD_FAILURE only records the failure and goes on; without a place there is no clock to
    // return, so the process ends here.
    std::abort();
  }
  std::string error;
  auto clock = place::SunsetClock::For(std::get<place::Place>(read), error);
  if (!clock) {
    ADD_FAILURE() << text << ": " << error;
    std::abort();
  }
  return *std::move(clock);
}

}  // namespace luntar::test_support
