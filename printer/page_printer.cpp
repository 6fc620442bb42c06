#include "printer/page_printer.h"

#include "printer/escp.h"

namespace luntar::printer {

void EscpPagePrinter::PrintPage(const PrintedPage& page) {
  for (const PrintedBlock& block : page.blocks) {
    StopWhenRequested();
    printer::PrinterBlock bytes;
    for (const PrintedLine& line : block.lines) bytes.AddLine(escp::LineBytes(line));
    port_.WriteBlock(bytes);
  }
}

void MemoryPagePrinter::Check() {
  ++checks_;
  if (checkFailure_) throw *checkFailure_;
}

void MemoryPagePrinter::StartListing(std::string_view title) {
  listings_.push_back({std::string(title), {}, false, false});
}

void MemoryPagePrinter::PrintPage(const PrintedPage& page) {
  StopWhenRequested();
  if (failAfter_ && pagesPrinted_ >= *failAfter_) {
    throw PrinterFailure(failNumber_, "memory", failReason_);
  }
  listings_.back().pages.push_back(page);
  ++pagesPrinted_;
}

void MemoryPagePrinter::EndListing() { listings_.back().ended = true; }

void MemoryPagePrinter::AbandonListing() {
  if (!listings_.empty()) listings_.back().abandoned = true;
}

std::string MemoryPagePrinter::EscpBytes() const {
  std::string bytes;
  for (const Listing& listing : listings_) {
    for (const PrintedPage& page : listing.pages) escp::AppendPage(bytes, page);
  }
  return bytes;
}

}  // namespace luntar::printer
