// luntar-dates: the Holy Days of a range of years on standard output, or in
// the file that --output names. Exit status: 0 done, 1 the output could not
// be written, 2 bad arguments (or LUNTAR_PAPER, or a PDF for the terminal).

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "cli/arguments.h"
#include "cli/dates_output.h"
#include "cli/pdf_listing.h"
#include "printer/paper.h"
#include "printer/replacing_file.h"
#include "process/start_up.h"

namespace {

using namespace luntar::cli;

constexpr int ExitOk = 0;
constexpr int ExitWriteFailed = 1;
constexpr int ExitBadArguments = 2;

// Standard error is unbuffered and the message short, so one write suffices;
// if even that fails there is no one left to tell.
void ReportError(std::string_view message) {
  const std::string line = std::string(ToolName) + ": " + std::string(message) + "\n";
  (void)!write(STDERR_FILENO, line.data(), line.size());
}

// Writes straight to the descriptor so that every failure is seen where it
// happens, with its errno, instead of at some later buffer flush.
bool WriteAll(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

int OutputFailed() {
  ReportError(std::string("cannot write the output: ") + std::strerror(errno));
  return ExitWriteFailed;
}

// close() reports what a file system may only notice at the end (NFS, quotas).
int Finish() {
  if (close(STDOUT_FILENO) != 0) return OutputFailed();
  return ExitOk;
}

// The --output file is replaced only once it is whole, so a failure leaves
// what was there before.
int FileFailed(const luntar::printer::ReplacingFile& file) {
  ReportError("cannot write " + file.Path() + ": " + std::strerror(file.Error()));
  return ExitWriteFailed;
}

// The PDF's paper: LUNTAR_PAPER's, else Letter; nullopt after telling why not.
std::optional<luntar::printer::Paper> PdfPaper() {
  const char* setting = std::getenv(luntar::printer::PaperVariable);
  std::optional<luntar::printer::Paper> paper;
  std::string error;
  if (!luntar::printer::ReadPaperSetting(
          setting != nullptr ? std::optional<std::string>(setting) : std::nullopt, paper, error)) {
    ReportError(error);
    return std::nullopt;
  }
  return paper.value_or(luntar::printer::Paper::Letter);
}

int WriteDatesOf(const DatesRequest& request) {
  std::optional<luntar::printer::Paper> paper;
  if (request.format == OutputFormat::Pdf) {
    paper = PdfPaper();
    if (!paper) return ExitBadArguments;
    // Its bytes would act on the terminal instead of showing.
    if (!request.output && isatty(STDOUT_FILENO) == 1) {
      ReportError("a PDF is not for the terminal: give --output FILE or redirect the output");
      return ExitBadArguments;
    }
  }
  std::optional<luntar::printer::ReplacingFile> file;
  if (request.output) {
    file.emplace(*request.output);
    if (file->Error() != 0) return FileFailed(*file);
  }
  const TextSink sink = file ? TextSink([&file](std::string_view text) { return file->Write(text); })
                             : TextSink(WriteAll);
  const auto done = [&file] {
    if (!file) return Finish();
    return file->Commit() ? ExitOk : FileFailed(*file);
  };
  const auto sinkFailed = [&file] { return file ? FileFailed(*file) : OutputFailed(); };

  if (request.format == OutputFormat::Pdf) {
    std::string why;
    switch (WritePdfListing(request.firstYear, request.lastYear, *paper, sink, why)) {
      case PdfOutcome::Done:
        return done();
      case PdfOutcome::SinkFailed:
        return sinkFailed();
      case PdfOutcome::Failed:
        break;
    }
    ReportError("cannot make the PDF: " + why);
    return ExitWriteFailed;
  }
  switch (WriteDates(request, sink)) {
    case WriteOutcome::Done:
      return done();
    case WriteOutcome::SinkFailed:
      return sinkFailed();
    case WriteOutcome::NoSchedule:
      break;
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
  // A reader that goes away (a closed pipe) must show up as a failed write
  // with a message, not as a silent death by signal.
  std::signal(SIGPIPE, SIG_IGN);

  const ParsedArguments parsed = ParseArguments(argc, argv);
  return std::visit(
      Overloaded{
          [](const ArgumentError& error) {
            ReportError(error.message);
            return ExitBadArguments;
          },
          [](const HelpRequest&) { return WriteAll(UsageText()) ? Finish() : OutputFailed(); },
          [](const VersionRequest&) {
            return WriteAll(VersionLine()) ? Finish() : OutputFailed();
          },
          [](const DatesRequest& request) { return WriteDatesOf(request); },
      },
      parsed);
}
