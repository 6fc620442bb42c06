// luntar-print: the print helper of luntar. It reads a listing as ESC/P bytes
// on standard input and prints it as a PDF to a file, or to a CUPS queue in
// the format that the queue takes; see printer/print_helper.h for its
// command line and exit statuses.

#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "printer/cups/cups_job.h"
#include "printer/destination.h"
#include "printer/document_format.h"
#include "printer/escp.h"
#include "printer/paper.h"
#include "printer/pdf/pdf_document.h"
#include "printer/plain_text.h"
#include "printer/print_helper.h"
#include "printer/printer_port.h"
#include "printer/replacing_file.h"
#include "printer/sheet.h"
#include "process/start_up.h"

namespace {

using namespace luntar;
using namespace luntar::printer;
namespace errors = printer::printer_errors;

constexpr std::size_t ReadSize = 64 * 1024;
constexpr std::string_view NotForATerminal = "a PDF is not written to a terminal";

struct Request {
  std::string title;
  std::optional<Paper> paper;
  Destination destination;
  bool checkOnly = false;  // --check
};

// The signal that asked a listing for a CUPS queue to stop, or 0.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void RequestStop(int signalNumber) { stopSignal = signalNumber; }

bool StopRequested() { return stopSignal != 0; }

// While a job is sent, the signals that end the helper stop it in order
// instead: the job is cancelled first. Without SA_RESTART, so that a read
// of the listing comes back at once.
void StopOnSignals() {
  struct sigaction action {};
  action.sa_handler = RequestStop;
  sigemptyset(&action.sa_mask);
  for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
    struct sigaction previous {};
    if (sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN) {
      sigaction(signalNumber, &action, nullptr);
    }
  }
}

// Ends the helper by `signalNumber` at its default action, as the signal
// would have ended it: so the parent sees what ended it.
[[noreturn]] void EndBy(int signalNumber) {
  std::signal(signalNumber, SIG_DFL);
  sigset_t unblocked;
  sigemptyset(&unblocked);
  sigaddset(&unblocked, signalNumber);
  sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
  std::raise(signalNumber);
  std::_Exit(128 + signalNumber);
}

// The reason, one line on standard error, and the run-time error number.
int Failed(int errorNumber, std::string_view reason) {
  const std::string line = std::string(reason) + "\n";
  (void)!::write(STDERR_FILENO, line.data(), line.size());
  return errorNumber;
}

std::optional<Request> Parse(std::span<const char* const> arguments, std::string& error) {
  Request request;
  std::optional<std::string> destination;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string_view argument = arguments[at];
    const bool hasValue = at + 1 < arguments.size();
    if (argument == print_helper::CheckOption) {
      request.checkOnly = true;
    } else if (argument == print_helper::TitleOption && hasValue) {
      request.title = arguments[++at];
    } else if (argument == print_helper::PaperOption && hasValue) {
      request.paper = PaperNamed(arguments[++at]);
      if (!request.paper) {
        error = "the paper must be one that paperconf -a lists, such as a4 or letter";
        return std::nullopt;
      }
    } else if (!argument.starts_with("--") && !destination) {
      destination = std::string(argument);
    } else {
      error =
          "usage: luntar-print [--title TITLE] [--paper PAPER] cups:[QUEUE]|pdf:PATH, "
          "luntar-print --check cups:[QUEUE]|pdf:PATH, or luntar-print --has-default-queue";
      return std::nullopt;
    }
  }
  if (!destination) {
    error = "no destination: cups:, cups:QUEUE or pdf:PATH";
    return std::nullopt;
  }
  auto parsed = ParseDestination(*destination, error);
  if (!parsed) return std::nullopt;
  if (std::holds_alternative<PortDestination>(*parsed)) {
    error = "the destination must be cups:, cups:QUEUE or pdf:PATH";
    return std::nullopt;
  }
  request.destination = std::move(*parsed);
  return request;
}

// Hands each page of standard input to `onPage`; empty when the listing was
// read whole, else what went wrong. What `onPage` throws goes through.
std::string ReadListing(const std::function<void(const PrintedPage&)>& onPage) {
  escp::Reader reader([&](PrintedPage&& page) { onPage(page); });
  std::string buffer(ReadSize, '\0');
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer.data(), buffer.size());
    if (StopRequested()) return "the listing was stopped";
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::string("cannot read the listing: ") + std::strerror(errno);
    }
    if (got == 0) break;
    if (!reader.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) {
      return "the listing is not in the form luntar prints: " + reader.Error();
    }
  }
  if (!reader.Finish()) return "the listing is not in the form luntar prints: " + reader.Error();
  if (!reader.EndedWithFormFeed()) return "the listing was cut short: nothing was printed";
  return {};
}

CupsWaits Waits() { return {print_helper::ServerTimeoutSeconds, StopRequested}; }

