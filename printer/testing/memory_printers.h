#pragma once
// The printers' in-memory twins, for tests, benchmarks and fuzz targets
// only (luntar_printer_testing): what would reach the printer is kept to be
// read back, and a write can be made to fail as a real one does.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "printer/page.h"
#include "printer/page_printer.h"
#include "printer/printer_failure.h"
#include "printer/printer_port.h"

namespace luntar::printer {

// The port's twin: keeps every byte written; it can be told to fail.
class MemoryPrinter final : public Printer {
 public:
  void WriteBlock(const PrinterBlock& block) override;
  const std::string& Bytes() const { return bytes_; }
  std::size_t LinesWritten() const { return lines_; }
  // The block that would take the printer past `lines` lines fails with this
  // run-time error, and none of it is kept, as a file is cut back.
  void FailAfter(std::size_t lines, int errorNumber) {
    failAfter_ = lines;
    failNumber_ = errorNumber;
  }

 private:
  std::string bytes_;
  std::size_t lines_ = 0;
  std::optional<std::size_t> failAfter_;
  int failNumber_ = printer_errors::DeviceWriteFault;
};

// The page printers' twin: keeps the listings it is given; it can be told
// to fail.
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
