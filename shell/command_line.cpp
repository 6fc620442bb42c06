#include "shell/command_line.h"

#include "luntar/version.h"
#include "process/argument_quoting.h"

namespace luntar::shell {

namespace {

constexpr std::string_view Usage =
    "Usage: luntar\n"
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
    "Options:\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

std::string Misuse(std::string_view what) {
  return std::string(ProgramName) + ": " + std::string(what) + "\nTry 'luntar --help'.\n";
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
  if (arguments.empty()) return {};
  const std::string_view first = arguments.front();
  if (arguments.size() > 1) {
    return {CommandLineAction::UsageError, Misuse("too many arguments")};
  }
  if (first == "--help") return {CommandLineAction::ShowHelp, {}};
  if (first == "--version") return {CommandLineAction::ShowVersion, {}};
  return {CommandLineAction::UsageError, Misuse("unknown argument " + process::QuotedArgument(first))};
}

std::string UsageText() { return std::string(Usage); }

std::string VersionLine() { return luntar::VersionLine(ProgramName); }

}  // namespace luntar::shell
