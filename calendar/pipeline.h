#pragma once
// The one entry point of the calendar computation.

#include <cstdint>
#include <optional>

#include "calendar/calendar_state.h"
#include "calendar/era.h"

namespace luntar::calendar {

enum class RomanCalendar { Julian, Gregorian };
// Julian up to AD 1582 (and for every BC year), Gregorian from AD 1583.
RomanCalendar RomanCalendarOf(std::int16_t year);

// Runs the whole computation for `year` over `state` and leaves the result in
// state.schedule. Returns false, leaving no schedule, for years that have none:
// before 3761 BC and after AD 9999. Year 0 is computed as 1 BC.
bool ComputeHolyDaySchedule(std::int16_t year, CalendarState& state);

// The same, for callers that need only the eight entries.
std::optional<HolyDaySchedule> ComputeHolyDaySchedule(std::int16_t year);

}  // namespace luntar::calendar
