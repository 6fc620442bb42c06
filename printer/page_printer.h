#pragma once
// Where the pages of a listing go: the one interface that the print command
// knows. A listing is StartListing, PrintPage for every page in order, then
// EndListing; any of them may throw PrinterFailure, which ends the program
// with the run-time error report. Behind it: ESC/P bytes to a device or a
// file, a PDF or a CUPS job through the print helper, or (for tests) memory.

#include <string_view>

#include "printer/page.h"
#include "printer/printer_failure.h"

namespace luntar::printer {

class Printer;  // the printer port (printer_port.h)

class PagePrinter {
 public:
  virtual ~PagePrinter() = default;
  // `title` names the listing where a print system shows it.
  virtual void StartListing(std::string_view title) = 0;
  virtual void PrintPage(const PrintedPage& page) = 0;
  virtual void EndListing() = 0;
};

// The ESC/P bytes of every page to a printer port, a block at a time: a
// block reaches a file whole or not at all.
class EscpPagePrinter final : public PagePrinter {
 public:
  explicit EscpPagePrinter(printer::Printer& port) : port_(port) {}
  void StartListing(std::string_view) override {}
  void PrintPage(const PrintedPage& page) override;
  void EndListing() override {}

 private:
  printer::Printer& port_;
};

}  // namespace luntar::printer
