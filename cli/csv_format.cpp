#include "cli/csv_format.h"

#include <algorithm>

#include "cli/date_text.h"

namespace luntar::cli {
namespace {

// No field may need quoting: the names come from fixed tables and the rest
// are numbers and dates.
constexpr bool NeedsNoQuoting(std::string_view text) {
  return text.find_first_of(",\"\r\n") == std::string_view::npos;
}
static_assert(std::ranges::all_of(HolyDayNames, NeedsNoQuoting));

// More than a row can take: six short texts, three dates, a day and commas.
constexpr std::size_t RowRoom = 6 * ShortText::Capacity + 3 * DateTextRoom + 32;

class CsvWriter final : public YearWriter {
 public:
  void Begin(TextBuffer& out) override {
    out.Append(CsvHeader);
    out.Append('\n');
  }

  void AppendYear(TextBuffer& out, const YearRows& year, bool) override {
    for (const HolyDayRow& row : year.rows) {
      TextCursor line = out.Reserve(RowRoom);
      line.Put(year.yearText);
      line.Put(',');
      line.Put(*year.era);
      line.Put(',');
      line.Put(*row.name);
      line.Put(',');
      line.Put(*row.weekday);
      line.Put(',');
      line.Put(*row.month);
      line.Put(',');
      line.PutNumber(row.entry.day);
      line.Put(',');
      line.Put(*year.calendar);
      line.Put(',');
      PutIsoDate(line, year.shownIsoYear, row.dates.shown.month, row.dates.shown.day);
      line.Put(',');
      PutIsoDate(line, year.GregorianIsoYearOf(row), row.dates.gregorian.month,
                 row.dates.gregorian.day);
      line.Put(',');
      PutHebrewDate(line, row.dates.hebrew, year.HebrewYearOf(row));
      line.Put('\n');
      out.Commit(line);
    }
  }

  // Eight rows of at most 103 characters.
  std::size_t YearTextSize() const override { return 900; }
};

}  // namespace

std::unique_ptr<YearWriter> MakeCsvWriter() { return std::make_unique<CsvWriter>(); }

}  // namespace luntar::cli
