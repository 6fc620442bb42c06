#pragma once
// Dates as the output formats write them: ISO 8601 (1989-04-19, with
// astronomical years: 1 BC is 0000, 500 BC is -0499), iCalendar's basic form
// (19890419) and Hebrew dates (14 Nisan 5749).
//
// The formats write millions of dates, so the parts are tables of texts: the
// year is written once for all the dates of a year (IsoYearText,
// HebrewYearText), and a date is that text and the text of its month and day.

#include <array>
#include <cstddef>
#include <cstdint>

#include "calendar/day_number.h"
#include "calendar/hebrew_date.h"
#include "cli/short_text.h"
#include "cli/text_buffer.h"

namespace luntar::cli {

// ISO 8601 years have four digits, and the calendar's years stay within them;
// a longer one is written whole.
inline constexpr std::size_t IsoYearDigits = 4;

// The year of an ISO date alone: "1989", "0000", "-0499".
constexpr ShortText IsoYearText(std::int32_t year) {
  ShortText text;
  text.AppendNumber(year, IsoYearDigits);
  return text;
}

// The year of a Hebrew date alone.
constexpr ShortText HebrewYearText(std::int32_t year) {
  ShortText text;
  text.AppendNumber(year);
  return text;
}

namespace date_text_detail {

inline constexpr std::size_t MostDaysInAMonth = 31;

// Indexed by month (1 to 12) and day (1 to 31); "04-19" and "0419".
struct MonthDayTexts {
  std::array<std::array<ShortText, MostDaysInAMonth + 1>, 13> iso{};
  std::array<std::array<ShortText, MostDaysInAMonth + 1>, 13> basic{};
};
inline constexpr MonthDayTexts MonthDays = [] {
  MonthDayTexts texts;
  for (std::int32_t month = 1; month <= 12; ++month) {
    for (std::int32_t day = 1; day <= static_cast<std::int32_t>(MostDaysInAMonth); ++day) {
      ShortText& iso = texts.iso[static_cast<std::size_t>(month)][static_cast<std::size_t>(day)];
      iso.AppendNumber(month, 2);
      iso.Append('-');
      iso.AppendNumber(day, 2);
      ShortText& basic =
          texts.basic[static_cast<std::size_t>(month)][static_cast<std::size_t>(day)];
      basic.AppendNumber(month, 2);
      basic.AppendNumber(day, 2);
    }
  }
  return texts;
}();

// Indexed by HebrewMonth and day (1 to 30): "14 Nisan ".
inline constexpr std::array<std::array<ShortText, 31>, calendar::HebrewMonthCount> HebrewDayMonths =
    [] {
      std::array<std::array<ShortText, 31>, calendar::HebrewMonthCount> texts{};
      for (std::size_t month = 0; month < calendar::HebrewMonthCount; ++month) {
        for (std::int32_t day = 1; day <= 30; ++day) {
          ShortText& text = texts[month][static_cast<std::size_t>(day)];
          text.AppendNumber(day);
          text.Append(' ');
          text.Append(calendar::HebrewMonthNames[month]);
          text.Append(' ');
        }
      }
      return texts;
    }();

constexpr bool IsMonthDay(std::int32_t month, std::int32_t day) {
  return month >= 1 && month <= 12 && day >= 1 &&
         day <= static_cast<std::int32_t>(MostDaysInAMonth);
}

}  // namespace date_text_detail

// The room that any one of the dates below needs at a cursor, with the
// slack of the copies of its parts.
inline constexpr std::size_t DateTextRoom = 3 * ShortText::Capacity;

// "1989-04-19", the year given as its IsoYearText.
inline void PutIsoDate(TextCursor& out, const ShortText& isoYear, std::int16_t month,
                       std::int16_t day) {
  out.Put(isoYear);
  out.Put('-');
  if (date_text_detail::IsMonthDay(month, day)) {
    out.Put(date_text_detail::MonthDays
                .iso[static_cast<std::size_t>(month)][static_cast<std::size_t>(day)]);
  } else {  // no date of the calendar; written, not looked up
    out.PutNumber(month, 2);
    out.Put('-');
    out.PutNumber(day, 2);
  }
}

inline void PutIsoDate(TextCursor& out, const calendar::CalendarDate& date) {
  PutIsoDate(out, IsoYearText(date.year), date.month, date.day);
}

// "19890419", the year given as its IsoYearText. Only for years AD, which
// are all that iCalendar holds.
inline void PutBasicDate(TextCursor& out, const ShortText& isoYear, std::int16_t month,
                         std::int16_t day) {
  out.Put(isoYear);
  if (date_text_detail::IsMonthDay(month, day)) {
    out.Put(date_text_detail::MonthDays
                .basic[static_cast<std::size_t>(month)][static_cast<std::size_t>(day)]);
  } else {
    out.PutNumber(month, 2);
    out.PutNumber(day, 2);
  }
}

inline void PutBasicDate(TextCursor& out, const calendar::CalendarDate& date) {
  PutBasicDate(out, IsoYearText(date.year), date.month, date.day);
}

// "14 Nisan 5749", the year given as its HebrewYearText.
inline void PutHebrewDate(TextCursor& out, const calendar::HebrewDate& date,
                          const ShortText& hebrewYear) {
  const auto month = static_cast<std::size_t>(date.month);
  if (month < calendar::HebrewMonthCount && date.day >= 1 && date.day <= 30) {
    out.Put(date_text_detail::HebrewDayMonths[month][static_cast<std::size_t>(date.day)]);
  } else {
    out.PutNumber(date.day);
    out.Put(' ');
    out.Put('?');
    out.Put(' ');
  }
  out.Put(hebrewYear);
}

static_assert(date_text_detail::MonthDays.iso[4][19] == ShortText("04-19"));
static_assert(date_text_detail::MonthDays.basic[12][1] == ShortText("1201"));
static_assert(date_text_detail::HebrewDayMonths[2][6] == ShortText("6 Sivan "));
static_assert(IsoYearText(0) == ShortText("0000"));
static_assert(IsoYearText(-499) == ShortText("-0499"));
static_assert(IsoYearText(142) == ShortText("0142"));

}  // namespace luntar::cli
