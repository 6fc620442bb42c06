#include "calendar/holy_days.h"

#include "calendar/molad.h"
#include "calendar/month_table.h"

namespace luntar::calendar {

namespace {

constexpr std::int32_t WeeksFromFirstSundayToPentecost = 7;

constexpr std::int32_t WeekdayNumberOf(NameText name) {
  for (std::int32_t n = 1; n <= DaysPerWeek; ++n) {
    if (WeekdayNames[static_cast<std::size_t>(n)] == name) return n;
  }
  return 0;
}

// The weekday `days` days after (or before, if negative) `weekday`.
constexpr std::int32_t WeekdayAfter(NameText weekday, std::int32_t days) {
  const std::int32_t index = (WeekdayNumberOf(weekday) - 1 + days) % DaysPerWeek;
  return (index + DaysPerWeek) % DaysPerWeek + 1;
}

// Each row agrees with the day distances between the Holy Days.
constexpr bool RowIsConsistent(const TishriWeekdayRow& row) {
  const std::int32_t daysToFirstSunday =
      DaysPerWeek - (WeekdayNumberOf(row.passover) - 1);  // 1 to 7
  return WeekdayAfter(row.trumpets, AtonementAfterTrumpets) ==
             WeekdayNumberOf(row.atonement) &&
         WeekdayAfter(row.trumpets, -PassoverBeforeTrumpets) ==
             WeekdayNumberOf(row.passover) &&
         WeekdayAfter(row.passover, FirstDayUnleavenedBreadAfterPassover) ==
             WeekdayNumberOf(row.firstDayUnleavenedBread) &&
         WeekdayAfter(row.passover, LastDayUnleavenedBreadAfterPassover) ==
             WeekdayNumberOf(row.passover) &&
         WeekdayAfter(row.trumpets, TabernaclesAfterTrumpets) ==
             WeekdayNumberOf(row.trumpets) &&
         WeekdayAfter(row.trumpets, LastGreatDayAfterTrumpets) ==
             WeekdayNumberOf(row.trumpets) &&
         row.daysFromPassoverToPentecost ==
             daysToFirstSunday + DaysPerWeek * WeeksFromFirstSundayToPentecost;
}

static_assert(RowIsConsistent(HolyDayWeekdays[0]));
static_assert(RowIsConsistent(HolyDayWeekdays[1]));
static_assert(RowIsConsistent(HolyDayWeekdays[2]));
static_assert(RowIsConsistent(HolyDayWeekdays[3]));

HolyDayEntry EntryAfter(NameText weekday, NameText monthName, std::int32_t day) {
  auto entryDay = static_cast<std::int16_t>(day);
  AdvanceMonth(monthName, entryDay);
  return HolyDayEntry{weekday, monthName, entryDay};
}

}  // namespace

const TishriWeekdayRow& HolyDayWeekdaysFor(NameText trumpetsWeekday) {
  for (const TishriWeekdayRow& row : HolyDayWeekdays) {
    if (row.trumpets == trumpetsWeekday) return row;
  }
  return HolyDayWeekdays[0];
}

void AdvanceMonth(NameText& monthName, std::int16_t& day) {
  std::int16_t month = MonthNumberOf(monthName);
  if (month == 0) return;
  while (day > MonthLength(month)) {
    day = static_cast<std::int16_t>(day - MonthLength(month));
    month = NextMonth(month);
  }
  monthName = MonthNames[static_cast<std::size_t>(month)];
}

HolyDaySchedule ComputeHolyDays(NameText weekday, NameText monthName,
                                std::int16_t day) {
  const TishriWeekdayRow& weekdays = HolyDayWeekdaysFor(weekday);
  HolyDaySchedule schedule;

  const HolyDayEntry trumpets = EntryAfter(weekday, monthName, day);
  schedule[HolyDay::Trumpets] = trumpets;
  schedule[HolyDay::Atonement] = EntryAfter(
      weekdays.atonement, trumpets.month, trumpets.day + AtonementAfterTrumpets);
  schedule[HolyDay::Tabernacles] = EntryAfter(
      weekday, trumpets.month, trumpets.day + TabernaclesAfterTrumpets);
  schedule[HolyDay::LastGreatDay] = EntryAfter(
      weekday, trumpets.month, trumpets.day + LastGreatDayAfterTrumpets);

  // 1 Tishri as a day number from the last day of February, taken back to a
  // day of March.
  const std::int32_t passoverDayOfMarch =
      DaysFromEndOfFebruaryBefore(MonthNumberOf(trumpets.month)) +
      trumpets.day - PassoverBeforeTrumpets;
  const HolyDayEntry passover =
      EntryAfter(weekdays.passover, MonthNames[March], passoverDayOfMarch);
  schedule[HolyDay::Passover] = passover;
  schedule[HolyDay::FirstDayUnleavenedBread] =
      EntryAfter(weekdays.firstDayUnleavenedBread, passover.month,
                 passover.day + FirstDayUnleavenedBreadAfterPassover);
  schedule[HolyDay::LastDayUnleavenedBread] =
      EntryAfter(weekdays.passover, passover.month,
                 passover.day + LastDayUnleavenedBreadAfterPassover);
  schedule[HolyDay::Pentecost] =
      EntryAfter(PentecostWeekday, passover.month,
                 passover.day + weekdays.daysFromPassoverToPentecost);
  return schedule;
}

}  // namespace luntar::calendar
