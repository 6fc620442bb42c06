#pragma once
// luntar-dates --next: the Holy Day now in progress at the place, or else
// the next one, for a shell's start or a status bar. Without a place, the
// next by date from the machine's own day, that day included.

#include <cstdint>
#include <optional>
#include <string>

#include "calendar/calendar_state.h"
#include "calendar/holy_day_dates.h"
#include "place/holy_day_times.h"

namespace luntar::cli {

struct NextHolyDay {
  calendar::HolyDay holyDay = calendar::HolyDay::Passover;
  calendar::HolyDayDate date;
  std::optional<place::HolyDayTimes> times;  // with a place
  bool inProgress = false;                   // with a place: it has begun; without: it is today
};

// The Holy Day of `now` (seconds since 1970-01-01 00:00 UT) at the place of
// `sunsets`, or, without one, of the day number `today`; nullopt past the
// last year that has Holy Days.
std::optional<NextHolyDay> FindNextHolyDay(std::int64_t now, calendar::DayNumber today,
                                           const place::SunsetClock* sunsets);

// "Passover begins Tuesday, April 20, 2027 at 19:22 (Jerusalem)", and the
// like; one line, ending in a line break.
std::string NextHolyDayLine(const NextHolyDay& next, const place::Place* place);

// The same as one JSON object, ending in a line break.
std::string NextHolyDayJson(const NextHolyDay& next, const place::Place* place);

}  // namespace luntar::cli
