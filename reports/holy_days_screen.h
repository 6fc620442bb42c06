#pragma once
// "Execute": the year dialog and the table of the eight Holy Days of one
// year, shown again for the next year until the user leaves with Esc.

#include "reports/report_context.h"

namespace luntar::reports {

// Defines the "Select Year" and "Holy Days for Year Selected" windows. The
// shell calls it once, after switching shadows on and before the menu is
// first drawn, so both carry shadows and the initial frame set.
void DefineHolyDaysWindows(ReportContext& context);

void FindHolyDays(ReportContext& context);

}  // namespace luntar::reports
