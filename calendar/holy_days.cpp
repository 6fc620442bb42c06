/*
 * Builds a year's Holy Day schedule from the weekday and Roman date of 1 Tishri. The weekdays come
 * from a table row chosen by that weekday, the dates from adding fixed distances to one running
 * day number, so neither is derived from the other. Compile-time checks hold the table to the same
 * distances, which keeps the two in step.
 */
#include "calendar/holy_days.h"

#include "calendar/molad.h"
#include "calendar/month_table.h"

namespace luntar::calendar {

namespace {

constexpr std::int32_t WeeksFromFirstSundayToPentecost = 7;

// The weekday `days` days after (or before, if negative) `weekday`.
constexpr std::int32_t WeekdayAfter(NameText weekday, std::int32_t days) {
  // The remainder of a negative number is negative or zero, hence the second addition of a week.
  // Monday less 164 days: (1 - 164) % 7 is -2, which becomes 5 and then weekday 6, Friday.
  const std::int32_t index = (WeekdayNumber(weekday) - 1 + days) % DaysPerWeek;
  return (index + DaysPerWeek) % DaysPerWeek + 1;
}

// Each row agrees with the day distances between the Holy Days.
constexpr bool RowIsConsistent(const TishriWeekdayRow& row) {
  // A Sunday Passover would give 7, not 0: the Sunday sought lies strictly after Passover. Friday
  // gives 2, and 2 + 49 is the Monday row's 51.
  const std::int32_t daysToFirstSunday = DaysPerWeek - (WeekdayNumber(row.passover) - 1);  // 1 to 7
  // Where a weekday is compared with itself, the test is that the distance is whole weeks, so that
  // one column can serve both days.
  return WeekdayAfter(row.trumpets, AtonementAfterTrumpets) == WeekdayNumber(row.atonement) &&
         WeekdayAfter(row.trumpets, -PassoverBeforeTrumpets) == WeekdayNumber(row.passover) &&
         WeekdayAfter(row.passover, FirstDayUnleavenedBreadAfterPassover) ==
             WeekdayNumber(row.firstDayUnleavenedBread) &&
         WeekdayAfter(row.passover, LastDayUnleavenedBreadAfterPassover) ==
             WeekdayNumber(row.passover) &&
         WeekdayAfter(row.trumpets, TabernaclesAfterTrumpets) == WeekdayNumber(row.trumpets) &&
         WeekdayAfter(row.trumpets, LastGreatDayAfterTrumpets) == WeekdayNumber(row.trumpets) &&
         row.daysFromPassoverToPentecost ==
             daysToFirstSunday + DaysPerWeek * WeeksFromFirstSundayToPentecost;
}

static_assert(RowIsConsistent(HolyDayWeekdays[0]));
static_assert(RowIsConsistent(HolyDayWeekdays[1]));
static_assert(RowIsConsistent(HolyDayWeekdays[2]));
static_assert(RowIsConsistent(HolyDayWeekdays[3]));

HolyDayEntry EntryOf(NameText weekday, MonthDay date) {
  return HolyDayEntry{weekday, MonthNames[static_cast<std::size_t>(date.month)], date.day};
}

}  // namespace

const TishriWeekdayRow& HolyDayWeekdaysFor(NameText trumpetsWeekday) {
  for (const TishriWeekdayRow& row : HolyDayWeekdays) {
    if (row.trumpets == trumpetsWeekday) return row;
  }
  return HolyDayWeekdays[0];
}

void AdvanceMonth(std::int16_t& month, std::int16_t& day) { CarryIntoLaterMonths(month, day); }

void AdvanceMonth(NameText& monthName, std::int16_t& day) {
  std::int16_t month = MonthNumber(monthName);
  if (month == 0) return;
  AdvanceMonth(month, day);
  monthName = MonthNames[static_cast<std::size_t>(month)];
}

HolyDaySchedule ComputeHolyDays(NameText weekday, NameText monthName, std::int16_t day) {
  HolyDaySchedule schedule;
  ComputeHolyDays(weekday, monthName, day, schedule);
  return schedule;
}

void ComputeHolyDays(NameText weekday, NameText monthName, std::int16_t day,
                     HolyDaySchedule& schedule) {
  const TishriWeekdayRow& weekdays = HolyDayWeekdaysFor(weekday);
  const std::int16_t month = MonthNumber(monthName);
  // Unreachable from the pipeline, which always names a month.
  if (month == 0) {
    // Clears whatever the caller's schedule held, so that no earlier entries pass for this year's.
    schedule = HolyDaySchedule{};
    return;
  }

  // The Trumpets entry stores this date as it stands, so an overlong day must be carried first: 35
  // August becomes 4 September, day number 184 + 4 = 188.
  MonthDay trumpets{month, day};
  AdvanceMonth(trumpets.month, trumpets.day);

  // The other days are counted as day numbers from the last day of February,
  // which carries each into its month as AdvanceMonth would. Passover's
  // number is 1 Tishri's less 164.
  const std::int32_t trumpetsNumber = DaysFromEndOfFebruaryBefore(trumpets.month) + trumpets.day;
  const MonthDay atonement = DateOfDayNumber(trumpetsNumber + AtonementAfterTrumpets);
  const MonthDay tabernacles = DateOfDayNumber(trumpetsNumber + TabernaclesAfterTrumpets);
  const MonthDay lastGreatDay = DateOfDayNumber(trumpetsNumber + LastGreatDayAfterTrumpets);

  // From 188 this gives 24, so 24 March. The number stays at 1 or above only while 1 Tishri is 12
  // August or later.
  const std::int32_t passoverNumber = trumpetsNumber - PassoverBeforeTrumpets;
  const MonthDay passover = DateOfDayNumber(passoverNumber);
  const MonthDay firstDay = DateOfDayNumber(passoverNumber + FirstDayUnleavenedBreadAfterPassover);
  const MonthDay lastDay = DateOfDayNumber(passoverNumber + LastDayUnleavenedBreadAfterPassover);
  // The one distance that varies with the weekday: 24 + 51 is 75, 14 May, when 1 Tishri is a
  // Monday.
  const MonthDay pentecost = DateOfDayNumber(passoverNumber + weekdays.daysFromPassoverToPentecost);

  schedule[HolyDay::Passover] = EntryOf(weekdays.passover, passover);
  schedule[HolyDay::FirstDayUnleavenedBread] = EntryOf(weekdays.firstDayUnleavenedBread, firstDay);
  schedule[HolyDay::LastDayUnleavenedBread] = EntryOf(weekdays.passover, lastDay);
  // The weekday can be a constant because each row's distance ends on a Sunday, as RowIsConsistent
  // checks.
  schedule[HolyDay::Pentecost] = EntryOf(PentecostWeekday, pentecost);
  schedule[HolyDay::Trumpets] = EntryOf(weekday, trumpets);
  schedule[HolyDay::Atonement] = EntryOf(weekdays.atonement, atonement);
  schedule[HolyDay::Tabernacles] = EntryOf(weekday, tabernacles);
  schedule[HolyDay::LastGreatDay] = EntryOf(weekday, lastGreatDay);
}

}  // namespace luntar::calendar
