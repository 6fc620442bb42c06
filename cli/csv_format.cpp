#include "cli/csv_format.h"

#include <algorithm>
#include <array>

#include "cli/date_text.h"
#include "cli/moment_text.h"

namespace luntar::cli {
namespace {

// No field may need quoting: the names come from fixed tables and the rest
// are numbers and dates.
constexpr bool NeedsNoQuoting(std::string_view text) {
  return text.find_first_of(",\"\r\n") == std::string_view::npos;
}
static_assert(std::ranges::all_of(HolyDayNames, NeedsNoQuoting));

// A row is mostly fields that come from short lists: they are kept with the
// comma that follows them, so that a row is a dozen copies of whole texts.
// "Passover,", indexed by HolyDay.
constexpr auto NameFields = [] {
  std::array<ShortText, calendar::HolyDayCount> fields{};
  for (std::size_t index = 0; index < fields.size(); ++index) {
    fields[index] = ShortText(HolyDayNames[index]);
    fields[index].Append(',');
  }
  return fields;
}();

// "Wednesday,April,", indexed by weekday and month number.
constexpr auto WeekdayMonthFields = [] {
  std::array<std::array<ShortText, 13>, 8> fields{};
  for (std::size_t weekday = 1; weekday < fields.size(); ++weekday) {
    for (std::size_t month = 1; month < fields[weekday].size(); ++month) {
      ShortText& field = fields[weekday][month];
      field.Append(WithoutTrailingBlanks(calendar::WeekdayNames[weekday]));
      field.Append(',');
      field.Append(WithoutTrailingBlanks(calendar::MonthNames[month]));
      field.Append(',');
    }
  }
  return fields;
}();

// "19,", indexed by the day of the month.
constexpr auto DayFields = [] {
  std::array<ShortText, 32> fields{};
  for (std::int32_t day = 1; day < static_cast<std::int32_t>(fields.size()); ++day) {
    ShortText& field = fields[static_cast<std::size_t>(day)];
    field.AppendNumber(day);
    field.Append(',');
  }
  return fields;
}();

// More than a row can take: a dozen short texts, two moments and a line
// break.
constexpr std::size_t RowRoom = 16 * ShortText::Capacity + 2 * MomentTextRoom;

void PutMomentField(TextCursor& line, const place::SunsetTime& sunset) {
  line.Put(',');
  if (sunset.Sets()) PutIsoMoment(line, sunset.moment);
}

// The fields of a row that come from its year.
struct YearFields {
  ShortText yearAndEra;                        // "1989,AD,"
  ShortText calendar;                          // "Gregorian," after the day's comma
  std::array<ShortText, 2> gregorianIsoYears;  // "1989-", as YearRows has them
};

YearFields FieldsOf(const YearRows& year) {
  YearFields fields;
  fields.yearAndEra = year.yearText;
  fields.yearAndEra.Append(',');
  fields.yearAndEra.Append(year.era->View());
  fields.yearAndEra.Append(',');
  fields.calendar = *year.calendar;
  fields.calendar.Append(',');
  for (std::size_t slot = 0; slot < fields.gregorianIsoYears.size(); ++slot) {
    fields.gregorianIsoYears[slot] = year.gregorianIsoYears[slot];
  }
  return fields;
}

class CsvWriter final : public YearWriter {
 public:
  explicit CsvWriter(bool timed) : timed_(timed) {}

  void Begin(TextBuffer& out) override {
    out.Append(CsvHeader);
    if (timed_) out.Append(CsvTimeColumns);
    out.Append('\n');
  }

  void AppendYear(TextBuffer& out, const YearRows& year, bool) override {
    const YearFields fields = FieldsOf(year);
    for (const HolyDayRow& row : year.rows) {
      const calendar::CalendarDate& shown = row.dates.shown;
      const calendar::CalendarDate& gregorian = row.dates.gregorian;
      TextCursor line = out.Reserve(RowRoom);
      line.Put(fields.yearAndEra);
      line.Put(NameFields[static_cast<std::size_t>(row.holyDay)]);
      line.Put(WeekdayMonthFields[row.weekdayNumber][static_cast<std::size_t>(shown.month)]);
      line.Put(DayFields[static_cast<std::size_t>(row.entry.day)]);
      line.Put(fields.calendar);
      PutIsoDate(line, year.shownIsoYear, shown.month, shown.day);
      line.Put(',');
      PutIsoDate(line, year.GregorianIsoYearOf(row), gregorian.month, gregorian.day);
      line.Put(',');
      PutHebrewDate(line, row.dates.hebrew, year.HebrewYearOf(row));
      if (year.times != nullptr) {
        const place::HolyDayTimes& times = (*year.times)[static_cast<std::size_t>(row.holyDay)];
        PutMomentField(line, times.begins);
        PutMomentField(line, times.ends);
      }
      line.Put('\n');
      out.Commit(line);
    }
  }

 private:
  const bool timed_;
};

}  // namespace

std::unique_ptr<YearWriter> MakeCsvWriter(const OutputSettings& settings) {
  return std::make_unique<CsvWriter>(settings.sunsets != nullptr);
}

}  // namespace luntar::cli
