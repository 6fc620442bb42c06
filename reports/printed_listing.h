#pragma once
// "Print": the Holy Days of a range of years on the printer, five years to a
// 66-line page, each page under a three-line header.

#include <cstdint>

#include "printer/page_printer.h"
#include "reports/listing_pages.h"
#include "reports/report_context.h"

namespace luntar::reports {

// Prints the listing of first to last (see ForEachListingPage) as one job
// on the printer, titled with the range.
void PrintListing(printer::PagePrinter& printer, std::int16_t first, std::int16_t last);

void PrintHolyDays(ReportContext& context);

}  // namespace luntar::reports
