#pragma once
// "Print": the Holy Days of a range of years on the printer, five years to a
// 66-line page, each page under a three-line header.

#include <cstdint>

#include "reports/listing_pages.h"
#include "reports/report_context.h"

namespace luntar::reports {

void PrintHolyDays(ReportContext& context);

}  // namespace luntar::reports
