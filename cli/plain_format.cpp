#include "cli/plain_format.h"

#include <string>

#include "reports/text/report_line.h"

namespace luntar::cli {
namespace {

class PlainWriter final : public YearWriter {
 public:
  void AppendYear(TextBuffer& out, const YearRows& year, bool) override {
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

  // Eleven lines of at most 58 characters.
  std::size_t YearTextSize() const override { return 700; }

 private:
  // The report lines keep their fill for the screen and the printer; a line
  // for people and grep ends at its last word.
  void AppendLine(TextBuffer& out) const {
    out.Append(WithoutTrailingBlanks(line_));
    out.Append('\n');
  }

  std::string line_;
};

}  // namespace

std::unique_ptr<YearWriter> MakePlainWriter() { return std::make_unique<PlainWriter>(); }

}  // namespace luntar::cli
