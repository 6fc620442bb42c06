#include "cli/arguments.h"

#include <cstddef>
#include <optional>
#include <vector>

#include "calendar/pipeline.h"
#include "luntar/version.h"
#include "process/argument_quoting.h"

namespace luntar::cli {
namespace {

using process::QuotedArgument;

constexpr std::string_view Usage =
    "Usage: luntar-dates [--csv] FIRST [LAST]\n"
    "       luntar-dates --help | --version\n"
    "\n"
    "Prints the weekday and the Roman date (Julian up to AD 1582, Gregorian from\n"
    "AD 1583) of the eight annual Holy Days of the fixed Hebrew calendar for each\n"
    "year from FIRST to LAST. LAST defaults to FIRST.\n"
    "\n"
    "A year is written 1989, 1989AD, 500BC or -500 (a negative year is BC), from\n"
    "3761 BC to AD 9999. There is no year 0: AD 1 follows 1 BC.\n"
    "\n"
    "Options:\n"
    "  --csv      write comma-separated rows\n"
    "             (year,era,holy_day,weekday,month,day,calendar)\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "  --         end the options\n";

// Any magnitude above this is out of range anyway; saturating here keeps
// arbitrarily long digit strings from overflowing.
constexpr std::int32_t MagnitudeCap = 1'000'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsIgnoringCase(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (ToUpper(text[i]) != upper[i]) return false;
  }
  return true;
}

ArgumentError NotAYear(std::string_view text) {
  return {QuotedArgument(text) + " is not a year (write it as 1989, 1989AD, 500BC or -500)"};
}

// A year as 1989, 1989AD, 500BC or -500 (case-insensitive era), or why not.
std::variant<std::int16_t, ArgumentError> ParseYear(std::string_view text) {
  std::string_view rest = text;
  const bool minus = rest.starts_with('-');
  if (minus) rest.remove_prefix(1);

  std::int32_t magnitude = 0;
  std::size_t digitCount = 0;
  while (digitCount < rest.size() && IsDigit(rest[digitCount])) {
    const std::int32_t digit = rest[digitCount] - '0';
    magnitude = magnitude >= MagnitudeCap ? MagnitudeCap : magnitude * 10 + digit;
    ++digitCount;
  }
  if (digitCount == 0) return NotAYear(text);

  const std::string_view era = rest.substr(digitCount);
  bool isBc = minus;
  if (EqualsIgnoringCase(era, "BC")) {
    isBc = true;
  } else if (!era.empty() && !EqualsIgnoringCase(era, "AD")) {
    return NotAYear(text);
  }
  // A sign and an era together would say the era twice.
  if (minus && !era.empty()) return NotAYear(text);

  const std::int32_t year = isBc ? -magnitude : magnitude;
  if (const std::string_view reason = calendar::UnsupportedYearReason(year); !reason.empty()) {
    return ArgumentError{"year " + QuotedArgument(text) + " is out of range: " + std::string(reason)};
  }
  return static_cast<std::int16_t>(year);
}

bool LooksLikeOption(std::string_view argument) {
  // "-500" is a BC year, and "-" alone is left to the year parser to refuse.
  return argument.size() > 1 && argument[0] == '-' && !IsDigit(argument[1]);
}

ParsedArguments ParseRange(OutputFormat format, std::string_view firstText,
                           std::string_view lastText) {
  const auto first = ParseYear(firstText);
  if (const auto* error = std::get_if<ArgumentError>(&first)) return *error;
  const auto last = ParseYear(lastText);
  if (const auto* error = std::get_if<ArgumentError>(&last)) return *error;

  const std::int16_t firstYear = std::get<std::int16_t>(first);
  const std::int16_t lastYear = std::get<std::int16_t>(last);
  if (lastYear < firstYear) {
    return ArgumentError{"the last year " + QuotedArgument(lastText) + " lies before the first year " +
                         QuotedArgument(firstText)};
  }
  return DatesRequest{format, firstYear, lastYear};
}

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string_view> arguments) {
  OutputFormat format = OutputFormat::Plain;
  std::vector<std::string_view> years;
  bool optionsEnded = false;

  for (const std::string_view argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && LooksLikeOption(argument)) {
      // Help and version answer at once, whatever else the line holds.
      if (argument == "--help") return HelpRequest{};
      if (argument == "--version") return VersionRequest{};
      if (argument != "--csv") {
        return ArgumentError{"unknown option " + QuotedArgument(argument) + " (see luntar-dates --help)"};
      }
      format = OutputFormat::Csv;
    } else {
      years.push_back(argument);
    }
  }

  if (years.empty()) {
    return ArgumentError{"no year given (usage: luntar-dates [--csv] FIRST [LAST])"};
  }
  if (years.size() > 2) {
    return ArgumentError{"too many years: " + QuotedArgument(years[2]) +
                         " after FIRST and LAST (usage: luntar-dates [--csv] FIRST [LAST])"};
  }
  return ParseRange(format, years.front(), years.back());
}

ParsedArguments ParseArguments(int argc, const char* const* argv) {
  std::vector<std::string_view> arguments;
  for (int index = 1; argv != nullptr && index < argc; ++index) {
    if (argv[index] != nullptr) arguments.emplace_back(argv[index]);
  }
  return ParseArguments(arguments);
}

std::string_view UsageText() { return Usage; }

std::string VersionLine() { return luntar::VersionLine(ToolName); }

}  // namespace luntar::cli
