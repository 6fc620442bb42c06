/*
 * Turns the schedule of one year into the rows that the format writers print. FillYearRows makes
 * the texts shared by the year once, then gives each Holy Day pointers into constant name tables
 * and slot numbers that select one of two year texts.
 */
#include "cli/holy_day_rows.h"

#include <cstdlib>

#include "calendar/pipeline.h"
#include "cli/date_text.h"
#include "reports/text/report_line.h"

namespace luntar::cli {
namespace {

template <std::size_t Size>
constexpr std::array<ShortText, Size> TrimmedTexts(
    const std::array<std::string_view, Size>& names) {
  std::array<ShortText, Size> texts{};
  for (std::size_t index = 0; index < Size; ++index) {
    texts[index] = ShortText(WithoutTrailingBlanks(names[index]));
  }
  return texts;
}

constexpr auto HolyDayNameTexts = TrimmedTexts(HolyDayNames);

// Named constants, since YearRows keeps pointers to them beyond the call.
constexpr ShortText Julian("Julian");
constexpr ShortText Gregorian("Gregorian");
constexpr ShortText Ad("AD");
constexpr ShortText Bc("BC");

}  // namespace

constexpr std::array<ShortText, 8> TrimmedWeekdayNames = TrimmedTexts(calendar::WeekdayNames);
constexpr std::array<ShortText, 13> TrimmedMonthNames = TrimmedTexts(calendar::MonthNames);
// Pins the numbering that the lookups below rely on: a table shifted by one entry stops the build.
static_assert(TrimmedWeekdayNames[7] == ShortText("Sabbath"));
static_assert(TrimmedMonthNames[9] == ShortText("September"));

void FillYearRows(std::int16_t year, const calendar::HolyDaySchedule& schedule, YearRows& out) {
  out.year = year;
  // The caller reuses one YearRows for successive years, and AppendNumber adds to what is there.
  out.yearText.Clear();
  // The sign is dropped because the era carries it: -500 becomes "500" with BC.
  out.yearText.AppendNumber(std::abs(static_cast<std::int32_t>(year)));
  out.era = reports::EraText(year) == Bc.View() ? &Bc : &Ad;
  const calendar::HolyDayYear holyDayYear = calendar::HolyDayYearOf(year, schedule);
  out.calendar = holyDayYear.calendar == calendar::RomanCalendar::Julian ? &Julian : &Gregorian;
  const calendar::HebrewNewYear& newYear = holyDayYear.newYear;
  out.shownIsoYear = IsoYearText(holyDayYear.astronomicalYear);
  // With a new year of 5750, slot 0 holds "5749" for the days before it and slot 1 "5750".
  out.hebrewYears[0] = HebrewYearText(newYear.year - 1);
  out.hebrewYears[1] = HebrewYearText(newYear.year);

  std::int32_t firstGregorianYear = 0;
  for (std::size_t index = 0; index < calendar::HolyDayCount; ++index) {
    HolyDayRow& row = out.rows[index];
    row.holyDay = static_cast<calendar::HolyDay>(index);
    row.entry = schedule.entries[index];
    // Has to run before the month and the year slots are worked out, as they read row.dates.
    calendar::FillHolyDayDate(holyDayYear, row.entry, row.dates);
    row.name = &HolyDayNameTexts[index];
    row.weekdayNumber = static_cast<std::uint8_t>(calendar::WeekdayNumber(row.entry.weekday));
    row.weekday = &TrimmedWeekdayNames[row.weekdayNumber];
    row.month = &TrimmedMonthNames[static_cast<std::size_t>(row.dates.shown.month)];

    const std::int32_t gregorianYear = row.dates.gregorian.year;
    if (index == 0) {
      firstGregorianYear = gregorianYear;
      out.gregorianIsoYears[0] = gregorianYear == holyDayYear.astronomicalYear
                                     ? out.shownIsoYear
                                     : IsoYearText(gregorianYear);
    } else if (gregorianYear != firstGregorianYear) {
      // Two slots suffice only while the rows span at most two Gregorian years. If none differs
      // from the first, this slot keeps its old text and no row selects it.
      out.gregorianIsoYears[1] = IsoYearText(gregorianYear);
    }
    row.gregorianYearSlot = gregorianYear == firstGregorianYear ? 0 : 1;
    row.hebrewYearSlot = row.dates.hebrew.year == newYear.year ? 1 : 0;
  }
}

}  // namespace luntar::cli
