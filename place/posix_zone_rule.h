#pragma once
// The rule at the end of a compiled zone file (RFC 8536, section 3.3): a TZ
// string in the POSIX form, such as "EST5EDT,M3.2.0,M11.1.0", with the
// extension of RFC 8536 that lets a change happen at hours from -167 to
// 167. It gives the offset of every moment after the file's last
// transition, which for most zones is some time in 2037.

#include <cstdint>
#include <optional>
#include <string_view>

namespace luntar::place {

// The day of a year on which a change happens.
struct RuleDay {
  enum class Form : std::uint8_t {
    JulianWithoutLeapDay,  // Jn: 1 to 365, 29 February never counted
    ZeroBased,             // n: 0 to 365
    MonthWeekDay,          // Mm.w.d: weekday d (0 Sunday) of week w (5 the last) of month m
  };
  Form form = Form::MonthWeekDay;
  std::int16_t day = 0;  // Jn's n, or n, or Mm.w.d's d
  std::int16_t month = 0;
  std::int16_t week = 0;
  std::int32_t secondOfDay = 2 * 3600;  // of local time; from -167 to 167 hours
  friend bool operator==(const RuleDay&, const RuleDay&) = default;
};

struct PosixZoneRule {
  std::int32_t standardOffset = 0;  // seconds east of Greenwich
  bool hasDaylightTime = false;
  std::int32_t daylightOffset = 0;
  RuleDay daylightStart;  // counted in standard time
  RuleDay daylightEnd;    // counted in daylight time
  friend bool operator==(const PosixZoneRule&, const PosixZoneRule&) = default;

  // The offset from UT at `utcSeconds`, seconds since 1970-01-01 00:00 UT.
  std::int32_t OffsetAt(std::int64_t utcSeconds) const;
};

// nullopt for text that is not such a rule, and for one without daylight
// time rules when it names a daylight time (POSIX leaves those to the
// system; zic never writes them).
std::optional<PosixZoneRule> ParsePosixZoneRule(std::string_view text);

}  // namespace luntar::place
