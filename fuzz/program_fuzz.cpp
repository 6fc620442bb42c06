// Fuzz target over the whole program, in-process: start-up with the title
// screen, the menu and every command, on the headless terminal with an
// in-memory printer, fed the fuzzer's bytes as keys.
//
// Input: the keys in the PC form the program reads them. Every byte is a
// plain key's code, except that a 0 byte and the byte after it are one
// extended key with that scan code (0 H is Up, 0 Q is PgDn), and a 255 byte
// and the three after it are a mouse event: the action (its value mod 3: a
// left click, the wheel up, the wheel down), the row (mod 29, less 1) and
// the column (mod 86, less 2), so that the margin of a larger terminal
// comes in too. Inputs of odd length run on a monochrome terminal, so both
// attribute mappings are used.
//
// Checked after every command: the screen, the current window and the text
// attribute are exactly as they were when the menu returned; no window is
// left on the stack and windows are not defined without bound; nothing but
// "Print" reaches the printer, and what it prints is a well-formed listing;
// only "Terminate Job" ends the loop. The run ends when the keys run out
// (the normal end) or after "Terminate Job", which must leave a blank black
// screen and the underline cursor. Any other way out is a fault, and so is
// any sanitizer report.
//
// With PROGRAM_FUZZ_TRACE set, each command and listing is logged to standard
// error, to follow what a saved input does.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/listing_check.h"
#include "printer/page_printer.h"
#include "printer/printer_port.h"
#include "printer/testing/memory_printers.h"
#include "screen/services.h"
#include "screen/terminal.h"
#include "screen/testing/headless_terminal.h"
#include "shell/main_menu.h"
#include "shell/program.h"

