#pragma once
// What the two report commands work with; the shell owns all of it.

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

struct ReportContext {
  screen::Services& services;
  screen::FieldServices& fields;
  screen::Printer& printer;
  ReportWindows windows{};
};

}  // namespace luntar::reports
