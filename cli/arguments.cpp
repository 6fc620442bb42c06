#include "cli/arguments.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <vector>

#include "calendar/pipeline.h"
#include "luntar/version.h"
#include "process/argument_quoting.h"

namespace luntar::cli {
namespace {

using process::QuotedArgument;

constexpr std::string_view Usage =
    "Usage: luntar-dates [--csv | --format FORMAT] [--output FILE] FIRST [LAST]\n"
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
    "  --csv            write comma-separated rows\n"
    "                   (year,era,holy_day,weekday,month,day,calendar)\n"
    "  --format FORMAT  plain (the default), csv, or pdf: the pages of the\n"
    "                   printed listing, as luntar prints them, on US Letter or\n"
    "                   on the paper that LUNTAR_PAPER names (a4 or letter)\n"
    "  --output FILE    write FILE, replaced whole, instead of standard output\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "  --               end the options\n";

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

struct FormatName {
  std::string_view name;
  OutputFormat format;
};
constexpr FormatName FormatNames[] = {
    {"plain", OutputFormat::Plain}, {"csv", OutputFormat::Csv}, {"pdf", OutputFormat::Pdf}};

// "--name VALUE" or "--name=VALUE": the value, taking the next argument in
// the first form; nullopt when `argument` is not that option.
std::optional<std::string_view> OptionValue(std::string_view name, std::string_view argument,
                                            std::span<const std::string_view> arguments,
                                            std::size_t& at) {
  if (argument == name) {
    if (at + 1 == arguments.size()) return std::string_view();
    return arguments[++at];
  }
  if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=') {
    return argument.substr(name.size() + 1);
  }
  return std::nullopt;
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
  std::optional<std::string> output;
  std::vector<std::string_view> years;
  bool optionsEnded = false;

  // Help and version answer at once, whatever else the line holds.
  for (const std::string_view argument : arguments) {
    if (argument == "--") break;
    if (argument == "--help") return HelpRequest{};
    if (argument == "--version") return VersionRequest{};
  }
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string_view argument = arguments[at];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && LooksLikeOption(argument)) {
      if (argument == "--csv") {
        format = OutputFormat::Csv;
      } else if (const auto name = OptionValue("--format", argument, arguments, at)) {
        const auto* known = std::ranges::find(FormatNames, *name, &FormatName::name);
        if (known == std::end(FormatNames)) {
          return ArgumentError{"unknown format " + QuotedArgument(*name) + " (plain, csv or pdf)"};
        }
        format = known->format;
      } else if (const auto file = OptionValue("--output", argument, arguments, at)) {
        if (file->empty()) return ArgumentError{"--output needs the name of a file"};
        output = std::string(*file);
      } else {
        return ArgumentError{"unknown option " + QuotedArgument(argument) + " (see luntar-dates --help)"};
      }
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
  auto parsed = ParseRange(format, years.front(), years.back());
  if (auto* request = std::get_if<DatesRequest>(&parsed)) request->output = std::move(output);
  return parsed;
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
