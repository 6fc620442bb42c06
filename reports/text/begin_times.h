#pragma once
// The report lines with a place: each Holy Day line with the time its day
// begins there (sunset on the evening before), the title line with the
// place's name, and a heading over the times. The Holy Days window, the
// printed listing and luntar-dates' plain text all show these same lines.
//
// The lines keep the Holy Day lines as they are and add the time in a
// column of its own after the longest of them (57 characters), so that at
// column 2 of the results window the time ends in its last column.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/calendar_state.h"
#include "place/holy_day_times.h"

namespace luntar::reports {

// Characters before the time: the longest Holy Day line and a blank.
inline constexpr std::size_t BeginTimeColumn = 58;
inline constexpr std::size_t BeginTimeLength = 5;                                  // "19:22"
inline constexpr std::size_t TimedLineLength = BeginTimeColumn + BeginTimeLength;  // 63
// Where the sun does not set that evening.
inline constexpr std::string_view NoSunsetTime = "--:--";
inline constexpr std::string_view BeginsHeading = "from sunset the day before";

// "19:22": the clock's hour and minute of a sunset, or NoSunsetTime.
std::string BeginTimeText(const place::SunsetTime& sunset);

// The title line, then the place's name ending under the times. A name too
// long for the line is cut.
std::string TimedTitleLine(std::int16_t year, std::string_view placeName);

// The Holy Day line, filled to the time's column, then the time.
std::string TimedHolyDayLine(calendar::HolyDay day, const calendar::HolyDayEntry& entry,
                             const place::SunsetTime& begins);

// The heading over the times, ending under them; before it, what "--:--"
// means when a day of the year has it: "--:-- midnight sun", "--:-- polar
// night" or both.
std::string BeginsHeadingLine(const place::YearTimes& times);

// "midnight sun" or "polar night", for a sunset that does not happen.
std::string_view NoSunsetWords(place::SunsetKind kind);

}  // namespace luntar::reports
