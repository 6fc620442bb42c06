/*
 * Reads the escape delay from text, using the default unless the whole text is a number in range.
 */
#include "screen/terminal/escape_delay.h"

#include <charconv>
#include <cstring>

namespace luntar::screen::backend {

int EscapeDelayMilliseconds(const char* environmentValue) {
  if (environmentValue == nullptr) return DefaultEscapeDelayMilliseconds;
  const char* end = environmentValue + std::strlen(environmentValue);
  int value = -1;
  const auto [stop, error] = std::from_chars(environmentValue, end, value);
  // For "25ms" from_chars stops at the m, before end, so the default is used.
  const bool whole = error == std::errc{} && stop == end && stop != environmentValue;
  if (!whole || value < 0 || value > LongestEscapeDelayMilliseconds) {
    return DefaultEscapeDelayMilliseconds;
  }
  return value;
}

}  // namespace luntar::screen::backend
