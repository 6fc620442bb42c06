/*
 * Keeps blocks and pages in memory in place of a device, and throws PrinterFailure before storing
 * anything that would pass a set limit.
 */
#include "printer/testing/memory_printers.h"

#include "printer/escp.h"

namespace luntar::printer {

void MemoryPrinter::WriteBlock(const PrinterBlock& block) {
  // With a limit of 5 and 4 lines held, a block of 2 fails whole and the count stays 4, so a block
  // of 1 still fits.
  if (failAfter_ && lines_ + block.LineCount() > *failAfter_) {
    throw PrinterFailure(failNumber_, "memory", "the write was made to fail");
  }
  bytes_.append(block.Bytes());
  lines_ += block.LineCount();
}

void MemoryPagePrinter::StartListing(std::string_view title) {
  listings_.push_back({std::string(title), {}, false});
}

void MemoryPagePrinter::PrintPage(const PrintedPage& page) {
  if (failAfter_ && pagesPrinted_ >= *failAfter_) {
    throw PrinterFailure(failNumber_, "memory", failReason_);
  }
  // back() needs a listing, so StartListing must come first.
  listings_.back().pages.push_back(page);
  ++pagesPrinted_;
}

void MemoryPagePrinter::EndListing() { listings_.back().ended = true; }

std::string MemoryPagePrinter::EscpBytes() const {
  std::string bytes;
  for (const Listing& listing : listings_) {
    for (const PrintedPage& page : listing.pages) escp::AppendPage(bytes, page);
  }
  return bytes;
}

}  // namespace luntar::printer
