/*
 * Moves the weekday name and the day count together, in place, through a chain of four rules.
 * ApplyPostponements runs the noon and weekday rules one after the other, and tries the Tuesday
 * and Monday rules only when neither moved the day.
 */
#include "calendar/postponements.h"

#include "calendar/molad.h"

namespace luntar::calendar {

namespace {

constexpr std::int32_t DaysFromTuesdayToThursday = 2;

}  // namespace

bool IsAtOrAfter(std::int32_t hours, std::int32_t parts, TimeOfDay threshold) {
  return hours > threshold.hours || (hours == threshold.hours && parts >= threshold.parts);
}

NameText NextWeekdayName(NameText weekday) {
  const std::int16_t number = WeekdayNumber(weekday);
  // Without this test an unknown text, number 0, would come out as Sunday.
  if (number == 0) return weekday;
  return WeekdayNames[static_cast<std::size_t>(number % DaysPerWeek + 1)];
}

bool NoonRule(NameText& weekday, std::int32_t& day, std::int32_t hours) {
  if (hours < NoonHour) return false;
  day += 1;
  weekday = NextWeekdayName(weekday);
  return true;
}

bool WeekdayRule(NameText& weekday, std::int32_t& day) {
  for (const WeekdayMove& move : ForbiddenTishriWeekdays) {
    if (weekday == move.from) {
      day += 1;
      weekday = move.to;
      return true;
    }
  }
  return false;
}

bool TuesdayRule(NameText& weekday, std::int32_t& day, std::int32_t hours, std::int32_t parts,
                 bool isCommonYear) {
  if (!isCommonYear || weekday != Tuesday || !IsAtOrAfter(hours, parts, TuesdayThreshold)) {
    return false;
  }
  day += DaysFromTuesdayToThursday;
  weekday = Thursday;
  return true;
}

bool MondayRule(NameText& weekday, std::int32_t& day, std::int32_t hours, std::int32_t parts,
                bool isCommonYear, bool followsLeapYear) {
  if (!isCommonYear || !followsLeapYear || weekday != Monday ||
      !IsAtOrAfter(hours, parts, MondayThreshold)) {
    return false;
  }
  day += 1;
  weekday = Tuesday;
  return true;
}

void ApplyPostponements(NameText& weekday, std::int32_t& day, std::int32_t hours,
                        std::int32_t parts, bool isCommonYear, bool followsLeapYear) {
  const bool movedAtNoon = NoonRule(weekday, day, hours);
  // Sees the weekday that NoonRule left: a Sabbath molad at 12 h becomes Sunday there and Monday
  // here, two days in all.
  const bool movedOffWeekday = WeekdayRule(weekday, day);
  if (movedAtNoon || movedOffWeekday) return;
  TuesdayRule(weekday, day, hours, parts, isCommonYear);
  // Must follow TuesdayRule: a Monday moved to Tuesday at 9 h 589 p is past 3 h 204 p and would
  // move on to Thursday.
  MondayRule(weekday, day, hours, parts, isCommonYear, followsLeapYear);
}

}  // namespace luntar::calendar
