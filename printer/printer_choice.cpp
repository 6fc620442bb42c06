/*
 * Collects the outside settings into a plain value first, then chooses from that value, so a
 * choice can be made from settings filled in by hand. A destination ends up either as a port with
 * a page printer on top of it or as a page printer that works through the helper program.
 */
#include "printer/printer_choice.h"

#include <sys/stat.h>

#include <cstdlib>
#include <variant>

#include "printer/helper_printer.h"
#include "printer/print_helper.h"
#include "printer/replacing_file.h"
#include "process/argument_quoting.h"

namespace luntar::printer {

namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

PrinterChoice OnPort(std::unique_ptr<printer::FilePrinter> port) {
  PrinterChoice choice;
  // The page printer gets a reference to the FilePrinter itself, whose address stays the same when
  // the owning pointer moves. PrinterChoice declares port before pages, so pages is destroyed
  // first.
  choice.pages = std::make_unique<EscpPagePrinter>(*port);
  choice.port = std::move(port);
  return choice;
}

}  // namespace

PrinterSettings SettingsFromEnvironment(std::optional<std::string> option) {
  PrinterSettings settings;
  settings.option = std::move(option);
  settings.variable = Variable(printer::PrinterVariable);
  settings.paper = Variable(PaperVariable);
  struct stat status {};
  settings.defaultDeviceExists =
      ::stat(std::string(printer::DefaultPrinterDevice).c_str(), &status) == 0;
  settings.helperPath = FindPrintHelper();
  return settings;
}

std::optional<PrinterChoice> ChoosePrinter(const PrinterSettings& settings, std::string& error) {
  std::optional<Paper> paper;
  // The paper is checked before any destination, so a bad setting is refused even when a port
  // would be chosen.
  if (!ReadPaperSetting(settings.paper, paper, error)) return std::nullopt;

  std::optional<std::string> named = settings.option;
  std::string source = "--printer";
  // An empty variable counts as unset, whereas an empty option still goes to ParseDestination.
  if (!named && settings.variable && !settings.variable->empty()) {
    named = settings.variable;
    source = printer::PrinterVariable;
  }
  if (!named) {
    // The port must exist to be chosen: it is a device, never created as a file.
    auto device =
        std::make_unique<printer::FilePrinter>(std::string(printer::DefaultPrinterDevice), false);
    if (settings.defaultDeviceExists) return OnPort(std::move(device));
    PrinterChoice choice;
    // The raw pointer must be taken before device is moved; choice.port then keeps the device
    // alive beside the page printer.
    choice.pages = std::make_unique<HelperPagePrinter>(settings.helperPath, CupsDestination{},
                                                       paper, device.get());
    choice.port = std::move(device);
    return choice;
  }

  std::string why;
  auto destination = ParseDestination(*named, why);
  if (!destination) {
    error = source + ": " + why;
    return std::nullopt;
  }
  if (const auto* port = std::get_if<PortDestination>(&*destination)) {
    return OnPort(std::make_unique<printer::FilePrinter>(port->path, true));
  }
  // The program's standard output is its screen: a PDF there would act on
  // it instead of showing, and so on any other terminal.
  if (const auto* pdf = std::get_if<PdfDestination>(&*destination)) {
    if (pdf->path == print_helper::StandardOutput) {
      error = source + ": pdf:- would write the PDF onto the screen; name a file";
      return std::nullopt;
    }
    if (NamesATerminal(pdf->path)) {
      error = source + ": " + process::QuotedArgument(pdf->path) +
              " is a terminal, and a PDF is not written to a terminal";
      return std::nullopt;
    }
  }
  PrinterChoice choice;
  choice.pages =
      std::make_unique<HelperPagePrinter>(settings.helperPath, std::move(*destination), paper);
  // Here port stays null, so users of the choice must allow for that.
  return choice;
}

}  // namespace luntar::printer
