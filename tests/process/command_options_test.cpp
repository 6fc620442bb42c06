// The GNU forms of both programs' options: long options and their
// abbreviations, short options and their bundles, values joined and apart,
// "--", operands that begin with '-', what is wrong, and the --help lines.

#include "process/command_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/case_name.h"

namespace luntar::process {
namespace {

// Options that begin alike, as --printer and --place do in a program that
// takes both, and one name that begins another; a table of its own, so that
// the cases stay as they are when the programs' common options grow.
constexpr std::array<OptionSpec, 8> Options = {{
    {"printer", '\0', "DEST", "print to DEST"},
    {"place", '\0', "PLACE", "where the user lives"},
    {"pager", '\0', {}, "page the output"},
    {"output", 'o', "FILE", "write FILE"},
    {"no-mouse", 'n', {}, "leave the mouse alone"},
    {"no", '\0', {}, "a name that begins another one"},
    HelpOption,
    VersionOption,
}};

// The parse as one line: each option as --name or --name=value, then the
// operands, then the error.
std::string Described(const ParsedOptions& parsed) {
  std::string text;
  for (const GivenOption& given : parsed.options) {
    // The name comes from the table row, not from what was typed, so an abbreviation shows up
    // resolved: {"--out=x", "--pr", "y"} reads "--output=x --printer=y".
    text += "--" + std::string(given.spec->name);
    // The '=' depends on the row, not on the value, which keeps an option given an empty value
    // apart from one that takes none: "--output=" against "--no-mouse".
    if (given.spec->TakesValue()) text += "=" + std::string(given.value);
    text += " ";
  }
  // Operands follow the options whatever their order on the command line: {"1", "-n", "2"} reads
  // "--no-mouse [1] [2]". The brackets keep the bounds of an operand visible.
  for (const std::string_view operand : parsed.operands) text += "[" + std::string(operand) + "] ";
  // An error does not hide what was parsed around it: {"--colour", "-x", "--help"} still shows
  // --help ahead of the error.
  if (parsed.error) text += "error: " + parsed.error->message;
  // Options and operands leave a blank behind them; without an error that blank ends the line and
  // has to go. The test for empty comes first because back() must not be called on an empty
  // string.
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

struct OptionCase {
  const char* name;
  // Views of the string literals in the cases below, which live as long as the program; a view of
  // a temporary string would dangle by the time the test runs.
  std::vector<std::string_view> arguments;
  std::string parsed;  // as Described() writes it
};

class ParseOptionsTest : public ::testing::TestWithParam<OptionCase> {};

// Some cases are near neighbours: "--no" is an exact name and wins over --no-mouse, "--no-" fits
// the longer name alone, and "--n" fits both and is an error. In a bundle the letter that takes a
// value claims the rest: "-nofile" is -n and -o with "file", while "-no" looks to the next word.
TEST_P(ParseOptionsTest, ReadsTheGnuForms) {
  EXPECT_EQ(Described(ParseOptions(GetParam().arguments, Options)), GetParam().parsed);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Forms, ParseOptionsTest,
    ::testing::Values(
        OptionCase{"Nothing", {}, ""},
        OptionCase{"LongWithoutValue", {"--no-mouse"}, "--no-mouse"},
        OptionCase{"LongValueJoined", {"--printer=cups:office"}, "--printer=cups:office"},
        OptionCase{"LongValueApart", {"--printer", "cups:office"}, "--printer=cups:office"},
        OptionCase{"EmptyValueJoined", {"--output="}, "--output="},
        OptionCase{"ValueHoldsEquals", {"--output=a=b"}, "--output=a=b"},
        // As getopt has it: the word after the option is its value.
        OptionCase{"ValueThatLooksLikeAnOption", {"--output", "--help"}, "--output=--help"},
        OptionCase{"Abbreviated", {"--out=x", "--pr", "y"}, "--output=x --printer=y"},
        OptionCase{"AbbreviatedToOneLetter", {"--h"}, "--help"},
        OptionCase{"ExactNameBeatsALongerOne", {"--no"}, "--no"},
        OptionCase{"AbbreviationOfTheLongerOne", {"--no-"}, "--no-mouse"},
        OptionCase{"Short", {"-n"}, "--no-mouse"},
        OptionCase{"ShortsBundled", {"-hVn"}, "--help --version --no-mouse"},
        OptionCase{"ShortValueJoined", {"-ofile"}, "--output=file"},
        OptionCase{"ShortValueApart", {"-o", "file"}, "--output=file"},
        OptionCase{"ShortValueEndsTheBundle", {"-nofile"}, "--no-mouse --output=file"},
        OptionCase{"ShortValueAfterTheBundle", {"-no", "file"}, "--no-mouse --output=file"},
        OptionCase{"DashAloneIsAnOperand", {"-o", "-", "-"}, "--output=- [-]"},
        OptionCase{"NegativeNumberIsAnOperand", {"-500", "1989"}, "[-500] [1989]"},
        OptionCase{"OptionsAmongOperands", {"1", "-n", "2"}, "--no-mouse [1] [2]"},
        OptionCase{"DoubleDashEndsTheOptions", {"-n", "--", "--help", "-n"}, "--no-mouse [--help] [-n]"},
        OptionCase{"SecondDoubleDashIsAnOperand", {"--", "--"}, "[--]"},
        OptionCase{"Unknown", {"--colour"}, "error: unknown option '--colour'"},
        OptionCase{"UnknownWithValue", {"--colour=red"}, "error: unknown option '--colour=red'"},
        OptionCase{"Ambiguous", {"--n", "x"},
                   "[x] error: option '--n' is ambiguous: it could be --no-mouse or --no"},
        OptionCase{"AmbiguousAmongThree", {"--p=x"},
                   "error: option '--p=x' is ambiguous: it could be --printer, --place or --pager"},
        OptionCase{"OptionsAreCaseSensitive", {"--HELP"}, "error: unknown option '--HELP'"},
        OptionCase{"EmptyName", {"--=x"}, "error: unknown option '--=x'"},
        OptionCase{"ValueMissing", {"--printer"}, "error: option --printer needs a value"},
        OptionCase{"AbbreviatedValueMissing", {"-n", "--pr"}, "--no-mouse error: option --printer needs a value"},
        OptionCase{"ShortValueMissing", {"-no"}, "--no-mouse error: option -o needs a value"},
        OptionCase{"ValueNotTaken", {"--no-mouse=yes"},
                   "error: option --no-mouse takes no value ('--no-mouse=yes')"},
        OptionCase{"UnknownShort", {"-x"}, "error: unknown option '-x'"},
        OptionCase{"UnknownShortInABundle", {"-nx"}, "--no-mouse error: unknown option '-x' in '-nx'"},
        OptionCase{"FirstErrorIsKept", {"--colour", "-x", "--help"},
                   "--help error: unknown option '--colour'"},
        OptionCase{"ControlBytesAreShownEscaped", {"--\x1b]0;x\a"},
                   "error: unknown option '--\\x1b]0;x\\x07'"}),
    test_support::CaseName{});
// clang-format on

struct AnswerCase {
  const char* name;
  std::vector<std::string_view> arguments;
  const char* answer;  // the option that answers, or "" for none
};

class AnsweringOptionTest : public ::testing::TestWithParam<AnswerCase> {};

// An error elsewhere on the line does not silence the answer: {"--colour", "-h"} gives help.
// Position decides between the two, so "-V" before "--help" gives version. A --help taken as the
// value of --printer, or standing after "--", is no option and gives nothing.
TEST_P(AnsweringOptionTest, IsTheFirstHelpOrVersionWhateverElseIsGiven) {
  // The parse is a temporary that ends with this statement, while the answer is read in the next
  // one. The pointer therefore has to lead to a row that outlives the parse, as the rows of
  // Options do.
  const OptionSpec* answer = AnsweringOption(ParseOptions(GetParam().arguments, Options));
  EXPECT_EQ(answer != nullptr ? answer->name : "", GetParam().answer);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, AnsweringOptionTest,
    ::testing::Values(
        AnswerCase{"None", {"-n", "1989"}, ""},
        AnswerCase{"HelpAtTheEnd", {"-n", "1989", "--help"}, "help"},
        AnswerCase{"VersionFirst", {"-V", "--help"}, "version"},
        AnswerCase{"HelpFirstInABundle", {"-hV"}, "help"},
        AnswerCase{"AbbreviatedVersion", {"--vers"}, "version"},
        AnswerCase{"AfterAnUnknownOption", {"--colour", "-h"}, "help"},
        AnswerCase{"AfterAMissingValue", {"--version", "--printer"}, "version"},
        AnswerCase{"NotAsAValue", {"--printer", "--help"}, ""},
        AnswerCase{"NotAfterTheDoubleDash", {"--", "--help"}, ""}),
    test_support::CaseName{});
// clang-format on

TEST(WithCommonOptions, PutsTheProgramsOwnRowsFirst) {
  constexpr std::array<OptionSpec, 2> Own = {{{"printer", '\0', "DEST"}, {"no-mouse"}}};
  // As a constexpr value this is joined by the compiler, so a WithCommonOptions that could not run
  // at compile time would break the build.
  constexpr auto all = WithCommonOptions(Own);
  ASSERT_EQ(all.size(), 2 + CommonOptions.size());
  EXPECT_EQ(all[0].name, "printer");
  EXPECT_EQ(all[1].name, "no-mouse");
  // The common rows start at index 2, right after the two own rows, in the order they have in
  // CommonOptions.
  for (std::size_t index = 0; index < CommonOptions.size(); ++index) {
    EXPECT_EQ(all[2 + index].name, CommonOptions[index].name);
  }
  // The loop above would pass whatever CommonOptions holds; these two checks pin that help and
  // version are among the rows.
  EXPECT_TRUE(std::ranges::any_of(all, [](const OptionSpec& row) { return row.Is(HelpOption); }));
  EXPECT_TRUE(
      std::ranges::any_of(all, [](const OptionSpec& row) { return row.Is(VersionOption); }));
}

TEST(OptionLines, LayTheTableOutAsGnuToolsDo) {
  constexpr std::array<OptionSpec, 5> Table = {{
      {"format", '\0', "FORMAT", "write FORMAT"},
      {"output", 'o', "FILE",
       "write FILE instead of standard output; the file is replaced only once the new one is "
       "whole, so that a failure leaves the old one as it was"},
      {"csv", '\0', {}, "the same as --format=csv"},
      HelpOption,
      VersionOption,
  }};
  // The widest left part sets the help column: 6 cells before the long name and 15 for
  // "--format=FORMAT" make 21, and two blanks put the help text after 23 cells. The long help
  // breaks between words: its first two lines come to 73 characters, and the next word would make
  // them 82 and 81.
  EXPECT_EQ(OptionLines(Table),
            "      --format=FORMAT  write FORMAT\n"
            "  -o, --output=FILE    write FILE instead of standard output; the file is\n"
            "                       replaced only once the new one is whole, so that a\n"
            "                       failure leaves the old one as it was\n"
            "      --csv            the same as --format=csv\n"
            "  -h, --help           display this help and exit\n"
            "  -V, --version        output version information and exit\n");
}

}  // namespace
}  // namespace luntar::process
