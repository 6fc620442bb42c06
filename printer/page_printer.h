#pragma once
// Where the pages of a listing go: the one interface that the print command
// knows. A listing is StartListing, PrintPage for every page in order, then
// EndListing; any of them may throw PrinterFailure, which ends the program
// with the run-time error report. Behind it: ESC/P bytes to a device or a
// file, a PDF or a CUPS job through the print helper, or memory for tests.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printer/page.h"
#include "printer/printer_port.h"

namespace luntar::printer {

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

// Keeps the listings it is given, for tests; it can be told to fail.
class MemoryPagePrinter final : public PagePrinter {
 public:
  struct Listing {
    std::string title;
    std::vector<PrintedPage> pages;
    bool ended = false;
  };
  void StartListing(std::string_view title) override;
  void PrintPage(const PrintedPage& page) override;
  void EndListing() override;

  const std::vector<Listing>& Listings() const { return listings_; }
  // The ESC/P bytes of every page given so far.
  std::string EscpBytes() const;
  // The page after `pages` pages fails with this run-time error.
  void FailAfter(std::size_t pages, int errorNumber, std::string reason) {
    failAfter_ = pages;
    failNumber_ = errorNumber;
    failReason_ = std::move(reason);
  }

 private:
  std::vector<Listing> listings_;
  std::size_t pagesPrinted_ = 0;
  std::optional<std::size_t> failAfter_;
  int failNumber_ = 0;
  std::string failReason_;
};

}  // namespace luntar::printer
