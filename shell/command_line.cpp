#include "shell/command_line.h"

#include <cctype>

#include "luntar/version.h"
#include "process/argument_quoting.h"

namespace luntar::shell {

namespace {

constexpr std::string_view Usage =
    "Usage: luntar [OPTION]...\n"
    "       luntar --help | --version\n"
    "\n"
    "A full-screen program that shows the weekday and the Roman date (Julian up\n"
    "to AD 1582, Gregorian from AD 1583) of the eight annual Holy Days of the\n"
    "fixed Hebrew calendar for any year from 3761 BC to AD 9999, and prints them\n"
    "for a range of years. It needs a terminal of at least 80 x 25.\n"
    "\n"
    "The printer is /dev/lp0, unless LUNTAR_PRINTER names another device or a\n"
    "file; a file is appended to.\n"
    "\n"
    "Keys: the arrows, Enter and the highlighted letters choose in the menu, Esc\n"
    "goes back, F1 shows how to use the program. The mouse works too: a click\n"
    "chooses a menu item, a key hint such as <ESC> or <PgDn> is that key, a\n"
    "click outside a window is Esc, and the wheel turns the pages of a screen.\n"
    "While the program has the mouse, hold Shift and drag to select text.\n"
    "\n"
    "Options:\n"
    "  --no-mouse  leave the mouse to the terminal (so is LUNTAR_MOUSE=0)\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n";

std::string Misuse(std::string_view what) {
  return std::string(ProgramName) + ": " + std::string(what) + "\nTry 'luntar --help'.\n";
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
  CommandLine line;
  for (const std::string_view argument : arguments) {
    if (argument == "--help" || argument == "--version") {
      // Each answers on its own, with nothing else on the line.
      if (arguments.size() > 1) return {CommandLineAction::UsageError, Misuse("too many arguments")};
      line.action = argument == "--help" ? CommandLineAction::ShowHelp : CommandLineAction::ShowVersion;
    } else if (argument == "--no-mouse") {
      line.mouse = false;
    } else {
      return {CommandLineAction::UsageError,
              Misuse("unknown argument " + process::QuotedArgument(argument))};
    }
  }
  return line;
}

bool MouseWanted(const CommandLine& commandLine, const char* luntarMouse) {
  if (!commandLine.mouse) return false;
  if (luntarMouse == nullptr) return true;
  std::string value(luntarMouse);
  for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return value != "0" && value != "off" && value != "no" && value != "false";
}

std::string UsageText() { return std::string(Usage); }

std::string VersionLine() { return luntar::VersionLine(ProgramName); }

}  // namespace luntar::shell
