#pragma once
// Where the pages of a listing go: the one interface that the print command
// knows. A listing is StartListing, PrintPage for every page in order, then
// EndListing; any of them may throw PrinterFailure, and a listing that will
// not be finished ends with AbandonListing. Behind it: ESC/P bytes to a
// device or a file, a PDF or a CUPS job through the print helper, or (for
// tests) memory.

#include <string>
#include <string_view>
#include <utility>

#include "printer/page.h"
#include "printer/printer_failure.h"
#include "printer/printer_port.h"

namespace luntar::printer {

class PagePrinter {
 public:
  virtual ~PagePrinter() = default;
  // Throws PrinterFailure when nothing could be printed there now (a printer
  // that cannot be opened, a queue that is not there), so that the user
  // learns it before asking for a listing. Creates and changes nothing.
  virtual void Check() = 0;
  // `title` names the listing where a print system shows it.
  virtual void StartListing(std::string_view title) = 0;
  virtual void PrintPage(const PrintedPage& page) = 0;
  virtual void EndListing() = 0;
  // Ends a listing that will not be finished, after a failure or a stop:
  // nothing more of it is printed, a print job is cancelled, a PDF file is
  // left as it was. Does not throw.
  virtual void AbandonListing() = 0;
  // Where the last listing went (or the next will go), as the user would
  // name it: the path, "pdf:PATH", "cups:QUEUE".
  virtual std::string DestinationName() const = 0;

  // Set for the length of a listing; none by default.
  void SetStopRequest(StopRequest request) { stopRequest_ = std::move(request); }

 protected:
  bool StopRequested() const { return stopRequest_ && stopRequest_(); }
  // Throws ListingStopped when asked to.
  void StopWhenRequested() const {
    if (StopRequested()) throw ListingStopped();
  }

 private:
  StopRequest stopRequest_;
};

// The ESC/P bytes of every page to a printer port, a block at a time: a
// block reaches a file whole or not at all. The port is open only while a
// listing is printed.
class EscpPagePrinter final : public PagePrinter {
 public:
  explicit EscpPagePrinter(printer::Printer& port) : port_(port) {}
  void Check() override { port_.Check(); }
  // A device or pipe that keeps the listing waiting asks this printer's
  // stop request.
  void StartListing(std::string_view) override {
    port_.SetStopRequest([this] { return StopRequested(); });
  }
  void PrintPage(const PrintedPage& page) override;
  void EndListing() override { EndWithPort(); }
  void AbandonListing() override { EndWithPort(); }
  std::string DestinationName() const override { return port_.Name(); }

 private:
  void EndWithPort() {
    port_.SetStopRequest({});
    port_.Close();
  }
  printer::Printer& port_;
};

}  // namespace luntar::printer
