#include "cli/arguments.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "calendar/era.h"
#include "luntar/version.h"
#include "process/argument_quoting.h"

namespace luntar::cli {
namespace {

using process::QuotedArgument;

// Any magnitude above this is out of range anyway; saturating here keeps
// arbitrarily long digit strings from overflowing.
constexpr std::int32_t MagnitudeCap = 1'000'000;

constexpr std::string_view UsageHint = "(usage: luntar-dates [OPTION]... [FIRST [LAST]])";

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
    return ArgumentError{"year " + QuotedArgument(text) +
                         " is out of range: " + std::string(reason)};
  }
  return static_cast<std::int16_t>(year);
}

bool LooksLikeOption(std::string_view argument) {
  // "-500" is a BC year, and "-" alone is left to the year parser to refuse.
  return argument.size() > 1 && argument[0] == '-' && !IsDigit(argument[1]);
}

// What the options have said so far.
struct OptionState {
  const OutputFormatInfo* format = nullptr;
  std::string_view formatOption;  // as typed, for a message about a second one
  std::optional<std::string_view> output;
  std::optional<std::string_view> place;
  bool next = false;
};

// An option's work: nullopt to go on with the next argument, or the final
// answer (help, version, or what was wrong).
using OptionAction = std::optional<ParsedArguments> (*)(OptionState& state, std::string_view option,
                                                        std::string_view value);

struct OptionSpec {
  std::string_view longName;
  std::string_view shortName;  // empty when there is none
  bool takesValue;
  OptionAction action;
};

std::string FormatHint() { return "(write --format " + std::string(OutputFormatChoices()) + ")"; }

// What the value of an option is, for a message about a missing one.
std::string ValueHint(std::string_view option) {
  if (option.starts_with("--output")) return "(the name of the file to write)";
  if (option.starts_with("--place")) return "(write --place ZONE, LAT,LON,ZONE or local)";
  return FormatHint();
}

std::optional<ParsedArguments> ChooseFormat(OptionState& state, std::string_view option,
                                            const OutputFormatInfo& format) {
  // A script may say --csv twice; two different formats cannot both be met.
  if (state.format != nullptr && state.format != &format) {
    return ArgumentError{"two formats given, " + QuotedArgument(state.formatOption) + " and " +
                         QuotedArgument(option) + " (give only one)"};
  }
  state.format = &format;
  state.formatOption = option;
  return std::nullopt;
}

std::optional<ParsedArguments> FormatOption(OptionState& state, std::string_view option,
                                            std::string_view value) {
  const OutputFormatInfo* format = FindOutputFormat(value);
  if (format == nullptr) {
    return ArgumentError{"unknown format " + QuotedArgument(value) + " " + FormatHint()};
  }
  return ChooseFormat(state, option, *format);
}

std::optional<ParsedArguments> CsvOption(OptionState& state, std::string_view option,
                                         std::string_view) {
  return ChooseFormat(state, option, InfoOf(OutputFormat::Csv));
}

std::optional<ParsedArguments> OutputOption(OptionState& state, std::string_view option,
                                            std::string_view value) {
  if (value.empty()) {
    return ArgumentError{"option " + QuotedArgument(option) + " needs a value " +
                         ValueHint(option)};
  }
  if (state.output && *state.output != value) {
    return ArgumentError{"two outputs given, " + QuotedArgument(*state.output) + " and " +
                         QuotedArgument(value) + " (give only one)"};
  }
  state.output = value;
  return std::nullopt;
}

// The place is read, from the system's zone files, once the whole command
// line is known to be right (main.cpp).
std::optional<ParsedArguments> PlaceOption(OptionState& state, std::string_view,
                                           std::string_view value) {
  if (state.place && *state.place != value) {
    return ArgumentError{"two places given, " + QuotedArgument(*state.place) + " and " +
                         QuotedArgument(value) + " (give only one)"};
  }
  state.place = value;
  return std::nullopt;
}

std::optional<ParsedArguments> NextOption(OptionState& state, std::string_view, std::string_view) {
  state.next = true;
  return std::nullopt;
}

std::optional<ParsedArguments> HelpOption(OptionState&, std::string_view, std::string_view) {
  return HelpRequest{};
}

std::optional<ParsedArguments> VersionOption(OptionState&, std::string_view, std::string_view) {
  return VersionRequest{};
}

constexpr std::array<OptionSpec, 7> Options = {{
    {"--format", "", true, FormatOption},
    {"--output", "", true, OutputOption},
    {"--csv", "", false, CsvOption},
    {"--place", "", true, PlaceOption},
    {"--next", "", false, NextOption},
    {"--help", "-h", false, HelpOption},
    {"--version", "-V", false, VersionOption},
}};

