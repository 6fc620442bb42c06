#pragma once
// Hebrew dates of the days around a new year (1 Tishri, the Feast of
// Trumpets), counted from its day number. The six months from Nisan to Elul
// have the same lengths in every year of the fixed calendar, so the days from
// 1 Nisan to the new year, and the thirty days of Tishri after it, follow from
// the new year's day alone; every Holy Day lies among them.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "calendar/day_number.h"

namespace luntar::calendar {

// In calendar order: the spring and summer months of one year, then the
// first month of the next.
enum class HebrewMonth : std::uint8_t { Nisan, Iyar, Sivan, Tammuz, Av, Elul, Tishri };
inline constexpr std::size_t HebrewMonthCount = 7;

// Indexed by HebrewMonth.
inline constexpr std::array<std::string_view, HebrewMonthCount> HebrewMonthNames = {
    "Nisan", "Iyar", "Sivan", "Tammuz", "Av", "Elul", "Tishri"};
inline constexpr std::array<std::int16_t, HebrewMonthCount> HebrewMonthLengths = {30, 29, 30, 29,
                                                                                  30, 29, 30};

// 1 Nisan lies this many days before the following 1 Tishri.
inline constexpr std::int32_t DaysFromNisanToTishri = 177;
static_assert([] {
  std::int32_t days = 0;
  for (std::size_t month = 0; month + 1 < HebrewMonthCount; ++month) {
    days += HebrewMonthLengths[month];
  }
  return days;
}() == DaysFromNisanToTishri);

struct HebrewDate {
  std::int32_t year = 0;  // counted from the creation (Anno Mundi)
  HebrewMonth month = HebrewMonth::Nisan;
  std::int16_t day = 0;
  friend bool operator==(const HebrewDate&, const HebrewDate&) = default;
};

// The number of the Hebrew year that begins at the Feast of Trumpets of the
// Roman `year` (negative for BC): AM 1 begins in the autumn of 3761 BC, and
// AM 5750 in that of AD 1989. Year 0 is counted as 1 BC.
std::int32_t HebrewYearBeginningIn(std::int16_t year);

// A 1 Tishri: the year it begins and its day number.
struct HebrewNewYear {
  std::int32_t year = 0;
  DayNumber firstDay = 0;
};

namespace hebrew_date_detail {

struct MonthDay {
  HebrewMonth month = HebrewMonth::Nisan;
  std::int16_t day = 0;
};

// The month and day of each of the days from 1 Nisan to 29 Elul, in order:
// the Hebrew dates of a year's spring and summer, worked out once, as the
// output formats ask for millions of them.
inline constexpr std::array<MonthDay, DaysFromNisanToTishri> SpringAndSummer = [] {
  std::array<MonthDay, DaysFromNisanToTishri> dates{};
  std::size_t at = 0;
  for (std::size_t month = 0; month + 1 < HebrewMonthCount; ++month) {
    for (std::int16_t day = 1; day <= HebrewMonthLengths[month]; ++day) {
      dates[at++] = MonthDay{static_cast<HebrewMonth>(month), day};
    }
  }
  return dates;
}();

}  // namespace hebrew_date_detail

// The Hebrew date of `day`, from 1 Nisan before the new year to 30 Tishri
// after it; nullopt for any other day. The spring before AM 1 is that of a
// year 0, as astronomical years count.
constexpr std::optional<HebrewDate> HebrewDateNear(const HebrewNewYear& newYear, DayNumber day) {
  const std::int32_t daysAfterNewYear = day - newYear.firstDay;
  if (daysAfterNewYear >= 0) {  // Tishri, the month of most Holy Days
    if (daysAfterNewYear >= HebrewMonthLengths[static_cast<std::size_t>(HebrewMonth::Tishri)]) {
      return std::nullopt;
    }
    return HebrewDate{newYear.year, HebrewMonth::Tishri,
                      static_cast<std::int16_t>(daysAfterNewYear + 1)};
  }
  const std::int32_t daysAfterFirstOfNisan = daysAfterNewYear + DaysFromNisanToTishri;
  if (daysAfterFirstOfNisan < 0) return std::nullopt;
  const hebrew_date_detail::MonthDay date =
      hebrew_date_detail::SpringAndSummer[static_cast<std::size_t>(daysAfterFirstOfNisan)];
  return HebrewDate{newYear.year - 1, date.month, date.day};
}

static_assert(HebrewDateNear({5750, 1000}, 1000 - 164) == HebrewDate{5749, HebrewMonth::Nisan, 14});
static_assert(HebrewDateNear({5750, 1000}, 1000 + 21) == HebrewDate{5750, HebrewMonth::Tishri, 22});

}  // namespace luntar::calendar
