#pragma once
// The eight Holy Days of a year, derived from the weekday and Roman date of
// 1 Tishri: the autumn days counted forward from it, Passover back from it,
// the other spring days forward from Passover.

#include <array>
#include <cstdint>

#include "calendar/calendar_state.h"

namespace luntar::calendar {

// Days after 1 Tishri (the Feast of Trumpets).
inline constexpr std::int16_t AtonementAfterTrumpets = 9;
inline constexpr std::int16_t TabernaclesAfterTrumpets = 14;
inline constexpr std::int16_t LastGreatDayAfterTrumpets = 21;
// The months from Nisan to Elul have fixed lengths, so 14 Nisan always lies
// this many days before the following 1 Tishri.
inline constexpr std::int32_t PassoverBeforeTrumpets = 164;
// Days after Passover.
inline constexpr std::int16_t FirstDayUnleavenedBreadAfterPassover = 1;
inline constexpr std::int16_t LastDayUnleavenedBreadAfterPassover = 7;

inline constexpr NameText PentecostWeekday = Sunday;

// The weekdays of the Holy Days follow from the weekday of 1 Tishri, which the
// postponements leave on Monday, Tuesday, Thursday or Sabbath. Trumpets,
// Tabernacles and the Last Great Day share its weekday; the Last Day of
// Unleavened Bread shares Passover's.
struct TishriWeekdayRow {
  NameText trumpets;
  NameText atonement;
  NameText passover;
  NameText firstDayUnleavenedBread;
  std::int16_t daysFromPassoverToPentecost;
};
inline constexpr std::array<TishriWeekdayRow, 4> HolyDayWeekdays = {{
    {Monday, Wednesday, Friday, Sabbath, 51},
    {Tuesday, Thursday, Sabbath, Sunday, 50},
    {Thursday, Sabbath, Monday, Tuesday, 55},
    {Sabbath, Monday, Wednesday, Thursday, 53},
}};

// The row for the weekday of 1 Tishri; the Monday row for any other text,
// which the postponements never leave.
const TishriWeekdayRow& HolyDayWeekdaysFor(NameText trumpetsWeekday);

// Moves a date given by month name and day on into the following months
// until the day fits its month. A name that is none of MonthNames is left as
// it is.
void AdvanceMonth(NameText& monthName, std::int16_t& day);
// The same step for a month given by its number, 1 to 12.
void AdvanceMonth(std::int16_t& month, std::int16_t& day);

// The schedule of the year whose 1 Tishri falls on `weekday`, `day` of
// `monthName`; `day` may run past the month's end.
HolyDaySchedule ComputeHolyDays(NameText weekday, NameText monthName, std::int16_t day);
// The same, written into `schedule` in place (a schedule is 320 bytes; the
// pipeline fills the one in its state without a copy).
void ComputeHolyDays(NameText weekday, NameText monthName, std::int16_t day,
                     HolyDaySchedule& schedule);

}  // namespace luntar::calendar
