// The command line of luntar: nothing or its options run the program,
// --help and --version answer whatever else is given, anything else is a
// usage error.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

using shell::CommandLineAction;

// One command line and the whole result expected from it. A row that names no printer still checks
// that none comes out.
struct CommandLineCase {
  const char* name;
  // The words after the program name; an empty list stands for luntar called alone.
  std::vector<const char*> arguments;
  CommandLineAction action;
  // The complete message, with its hint line and last newline, as it is compared for equality. It
  // stays empty for any action but UsageError.
  std::string error;
  // Left out in a row, this is nullopt. Rows for help and usage errors expect that even when a
  // printer was given: "--printer a --help" yields ShowHelp and no printer.
  std::optional<std::string> printer = {};
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

// Help and version win over errors in the same line, whichever comes first: "--colour --help"
// shows help. After "--" they are plain operands, so "-- --help" is a usage error.
TEST_P(CommandLineTest, ParsesTheArguments) {
  const auto parsed = shell::ParseCommandLine(GetParam().arguments);
  EXPECT_EQ(parsed.action, GetParam().action);
  // Control bytes must appear in the message as visible text: the single byte ESC becomes the four
  // characters \x1b, which is why the expected strings have a doubled backslash.
  EXPECT_EQ(parsed.error, GetParam().error);
  // The same printer given twice is accepted, so "--printer a --printer=a" yields a, while a and b
  // together are an error and leave no printer. A value may look like an option: "--printer
  // --help" runs the program with the printer "--help".
  EXPECT_EQ(parsed.printer, GetParam().printer);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"None", {}, CommandLineAction::RunProgram, ""},
        CommandLineCase{"Help", {"--help"}, CommandLineAction::ShowHelp, ""},
        CommandLineCase{"ShortHelp", {"-h"}, CommandLineAction::ShowHelp, ""},
        CommandLineCase{"Version", {"--version"}, CommandLineAction::ShowVersion, ""},
        CommandLineCase{"ShortVersion", {"-V"}, CommandLineAction::ShowVersion, ""},
        CommandLineCase{"AbbreviatedVersion", {"--vers"}, CommandLineAction::ShowVersion, ""},
        CommandLineCase{"HelpAndVersionBundled", {"-hV"}, CommandLineAction::ShowHelp, ""},
        CommandLineCase{"AYear", {"1989"}, CommandLineAction::UsageError,
                        "luntar: unexpected argument '1989' (luntar takes only options)\n"
                        "Try 'luntar --help'.\n"},
        CommandLineCase{"EndOfOptions", {"--"}, CommandLineAction::RunProgram, ""},
        CommandLineCase{"OperandAfterTheEndOfOptions", {"--no-mouse", "--", "--help"},
                        CommandLineAction::UsageError,
                        "luntar: unexpected argument '--help' (luntar takes only options)\n"
                        "Try 'luntar --help'.\n"},
        CommandLineCase{"UnknownOption", {"--colour"}, CommandLineAction::UsageError,
                        "luntar: unknown option '--colour'\nTry 'luntar --help'.\n"},
        CommandLineCase{"UnknownShortOption", {"-x"}, CommandLineAction::UsageError,
                        "luntar: unknown option '-x'\nTry 'luntar --help'.\n"},
        // Bytes that would retitle the terminal are shown, not sent.
        CommandLineCase{"ControlBytes", {"\x1b]0;x\a"}, CommandLineAction::UsageError,
                        "luntar: unexpected argument '\\x1b]0;x\\x07' (luntar takes only options)\n"
                        "Try 'luntar --help'.\n"},
        CommandLineCase{"EightBitCsi", {"--\x9b" "2J"}, CommandLineAction::UsageError,
                        "luntar: unknown option '--\\x9b2J'\nTry 'luntar --help'.\n"},
        CommandLineCase{"HelpWinsOverAnOperand", {"--help", "x"}, CommandLineAction::ShowHelp, ""},
        CommandLineCase{"HelpWinsOverAnUnknownOption", {"--colour", "--help"},
                        CommandLineAction::ShowHelp, ""},
        CommandLineCase{"VersionWinsOverAMissingValue", {"-V", "--printer"},
                        CommandLineAction::ShowVersion, ""},
        CommandLineCase{"Printer", {"--printer", "cups:office"}, CommandLineAction::RunProgram, "",
                        "cups:office"},
        CommandLineCase{"PrinterWithEquals", {"--printer=pdf:holy days.pdf"},
                        CommandLineAction::RunProgram, "", "pdf:holy days.pdf"},
        CommandLineCase{"PrinterAbbreviated", {"--print=cups:"}, CommandLineAction::RunProgram, "",
                        "cups:"},
        // "--p" could be --place too: the shortest beginning is "--pr".
        CommandLineCase{"PrinterAbbreviatedApart", {"--pr", "cups:"}, CommandLineAction::RunProgram,
                        "", "cups:"},
        // As getopt takes it: the word after the option is its value.
        CommandLineCase{"PrinterThatLooksLikeAnOption", {"--printer", "--help"},
                        CommandLineAction::RunProgram, "", "--help"},
        CommandLineCase{"PrinterWithoutDestination", {"--printer"}, CommandLineAction::UsageError,
                        "luntar: option --printer needs a value\nTry 'luntar --help'.\n"},
        CommandLineCase{"PrinterTwice", {"--printer", "a", "--printer=b"},
                        CommandLineAction::UsageError,
                        "luntar: two printers given, 'a' and 'b' (give only one)\n"
                        "Try 'luntar --help'.\n"},
        CommandLineCase{"PrinterTwiceTheSame", {"--printer", "a", "--printer=a"},
                        CommandLineAction::RunProgram, "", "a"},
        CommandLineCase{"PrinterAndHelp", {"--printer", "a", "--help"}, CommandLineAction::ShowHelp,
                        ""},
        CommandLineCase{"PrinterAndNoMouse", {"--no-mouse", "--printer=cups:"},
                        CommandLineAction::RunProgram, "", "cups:"},
        CommandLineCase{"VersionAfterAnOption", {"--no-mouse", "--version"},
                        CommandLineAction::ShowVersion, ""},
        CommandLineCase{"NoMouse", {"--no-mouse"}, CommandLineAction::RunProgram, ""},
        CommandLineCase{"NoMouseAbbreviated", {"--no"}, CommandLineAction::RunProgram, ""},
        CommandLineCase{"NoMouseTwice", {"--no-mouse", "--no-mouse"}, CommandLineAction::RunProgram,
                        ""},
        CommandLineCase{"NoMouseWithAValue", {"--no-mouse=1"}, CommandLineAction::UsageError,
                        "luntar: option --no-mouse takes no value ('--no-mouse=1')\n"
                        "Try 'luntar --help'.\n"},
        CommandLineCase{"NoMouseAndMore", {"--no-mouse", "-x"}, CommandLineAction::UsageError,
                        "luntar: unknown option '-x'\nTry 'luntar --help'.\n"}),
    test_support::CaseName{});
