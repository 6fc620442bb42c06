#include "cli/plain_format.h"

#include <string>

#include "reports/text/begin_times.h"
#include "reports/text/report_line.h"

namespace luntar::cli {
namespace {

class PlainWriter final : public YearWriter {
 public:
  explicit PlainWriter(const place::Place* place) : place_(place) {}

  void AppendYear(TextBuffer& out, const YearRows& year, bool) override {
    if (place_ != nullptr && year.times != nullptr) {
      AppendTimedYear(out, year, *year.times);
      return;
    }
    line_.clear();
    reports::AppendTitleLine(line_, year.year);
    AppendLine(out);
    for (const HolyDayRow& row : year.rows) {
      line_.clear();
      reports::AppendHolyDayLine(line_, row.holyDay, row.entry);
      AppendLine(out);
    }
    out.Append(reports::Footnote);
    out.Append("\n\n");
  }

 private:
  // The lines that the results window shows for a place.
  void AppendTimedYear(TextBuffer& out, const YearRows& year, const place::YearTimes& times) {
    line_ = reports::TimedTitleLine(year.year, place_->name);
    AppendLine(out);
    line_ = reports::BeginsHeadingLine(times);
    AppendLine(out);
    for (const HolyDayRow& row : year.rows) {
      line_ = reports::TimedHolyDayLine(row.holyDay, row.entry,
                                        times[static_cast<std::size_t>(row.holyDay)].begins);
      AppendLine(out);
    }
    out.Append(reports::Footnote);
    out.Append("\n\n");
  }

  // The report lines keep their fill for the screen and the printer; a line
  // for people and grep ends at its last word.
  void AppendLine(TextBuffer& out) const {
    out.Append(WithoutTrailingBlanks(line_));
    out.Append('\n');
  }

  const place::Place* const place_;
  std::string line_;
};

}  // namespace

std::unique_ptr<YearWriter> MakePlainWriter(const OutputSettings& settings) {
  return std::make_unique<PlainWriter>(settings.sunsets != nullptr ? &settings.sunsets->PlaceOf()
                                                                   : nullptr);
}

}  // namespace luntar::cli
