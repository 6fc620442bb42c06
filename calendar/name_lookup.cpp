/*
 * Scans the whole name tables for names that the inline offset lookup missed.
 */
#include "calendar/name_lookup.h"

namespace luntar::calendar {

std::size_t SearchWeekdayNames(NameText name) { return IndexOfName(WeekdayNames, name); }

std::size_t SearchMonthNames(NameText name) { return IndexOfName(MonthNames, name); }

}  // namespace luntar::calendar
