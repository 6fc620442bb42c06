/*
 * Finds the function that carries out a chosen menu item, by searching a fixed table for the
 * item's key. Small adapters give the handlers one signature: information screens receive only the
 * screen services, reports receive their own part of Program, and quitting just sets a flag there.
 */
#include "shell/commands.h"

#include <array>

#include "reports/holy_days_screen.h"
#include "reports/printed_listing.h"
#include "shell/info/info_screens.h"
#include "shell/main_menu.h"
#include "shell/program.h"

namespace luntar::shell {

namespace {

namespace keys = item_keys;

struct CommandRow {
  screen::ItemKey key;
  Command command;
};

// An information screen needs only the screen services.
template <void (*Show)(screen::Services&)>
void Info(Program& program) {
  Show(program.services);
}

void FindHolyDays(Program& program) { reports::FindHolyDays(program.reports); }
void PrintHolyDays(Program& program) { reports::PrintHolyDays(program.reports); }
// Returns normally after setting the flag, so whoever runs the commands must look at it to stop.
void TerminateJob(Program& program) { program.quitRequested = true; }

// Show is a template argument, so each Info<...> is a plain function whose address fits Command.
constexpr auto CommandTable = std::to_array<CommandRow>({
    {keys::Execute, FindHolyDays},
    {keys::Print, PrintHolyDays},
    {keys::Miscellaneous, Info<ShowMiscellaneous>},
    {keys::Help, Info<ShowHowToUse>},
    {keys::About, Info<ShowAbout>},
    {keys::Molad, Info<ShowMolad>},
    {keys::HebrewCalendar, Info<ShowHebrewCalendarPage1>},
    {keys::Overview, Info<ShowOverviewPage1>},
    {keys::Passover, Info<ShowPassover>},
    {keys::UnleavenedBread, Info<ShowUnleavenedBread>},
    {keys::Pentecost, Info<ShowPentecost>},
    {keys::Trumpets, Info<ShowTrumpets>},
    {keys::Atonement, Info<ShowAtonement>},
    {keys::Tabernacles, Info<ShowTabernacles>},
    {keys::LastGreatDay, Info<ShowLastGreatDay>},
    {keys::TerminateJob, TerminateJob},
});

}  // namespace

Command FindCommand(screen::ItemKey key) {
  for (const auto& row : CommandTable) {
    // The first match wins, so a key entered twice would never reach its second row.
    if (row.key == key) return row.command;
  }
  return nullptr;
}

}  // namespace luntar::shell
