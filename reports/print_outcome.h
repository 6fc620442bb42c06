#pragma once
// What the print command shows when a listing is done: a window that says
// why printing failed and how to choose another printer, or the line on the
// help row that says what was printed; and the keys that stop a listing
// while it is printed.

#include <cstddef>
#include <string>
#include <string_view>

#include "printer/printer_port.h"
#include "reports/report_context.h"
#include "screen/services.h"

namespace luntar::reports {

// The failure in a window over the screen until Esc, which removes it and
// leaves the screen and the cursor as they were.
void ShowPrintFailure(ReportContext& context, const printer::PrinterFailure& failure);

// "Printed 2 pages to '/home/me/listing.prn'".
std::string PrintedMessage(std::size_t pages, std::string_view destination);
// What the help row says after a listing was stopped.
std::string StoppedMessage(std::string_view destination);

// Shows `message` on the help row until Esc, then puts the row back.
void ShowOnHelpRowUntilEsc(screen::Services& services, std::string_view message);

// What stops a listing, or the check before it: Esc or Ctrl-C (or a click
// that stands for Esc) typed from now on, looked for without waiting. The
// keys typed before stay for what comes after; the other keys typed while
// printing are dropped, as the wait after a listing drops them.
printer::StopRequest StopKeysFromNow(screen::Services& services);

}  // namespace luntar::reports
