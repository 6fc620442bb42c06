#pragma once
// What the two report commands work with; the shell owns all of it.

#include "place/holy_day_times.h"
#include "printer/page_printer.h"
#include "screen/fields.h"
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
  printer::PagePrinter& printer;  // where the listings go
  ReportWindows windows{};
  // The place whose sunsets begin the days, when the user gave one: the
  // results and the listing then show the times.
  const place::SunsetClock* sunsets = nullptr;
};

}  // namespace luntar::reports