// clang-format on

struct MouseCase {
  const char* name;
  std::vector<const char*> arguments;
  const char* luntarMouse;  // nullptr: unset
  // The answer expected from the option and the variable together.
  bool wanted;
};

class MouseWantedTest : public ::testing::TestWithParam<MouseCase> {};

// The value of the variable is handed over as an argument, so the test neither reads nor changes
// the environment of the process, and the rows cannot disturb one another.
TEST_P(MouseWantedTest, FollowsTheOptionAndTheEnvironment) {
  const auto parsed = shell::ParseCommandLine(GetParam().arguments);
  EXPECT_EQ(shell::MouseWanted(parsed, GetParam().luntarMouse), GetParam().wanted);
}

// Only a value that says no turns the mouse off, in capitals or not: "0", "Off", "no" and "FALSE"
// do, while an empty value counts like an unset one. The option is stronger than the variable:
// --no-mouse with "1" still gives false.
INSTANTIATE_TEST_SUITE_P(
    Settings, MouseWantedTest,
    ::testing::Values(
        MouseCase{"ByDefault", {}, nullptr, true},
        MouseCase{"NoMouseOption", {"--no-mouse"}, nullptr, false},
        MouseCase{"NoMouseBesidePrinter", {"--printer", "x", "--no-mouse"}, nullptr, false},
        MouseCase{"NoMouseAbbreviated", {"--no-m"}, nullptr, false},
        MouseCase{"EnvironmentZero", {}, "0", false}, MouseCase{"EnvironmentOff", {}, "Off", false},
        MouseCase{"EnvironmentNo", {}, "no", false},
        MouseCase{"EnvironmentFalse", {}, "FALSE", false},
        MouseCase{"EnvironmentOne", {}, "1", true}, MouseCase{"EnvironmentEmpty", {}, "", true},
        MouseCase{"OptionOverEnvironment", {"--no-mouse"}, "1", false}),
    test_support::CaseName{});

TEST(CommandLineTexts, NameTheProgramAndItsVersion) {
  const std::string version = shell::VersionText();
  EXPECT_TRUE(version.starts_with("luntar 1.11\nCopyright (c) 2026 The Luntar 1 developers\n"))
      << version;
  // The newline in front makes sure that the licence begins a line of its own.
  EXPECT_NE(version.find("\nLicense MIT"), std::string::npos) << version;
  const std::string usage = shell::UsageText();
  // With 0 as its last argument rfind can match only at the start of the text, so this checks how
  // the text begins.
  EXPECT_EQ(usage.rfind("Usage: luntar [OPTION]...\n", 0), 0U);
  EXPECT_NE(usage.find("LUNTAR_PRINTER"), std::string::npos);
  EXPECT_NE(usage.find("cups:QUEUE"), std::string::npos);
  EXPECT_NE(usage.find("pdf:FILE"), std::string::npos);
  EXPECT_NE(usage.find("LUNTAR_PAPER"), std::string::npos);
  // The blanks are part of the check. Six of them before an option without a short form put it in
  // the same column as --help after "  -h, ", and the two behind it keep the description apart.
  for (const char* option : {"      --printer=DEST  ", "      --no-mouse  ", "  -h, --help  ",
                             "  -V, --version  ", "--vers"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  EXPECT_NE(usage.find("LUNTAR_MOUSE=0"), std::string::npos);
  EXPECT_NE(usage.find("F1"), std::string::npos);
  EXPECT_NE(usage.find("Shift"), std::string::npos);
  // The loop below measures only lines that end in a newline, so without this one the last line
  // would go unchecked.
  EXPECT_EQ(usage.back(), '\n');
  std::size_t start = 0;
  for (auto end = usage.find('\n'); end != std::string::npos; end = usage.find('\n', start)) {
    // The difference leaves the newline out, so 79 characters pass, which keeps the last column of
    // an 80-column terminal free.
    EXPECT_LE(end - start, 79U) << "a line wider than a terminal: "
                                << usage.substr(start, end - start);
    // The next line starts behind the newline. After the last one start equals the size of the
    // text, find gives npos and the loop ends.
    start = end + 1;
  }
}

}  // namespace
}  // namespace luntar::test_support
