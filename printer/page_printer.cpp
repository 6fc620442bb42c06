/*
 * Turns each block of a page into ESC/P bytes and passes it to the port in one WriteBlock call.
 */
#include "printer/page_printer.h"

#include "printer/escp.h"
#include "printer/printer_port.h"

namespace luntar::printer {

void EscpPagePrinter::PrintPage(const PrintedPage& page) {
  for (const PrintedBlock& block : page.blocks) {
    printer::PrinterBlock bytes;
    for (const PrintedLine& line : block.lines) bytes.AddLine(escp::LineBytes(line));
    port_.WriteBlock(bytes);
  }
}

}  // namespace luntar::printer
