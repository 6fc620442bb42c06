/*
 * Reads the dates out of report lines and tests them by day arithmetic. CheckHolyDayLine cuts a
 * line at fixed columns and returns its date; once a caller has gathered a year's eight dates,
 * CheckYearDates turns each into a day number, so that weekdays come from a remainder and
 * distances from a subtraction. Nothing is kept between calls. A failed Check does not return, and
 * later steps index and slice on the strength of earlier ones, so the order of the checks matters.
 */
#include "fuzz/holy_day_checks.h"

#include <cstdlib>

#include "fuzz/fuzz_check.h"
#include "reports/text/report_line.h"

namespace luntar::fuzz {
namespace {

using calendar::HolyDay;
using calendar::MonthNames;
using calendar::NameLength;
using calendar::WeekdayNames;

// The fixed distances of the Hebrew year, written out here rather than taken
// from the calendar library so that the check does not share its mistakes.
// 14 Nisan to 1 Tishri: the months Nisan to Elul have fixed lengths.
constexpr int PassoverToTrumpets = 164;
// 15 and 21 Nisan, counted from 14 Nisan.
constexpr int PassoverToFirstDay = 1;
constexpr int PassoverToLastDay = 7;
// 10, 15 and 22 Tishri, counted from 1 Tishri.
constexpr int TrumpetsToAtonement = 9;
constexpr int TrumpetsToTabernacles = 14;
constexpr int TrumpetsToLastGreatDay = 21;
// Pentecost is the Sunday seven weeks after the first Sunday after Passover.
constexpr int WeeksToPentecost = 7;
constexpr int DaysInWeek = 7;

// Indices into WeekdayNames, which start at 1; 0 stands for a name that was not recognised.
constexpr std::size_t Sunday = 1;
constexpr std::size_t Monday = 2;
constexpr std::size_t Tuesday = 3;
constexpr std::size_t Thursday = 5;
constexpr std::size_t Sabbath = 7;

// The calendar changes between whole years here: every date of 1582 is reckoned as Julian, and 1
// January 1583 is the first Gregorian one.
constexpr int LastJulianYear = 1582;
// Indexed by month from 1. February has 29 days whatever the year, as the table knows nothing of
// leap years.
constexpr std::array<int, 13> DaysInMonth = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Layout of a Holy Day line: label, weekday, two blanks, month, one blank,
// day, one blank, mark.
constexpr std::size_t WeekdayColumn = reports::ReportLabelLength;
constexpr std::size_t MonthColumn = WeekdayColumn + NameLength + 2;
constexpr std::size_t DayColumn = MonthColumn + NameLength + 1;

// Day number of a date (a Julian Day Number), with astronomical year
// numbering for BC years: 1 BC is year 0.
long DayNumber(int year, std::size_t month, int day) {
  // The year is counted from March, with January and February as months 10 and 11 of the year
  // before, so a leap day comes last and shifts no later month. Adding 4800 keeps y positive for
  // the years in use, where integer division rounds down as the leap-year terms need.
  const long astronomical = year < 0 ? year + 1 : year;
  const long shifted = month <= 2 ? 1 : 0;
  const long y = astronomical + 4800 - shifted;
  const long m = static_cast<long>(month) + 12 * shifted - 3;
  // (153 * m + 2) / 5 is the number of days before month m: 0 for March, 31 for April, 61 for May.
  // For 1 January 2000, y is 6799 and m is 10, which gives 2451545 in the Gregorian branch.
  const long days = day + (153 * m + 2) / 5 + 365 * y + y / 4;
  if (year <= LastJulianYear) return days - 32083;
  return days - y / 100 + y / 400 - 32045;
}

std::string DateText(int year, const HolyDayDate& date) {
  return std::string(WeekdayNames[date.weekday]) + " " + std::string(MonthNames[date.month]) + " " +
         std::to_string(date.day) + " of year " + std::to_string(year);
}

}  // namespace

// There is no year 0 in the era numbering, so adding 1 to -1 would give a year that does not
// exist.
int FollowingYear(int year) { return year == -1 ? 1 : year + 1; }

std::string ExpectedTitleLine(int year) {
  return "Holy Days for " + std::to_string(std::abs(year)) + (year < 0 ? "  BC  " : "  AD  ");
}

std::size_t WeekdayOf(int year, std::size_t month, int day) {
  // Day number 0 was a Monday.
  const long mondayBased = DayNumber(year, month, day) % DaysInWeek;
  // The first +1 moves the start of the week from Monday to Sunday, the second makes the index
  // start at 1. Day number 2451545 leaves 5, a Saturday, and becomes 7, the Sabbath.
  return static_cast<std::size_t>((mondayBased + 1) % DaysInWeek) + 1;
}

HolyDayDate CheckHolyDayLine(std::string_view line, HolyDay day) {
  const std::string text(line);
  Check(line.substr(0, WeekdayColumn) == reports::ReportLabel(day),
        "Holy Day line starts with its label", text);
  // Must come before the slices below: substr throws when it starts past the end, and
  // line[DayColumn] needs a character there.
  Check(line.size() > DayColumn, "Holy Day line reaches the day column", text);

  HolyDayDate date;
  date.weekday =
      static_cast<std::size_t>(calendar::WeekdayNumber(line.substr(WeekdayColumn, NameLength)));
  Check(date.weekday != 0, "weekday column holds a weekday name", text);
  Check(line.substr(WeekdayColumn + NameLength, 2) == "  ", "two blanks after the weekday", text);
  date.month =
      static_cast<std::size_t>(calendar::MonthNumber(line.substr(MonthColumn, NameLength)));
  Check(date.month != 0, "month column holds a month name", text);
  Check(line[DayColumn - 1] == ' ', "one blank after the month", text);

  std::size_t end = DayColumn;
  while (end < line.size() && line[end] >= '0' && line[end] <= '9') {
    date.day = date.day * 10 + (line[end] - '0');
    ++end;
  }
  const std::size_t digits = end - DayColumn;
  Check(digits == 1 || digits == 2, "the day has one or two digits", text);
  Check(line[DayColumn] != '0', "the day has no leading zero", text);
  // A day without a mark still needs the single blank, so its line ends in one.
  const std::string expectedTail = " " + std::string(reports::ReportMark(day));
  Check(line.substr(end) == expectedTail, "the line ends with a blank and the mark", text);
  return date;
}

// Months must be 1 to 12 and weekdays 1 to 7, as they index the name tables without a check;
// CheckHolyDayLine returns such dates.
void CheckYearDates(int year, const YearDates& dates) {
  std::array<long, calendar::HolyDayCount> numbers{};
  for (std::size_t index = 0; index < dates.size(); ++index) {
    const HolyDayDate& date = dates[index];
    const std::string text = DateText(year, date);
    Check(date.day >= 1 && date.day <= DaysInMonth[date.month], "a real day of the month", text);
    Check(WeekdayOf(year, date.month, date.day) == date.weekday,
          "the weekday printed is the weekday of the date", text);
    numbers[index] = DayNumber(year, date.month, date.day);
  }

  // Works because the dates are stored in the order of the HolyDay values.
  const auto at = [&numbers](HolyDay day) { return numbers[static_cast<std::size_t>(day)]; };
  const long passover = at(HolyDay::Passover);
  const long trumpets = at(HolyDay::Trumpets);
  const std::string yearText = "year " + std::to_string(year);

  const std::size_t tishriWeekday = dates[static_cast<std::size_t>(HolyDay::Trumpets)].weekday;
  Check(tishriWeekday == Monday || tishriWeekday == Tuesday || tishriWeekday == Thursday ||
            tishriWeekday == Sabbath,
        "1 Tishri falls on Monday, Tuesday, Thursday or the Sabbath", yearText);
  Check(trumpets - passover == PassoverToTrumpets, "Passover lies 164 days before Trumpets",
        yearText);
  Check(at(HolyDay::FirstDayUnleavenedBread) - passover == PassoverToFirstDay,
        "the First Day of Unleavened Bread follows Passover", yearText);
  Check(at(HolyDay::LastDayUnleavenedBread) - passover == PassoverToLastDay,
        "the Last Day of Unleavened Bread is a week after Passover", yearText);
  Check(at(HolyDay::Atonement) - trumpets == TrumpetsToAtonement,
        "Atonement is 9 days after Trumpets", yearText);
  Check(at(HolyDay::Tabernacles) - trumpets == TrumpetsToTabernacles,
        "Tabernacles is 14 days after Trumpets", yearText);
  Check(at(HolyDay::LastGreatDay) - trumpets == TrumpetsToLastGreatDay,
        "the Last Great Day is 21 days after Trumpets", yearText);

  const long pentecostDistance = at(HolyDay::Pentecost) - passover;
  Check(dates[static_cast<std::size_t>(HolyDay::Pentecost)].weekday == Sunday,
        "Pentecost is a Sunday", yearText);
  // The range is 50 to 56 days, seven days in a row, so it holds exactly one Sunday. With Passover
  // on a Friday the first Sunday is 2 days later and Pentecost 2 + 49 = 51 days after Passover.
  Check(pentecostDistance > WeeksToPentecost * DaysInWeek &&
            pentecostDistance <= (WeeksToPentecost + 1) * DaysInWeek,
        "Pentecost is seven weeks after the first Sunday after Passover", yearText);
}

}  // namespace luntar::fuzz
