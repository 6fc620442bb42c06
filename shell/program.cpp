#include "shell/program.h"

#include "reports/holy_days_screen.h"
#include "shell/commands.h"
#include "shell/info/title_screen.h"
#include "shell/main_menu.h"

namespace luntar::shell {

namespace {

using namespace screen::colours;

constexpr screen::Attribute ShadowAttribute = Colours(Blue, Black);
// Only the low three bits count: a blue background.
constexpr int BlueBackground = 145;
constexpr int BlackBackground = 0;
// The title's frame: the whole screen above the menu's help row.
constexpr int TitleLeft = 1, TitleTop = 1, TitleRight = 80, TitleBottom = 24;

}  // namespace

Program::Program(screen::Terminal& terminal, printer::PagePrinter& printer,
                 const place::SunsetClock* sunsets)
    : services(terminal),
      fields(services),
      menus(services),
      reports{services, fields, printer, {}, sunsets} {}

void StartUp(Program& program) {
  auto& services = program.services;
  program.quitRequested = false;
  services.StopOnCtrlBreak = false;
  services.WindowShadows = true;
  services.WindowShadowAttribute = ShadowAttribute;
  // Before the windows are defined, so that both record a hidden cursor; and
  // before the menu is first drawn, so that both keep the initial frame set.
  services.HideCursor();
  reports::DefineHolyDaysWindows(program.reports);
  services.SetTextBackground(BlueBackground);
  services.ClearScreen();
  // The title stays as the backdrop behind the menu and the windows.
  DrawTitleScreen(services, TitleLeft, TitleTop, TitleRight, TitleBottom);
  program.mainMenu = BuildMainMenu(program.menus);
}

void RunCommandLoop(Program& program, const CommandHooks& hooks) {
  // A menu without items gives back Esc at once: the loop would spin for ever.
  const screen::MenuHandle menu = program.mainMenu;
  if (menu == nullptr || !menu->root || menu->root->items.empty()) return;
  while (!program.quitRequested) {
    std::uint8_t endingKey = 0;
    const screen::ItemKey chosen = program.menus.RunMenu(menu, endingKey);
    if (hooks.menuReturned) hooks.menuReturned(chosen, endingKey);
    // Any other ending key is Esc on the top bar: nothing to run.
    if (endingKey != screen::keys::Enter) continue;
    const Command command = FindCommand(chosen);
    if (!command) continue;
    if (hooks.beforeCommand) hooks.beforeCommand(chosen);
    command(program);
    if (hooks.afterCommand) hooks.afterCommand(chosen);
  }
}

void ShutDown(Program& program) {
  auto& services = program.services;
  services.ShowLineCursor();
  services.SetTextBackground(BlackBackground);
  services.ClearScreen();
  services.Present();  // nothing waits after this, so show it now
}

int RunProgram(screen::Terminal& terminal, printer::PagePrinter& printer,
               const place::SunsetClock* sunsets) {
  Program program(terminal, printer, sunsets);
  StartUp(program);
  RunCommandLoop(program);
  ShutDown(program);
  return NormalExit;
}

}  // namespace luntar::shell
