#pragma once
// When each Holy Day begins and ends at a place: every Holy Day begins at
// sunset on the evening before its date and ends at sunset on the date,
// told to the minute by the clock of the place's time zone.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "calendar/calendar_state.h"
#include "calendar/day_number.h"
#include "place/place.h"
#include "place/sun.h"
#include "place/zone_clock.h"

namespace luntar::place {

// A moment to the minute, and what the place's clock shows then.
struct LocalMoment {
  std::int64_t utcMinute = 0;      // minutes since 1970-01-01 00:00 UT
  std::int32_t offsetMinutes = 0;  // of the clock from UT, east positive
  calendar::CalendarDate date;     // of the clock, in the proleptic Gregorian calendar
  std::int16_t hour = 0;
  std::int16_t minute = 0;
  friend bool operator==(const LocalMoment&, const LocalMoment&) = default;
};

// The sunset of one evening, or why there is none.
struct SunsetTime {
  SunsetKind kind = SunsetKind::Sets;
  LocalMoment moment;  // only when the sun sets
  bool Sets() const { return kind == SunsetKind::Sets; }
  friend bool operator==(const SunsetTime&, const SunsetTime&) = default;
};

struct HolyDayTimes {
  SunsetTime begins;  // the evening before the date
  SunsetTime ends;    // the evening of the date
  friend bool operator==(const HolyDayTimes&, const HolyDayTimes&) = default;
};

// Indexed by HolyDay.
using YearTimes = std::array<HolyDayTimes, calendar::HolyDayCount>;
// The days of a year's Holy Days, as day numbers, indexed by HolyDay.
using HolyDayNumbers = std::array<calendar::DayNumber, calendar::HolyDayCount>;

class SunsetClock {
 public:
  // The clock of a place that ReadPlace gave; nullopt, with the reason in
  // `error`, when its zone file can no longer be read.
  static std::optional<SunsetClock> For(const Place& place, std::string& error,
                                        std::string_view zoneInfo = ZoneInfoFolder);

  const Place& PlaceOf() const { return place_; }

  // The sunset of the evening of `day`, the place's calendar day.
  SunsetTime SunsetOf(calendar::DayNumber day) const;

  // The start of the place's calendar day `day`, in seconds since
  // 1970-01-01 00:00 UT: where the sun does not set, a day is kept from
  // midnight to midnight.
  std::int64_t StartOfDay(calendar::DayNumber day) const;

  // The moment `utcSeconds`, rounded to the minute, on the place's clock.
  LocalMoment MomentAt(std::int64_t utcSeconds) const;

  // When each of a year's Holy Days begins and ends. The evening that ends
  // one day begins the next (Passover and the First Day of Unleavened
  // Bread), and is worked out once.
  void FillYear(const HolyDayNumbers& days, YearTimes& out) const;

 private:
  SunsetClock(Place place, ZoneClock zone) : place_(std::move(place)), zone_(std::move(zone)) {}

  // The same, with the moment of a sunset near it to start the search from.
  SunsetTime SunsetNear(calendar::DayNumber day, std::optional<double> nearUtcSeconds) const;

  Place place_;
  ZoneClock zone_;
};

// When each Holy Day of `year` begins and ends, its schedule given.
YearTimes TimesOfYear(const SunsetClock& clock, std::int16_t year,
                      const calendar::HolyDaySchedule& schedule);

}  // namespace luntar::place
