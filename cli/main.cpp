// luntar-dates: the Holy Days of a range of years on standard output, or in
// the file that --output names. Exit status: 0 done, 1 the output could not
// be written or memory ran out, 2 bad arguments (or LUNTAR_PAPER, or a PDF
// for the terminal), 141 the reader went away (a closed pipe), as for a
// filter killed by SIGPIPE.

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "cli/arguments.h"
#include "cli/dates_output.h"
#include "cli/help_text.h"
#include "cli/next_holy_day.h"
#include "cli/stamp_time.h"
#include "place/holy_day_times.h"
#include "place/place_reading.h"
#include "printer/destination.h"
#include "printer/helper_printer.h"
#include "printer/paper.h"
#include "printer/print_helper.h"
#include "printer/replacing_file.h"
#include "process/argument_quoting.h"
#include "process/out_of_memory.h"
#include "process/start_up.h"
#include "reports/text/listing_pages.h"

namespace {

using namespace luntar::cli;

constexpr int ExitOk = 0;
constexpr int ExitWriteFailed = 1;
constexpr int ExitBadArguments = 2;
constexpr int ExitReaderGone = 128 + SIGPIPE;

// Standard error is unbuffered and the message short, so one write suffices;
// if even that fails there is no one left to tell.
void ReportError(std::string_view message) {
  const std::string line = std::string(ToolName) + ": " + std::string(message) + "\n";
  (void)!write(STDERR_FILENO, line.data(), line.size());
}

// The errno of the write or close that failed, kept apart from errno, which
// the clean-up after a failed write may change.
int outputError = 0;

// Writes straight to the descriptor so that every failure is seen where it
// happens, with its errno, instead of at some later buffer flush.
bool WriteAll(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      outputError = errno;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A reader that went away has seen all it wanted: stop without a word, as a
// filter does. Any other failure loses output, and the user is told why.
int OutputFailed() {
  if (outputError == EPIPE) return ExitReaderGone;
  ReportError(std::string("cannot write the output: ") + std::strerror(outputError));
  return ExitWriteFailed;
}

// close() reports what a file system may only notice at the end (NFS, quotas).
int Finish() {
  if (close(STDOUT_FILENO) != 0) {
    outputError = errno;
    return OutputFailed();
  }
  return ExitOk;
}

int WriteText(std::string_view text) { return WriteAll(text) ? Finish() : OutputFailed(); }

// The year of the local clock.
std::int32_t CurrentYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return 0;  // refused as year 0
  return local.tm_year + 1900;
}

// The place of the run, from --place or else LUNTAR_PLACE, with its clock;
// false after telling why it cannot be used. Read before anything is
// written, so that a bad place leaves no output behind.
bool ChoosePlace(const std::optional<std::string>& option,
                 std::optional<luntar::place::SunsetClock>& clock) {
  namespace place = luntar::place;
  const char* variable = std::getenv(std::string(place::PlaceVariable).c_str());
  const place::PlaceChoice choice = place::ChoosePlace(
      option, variable != nullptr ? std::optional<std::string>(variable) : std::nullopt,
      place::SystemPlaceSources());
  if (!choice.error.empty()) {
    ReportError(choice.error);
    return false;
  }
  if (!choice.place) return true;
  std::string error;
  clock = place::SunsetClock::For(*choice.place, error);
  if (!clock) {
    ReportError("time zone " + choice.place->zone + ": " + error);
    return false;
  }
  return true;
}

// The day number of `now` on the machine's own clock.
luntar::calendar::DayNumber LocalDay(std::time_t now) {
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return 0;
  return luntar::calendar::DayNumberOfGregorianDate({local.tm_year + 1900,
                                                     static_cast<std::int16_t>(local.tm_mon + 1),
                                                     static_cast<std::int16_t>(local.tm_mday)});
}

int WriteNext(const NextRequest& request) {
  std::optional<luntar::place::SunsetClock> clock;
  if (!ChoosePlace(request.place, clock)) return ExitBadArguments;
  const std::time_t now = std::time(nullptr);
  // The day of the place's clock, or of the machine's.
  const luntar::calendar::DayNumber today =
      clock ? luntar::calendar::DayNumberOfGregorianDate(clock->MomentAt(now).date) : LocalDay(now);
  const luntar::place::SunsetClock* sunsets = clock ? &*clock : nullptr;
  const auto next = FindNextHolyDay(now, today, sunsets);
  if (!next) {
    ReportError("no Holy Day follows: the dates end at AD 9999");
    return ExitWriteFailed;
  }
  const luntar::place::Place* place = clock ? &clock->PlaceOf() : nullptr;
  return WriteText(request.format == OutputFormat::Json ? NextHolyDayJson(*next, place)
                                                        : NextHolyDayLine(*next, place));
}

std::string CannotWrite(const std::string& path, std::string_view reason) {
  return "cannot write " + luntar::process::QuotedArgument(path) + ": " + std::string(reason);
}

// The --output file is replaced only once it is whole, so a failure leaves
// what was there before.
int FileFailed(const luntar::printer::ReplacingFile& file) {
  ReportError(CannotWrite(file.Path(), file.Reason()));
  return ExitWriteFailed;
}

// The pages of the printed listing, drawn by the print helper into the
// --output file or onto standard output, which it shares; on the paper that
// LUNTAR_PAPER names, else on the machine's, which the helper finds.
int WritePdf(const DatesRequest& request, const luntar::place::SunsetClock* sunsets) {
  const char* setting = std::getenv(luntar::printer::PaperVariable);
  std::optional<luntar::printer::Paper> paper;
  std::string error;
  if (!luntar::printer::ReadPaperSetting(
          setting != nullptr ? std::optional<std::string>(setting) : std::nullopt, paper, error)) {
    ReportError(error);
    return ExitBadArguments;
  }
  namespace printer = luntar::printer;
  // Its bytes would act on the terminal instead of showing.
  if (request.output ? printer::NamesATerminal(*request.output) : isatty(STDOUT_FILENO) == 1) {
    ReportError("a PDF is not for the terminal: give --output FILE or redirect the output");
    return ExitBadArguments;
  }
  printer::HelperPagePrinter helper(printer::FindPrintHelper(),
                                    printer::PdfDestination{request.output.value_or(
                                        std::string(printer::print_helper::StandardOutput))},
                                    paper);
  try {
    luntar::reports::PrintListing(helper, request.firstYear, request.lastYear, sunsets);
  } catch (const printer::PrinterFailure& failure) {
    if (failure.systemError == EPIPE && !request.output) return ExitReaderGone;
    ReportError(request.output ? CannotWrite(*request.output, failure.reason)
                               : "cannot write the output: " + failure.reason);
    return ExitWriteFailed;
  }
  return request.output ? ExitOk : Finish();
}

int WriteDatesOf(const DatesRequest& request) {
  std::optional<luntar::place::SunsetClock> clock;
  if (!ChoosePlace(request.place, clock)) return ExitBadArguments;
  const luntar::place::SunsetClock* sunsets = clock ? &*clock : nullptr;
  if (request.format == OutputFormat::Pdf) return WritePdf(request, sunsets);
  OutputSettings settings;
  settings.sunsets = sunsets;
  if (request.format == OutputFormat::Ics) {
    const auto stamp = StampTime(std::getenv("SOURCE_DATE_EPOCH"), std::time(nullptr));
    if (const auto* error = std::get_if<StampTimeError>(&stamp)) {
      ReportError(error->message);
      return ExitBadArguments;
    }
    settings.stampTime = std::get<std::int64_t>(stamp);
  }
  std::optional<luntar::printer::ReplacingFile> file;
  if (request.output) {
    file.emplace(*request.output);
    if (file->Error() != 0) return FileFailed(*file);
  }
  const TextSink sink = file
                            ? TextSink([&file](std::string_view text) { return file->Write(text); })
                            : TextSink(WriteAll);
  switch (WriteDates(request, settings, sink)) {
    case WriteOutcome::Done:
      if (!file) return Finish();
      return file->Commit() ? ExitOk : FileFailed(*file);
    case WriteOutcome::SinkFailed: return file ? FileFailed(*file) : OutputFailed();
    case WriteOutcome::NoSchedule: break;
  }
  ReportError("internal error: the calendar has no dates for a year of the range");
  return ExitWriteFailed;
}

template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

}  // namespace

int main(int argc, char** argv) {
  luntar::process::PrepareProcess();
  // A reader that goes away (a closed pipe) must show up as a failed write,
  // to be told from other failures, not as a death by signal in mid-write.
  std::signal(SIGPIPE, SIG_IGN);
  // Ctrl-C, a hang-up or a kill in the middle of --output leaves no
  // temporary file behind.
  luntar::printer::RemoveTemporaryFileOnSignals();

  try {
    const ParsedArguments parsed = ParseArguments(argc, argv, CurrentYear());
    return std::visit(Overloaded{
                          [](const ArgumentError& error) {
                            ReportError(error.message);
                            return ExitBadArguments;
                          },
                          [](const HelpRequest&) { return WriteText(HelpText()); },
                          [](const VersionRequest&) { return WriteText(VersionText()); },
                          [](const DatesRequest& request) { return WriteDatesOf(request); },
                          [](const NextRequest& request) { return WriteNext(request); },
                      },
                      parsed);
  } catch (const std::bad_alloc&) {
    // What was written so far stays; an --output file is left as it was.
    luntar::process::ReportOutOfMemory(ToolName);
    return luntar::process::OutOfMemoryStatus;
  }
}
