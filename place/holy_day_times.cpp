/*
 * Works out, to the minute on a place's clock, when each Holy Day of a year begins and ends.
 * SunsetClock::For joins the place with its zone's offsets; TimesOfYear then looks up the year's
 * day numbers and hands them to FillYear. Each sunset comes back in UT seconds, and MomentAt turns
 * it into the clock's date, hour and minute.
 */
#include "place/holy_day_times.h"

#include <cmath>

#include "calendar/holy_day_dates.h"

namespace luntar::place {
namespace {

constexpr std::int64_t SecondsPerMinute = 60;
constexpr std::int64_t MinutesPerDay = 24 * 60;
constexpr std::int64_t SecondsPerDay = 86'400;
constexpr calendar::DayNumber DayNumberOfUnixEpoch = 2'440'588;  // 1970-01-01

// Rounds towards minus infinity, for b above zero, where plain division rounds towards zero: -1 by
// 60 gives -1, not 0. Moments before 1970 and offsets west of Greenwich are negative and need
// this.
std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Whole minutes, the nearest: local mean times are offsets of seconds
// (Jerusalem's was 2:20:54), and a time to the minute has one to the minute.
std::int64_t NearestMinute(std::int64_t seconds) {
  // Half a minute rounds up: 8454 seconds (2:20:54) become 8484 / 60 = 141 minutes, or 2:21.
  return FloorDivide(seconds + SecondsPerMinute / 2, SecondsPerMinute);
}

}  // namespace

std::optional<SunsetClock> SunsetClock::For(const Place& place, std::string& error,
                                            std::string_view zoneInfo) {
  auto zone = ReadZoneClock(zoneInfo, place.zone, error);
  if (!zone) return std::nullopt;
  return SunsetClock(place, *std::move(zone));
}

LocalMoment SunsetClock::MomentAt(std::int64_t utcSeconds) const {
  LocalMoment moment;
  moment.utcMinute = NearestMinute(utcSeconds);
  moment.offsetMinutes =
      static_cast<std::int32_t>(NearestMinute(zone_.OffsetAt(moment.utcMinute * SecondsPerMinute)));
  const std::int64_t localMinute = moment.utcMinute + moment.offsetMinutes;
  // At offset 0, the minute before 1970 is local minute -1: day -1, minute 1439 of it, so 23:59 on
  // 1969-12-31.
  const std::int64_t day = FloorDivide(localMinute, MinutesPerDay);
  const std::int64_t minuteOfDay = localMinute - day * MinutesPerDay;
  moment.date =
      calendar::GregorianDateOf(static_cast<calendar::DayNumber>(day + DayNumberOfUnixEpoch));
  moment.hour = static_cast<std::int16_t>(minuteOfDay / 60);
  moment.minute = static_cast<std::int16_t>(minuteOfDay % 60);
  return moment;
}

std::int64_t SunsetClock::StartOfDay(calendar::DayNumber day) const {
  const std::int64_t midnight =
      (static_cast<std::int64_t>(day) - DayNumberOfUnixEpoch) * SecondsPerDay;
  // The offset depends on the moment sought, so it is looked up twice: first as if local midnight
  // were UT, then at the moment that guess gives. The second lookup matters when the zone changes
  // its offset between the two.
  return midnight - zone_.OffsetAt(midnight - zone_.OffsetAt(midnight));
}

SunsetTime SunsetClock::SunsetOf(calendar::DayNumber day) const {
  return SunsetNear(day, std::nullopt);
}

SunsetTime SunsetClock::SunsetNear(calendar::DayNumber day,
                                   std::optional<double> nearUtcSeconds) const {
  // The offset about noon of the day tells which of the sun's transits is
  // the day's; the offset at the sunset itself tells the time.
  const std::int64_t noon =
      (static_cast<std::int64_t>(day) - DayNumberOfUnixEpoch) * SecondsPerDay + SecondsPerDay / 2;
  const Sunset sunset = SunsetOn(day, place_.position, zone_.OffsetAt(noon), nearUtcSeconds);
  if (sunset.kind != SunsetKind::Sets) return {sunset.kind, {}};
  return {SunsetKind::Sets, MomentAt(static_cast<std::int64_t>(std::llround(sunset.utcSeconds)))};
}

void SunsetClock::FillYear(const HolyDayNumbers& days, YearTimes& out) const {
  calendar::DayNumber lastEvening = 0;
  SunsetTime lastSunset;
  bool known = false;
  // Remembers one evening, the last. For days 100 and 101 the evenings asked for are 99, 100, 100
  // and 101, so three sunsets are searched, the later two starting from the one before.
  const auto sunsetOf = [&](calendar::DayNumber evening) {
    if (!known || evening != lastEvening) {
      // The evening after a sunset is searched from a day after it.
      std::optional<double> near;
      if (known && evening == lastEvening + 1 && lastSunset.Sets()) {
        near = static_cast<double>(lastSunset.moment.utcMinute * 60 + SecondsPerDay);
      }
      lastSunset = SunsetNear(evening, near);
      lastEvening = evening;
      known = true;
    }
    return lastSunset;
  };
  for (std::size_t index = 0; index < days.size(); ++index) {
    out[index].begins = sunsetOf(days[index] - 1);
    out[index].ends = sunsetOf(days[index]);
  }
}

YearTimes TimesOfYear(const SunsetClock& clock, std::int16_t year,
                      const calendar::HolyDaySchedule& schedule) {
  const calendar::HolyDayDates dates = calendar::HolyDayDatesOf(year, schedule);
  HolyDayNumbers days{};
  for (std::size_t index = 0; index < days.size(); ++index) {
    days[index] = dates.dates[index].dayNumber;
  }
  YearTimes times{};
  clock.FillYear(days, times);
  return times;
}

}  // namespace luntar::place
