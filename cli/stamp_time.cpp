/*
 * Gives a count of seconds from 0 to LastStampTime, or a message: the clock is clamped into that
 * range, while a variable beyond it is refused.
 */
#include "cli/stamp_time.h"

#include <string_view>

namespace luntar::cli {

std::variant<std::int64_t, StampTimeError> StampTime(const char* sourceDateEpoch,
                                                     std::int64_t now) {
  if (sourceDateEpoch == nullptr || *sourceDateEpoch == '\0') {
    return now < 0 ? 0 : (now > LastStampTime ? LastStampTime : now);
  }
  const std::string_view text(sourceDateEpoch);
  std::int64_t seconds = 0;
  // A sign, blank or point is refused, so the value cannot be negative. The scan goes on past the
  // limit, so a long number ending in a letter gets the first message.
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return StampTimeError{
          "SOURCE_DATE_EPOCH is not a whole number of seconds since 1970"
          " (set it to one such as 1700000000, or unset it)"};
    }
    // Once past the last second it stays past it, without overflowing.
    if (seconds <= LastStampTime) seconds = seconds * 10 + (c - '0');
  }
  if (seconds > LastStampTime) {
    return StampTimeError{
        "SOURCE_DATE_EPOCH lies after 9999, the last year that iCalendar"
        " can write (set it to an earlier time, or unset it)"};
  }
  return seconds;
}

}  // namespace luntar::cli
