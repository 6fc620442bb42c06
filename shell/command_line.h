#pragma once
// The command line of luntar: the options of the run (--printer DEST,
// --no-mouse), or -h/--help or -V/--version, which answer whatever else is
// given; the GNU forms of process/command_options.h, and no operands.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "process/command_options.h"

namespace luntar::shell {

inline constexpr std::string_view ProgramName = "luntar";
inline constexpr int UsageErrorStatus = 2;

enum class CommandLineAction { RunProgram, ShowHelp, ShowVersion, UsageError };

struct CommandLine {
  CommandLineAction action = CommandLineAction::RunProgram;
  std::string error;  // for UsageError: what is wrong, with a hint, ending in a newline
  std::optional<std::string> printer;  // --printer DEST: where the listings go
  std::optional<std::string> place;    // --place PLACE, as typed: read at start-up
  bool mouse = true;                   // false after --no-mouse
};

// The arguments after the program name.
CommandLine ParseCommandLine(std::span<const char* const> arguments);

// Whether the program takes the mouse: not after --no-mouse, nor when
// LUNTAR_MOUSE (its value, or nullptr when unset) is 0, off, no or false.
bool MouseWanted(const CommandLine& commandLine, const char* luntarMouse);

// The options, in the order that --help lists them.
std::span<const process::OptionSpec> ProgramOptions();

std::string UsageText();  // ends in a newline
// "luntar: WHAT", then the hint to --help, each line ending in a newline.
std::string MisuseText(std::string_view what);
// "luntar 1.11\n", the copyright and the licence.
std::string VersionText();

}  // namespace luntar::shell
