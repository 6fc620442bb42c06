#pragma once
// The program's outer shell: start-up, the command loop over the menu, and
// shut-down. It runs on any Terminal and PagePrinter, so the whole program can
// be driven in-process on the headless terminal with an in-memory printer
// (screen/testing/, printer/testing/).

#include <cstdint>
#include <functional>

#include "place/holy_day_times.h"
#include "printer/page_printer.h"
#include "reports/report_context.h"
#include "screen/fields.h"
#include "screen/menu.h"
#include "screen/services.h"
#include "screen/terminal.h"

namespace luntar::shell {

inline constexpr int NormalExit = 0;

struct Program {
  Program(screen::Terminal& terminal, printer::PagePrinter& printer,
          const place::SunsetClock* sunsets = nullptr);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  screen::Services services;
  screen::FieldServices fields;
  screen::MenuServices menus;
  reports::ReportContext reports;
  screen::MenuHandle mainMenu = nullptr;
  bool quitRequested = false;
};

// Settings, the Holy Days windows, the blue screen, the title and the menu.
void StartUp(Program& program);
// Observers of the command loop, for checks between the commands (the fuzz
// target's invariants); the program itself passes none.
struct CommandHooks {
  std::function<void(screen::ItemKey chosen, std::uint8_t endingKey)> menuReturned;
  std::function<void(screen::ItemKey chosen)> beforeCommand;
  std::function<void(screen::ItemKey chosen)> afterCommand;
};

// Lets the user choose and runs the chosen commands until "Terminate Job".
void RunCommandLoop(Program& program, const CommandHooks& hooks = {});
// A blank black screen and the underline cursor, shown on the terminal.
void ShutDown(Program& program);

// The whole run; returns the exit status. A failed printer write ends it at
// once with PrinterFailure; CtrlBreakStop, and whatever the terminal throws
// (a test terminal whose keys have run out), pass through as well. With
// `sunsets`, the results and the listing show when each day begins at
// that place.
int RunProgram(screen::Terminal& terminal, printer::PagePrinter& printer,
               const place::SunsetClock* sunsets = nullptr);

}  // namespace luntar::shell
