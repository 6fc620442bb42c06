#pragma once
// Checks the bytes that one "Print" sent to the printer: CR LF line ends,
// 66-line pages of a numbered header, five year blocks and eight empty
// lines (the last page may stop after its last block), the years one after
// another in the era numbering, and every block's layout and dates.

#include <cstddef>
#include <string_view>

namespace luntar::fuzz {

struct ListingSummary {
  int firstYear = 0;
  int lastYear = 0;
  std::size_t years = 0;
  std::size_t pages = 0;
};

// `bytes` must hold one whole listing; aborts on the first fault.
ListingSummary CheckPrintedListing(std::string_view bytes);

}  // namespace luntar::fuzz
