#include "calendar/hebrew_date.h"

#include "calendar/calendar_state.h"
#include "calendar/year_cycle.h"

namespace luntar::calendar {

std::int32_t HebrewYearBeginningIn(std::int16_t year) {
  // The count of years runs from the benchmark year, whose autumn begins AM 1.
  return static_cast<std::int32_t>(CountElapsedYears(year, BenchmarkYear)) + 1;
}

}  // namespace luntar::calendar
