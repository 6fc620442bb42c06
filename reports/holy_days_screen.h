#pragma once
// "Execute": the year dialog and the table of the eight Holy Days of one
// year, shown again for the next year until the user leaves with Esc.

#include <cstdint>
#include <string>

#include "screen/fields.h"
#include "screen/printer_port.h"
#include "screen/services.h"

namespace luntar::reports {

// The windows of the two reports. The Holy Days screen's pair is defined once
// at start-up; the print dialog defines its own each time it starts.
struct ReportWindows {
  screen::WindowHandle selectYear = nullptr;
  screen::WindowHandle holyDays = nullptr;
  screen::WindowHandle printOption = nullptr;
};

// What the report commands work with; the shell owns all of it.
struct ReportContext {
  screen::Services& services;
  screen::FieldServices& fields;
  screen::Printer& printer;
  ReportWindows windows{};
};

// Defines the "Select Year" and "Holy Days for Year Selected" windows. The
// shell calls it once, after switching shadows on and before the menu is
// first drawn, so both carry shadows and the initial frame set.
void DefineHolyDaysWindows(ReportContext& context);

void FindHolyDays(ReportContext& context);

// Why a year typed into a dialog is refused, fitting the dialog's message
// row; empty for a year that has Holy Days.
std::string RefusedYearMessage(std::int16_t year);

}  // namespace luntar::reports
