#pragma once
// The four rules that move 1 Tishri off the day of its molad, by up to two
// days. They advance the weekday name and the Roman day of the month together
// and leave the month alone, so the day may run past the month's end.

#include <array>
#include <cstdint>

#include "calendar/calendar_state.h"

namespace luntar::calendar {

// A time of day on the midnight-based clock of the molad.
struct TimeOfDay {
  std::int32_t hours = 0;
  std::int32_t parts = 0;
};

// 18 hours counted from 6 PM of the evening before; only the hour counts.
inline constexpr std::int32_t NoonHour = 12;
// 9 hours 204 parts counted from 6 PM.
inline constexpr TimeOfDay TuesdayThreshold{3, 204};
// 15 hours 589 parts counted from 6 PM.
inline constexpr TimeOfDay MondayThreshold{9, 589};

// Weekdays on which 1 Tishri may not fall, each with the day it moves to.
struct WeekdayMove {
  NameText from;
  NameText to;
};
inline constexpr std::array<WeekdayMove, 3> ForbiddenTishriWeekdays = {{
    {Sunday, Monday},
    {Wednesday, Thursday},
    {Friday, Sabbath},
}};

bool IsAtOrAfter(std::int32_t hours, std::int32_t parts, TimeOfDay threshold);

// The following entry of WeekdayNames, Sabbath being followed by Sunday.
NameText NextWeekdayName(NameText weekday);

// Each rule returns whether it moved the day.

// A molad at or after noon moves to the next day.
bool NoonRule(NameText& weekday, std::int32_t& day, std::int32_t hours);
// Sunday, Wednesday and Friday move to the next day.
bool WeekdayRule(NameText& weekday, std::int32_t& day);
// A Tuesday molad of a common year at or after 3 h 204 p moves to Thursday.
bool TuesdayRule(NameText& weekday, std::int32_t& day, std::int32_t hours, std::int32_t parts,
                 bool isCommonYear);
// A Monday molad of a common year after a leap year at or after 9 h 589 p
// moves to Tuesday.
bool MondayRule(NameText& weekday, std::int32_t& day, std::int32_t hours, std::int32_t parts,
                bool isCommonYear, bool followsLeapYear);

// The four rules in order; the Tuesday and Monday rules only meet a day that
// the first two left where it was.
void ApplyPostponements(NameText& weekday, std::int32_t& day, std::int32_t hours,
                        std::int32_t parts, bool isCommonYear, bool followsLeapYear);

}  // namespace luntar::calendar
