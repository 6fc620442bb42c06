#pragma once
// The moment that the iCalendar output stamps on its events (DTSTAMP):
// SOURCE_DATE_EPOCH when it is set, so that the same command gives the same
// bytes (as reproducible builds define the variable), else the clock.

#include <cstdint>
#include <string>
#include <variant>

namespace luntar::cli {

// The last second that iCalendar can write, 9999-12-31 23:59:59 UTC.
inline constexpr std::int64_t LastStampTime = 253'402'300'799;

struct StampTimeError {
  std::string message;
};

// `sourceDateEpoch` is the variable's value, nullptr when it is not set; an
// empty value counts as not set. `now` is the clock's time.
std::variant<std::int64_t, StampTimeError> StampTime(const char* sourceDateEpoch, std::int64_t now);

}  // namespace luntar::cli