// The option that `argument` names, with its value when it is written as
// --name=value; nullptr when it names none.
const OptionSpec* FindOption(std::string_view argument, std::optional<std::string_view>& value) {
  value.reset();
  for (const OptionSpec& option : Options) {
    if (argument == option.longName ||
        (!option.shortName.empty() && argument == option.shortName)) {
      return &option;
    }
    if (option.takesValue && argument.starts_with(option.longName) &&
        argument.substr(option.longName.size()).starts_with('=')) {
      value = argument.substr(option.longName.size() + 1);
      return &option;
    }
  }
  return nullptr;
}

ParsedArguments ParseRange(const OutputFormatInfo& format, std::string_view firstText,
                           std::string_view lastText) {
  const auto first = ParseYear(firstText);
  if (const auto* error = std::get_if<ArgumentError>(&first)) return *error;
  const auto last = ParseYear(lastText);
  if (const auto* error = std::get_if<ArgumentError>(&last)) return *error;

  const std::int16_t firstYear = std::get<std::int16_t>(first);
  const std::int16_t lastYear = std::get<std::int16_t>(last);
  if (lastYear < firstYear) {
    return ArgumentError{"the last year " + QuotedArgument(lastText) +
                         " lies before the first year " + QuotedArgument(firstText)};
  }
  if (format.earliestYear && firstYear < *format.earliestYear) {
    return ArgumentError{"year " + QuotedArgument(firstText) + " is out of range for --format " +
                         std::string(format.name) + ": " + std::string(format.earliestYearReason)};
  }
  return DatesRequest{format.format, firstYear, lastYear};
}

std::string CurrentYearText(std::int32_t currentYear) {
  return currentYear < 0 ? std::to_string(-static_cast<std::int64_t>(currentYear)) + "BC"
                         : std::to_string(currentYear);
}

// --next answers for the moment of the run: it takes no years, and writes
// one line or one JSON object.
ParsedArguments NextOf(const OptionState& state, const OutputFormatInfo& format,
                       const std::vector<std::string_view>& years,
                       const std::optional<std::string>& place) {
  if (!years.empty()) {
    return ArgumentError{"--next takes no year: " + QuotedArgument(years.front()) +
                         " (it gives the Holy Day now in progress, or else the next one)"};
  }
  if (format.format != OutputFormat::Plain && format.format != OutputFormat::Json) {
    return ArgumentError{"--next writes plain or json, not " + std::string(format.name)};
  }
  if (state.output) {
    return ArgumentError{"--next writes one line to standard output, not to --output"};
  }
  return NextRequest{format.format, place};
}

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string_view> arguments,
                               std::int32_t currentYear) {
  OptionState state;
  std::vector<std::string_view> years;
  bool optionsEnded = false;

  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string_view argument = arguments[index];
    if (optionsEnded || !LooksLikeOption(argument)) {
      years.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    std::optional<std::string_view> value;
    const OptionSpec* option = FindOption(argument, value);
    if (option == nullptr) {
      return ArgumentError{"unknown option " + QuotedArgument(argument) +
                           " (see luntar-dates --help)"};
    }
    if (option->takesValue && !value) {
      if (index + 1 == arguments.size()) {
        return ArgumentError{"option " + QuotedArgument(argument) + " needs a value " +
                             ValueHint(argument)};
      }
      value = arguments[++index];
    }
    if (auto answer = option->action(state, argument, value.value_or(std::string_view{}))) {
      return *std::move(answer);
    }
  }

  const OutputFormatInfo& format =
      state.format != nullptr ? *state.format : InfoOf(OutputFormat::Plain);
  const auto place = state.place ? std::optional<std::string>(*state.place) : std::nullopt;
  if (state.next) return NextOf(state, format, years, place);
  if (years.size() > 2) {
    return ArgumentError{"too many years: " + QuotedArgument(years[2]) + " after FIRST and LAST " +
                         std::string(UsageHint)};
  }
  const std::string current = CurrentYearText(currentYear);
  ParsedArguments parsed = years.empty() ? ParseRange(format, current, current)
                                         : ParseRange(format, years.front(), years.back());
  if (auto* request = std::get_if<DatesRequest>(&parsed); request != nullptr && state.output) {
    request->output = std::string(*state.output);
  }
  if (auto* request = std::get_if<DatesRequest>(&parsed)) request->place = place;
  return parsed;
}

ParsedArguments ParseArguments(int argc, const char* const* argv, std::int32_t currentYear) {
  std::vector<std::string_view> arguments;
  for (int index = 1; argv != nullptr && index < argc; ++index) {
    if (argv[index] != nullptr) arguments.emplace_back(argv[index]);
  }
  return ParseArguments(arguments, currentYear);
}

std::string VersionLine() { return luntar::VersionLine(ToolName); }

}  // namespace luntar::cli