// The listing as the queue takes it: the PDF on the queue's paper, inside
// its margins; or, for a printer of ESC/P or of plain text alone, the
// listing's own bytes or its text.
int PrintToQueue(const Request& request, const CupsDestination& cups) {
  try {
    CupsJob job(cups.queue, Waits());
    const DocumentFormat format = FormatFor(job.Description());
    std::string problem;
    if (format == DocumentFormat::Pdf) {
      const Paper paper = ChoosePaper(request.paper, job.DefaultPaper());
      const Sheet sheet = job.SheetFor(paper);
      job.Start(request.title, format, paper);
      try {
        PdfDocument document(sheet, request.title,
                             [&job](std::string_view bytes) { return job.Write(bytes); });
        problem = ReadListing([&document](const PrintedPage& page) { document.AddPage(page); });
        if (problem.empty()) document.Finish();
      } catch (const PdfFailure& failure) {
        // CUPS's own words when it was CUPS that did not take the document.
        problem = job.WriteError().empty() ? failure.what() : job.WriteError();
      }
    } else {
      job.Start(request.title, format, std::nullopt);
      std::string bytes;
      problem = ReadListing([&](const PrintedPage& page) {
        bytes.clear();
        if (format == DocumentFormat::Escp) {
          escp::AppendPage(bytes, page);
        } else {
          AppendPlainTextPage(bytes, page);
        }
        if (!job.Write(bytes)) throw CupsFailure(job.WriteError());
      });
    }
    if (!problem.empty()) return Failed(errors::DeviceWriteFault, problem);  // cancels the job
    job.Finish();
    // The one line after a listing printed: where it went.
    const std::string line = std::string(CupsPrefix) + job.QueueName() + "\n";
    (void)!::write(STDERR_FILENO, line.data(), line.size());
    return print_helper::Printed;
  } catch (const CupsFailure& failure) {
    return Failed(errors::DeviceWriteFault, failure.what());
  }
}

int PrintToFile(const Request& request, const PdfDestination& pdf) {
  // pdf:- is standard output: the file that the programs opened for the
  // listing, or luntar-dates' own output.
  const bool toStandardOutput = pdf.path == print_helper::StandardOutput;
  if (toStandardOutput && ::isatty(STDOUT_FILENO) == 1) {
    return Failed(errors::DeviceWriteFault, NotForATerminal);
  }
  ReplacingFile file = toStandardOutput ? ReplacingFile(STDOUT_FILENO, "standard output")
                                        : ReplacingFile(pdf.path, FileUse::NotATerminal);
  const auto fileFailed = [&file] {
    // A reader that went away has all it wanted: end as a filter does.
    if (file.Error() == EPIPE) EndBy(SIGPIPE);
    return Failed(printer::RuntimeErrorNumber(file.Error(), file.ErrorPath()), file.Reason());
  };
  if (file.Error() != 0) return fileFailed();
  std::string problem;
  try {
    PdfDocument document(Sheet{ChoosePaper(request.paper, std::nullopt)}, request.title,
                         [&file](std::string_view bytes) { return file.Write(bytes); });
    problem = ReadListing([&document](const PrintedPage& page) { document.AddPage(page); });
    if (problem.empty()) document.Finish();
  } catch (const PdfFailure& failure) {
    if (file.Error() != 0) return fileFailed();
    problem = failure.what();
  }
  if (!problem.empty()) {
    return Failed(errors::DeviceWriteFault, problem);  // the file stays as it was
  }
  if (!file.Commit()) return fileFailed();
  return print_helper::Printed;
}

int Check(const Destination& destination) {
  if (const auto* cups = std::get_if<CupsDestination>(&destination)) {
    try {
      (void)CheckCupsQueue(cups->queue, Waits());
      return print_helper::Printed;
    } catch (const CupsFailure& failure) {
      return Failed(errors::DeviceWriteFault, failure.what());
    }
  }
  const auto& pdf = std::get<PdfDestination>(destination);
  if (pdf.path == print_helper::StandardOutput) {
    return ::isatty(STDOUT_FILENO) == 1 ? Failed(errors::DeviceWriteFault, NotForATerminal)
                                        : print_helper::Printed;
  }
  const FileError error = CheckWritable(pdf.path, FileUse::NotATerminal);
  if (!error) return print_helper::Printed;
  return Failed(printer::RuntimeErrorNumber(error.systemError, pdf.path), error.reason);
}

}  // namespace

int main(int argc, char** argv) {
  // The helper ends with the program that started it, so that no listing is
  // printed after the user has left it; a listing whose sender went before
  // that could take hold ends without its form feed, and is not printed.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  // A file-size limit is a failed write (disk write error), not the end.
  process::IgnoreFileSizeSignal();
  // A queue or file that goes away must fail as a write, not kill the helper.
  std::signal(SIGPIPE, SIG_IGN);
  RemoveTemporaryFileOnSignals();
  if (argc == 2 && argv[1] == print_helper::HasDefaultQueueOption) {
    try {
      return CupsHasDefaultDestination(Waits()) ? print_helper::Printed
                                                : print_helper::NoDefaultQueue;
    } catch (const CupsFailure& failure) {
      return Failed(errors::DeviceWriteFault, failure.what());
    }
  }
  try {
    std::string error;
    const auto request =
        Parse(std::span<const char* const>(argv, static_cast<std::size_t>(argc)).subspan(1), error);
    if (!request) return Failed(errors::DeviceWriteFault, error);
    if (request->checkOnly) return Check(request->destination);
    if (const auto* cups = std::get_if<CupsDestination>(&request->destination)) {
      StopOnSignals();
      const int status = PrintToQueue(*request, *cups);
      if (stopSignal != 0) EndBy(stopSignal);  // the job is cancelled by now
      return status;
    }
    return PrintToFile(*request, std::get<PdfDestination>(request->destination));
  } catch (const std::bad_alloc&) {
    // Unwound: the job is cancelled and the file left as it was.
    constexpr std::string_view OutOfMemory = "out of memory\n";
    (void)!::write(STDERR_FILENO, OutOfMemory.data(), OutOfMemory.size());
    return errors::DeviceWriteFault;
  }
}
