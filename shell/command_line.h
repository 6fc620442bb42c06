#pragma once
// The command line of luntar: nothing or --printer DEST, or --help or --version.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace luntar::shell {

inline constexpr std::string_view ProgramName = "luntar";
inline constexpr int UsageErrorStatus = 2;

enum class CommandLineAction { RunProgram, ShowHelp, ShowVersion, UsageError };

struct CommandLine {
  CommandLineAction action = CommandLineAction::RunProgram;
  std::string error;  // for UsageError: what is wrong, with a hint, ending in a newline
  std::optional<std::string> printer;  // --printer DEST: where the listings go
};

inline constexpr std::string_view PrinterOption = "--printer";

// The arguments after the program name.
CommandLine ParseCommandLine(std::span<const char* const> arguments);

std::string UsageText();    // ends in a newline
// "luntar: WHAT", then the hint to --help, each line ending in a newline.
std::string MisuseText(std::string_view what);
std::string VersionLine();  // "luntar 1.11\n"

}  // namespace luntar::shell
