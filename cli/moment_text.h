#pragma once
// The moments at which the Holy Days begin and end, as the output formats
// write them: ISO 8601 local date and time with the clock's offset
// (1989-04-18T19:22+03:00), and iCalendar's UTC form (19890418T162200Z).
// Dates are of the proleptic Gregorian calendar, which both standards use.

#include <cstdint>

#include "calendar/day_number.h"
#include "cli/date_text.h"
#include "cli/text_buffer.h"
#include "place/holy_day_times.h"

namespace luntar::cli {

// Room that either form needs at a cursor.
inline constexpr std::size_t MomentTextRoom = DateTextRoom + 16;

// "1989-04-18T19:22+03:00".
inline void PutIsoMoment(TextCursor& out, const place::LocalMoment& moment) {
  PutIsoDate(out, moment.date);
  out.Put('T');
  out.PutTwoDigits(static_cast<std::uint32_t>(moment.hour));
  out.Put(':');
  out.PutTwoDigits(static_cast<std::uint32_t>(moment.minute));
  const std::int32_t offset = moment.offsetMinutes;
  out.Put(offset < 0 ? '-' : '+');
  const auto magnitude = static_cast<std::uint32_t>(offset < 0 ? -offset : offset);
  out.PutTwoDigits(magnitude / 60);
  out.Put(':');
  out.PutTwoDigits(magnitude % 60);
}

// "19890418T162200Z": the moment in UTC. Only for years AD, which are all
// that iCalendar holds.
inline void PutIcsUtcMoment(TextCursor& out, const place::LocalMoment& moment) {
  constexpr std::int64_t MinutesPerDay = 24 * 60;
  constexpr calendar::DayNumber DayNumberOfUnixEpoch = 2'440'588;
  const std::int64_t minute = moment.utcMinute;
  const std::int64_t day =
      minute >= 0 ? minute / MinutesPerDay : -((-minute + MinutesPerDay - 1) / MinutesPerDay);
  const auto minuteOfDay = static_cast<std::uint32_t>(minute - day * MinutesPerDay);
  PutBasicDate(
      out, calendar::GregorianDateOf(static_cast<calendar::DayNumber>(day + DayNumberOfUnixEpoch)));
  out.Put('T');
  out.PutTwoDigits(minuteOfDay / 60);
  out.PutTwoDigits(minuteOfDay % 60);
  out.Put("00Z");
}

}  // namespace luntar::cli
