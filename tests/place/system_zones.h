#pragma once
// What the place tests compare against: the zones of the system's tz
// database, and glibc's own reading of a zone (its localtime, which reads
// the same compiled files and rules), as a second opinion on every offset;
// and the clock of a place as the user would write it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "place/holy_day_times.h"

namespace luntar::test_support {

inline constexpr const char* SystemZoneInfo = "/usr/share/zoneinfo";

// Every zone and link that the database's tzdata.zi names.
std::vector<std::string> SystemZoneNames();

// Every distinct rule at the end of the system's zone files.
std::vector<std::string> SystemZoneRules();

// glibc's localtime under TZ=`tz` (a zone as ":Europe/Berlin", or a rule):
// TZ is set for the process while the object lives, and put back after.
class GlibcZone {
 public:
  explicit GlibcZone(const std::string& tz);
  ~GlibcZone();
  GlibcZone(const GlibcZone&) = delete;
  GlibcZone& operator=(const GlibcZone&) = delete;

  // The offset from UT, in seconds east, at `utcSeconds`.
  std::int32_t OffsetAt(std::int64_t utcSeconds) const;

 private:
  std::optional<std::string> saved_;
};

// The same for one moment.
std::int32_t GlibcOffset(const std::string& tz, std::int64_t utcSeconds);

// Seconds since 1970-01-01 00:00 UT of a proleptic Gregorian date and time.
std::int64_t UtcSeconds(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// The clock of a place written as after --place, read from the system's
// tz database; a place that cannot be read fails the test.
place::SunsetClock ClockOfPlace(const std::string& text);

}  // namespace luntar::test_support
