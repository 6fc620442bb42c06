/*
 * Turns the command line into a single result: a help, version, dates or next request, or an error
 * with its message. The options are parsed first and folded one by one into an OptionState, which
 * catches contradictions between them; only then are the remaining words read as years. A help or
 * version option cuts this short. Nothing is opened or written here: the output name and the place
 * are only copied into the request as text.
 */
#include "cli/arguments.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "calendar/era.h"
#include "luntar/version.h"
#include "process/argument_quoting.h"
#include "process/command_options.h"

namespace luntar::cli {
namespace {

using process::QuotedArgument;

// Any magnitude above this is out of range anyway; saturating here keeps
// arbitrarily long digit strings from overflowing.
constexpr std::int32_t MagnitudeCap = 1'000'000;

constexpr std::string_view UsageHint = "(usage: luntar-dates [OPTION]... [FIRST [LAST]])";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Only `text` is folded, so `upper` has to be given in capitals already.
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
    // The cap is tested before multiplying, so the largest value reached is 999,999 * 10 + 9 =
    // 9,999,999, which fits 32 bits. A further digit sets it back to 1,000,000, still out of
    // range, and the loop goes on counting digits so that the era is found behind them.
    magnitude = magnitude >= MagnitudeCap ? MagnitudeCap : magnitude * 10 + digit;
    ++digitCount;
  }
  // Refuses an empty text, a lone "-" and an era without a number.
  if (digitCount == 0) return NotAYear(text);

  const std::string_view era = rest.substr(digitCount);
  // A minus sign means BC by itself, so -500 and 500BC both end as -500.
  bool isBc = minus;
  if (EqualsIgnoringCase(era, "BC")) {
    isBc = true;
  } else if (!era.empty() && !EqualsIgnoringCase(era, "AD")) {
    return NotAYear(text);
  }
  // A sign and an era together would say the era twice.
  if (minus && !era.empty()) return NotAYear(text);

  const std::int32_t year = isBc ? -magnitude : magnitude;
  // The range is checked on the 32-bit value, before the cast below: 70000 is refused here, where
  // narrowing it first would have turned it into the year 4464.
  if (const std::string_view reason = calendar::UnsupportedYearReason(year); !reason.empty()) {
    return ArgumentError{"year " + QuotedArgument(text) +
                         " is out of range: " + std::string(reason)};
  }
  return static_cast<std::int16_t>(year);
}

constexpr std::array<process::OptionSpec, 5> OwnOptions = {{
    {"format", '\0', "FORMAT", "write FORMAT, one of those below; plain by default"},
    {"csv", '\0', {}, "the same as --format=csv"},
    {"output", 'o', "FILE",
     "write FILE instead of standard output ('-': standard output); FILE is replaced only once "
     "the new one is whole"},
    {"place", '\0', "PLACE",
     "also when each Holy Day begins and ends at PLACE (see below; LUNTAR_PLACE gives one too)"},
    {"next",
     '\0',
     {},
     "the Holy Day now in progress at the place, or else the next one, as one line (or one "
     "JSON object)"},
}};
constexpr auto Options = process::WithCommonOptions(OwnOptions);

// What the options have said so far.
struct OptionState {
  // Null until a format is chosen, which keeps an explicit plain apart from the default:
  // --format=plain --csv is a contradiction, --csv alone is not.
  const OutputFormatInfo* format = nullptr;
  // Both texts are views, copied into strings of their own when a request is built.
  std::optional<std::string_view> output;
  std::optional<std::string_view> place;
  bool next = false;
};

std::string FormatHint() { return "(write --format " + std::string(OutputFormatChoices()) + ")"; }

// What the value of an option is, for a message about a missing one.
std::string ValueHint(const process::OptionSpec& option) {
  if (option.name == "output") return "(the name of the file to write)";
  if (option.name == "place") return "(write --place ZONE, LAT,LON,ZONE or local)";
  return FormatHint();
}

std::optional<ArgumentError> ChooseFormat(OptionState& state, const OutputFormatInfo& format) {
  // A script may say --csv twice; two different formats cannot both be met.
  if (state.format != nullptr && state.format != &format) {
    return ArgumentError{"two formats given, " + std::string(state.format->name) + " and " +
                         std::string(format.name) + " (give only one)"};
  }
  state.format = &format;
  return std::nullopt;
}

std::optional<ArgumentError> ChooseOutput(OptionState& state, const process::GivenOption& given) {
  if (given.value.empty()) {
    return ArgumentError{"option " + QuotedArgument(given.typed) + " needs a value " +
                         ValueHint(*given.spec)};
  }
  // Repeating the same name is accepted. "-" counts as a name like any other here, so -o -
  // followed by -o dates.txt is a contradiction.
  if (state.output && *state.output != given.value) {
    return ArgumentError{"two outputs given, " + QuotedArgument(*state.output) + " and " +
                         QuotedArgument(given.value) + " (give only one)"};
  }
  state.output = given.value;
  return std::nullopt;
}

// The place is read, from the system's zone files, once the whole command
// line is known to be right (main.cpp).
std::optional<ArgumentError> ChoosePlace(OptionState& state, const process::GivenOption& given) {
  if (state.place && *state.place != given.value) {
    return ArgumentError{"two places given, " + QuotedArgument(*state.place) + " and " +
                         QuotedArgument(given.value) + " (give only one)"};
  }
  state.place = given.value;
  return std::nullopt;
}

