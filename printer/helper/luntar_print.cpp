// luntar-print: the print helper of luntar. It reads a listing as ESC/P bytes
// on standard input and prints it as a PDF to a file, or to a CUPS queue in
// the format that the queue takes; see printer/print_helper.h for its
// command line and exit statuses.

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

namespace {

using namespace luntar;
using namespace luntar::printer;
namespace errors = printer::printer_errors;

constexpr std::size_t ReadSize = 64 * 1024;

struct Request {
  std::string title;
  std::optional<Paper> paper;
  Destination destination;
};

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
    if (argument == print_helper::TitleOption && hasValue) {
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
          "or luntar-print --has-default-queue";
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

// The listing as the queue takes it: the PDF on the queue's paper, inside
// its margins; or, for a printer of ESC/P or of plain text alone, the
// listing's own bytes or its text.
int PrintToQueue(const Request& request, const CupsDestination& cups) {
  try {
    CupsJob job(cups.queue);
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
    return print_helper::Printed;
  } catch (const CupsFailure& failure) {
    return Failed(errors::DeviceWriteFault, failure.what());
  }
}

int PrintToFile(const Request& request, const PdfDestination& pdf) {
  // pdf:- is standard output, for luntar-dates --format pdf.
  ReplacingFile file = pdf.path == print_helper::StandardOutput
                           ? ReplacingFile(STDOUT_FILENO, "standard output")
                           : ReplacingFile(pdf.path);
  const auto fileFailed = [&file] {
    return Failed(printer::RuntimeErrorNumber(file.Error(), file.ErrorPath()),
                  std::strerror(file.Error()));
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

}  // namespace

int main(int argc, char** argv) {
  // A queue or file that goes away must fail as a write, not kill the helper.
  std::signal(SIGPIPE, SIG_IGN);
  if (argc == 2 && argv[1] == print_helper::HasDefaultQueueOption) {
    return CupsHasDefaultDestination() ? print_helper::Printed : print_helper::NoDefaultQueue;
  }
  try {
    std::string error;
    const auto request =
        Parse(std::span<const char* const>(argv, static_cast<std::size_t>(argc)).subspan(1), error);
    if (!request) return Failed(errors::DeviceWriteFault, error);
    if (const auto* cups = std::get_if<CupsDestination>(&request->destination)) {
      return PrintToQueue(*request, *cups);
    }
    return PrintToFile(*request, std::get<PdfDestination>(request->destination));
  } catch (const std::bad_alloc&) {
    // Unwound: the job is cancelled and the file left as it was.
    constexpr std::string_view OutOfMemory = "out of memory\n";
    (void)!::write(STDERR_FILENO, OutOfMemory.data(), OutOfMemory.size());
    return errors::DeviceWriteFault;
  }
}
