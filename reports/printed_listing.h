#pragma once
// "Print": the Holy Days of a range of years on the printer, five years to a
// 66-line page, each page under a three-line header.

#include <cstdint>

#include "reports/report_context.h"
#include "reports/text/listing_pages.h"

namespace luntar::reports {

void PrintHolyDays(ReportContext& context);

}  // namespace luntar::reports