std::optional<ArgumentError> TakeOption(OptionState& state, const process::GivenOption& given) {
  const std::string_view name = given.spec->name;
  // Goes through ChooseFormat like --format, so --csv with --format=json is reported as two
  // formats.
  if (name == "csv") return ChooseFormat(state, InfoOf(OutputFormat::Csv));
  if (name == "output") return ChooseOutput(state, given);
  if (name == "place") return ChoosePlace(state, given);
  if (name == "next") {
    state.next = true;
    return std::nullopt;
  }
  // Of OwnOptions only "format" is left at this point. An option added to that table needs its own
  // branch above, or its value would be looked up as a format name.
  const OutputFormatInfo* format = FindOutputFormat(given.value);
  if (format == nullptr) {
    return ArgumentError{"unknown format " + QuotedArgument(given.value) + " " + FormatHint()};
  }
  return ChooseFormat(state, *format);
}

// The parser's message with the hint that suits it.
ArgumentError OptionFailure(const process::OptionError& error) {
  if (error.option == nullptr) return {error.message + " (see luntar-dates --help)"};
  // A value missing, or one given to an option that takes none.
  return {error.option->TakesValue() ? error.message + " " + ValueHint(*error.option)
                                     : error.message};
}

// Both texts are read in full before they are compared, and an error in the first is reported
// ahead of one in the last. Equal years are a valid range of one year.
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
  // The order check above makes the first year the lowest of the range, so it alone is held
  // against the format's earliest year.
  if (format.earliestYear && firstYear < *format.earliestYear) {
    return ArgumentError{"year " + QuotedArgument(firstText) + " is out of range for --format " +
                         std::string(format.name) + ": " + std::string(format.earliestYearReason)};
  }
  return DatesRequest{format.format, firstYear, lastYear};
}

// --next answers for the moment of the run: it takes no years, and writes
// one line or one JSON object to standard output.
ParsedArguments NextOf(const OptionState& state, const OutputFormatInfo& format,
                       const std::vector<std::string_view>& years) {
  if (!years.empty()) {
    return ArgumentError{"--next takes no year: " + QuotedArgument(years.front()) +
                         " (it gives the Holy Day now in progress, or else the next one)"};
  }
  if (format.format != OutputFormat::Plain && format.format != OutputFormat::Json) {
    return ArgumentError{"--next writes plain or json, not " + std::string(format.name)};
  }
  // An explicit --output - names the place where --next writes anyway, and passes.
  if (state.output && *state.output != StandardOutputName) {
    return ArgumentError{"--next writes one line to standard output, not to --output"};
  }
  return NextRequest{format.format,
                     state.place ? std::optional<std::string>(*state.place) : std::nullopt};
}

// Written in a form that ParseYear reads back: -5 gives "5BC". The value is widened before the
// sign is turned, as the lowest 32-bit number has no positive counterpart in 32 bits.
std::string CurrentYearText(std::int32_t currentYear) {
  return currentYear < 0 ? std::to_string(-static_cast<std::int64_t>(currentYear)) + "BC"
                         : std::to_string(currentYear);
}

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string_view> arguments,
                               std::int32_t currentYear) {
  const process::ParsedOptions parsed = process::ParseOptions(arguments, Options);
  // Comes before the error test: when AnsweringOption finds an option to answer, that answer wins
  // over a parse error, and neither the other options nor the years are examined.
  if (const process::OptionSpec* answer = process::AnsweringOption(parsed)) {
    if (answer->Is(process::HelpOption)) return HelpRequest{};
    return VersionRequest{};
  }
  if (parsed.error) return OptionFailure(*parsed.error);
  OptionState state;
  for (const process::GivenOption& given : parsed.options) {
    // The first option that fails ends the parsing, so one message is given even if several
    // options are wrong.
    if (auto error = TakeOption(state, given)) return *std::move(error);
  }

  const OutputFormatInfo& format =
      state.format != nullptr ? *state.format : InfoOf(OutputFormat::Plain);
  const std::vector<std::string_view>& years = parsed.operands;
  // Comes before the count of years, so that --next with three years gets the message that it
  // takes none.
  if (state.next) return NextOf(state, format, years);
  if (years.size() > 2) {
    return ArgumentError{"too many years: " + QuotedArgument(years[2]) + " after FIRST and LAST " +
                         std::string(UsageHint)};
  }
  const std::string current = CurrentYearText(currentYear);
  // A single year is both front and back, so 1989 gives the range 1989 to 1989. Without years the
  // current one takes the same path as typed text, and so meets the same range checks.
  ParsedArguments result = years.empty() ? ParseRange(format, current, current)
                                         : ParseRange(format, years.front(), years.back());
  // "-" is standard output, as for every filter.
  if (auto* request = std::get_if<DatesRequest>(&result);
      request != nullptr && state.output && *state.output != StandardOutputName) {
    request->output = std::string(*state.output);
  }
  // An error from ParseRange holds no DatesRequest, so get_if gives null and the error passes
  // through unchanged.
  if (auto* request = std::get_if<DatesRequest>(&result); request != nullptr && state.place) {
    request->place = std::string(*state.place);
  }
  return result;
}

ParsedArguments ParseArguments(int argc, const char* const* argv, std::int32_t currentYear) {
  std::vector<std::string_view> arguments;
  // Starts at 1 to skip the program's name. A null argv gives an empty list, which asks for the
  // current year, and null entries are passed over.
  for (int index = 1; argv != nullptr && index < argc; ++index) {
    if (argv[index] != nullptr) arguments.emplace_back(argv[index]);
  }
  return ParseArguments(arguments, currentYear);
}

std::span<const process::OptionSpec> DatesOptions() { return Options; }

// The qualified name is needed: inside this namespace a bare VersionLine finds this function,
// which takes no argument and hides the outer one.
std::string VersionLine() { return luntar::VersionLine(ToolName); }

}  // namespace luntar::cli
