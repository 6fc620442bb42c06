#include "cli/dates_output.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "calendar/era.h"
#include "calendar/pipeline.h"
#include "cli/csv_format.h"
#include "cli/ics_format.h"
#include "cli/json_format.h"
#include "cli/ordered_runs.h"
#include "cli/plain_format.h"

namespace luntar::cli {
namespace {

// Big enough that a full listing is a few hundred writes, small enough that a
// reader who stops early (head -1) is noticed soon.
constexpr std::size_t SinkPieceSize = 64 * 1024;

// A long range is cut into runs of this many years, built side by side on
// the machine's cores and written in order. A run's text is some tens of
// kilobytes, and one takes some tens of microseconds to build.
constexpr std::int32_t YearsPerRun = 64;
// Each worker costs its start and its buffers; beyond a few, what more they
// gained was lost in the noise of a busy machine.
constexpr unsigned MostWorkers = 6;

// The years from `first` to `last` in the era numbering, which has no year 0.
struct YearRun {
  std::int16_t first = 0;
  std::int16_t last = 0;
};

std::vector<YearRun> RunsOf(const DatesRequest& request) {
  std::vector<YearRun> runs;
  std::int16_t year = request.firstYear;
  while (true) {
    YearRun run{year, year};
    for (std::int32_t count = 1; count < YearsPerRun && run.last < request.lastYear; ++count) {
      run.last = calendar::NextYear(run.last);
    }
    runs.push_back(run);
    if (run.last >= request.lastYear) return runs;
    year = calendar::NextYear(run.last);
  }
}

// Appends the text of the years of `run` to `out`, calling `flush` after each
// year but the last; stops when `flush` fails.
template <class Flush>
WriteOutcome AppendRun(YearWriter& writer, const OutputSettings& settings, const YearRun& run,
                       bool firstOfOutput, TextBuffer& out, Flush flush) {
  calendar::CalendarState state;
  YearRows rows;
  place::YearTimes times;
  for (std::int16_t year = run.first;; year = calendar::NextYear(year)) {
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
    writer.AppendYear(out, rows, firstOfOutput && year == run.first);
    // Checked here rather than in the loop head: the last year may be the
    // highest 16-bit value for all this loop knows, and NextYear would wrap.
    if (year >= run.last) return WriteOutcome::Done;
    if (!flush()) return WriteOutcome::SinkFailed;
  }
}

// One run after another on this thread, the text handed over in pieces.
WriteOutcome WriteInOrder(const DatesRequest& request, const OutputSettings& settings,
                          const TextSink& sink) {
  const std::unique_ptr<YearWriter> writer = MakeYearWriter(request.format, settings);
  TextBuffer piece(2 * SinkPieceSize);
  const auto flush = [&piece, &sink] {
    if (piece.Size() < SinkPieceSize) return true;
    const bool taken = sink(piece.View());
    piece.Clear();
    return taken;
  };
  writer->Begin(piece);
  const WriteOutcome outcome =
      AppendRun(*writer, settings, {request.firstYear, request.lastYear}, true, piece, flush);
  if (outcome != WriteOutcome::Done) return outcome;
  writer->End(piece);
  return sink(piece.View()) ? WriteOutcome::Done : WriteOutcome::SinkFailed;
}

// The runs built on worker threads and this one, and handed over in order.
WriteOutcome WriteSideBySide(const DatesRequest& request, const OutputSettings& settings,
                             const std::vector<YearRun>& runs, const TextSink& sink,
                             unsigned workers) {
  const std::unique_ptr<YearWriter> writer = MakeYearWriter(request.format, settings);
  TextBuffer frame;
  writer->Begin(frame);
  if (!sink(frame.View())) return WriteOutcome::SinkFailed;

  // A writer for each thread that builds: the iCalendar one works out some
  // lines ahead, and each keeps a line to write into.
  std::vector<std::unique_ptr<YearWriter>> runWriters;
  for (unsigned builder = 0; builder <= workers; ++builder) {
    runWriters.push_back(MakeYearWriter(request.format, settings));
  }
  // A run fails only for a year without a schedule.
  const RunBuilder build = [&](std::size_t index, unsigned builder, TextBuffer& text) {
    return AppendRun(*runWriters[builder], settings, runs[index], index == 0, text,
                     [] { return true; }) == WriteOutcome::Done;
  };
  const std::size_t runSize = static_cast<std::size_t>(YearsPerRun) * writer->YearTextSize();
  switch (BuildRunsInOrder(runs.size(), workers, runSize, build, sink)) {
    case RunsOutcome::Done: break;
    case RunsOutcome::BuilderFailed: return WriteOutcome::NoSchedule;
    case RunsOutcome::ConsumerFailed: return WriteOutcome::SinkFailed;
  }
  frame.Clear();
  writer->End(frame);
  return sink(frame.View()) ? WriteOutcome::Done : WriteOutcome::SinkFailed;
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

unsigned DefaultWorkers() {
  // The calling thread builds too; one core alone is better used by
  // writing as it builds (and 0 means the count is not known).
  const unsigned cores = std::thread::hardware_concurrency();
  return cores <= 1 ? 0 : std::min(cores - 1, MostWorkers);
}

WriteOutcome WriteDates(const DatesRequest& request, const OutputSettings& settings,
                        const TextSink& sink, unsigned workers) {
  const std::vector<YearRun> runs = RunsOf(request);
  if (runs.size() == 1 || workers == 0) return WriteInOrder(request, settings, sink);
  return WriteSideBySide(request, settings, runs, sink, workers);
}

std::string DatesText(const DatesRequest& request, const OutputSettings& settings) {
  const std::unique_ptr<YearWriter> writer = MakeYearWriter(request.format, settings);
  TextBuffer text;
  writer->Begin(text);
  const WriteOutcome outcome = AppendRun(*writer, settings, {request.firstYear, request.lastYear},
                                         true, text, [] { return true; });
  if (outcome != WriteOutcome::Done) return {};
  writer->End(text);
  return std::string(text.View());
}

}  // namespace luntar::cli
