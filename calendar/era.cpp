/*
 * Turns a year of the era numbering into a reason for refusal, if there is one, and steps from
 * year to year across the missing year 0.
 */
#include "calendar/era.h"

namespace luntar::calendar {

std::string_view UnsupportedYearReason(std::int32_t year) {
  if (year < FirstSupportedYear) return "the dates begin at 3761 BC";
  if (year > LastSupportedYear) return "the dates end at AD 9999";
  if (year == 0) return "no year 0: AD 1 follows 1 BC";
  return {};
}

bool IsSupportedYear(std::int32_t year) { return UnsupportedYearReason(year).empty(); }

std::int16_t NextYear(std::int16_t year) {
  return year == -1 ? std::int16_t{1} : static_cast<std::int16_t>(year + 1);
}

}  // namespace luntar::calendar
