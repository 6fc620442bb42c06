#pragma once
// The offset of a time zone's clock from UT at any moment, from the
// system's tz database: the compiled zone files under /usr/share/zoneinfo
// (RFC 8536) that Debian's tzdata installs and every program on the machine
// reads. Before a zone's first transition its clock is the local mean time
// that the database gives (LMT); after its last one, the rule at the end of
// the file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "place/posix_zone_rule.h"

namespace luntar::place {

inline constexpr std::string_view ZoneInfoFolder = "/usr/share/zoneinfo";

class ZoneClock {
 public:
  // The clock of a compiled zone file's bytes; nullopt, with the reason in
  // `error`, when they are none.
  static std::optional<ZoneClock> FromZoneFile(std::string_view bytes, std::string& error);

  // Seconds east of Greenwich at `utcSeconds` (since 1970-01-01 00:00 UT).
  std::int32_t OffsetAt(std::int64_t utcSeconds) const;

 private:
  ZoneClock() = default;

  std::vector<std::int64_t> transitions_;  // ascending
  std::vector<std::int32_t> offsets_;      // from each transition on
  std::int32_t firstOffset_ = 0;           // before the first
  std::optional<PosixZoneRule> rule_;      // after the last
};

// Whether `zone` may name a file under the zone folder: relative, of
// letters, digits and "/_+-.", without a step up (".."), and no longer
// than LongestZoneName.
bool IsZoneName(std::string_view zone);

// The zone file of `zone` under `folder`, read; nullopt, with the reason in
// `error`, when there is none.
std::optional<ZoneClock> ReadZoneClock(std::string_view folder, std::string_view zone,
                                       std::string& error);

}  // namespace luntar::place
