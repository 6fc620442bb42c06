#pragma once
// The one place that decides, once at start-up, where the program's
// listings go: the --printer option if given, else LUNTAR_PRINTER when it is
// set and not empty, else the first parallel port when it exists, else the
// default CUPS destination when CUPS has one, else the first parallel port
// after all, whose first write then fails as it always has. The user's
// paper, LUNTAR_PAPER, is read here; the print helper finds the rest.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "printer/page_printer.h"
#include "printer/paper.h"
#include "printer/printer_port.h"

namespace luntar::printer {

struct PrinterSettings {
  std::optional<std::string> option;    // --printer DEST
  std::optional<std::string> variable;  // LUNTAR_PRINTER
  std::optional<std::string> paper;     // LUNTAR_PAPER
  bool defaultDeviceExists = false;     // /dev/lp0 is there
  std::string helperPath;               // luntar-print
};

// The settings of this process: its environment, /dev/lp0 and the helper
// that FindPrintHelper finds.
PrinterSettings SettingsFromEnvironment(std::optional<std::string> option);

struct PrinterChoice {
  std::unique_ptr<printer::FilePrinter> port;  // the device or file, when one may be written
  std::unique_ptr<PagePrinter> pages;          // what the listings are printed on
};

// The printer the settings choose, or nullopt with `error` set when they
// name none (a bad destination or paper, a PDF for the terminal). Nothing
// is opened or made here: a port is opened when a listing is printed.
std::optional<PrinterChoice> ChoosePrinter(const PrinterSettings& settings, std::string& error);

}  // namespace luntar::printer
