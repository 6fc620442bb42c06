#pragma once
// The command line of luntar-dates:
//   luntar-dates [OPTION]... [FIRST [LAST]]
// with the options --format FORMAT, --csv, -o/--output FILE, --place PLACE,
// --next, -h/--help and -V/--version in the GNU forms (process/command_options.h). Parsing never
// fails on any input: every argument list gives either a request or a
// one-line message.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "cli/output_formats.h"
#include "process/command_options.h"

namespace luntar::cli {

inline constexpr std::string_view ToolName = "luntar-dates";

// The value of --output that means standard output.
inline constexpr std::string_view StandardOutputName = "-";

// A validated range: both years lie from 3761 BC to AD 9999 (or from the
// format's earliest year), neither is 0, and lastYear is not before firstYear.
struct DatesRequest {
  OutputFormat format = OutputFormat::Plain;
  std::int16_t firstYear = 0;
  std::int16_t lastYear = 0;
  // --output FILE, replaced whole; nullopt for standard output.
  std::optional<std::string> output = std::nullopt;
  std::optional<std::string> place = std::nullopt;  // --place PLACE, as typed
  friend bool operator==(const DatesRequest&, const DatesRequest&) = default;
};

// --next: the Holy Day now in progress, or else the next one, as one line
// (plain) or one JSON object (json).
struct NextRequest {
  OutputFormat format = OutputFormat::Plain;
  std::optional<std::string> place = std::nullopt;  // --place PLACE, as typed
  friend bool operator==(const NextRequest&, const NextRequest&) = default;
};

struct HelpRequest {
  friend bool operator==(const HelpRequest&, const HelpRequest&) = default;
};
struct VersionRequest {
  friend bool operator==(const VersionRequest&, const VersionRequest&) = default;
};

// What was wrong, without the tool name; the caller prefixes it.
struct ArgumentError {
  std::string message;
  friend bool operator==(const ArgumentError&, const ArgumentError&) = default;
};

using ParsedArguments =
    std::variant<DatesRequest, NextRequest, HelpRequest, VersionRequest, ArgumentError>;

// `arguments` excludes the program name. Without a year the request is for
// `currentYear`, the year of the local clock.
ParsedArguments ParseArguments(std::span<const std::string_view> arguments,
                               std::int32_t currentYear);
ParsedArguments ParseArguments(int argc, const char* const* argv, std::int32_t currentYear);

// The options, in the order that --help lists them.
std::span<const process::OptionSpec> DatesOptions();

// "luntar-dates 1.11\n": what --version begins with.
std::string VersionLine();

}  // namespace luntar::cli
