#pragma once
// The report commands on the headless terminal, with the screen set up as
// the program sets it up before its first command.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "printer/page_printer.h"
#include "printer/printer_port.h"
#include "printer/testing/memory_printers.h"
#include "reports/holy_days_screen.h"
#include "screen/fields.h"
#include "screen/services.h"
#include "screen/testing/headless_terminal.h"
#include "tests/support/screen_text.h"

namespace luntar::test_support {

class ReportFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    services.StopOnCtrlBreak = false;
    services.WindowShadows = true;
    services.WindowShadowAttribute = 0x01;
    services.HideCursor();
    reports::DefineHolyDaysWindows(context);
    services.SetTextBackground(1);
    services.ClearScreen();
    before = services.Cells();
  }

  // Runs the command on the keys scripted so far. True when it returned;
  // false when it was still waiting for a key as the script ran out, with
  // the screen of that wait in LastCells().
  bool Run(const std::function<void(reports::ReportContext&)>& command) {
    try {
      command(context);
      return true;
    } catch (const screen::InputExhausted&) {
      return false;
    }
  }

  const screen::CellBuffer& LastCells() const { return terminal.LastCells(); }
  std::string Row(int row, int left, int right) const {
    return RowText(LastCells(), row, left, right);
  }
  std::string Attributes(int row, int left, int right) const {
    return RowAttributeRuns(LastCells(), row, left, right);
  }

  screen::HeadlessTerminal terminal;
  screen::Services services{terminal};
  screen::FieldServices fields{services};
  // The bytes that reach a device or file through the ESC/P output.
  printer::MemoryPrinter printer;
  printer::EscpPagePrinter pagePrinter{printer};
  reports::ReportContext context{services, fields, pagePrinter};
  screen::CellBuffer before;  // the blue screen before the command
};

}  // namespace luntar::test_support
