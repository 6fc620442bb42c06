#pragma once
// The one entry point of the calendar computation.

#include <cstdint>
#include <optional>
#include <string_view>

#include "calendar/calendar_state.h"

namespace luntar::calendar {

// The years a user may ask for: 3761 BC (-3761) to AD 9999, without year 0.
inline constexpr std::int32_t FirstSupportedYear = -3761;
inline constexpr std::int32_t LastSupportedYear = 9999;
bool IsSupportedYear(std::int32_t year);

// Why a year is refused, as a short phrase for messages ("the dates begin at
// 3761 BC", ...); empty for a supported year.
std::string_view UnsupportedYearReason(std::int32_t year);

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
