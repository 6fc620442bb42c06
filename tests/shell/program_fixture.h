#pragma once
// The whole program on the headless terminal with an in-memory printer, and
// key scripts written as text: plain characters as themselves, named keys in
// braces ("{Down}", "{Esc}", "{Enter}", "{PgDn}", "{CtrlC}", ...), mouse
// events in braces at a screen row and column ("{Click 2,18}",
// "{WheelDown 12,40}", "{WheelUp 12,40}").

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "printer/page_printer.h"
#include "printer/printer_port.h"
#include "printer/testing/memory_printers.h"
#include "screen/testing/headless_terminal.h"
#include "shell/program.h"
#include "tests/support/screen_text.h"

namespace luntar::test_support {

void Script(screen::HeadlessTerminal& terminal, std::string_view keys);

class ProgramFixture : public ::testing::Test {
 protected:
  // Runs the program from its start on the keys. The exit status when it
  // ended; nullopt when it was still waiting for a key as the script ran out.
  std::optional<int> RunProgramOn(std::string_view keys);

  // Starts the program and runs the command loop on the keys, keeping the
  // program for inspection; true when the loop ended.
  bool StartAndLoop(std::string_view keys);

  const screen::CellBuffer& Screen() const { return terminal.LastCells(); }
  std::string Row(int row, int left = 1, int right = 80) const {
    return RowText(Screen(), row, left, right);
  }
  std::string Attributes(int row, int left = 1, int right = 80) const {
    return RowAttributeRuns(Screen(), row, left, right);
  }

  screen::HeadlessTerminal terminal;
  // The bytes that reach a device or file through the ESC/P output.
  printer::MemoryPrinter printer;
  printer::EscpPagePrinter pagePrinter{printer};
  shell::Program program{terminal, pagePrinter};
};

// The screen that the program shows after the keys, from a fresh start.
screen::CellBuffer ScreenAfter(std::string_view keys);

}  // namespace luntar::test_support
