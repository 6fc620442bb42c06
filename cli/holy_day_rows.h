#pragma once
// What every output format says about the Holy Days of one year, worked out
// once per Holy Day: the names as the program shows them, and each day's
// date as shown, in the proleptic Gregorian calendar and in the Hebrew one.
// The formats write the dates as text themselves (date_text.h), each once.

#include <array>
#include <cstdint>
#include <string_view>

#include "calendar/calendar_state.h"
#include "calendar/holy_day_dates.h"
#include "cli/short_text.h"
#include "place/holy_day_times.h"

namespace luntar::cli {

// The Holy Days' names in data (CSV, JSON), indexed by HolyDay.
inline constexpr std::array<std::string_view, calendar::HolyDayCount> HolyDayNames = {
    "Passover",
    "First Day of Unleavened Bread",
    "Last Day of Unleavened Bread",
    "Pentecost",
    "Trumpets",
    "Atonement",
    "Tabernacles",
    "Last Great Day",
};

struct HolyDayRow {
  calendar::HolyDay holyDay = calendar::HolyDay::Passover;
  calendar::HolyDayEntry entry;  // as the schedule gives it, names filled to nine characters
  calendar::HolyDayDate dates;
  // Texts of fixed tables: the name of HolyDayNames, and the entry's
  // weekday and month names without their fill.
  const ShortText* name = nullptr;
  const ShortText* weekday = nullptr;
  const ShortText* month = nullptr;
  std::uint8_t weekdayNumber = 0;  // 1 (Sunday) to 7 (Sabbath), as in WeekdayNames
  // Which of the year's texts (YearRows) hold the years of its Gregorian
  // and Hebrew dates.
  std::uint8_t gregorianYearSlot = 0;
  std::uint8_t hebrewYearSlot = 0;
};

struct YearRows {
  std::int16_t year = 0;                // negative for BC
  ShortText yearText;                   // without sign: "500"
  const ShortText* era = nullptr;       // "AD" or "BC"
  const ShortText* calendar = nullptr;  // "Julian" or "Gregorian", that of the dates shown
  // The years of the dates, written once for all the rows (date_text.h):
  // that of the dates shown; those of the Gregorian days, which in practice
  // all lie in that same year; and the two Hebrew years, the one that ends
  // after the spring days and the one that begins at Trumpets.
  ShortText shownIsoYear;
  std::array<ShortText, 2> gregorianIsoYears;
  std::array<ShortText, 2> hebrewYears;
  std::array<HolyDayRow, calendar::HolyDayCount> rows;
  // When each day begins and ends at the place of the output, if it has one.
  const place::YearTimes* times = nullptr;

  const ShortText& GregorianIsoYearOf(const HolyDayRow& row) const {
    return gregorianIsoYears[row.gregorianYearSlot];
  }
  const ShortText& HebrewYearOf(const HolyDayRow& row) const {
    return hebrewYears[row.hebrewYearSlot];
  }
};

// The rows of `year`, whose schedule ComputeHolyDaySchedule gave.
void FillYearRows(std::int16_t year, const calendar::HolyDaySchedule& schedule, YearRows& out);

// The names of weekdays and months without their fill, indexed as
// WeekdayNames and MonthNames.
extern const std::array<ShortText, 8> TrimmedWeekdayNames;
extern const std::array<ShortText, 13> TrimmedMonthNames;

// A weekday or month name without its fill of blanks.
constexpr std::string_view WithoutTrailingBlanks(std::string_view name) {
  const std::size_t end = name.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : name.substr(0, end + 1);
}

}  // namespace luntar::cli
