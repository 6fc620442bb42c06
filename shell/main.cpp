// luntar: the full-screen program. Exit status 0 after "Terminate Job" (and
// for --help and --version), 1 when there is no usable terminal or memory
// runs out, 2 for wrong arguments or printer settings, and the run-time
// error number after a failed printer write.

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <span>
#include <string>

#include "place/holy_day_times.h"
#include "place/place_reading.h"
#include "printer/printer_choice.h"
#include "printer/printer_failure.h"
#include "process/out_of_memory.h"
#include "process/start_up.h"
#include "screen/terminal.h"
#include "screen/terminal/ncurses_terminal.h"
#include "shell/command_line.h"
#include "shell/program.h"

namespace {

using namespace luntar;

constexpr int NoTerminalStatus = 1;
constexpr int FailureStatus = 1;
constexpr int CtrlBreakStatus = 128 + SIGINT;     // as if the shell's Ctrl-C had ended it
constexpr int TerminalLostStatus = 128 + SIGHUP;  // as if the hang-up had ended it

int Print(const std::string& text) {
  std::cout << text << std::flush;
  return std::cout ? shell::NormalExit : FailureStatus;
}

// The place of --place, or else of LUNTAR_PLACE, with its clock; false after
// telling why it cannot be used.
bool ChoosePlace(const shell::CommandLine& commandLine,
                 std::optional<place::SunsetClock>& sunsets) {
  const char* variable = std::getenv(std::string(place::PlaceVariable).c_str());
  const place::PlaceChoice choice = place::ChoosePlace(
      commandLine.place, variable != nullptr ? std::optional<std::string>(variable) : std::nullopt,
      place::SystemPlaceSources());
  std::string error = choice.error;
  if (error.empty() && choice.place) {
    sunsets = place::SunsetClock::For(*choice.place, error);
    if (!sunsets) error = "time zone " + choice.place->zone + ": " + error;
  }
  if (error.empty()) return true;
  std::cerr << shell::MisuseText(error);
  return false;
}

int RunOnTerminal(const shell::CommandLine& commandLine) {
  // A printer pipe whose reader has gone must fail as a write, not kill us.
  std::signal(SIGPIPE, SIG_IGN);
  // The printer comes first: its failure to open is only reported when the
  // listing writes to it, so the program starts without a printer. Settings
  // that name no printer at all are refused before the screen is taken.
  std::string printerError;
  const auto printer =
      printer::ChoosePrinter(printer::SettingsFromEnvironment(commandLine.printer), printerError);
  if (!printer) {
    std::cerr << shell::MisuseText(printerError);
    return shell::UsageErrorStatus;
  }

  // So is a place that cannot be used: the screen would show no times.
  std::optional<place::SunsetClock> sunsets;
  if (!ChoosePlace(commandLine, sunsets)) return shell::UsageErrorStatus;

  std::string error;
  screen::TerminalOptions options;
  options.mouse = shell::MouseWanted(commandLine, std::getenv("LUNTAR_MOUSE"));
  const auto terminal = screen::OpenTerminal(error, options);
  if (!terminal) {
    std::cerr << shell::ProgramName << ": " << error << '\n';
    return NoTerminalStatus;
  }
  // Every way out gives the terminal back before anything is written to stderr.
  try {
    const int status = shell::RunProgram(*terminal, *printer->pages, sunsets ? &*sunsets : nullptr);
    terminal->Close();
    return status;
  } catch (const printer::PrinterFailure& failure) {
    terminal->Close();
    std::cerr << printer::RuntimeErrorReport(failure);
    return failure.errorNumber;
  } catch (const screen::CtrlBreakStop&) {
    terminal->Close();
    return CtrlBreakStatus;
  } catch (const screen::TerminalLost& lost) {
    terminal->Close();
    std::cerr << shell::ProgramName << ": " << lost.what() << '\n';
    return TerminalLostStatus;
  } catch (const std::bad_alloc&) {
    terminal->Close();
    process::ReportOutOfMemory(shell::ProgramName);
    return process::OutOfMemoryStatus;
  } catch (const std::exception& exception) {
    terminal->Close();
    std::cerr << shell::ProgramName << ": " << exception.what() << '\n';
    return FailureStatus;
  }
}

}  // namespace

int main(int argc, char** argv) {
  process::PrepareProcess();
  try {
    const auto arguments = std::span<const char* const>(argv, static_cast<std::size_t>(argc));
    const shell::CommandLine commandLine = shell::ParseCommandLine(arguments.subspan(1));
    switch (commandLine.action) {
      case shell::CommandLineAction::ShowHelp: return Print(shell::UsageText());
      case shell::CommandLineAction::ShowVersion: return Print(shell::VersionText());
      case shell::CommandLineAction::UsageError:
        std::cerr << commandLine.error;
        return shell::UsageErrorStatus;
      case shell::CommandLineAction::RunProgram: break;
    }
    return RunOnTerminal(commandLine);
  } catch (const std::bad_alloc&) {
    // Before the terminal was taken, or while it was given back.
    process::ReportOutOfMemory(shell::ProgramName);
    return process::OutOfMemoryStatus;
  }
}
