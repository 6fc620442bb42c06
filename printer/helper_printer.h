#pragma once
// A listing printed as a PDF by the print helper (luntar-print, see
// print_helper.h), to a file or a CUPS queue: each listing starts the
// helper, sends it the pages as ESC/P bytes through a pipe and ends with a
// form feed, then waits for its verdict. A failure becomes PrinterFailure
// with the helper's run-time error number and its reason.
//
// A PDF file is opened here, by the rules of ReplacingFile, and handed to
// the helper as its standard output; it takes its place only when the helper
// says the listing is whole, and goes again however the helper ended. The
// helper runs in a process group of its own, out of the terminal's reach,
// and ends with this process. While it is waited on, the listing's
// StopRequest is asked every tenth of a second: a stop ends the helper, which
// cancels its print job.

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "printer/destination.h"
#include "printer/page_printer.h"
#include "printer/paper.h"
#include "printer/replacing_file.h"

namespace luntar::printer {

// The helper in the libexec folder beside the folder of this program:
// bin/../libexec/luntar/ when installed, and so in the build tree too.
std::string FindPrintHelper();

class HelperPagePrinter final : public PagePrinter {
 public:
  // `destination` is a CupsDestination or a PdfDestination; pdf:- is this
  // process's standard output. With `fallback`, the destination is the
  // default CUPS queue only if CUPS has one; without one the listing goes
  // to the fallback port (which then reports its error).
  HelperPagePrinter(std::string helperPath, Destination destination, std::optional<Paper> paper,
                    Printer* fallback = nullptr);
  ~HelperPagePrinter() override;
  HelperPagePrinter(const HelperPagePrinter&) = delete;
  HelperPagePrinter& operator=(const HelperPagePrinter&) = delete;

  void Check() override;
  void StartListing(std::string_view title) override;
  void PrintPage(const PrintedPage& page) override;
  void EndListing() override;
  void AbandonListing() override;
  std::string DestinationName() const override;

  const Destination& Target() const { return destination_; }
  // Whether the listings go to the fallback port when CUPS has no default.
  bool FallsBack() const { return fallback_ != nullptr; }

 private:
  struct Verdict;
  // Waits for the helper and throws its failure, if any.
  void Conclude();
  bool CupsHasDefault();
  // Runs the helper with `option` and the destination, for its verdict.
  Verdict Ask(std::string_view option);
  [[noreturn]] void Fail(int errorNumber, std::string reason, int systemError = 0) const;
  [[noreturn]] void FailToStart(int systemError) const;
  void Send(std::string_view bytes);
  // Waits until `descriptor` is ready for `events`, asking the stop request
  // meanwhile; throws ListingStopped.
  void WaitUntilReady(int descriptor, short events) const;
  std::string ReadReason(int descriptor) const;
  // Ends a helper still running and forgets it.
  void EndHelper();

  std::string helperPath_;
  Destination destination_;
  std::optional<Paper> paper_;
  Printer* fallback_;
  bool fellBack_ = false;                // this listing goes to the fallback port
  std::string printedOn_;                // the queue that cups: chose, as the helper named it
  std::unique_ptr<ReplacingFile> file_;  // the PDF file of this listing
  pid_t child_ = -1;
  int input_ = -1;            // the helper's standard input
  int errors_ = -1;           // its standard error
  bool inputClosed_ = false;  // the helper stopped reading
  std::string bytes_;
};

}  // namespace luntar::printer