namespace {

using luntar::fuzz::Check;
using luntar::screen::Attribute;
using luntar::screen::CellBuffer;
using luntar::screen::ItemKey;
using luntar::screen::KeyPress;
using luntar::screen::Rectangle;
using luntar::shell::Program;
namespace item_keys = luntar::shell::item_keys;
namespace keys = luntar::screen::keys;

// The two Holy Days windows, the print dialog and the fifteen pages of
// information screens, each kept at most once: a window defined anew at
// every showing must replace the one before, not pile up.
constexpr std::size_t MaxDefinedWindows = 18;

const bool Tracing = std::getenv("PROGRAM_FUZZ_TRACE") != nullptr;

constexpr std::uint8_t MouseEventByte = 255;
constexpr std::size_t MouseEventBytes = 3;  // after the 255

KeyPress MouseEventOf(const std::uint8_t* bytes) {
  using luntar::screen::MouseAction;
  constexpr MouseAction Actions[] = {MouseAction::LeftClick, MouseAction::WheelUp,
                                     MouseAction::WheelDown};
  return luntar::screen::MouseEvent(Actions[bytes[0] % 3], bytes[1] % 29 - 1, bytes[2] % 86 - 2);
}

std::vector<KeyPress> KeysOf(const std::uint8_t* data, std::size_t size) {
  std::vector<KeyPress> pressed;
  for (std::size_t index = 0; index < size; ++index) {
    if (data[index] == MouseEventByte) {
      if (index + MouseEventBytes >= size) break;
      pressed.push_back(MouseEventOf(data + index + 1));
      index += MouseEventBytes;
    } else if (data[index] != keys::Extended) {
      pressed.push_back({data[index], 0});
    } else if (index + 1 < size) {
      pressed.push_back({keys::Extended, data[++index]});
    }
  }
  return pressed;
}

struct ScreenState {
  CellBuffer cells;
  Rectangle currentWindow;
  Attribute textAttribute = 0;
};

ScreenState StateOf(const Program& program) {
  return {program.services.Cells(), program.services.CurrentWindow(),
          program.services.TextAttribute()};
}

std::string CommandName(ItemKey key) { return "after the command of item " + std::to_string(key); }

void CheckWindows(const Program& program, const std::string& where) {
  Check(program.services.WindowStackDepth() == 0, "no window remains shown", where);
  Check(program.services.DefinedWindowCount() <= MaxDefinedWindows,
        "windows are replaced, not piled up",
        where + ": " + std::to_string(program.services.DefinedWindowCount()) + " defined");
}

void CheckAfterCommand(const Program& program, const ScreenState& before, ItemKey key,
                       std::string_view printed) {
  const std::string where = CommandName(key);
  const ScreenState after = StateOf(program);
  Check(after.cells == before.cells, "a command leaves the screen as the menu left it", where);
  Check(after.currentWindow == before.currentWindow, "a command restores the current window",
        where);
  Check(after.textAttribute == before.textAttribute, "a command restores the text attribute",
        where);
  CheckWindows(program, where);
  Check(program.quitRequested == (key == item_keys::TerminateJob),
        "only Terminate Job ends the command loop", where);

  if (key != item_keys::Print) {
    Check(printed.empty(), "only Print writes to the printer", where);
  } else if (!printed.empty()) {
    const auto listing = luntar::fuzz::CheckPrintedListing(printed);
    if (Tracing) {
      std::fprintf(stderr, "  printed %zu years (%d to %d) on %zu pages\n", listing.years,
                   listing.firstYear, listing.lastYear, listing.pages);
    }
  }
}

void CheckShutDown(const Program& program, const luntar::screen::HeadlessTerminal& terminal) {
  const CellBuffer& cells = program.services.Cells();
  for (int row = 1; row <= luntar::screen::ScreenRows; ++row) {
    for (int column = 1; column <= luntar::screen::ScreenColumns; ++column) {
      const auto& cell = cells.At(row, column);
      Check(cell.character == ' ' && (cell.attribute & 0x70) == 0,
            "the program ends on a blank black screen",
            "row " + std::to_string(row) + ", column " + std::to_string(column));
    }
  }
  Check(terminal.LastCells() == cells, "the last screen reaches the terminal");
  Check(terminal.LastCursor().shape == luntar::screen::CursorShape::Line,
        "the program ends with the underline cursor");
}

// The shell's own command loop, with the checks between the commands.
void RunCheckedCommandLoop(Program& program, const luntar::printer::MemoryPrinter& printer) {
  ScreenState before;
  std::size_t printedBefore = 0;
  luntar::shell::CommandHooks hooks;
  hooks.menuReturned = [&program](ItemKey, std::uint8_t endingKey) {
    Check(endingKey == keys::Enter || endingKey == keys::Esc, "the menu returns with Enter or Esc",
          std::to_string(endingKey));
    CheckWindows(program, "when the menu returns");
  };
  hooks.beforeCommand = [&](ItemKey chosen) {
    if (Tracing) std::fprintf(stderr, "command of item %d\n", chosen);
    before = StateOf(program);
    printedBefore = printer.Bytes().size();
  };
  hooks.afterCommand = [&](ItemKey chosen) {
    CheckAfterCommand(program, before, chosen,
                      std::string_view(printer.Bytes()).substr(printedBefore));
  };
  luntar::shell::RunCommandLoop(program, hooks);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using luntar::screen::ColourMode;
  luntar::screen::HeadlessTerminal terminal(size % 2 == 1 ? ColourMode::Monochrome
                                                          : ColourMode::Colour);
  for (const KeyPress key : KeysOf(data, size)) terminal.Queue(key);
  luntar::printer::MemoryPrinter printer;
  luntar::printer::EscpPagePrinter pagePrinter(printer);
  Program program(terminal, pagePrinter);

  try {
    luntar::shell::StartUp(program);
    CheckWindows(program, "after start-up");
    RunCheckedCommandLoop(program, printer);
  } catch (const luntar::screen::InputExhausted&) {
    return 0;  // the keys ran out: the normal end of a run
  } catch (const std::exception& error) {
    luntar::fuzz::InvariantBroken("the program ends only through Terminate Job", error.what());
  }
  luntar::shell::ShutDown(program);
  CheckShutDown(program, terminal);
  return 0;
}
