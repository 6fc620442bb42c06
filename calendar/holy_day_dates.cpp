/*
 * Works out once, from the schedule's Trumpets entry, what the year's dates share, then fills each
 * date at its entry's index.
 */
#include "calendar/holy_day_dates.h"

namespace luntar::calendar {

HolyDayDates HolyDayDatesOf(std::int16_t year, const HolyDaySchedule& schedule) {
  const HolyDayYear holyDayYear = HolyDayYearOf(year, schedule);
  HolyDayDates result;
  for (std::size_t index = 0; index < HolyDayCount; ++index) {
    FillHolyDayDate(holyDayYear, schedule.entries[index], result.dates[index]);
  }
  return result;
}

}  // namespace luntar::calendar
