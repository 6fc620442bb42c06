#include "cli/dates_output.h"

#include "calendar/era.h"
#include "calendar/pipeline.h"
#include "cli/csv_format.h"
#include "cli/ics_format.h"
#include "cli/json_format.h"
#include "cli/plain_format.h"

namespace luntar::cli {
namespace {

// Big enough that a full listing is a few hundred writes, small enough that a
// reader who stops early (head -1) is noticed soon.
constexpr std::size_t SinkPieceSize = 64 * 1024;

// The text on its way to the sink: the writers append to this one buffer,
// which goes to the sink whenever a year leaves a whole piece in it. A year
// is a few kilobytes at most, so the buffer, sized at once, never grows.
class BufferedSink {
 public:
  explicit BufferedSink(const TextSink& sink) : sink_(sink), text_(2 * SinkPieceSize) {}

  TextBuffer& Text() { return text_; }

  // False when the sink refused the piece.
  bool HandOverFullPiece() { return text_.Size() < SinkPieceSize || HandOverAll(); }
  bool HandOverAll() {
    const bool taken = sink_(text_.View());
    text_.Clear();
    return taken;
  }

 private:
  const TextSink& sink_;
  TextBuffer text_;
};

// Appends the text of the years of `request` to `out`, calling `yearDone`
// after each year but the last; stops when `yearDone` fails.
template <class YearDone>
WriteOutcome AppendYears(YearWriter& writer, const OutputSettings& settings,
                         const DatesRequest& request, TextBuffer& out, YearDone yearDone) {
  calendar::CalendarState state;
  YearRows rows;
  place::YearTimes times;
  for (std::int16_t year = request.firstYear;; year = calendar::NextYear(year)) {
    if (!calendar::ComputeHolyDaySchedule(year, state)) return WriteOutcome::NoSchedule;
    FillYearRows(year, state.schedule, rows);
    if (settings.sunsets != nullptr) {
      place::HolyDayNumbers days{};
      for (std::size_t index = 0; index < days.size(); ++index) {
        days[index] = rows.rows[index].dates.dayNumber;
      }
      settings.sunsets->FillYear(days, times);
      rows.times = &times;
    }
    writer.AppendYear(out, rows, year == request.firstYear);
    // Checked here rather than in the loop head: the last year may be the
    // highest 16-bit value for all this loop knows, and NextYear would wrap.
    if (year >= request.lastYear) return WriteOutcome::Done;
    if (!yearDone()) return WriteOutcome::SinkFailed;
  }
}

}  // namespace

std::unique_ptr<YearWriter> MakeYearWriter(OutputFormat format, const OutputSettings& settings) {
  switch (format) {
    case OutputFormat::Csv: return MakeCsvWriter(settings);
    case OutputFormat::Json: return MakeJsonWriter(settings);
    case OutputFormat::Ics: return MakeIcsWriter(settings);
    case OutputFormat::Plain:
    // A PDF is the listing's pages, drawn by the print helper; as text it
    // is the listing's lines.
    case OutputFormat::Pdf: break;
  }
  return MakePlainWriter(settings);
}

WriteOutcome WriteDates(const DatesRequest& request, const OutputSettings& settings,
                        const TextSink& sink) {
  const std::unique_ptr<YearWriter> writer = MakeYearWriter(request.format, settings);
  BufferedSink out(sink);
  writer->Begin(out.Text());
  const WriteOutcome outcome = AppendYears(*writer, settings, request, out.Text(),
                                           [&out] { return out.HandOverFullPiece(); });
  if (outcome != WriteOutcome::Done) return outcome;
  writer->End(out.Text());
  return out.HandOverAll() ? WriteOutcome::Done : WriteOutcome::SinkFailed;
}

std::string DatesText(const DatesRequest& request, const OutputSettings& settings) {
  const std::unique_ptr<YearWriter> writer = MakeYearWriter(request.format, settings);
  TextBuffer text;
  writer->Begin(text);
  if (AppendYears(*writer, settings, request, text, [] { return true; }) != WriteOutcome::Done) {
    return {};
  }
  writer->End(text);
  return std::string(text.View());
}

}  // namespace luntar::cli
