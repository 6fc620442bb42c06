#pragma once
// The options of both programs' command lines, as data, and the one parser
// that reads them in the GNU manner:
//
//   --name, --name=VALUE, --name VALUE   a long option; any unambiguous
//                                        beginning of its name will do (--form)
//   -x, -xVALUE, -x VALUE, -xy           a short option; letters without a
//                                        value may be bundled
//   --                                   ends the options
//   -, -500, anything else               an operand (a negative number is one)
//
// Each program lists its own options and takes in CommonOptions, the ones
// whose rule both programs share; an option both take is one row there.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace luntar::process {

struct OptionSpec {
  std::string_view name;  // the long name, without its dashes: "format"
  char letter = '\0';     // the short option's letter, or '\0' for none
  // What the value stands for in --help ("FORMAT"); empty for an option
  // that takes none.
  std::string_view valueName = {};
  std::string_view help = {};  // its text in --help

  bool TakesValue() const { return !valueName.empty(); }
  bool Is(const OptionSpec& other) const { return name == other.name; }
};

inline constexpr OptionSpec HelpOption{"help", 'h', {}, "display this help and exit"};
inline constexpr OptionSpec VersionOption{
    "version", 'V', {}, "output version information and exit"};

// The options that both programs take, with the same meaning.
inline constexpr std::array CommonOptions = {HelpOption, VersionOption};

// A program's options: its own rows, then CommonOptions.
template <std::size_t Own>
constexpr std::array<OptionSpec, Own + CommonOptions.size()> WithCommonOptions(
    const std::array<OptionSpec, Own>& own) {
  std::array<OptionSpec, Own + CommonOptions.size()> all{};
  std::size_t at = 0;
  for (const OptionSpec& option : own) all[at++] = option;
  for (const OptionSpec& option : CommonOptions) all[at++] = option;
  return all;
}

struct GivenOption {
  const OptionSpec* spec = nullptr;
  std::string_view value;  // its value; empty for an option without one
  std::string_view typed;  // the argument as typed, for messages ("--form=csv", "-hV")
};

struct OptionError {
  std::string message;  // what is wrong, without the program's name
  // The option whose value is missing or unwanted; nullptr for an argument
  // that names no option, or more than one.
  const OptionSpec* option = nullptr;
};

struct ParsedOptions {
  std::vector<GivenOption> options;        // in the order given
  std::vector<std::string_view> operands;  // the other arguments, in order
  // The first thing wrong: an unknown or ambiguous option, a value missing
  // or where none belongs. The arguments after it are still read, so that
  // a --help further on is seen.
  std::optional<OptionError> error;
};

// Reads `arguments` (without the program's name) against `table`.
ParsedOptions ParseOptions(std::span<const std::string_view> arguments,
                           std::span<const OptionSpec> table);

// --help and --version answer whatever else the line holds, even a wrong
// option: the first of them given, or nullptr when neither was.
const OptionSpec* AnsweringOption(const ParsedOptions& parsed);

// The option lines of --help, in the order of `table`, GNU's layout:
//   "  -h, --help           display this help and exit"
//   "      --format=FORMAT  write FORMAT ..."
// the help texts starting in one column and wrapped to fit 80 columns.
std::string OptionLines(std::span<const OptionSpec> table);

// What --help says of the options' forms: how a long one may be shortened,
// and what comes of one that names several options or none.
inline constexpr std::string_view AbbreviationNote =
    "A long option may be shortened to any beginning that is its alone (--vers\n"
    "for --version); one that begins several is refused with their names, as is\n"
    "an unknown one. A value follows after '=' or as the next argument, and '--'\n"
    "ends the options.\n";

}  // namespace luntar::process
