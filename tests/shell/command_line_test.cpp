// The command line of luntar: nothing runs the program, --help and
// --version answer, anything else is a usage error.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

using shell::CommandLineAction;

struct CommandLineCase {
  const char* name;
  std::vector<const char*> arguments;
  CommandLineAction action;
  std::string error;
  std::optional<std::string> printer = {};
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ParsesTheArguments) {
  const auto parsed = shell::ParseCommandLine(GetParam().arguments);
  EXPECT_EQ(parsed.action, GetParam().action);
  EXPECT_EQ(parsed.error, GetParam().error);
  EXPECT_EQ(parsed.printer, GetParam().printer);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"None", {}, CommandLineAction::RunProgram, ""},
        CommandLineCase{"Help", {"--help"}, CommandLineAction::ShowHelp, ""},
        CommandLineCase{"Version", {"--version"}, CommandLineAction::ShowVersion, ""},
        CommandLineCase{"UnknownOption", {"-h"}, CommandLineAction::UsageError,
                        "luntar: unknown argument '-h'\nTry 'luntar --help'.\n"},
        CommandLineCase{"AYear", {"1989"}, CommandLineAction::UsageError,
                        "luntar: unknown argument '1989'\nTry 'luntar --help'.\n"},
        CommandLineCase{"EndOfOptions", {"--"}, CommandLineAction::UsageError,
                        "luntar: unknown argument '--'\nTry 'luntar --help'.\n"},
        // Bytes that would retitle the terminal are shown, not sent.
        CommandLineCase{"ControlBytes", {"\x1b]0;x\a"}, CommandLineAction::UsageError,
                        "luntar: unknown argument '\\x1b]0;x\\x07'\nTry 'luntar --help'.\n"},
        CommandLineCase{"EightBitCsi", {"\x9b" "2J"}, CommandLineAction::UsageError,
                        "luntar: unknown argument '\\x9b2J'\nTry 'luntar --help'.\n"},
        CommandLineCase{"HelpAndMore", {"--help", "x"}, CommandLineAction::UsageError,
                        "luntar: too many arguments\nTry 'luntar --help'.\n"},
        CommandLineCase{"Printer", {"--printer", "cups:office"}, CommandLineAction::RunProgram, "",
                        "cups:office"},
        CommandLineCase{"PrinterWithEquals", {"--printer=pdf:holy days.pdf"},
                        CommandLineAction::RunProgram, "", "pdf:holy days.pdf"},
        // An option after it is no destination, and no file named --help is made.
        CommandLineCase{"PrinterFollowedByAnOption", {"--printer", "--help"},
                        CommandLineAction::UsageError,
                        "luntar: option --printer needs a destination\nTry 'luntar --help'.\n"},
        CommandLineCase{"PrinterFileBeginningWithADash", {"--printer=-listing.prn"},
                        CommandLineAction::RunProgram, "", "-listing.prn"},
        CommandLineCase{"PrinterWithoutDestination", {"--printer"}, CommandLineAction::UsageError,
                        "luntar: option --printer needs a destination\nTry 'luntar --help'.\n"},
        CommandLineCase{"PrinterTwice", {"--printer", "a", "--printer=b"},
                        CommandLineAction::UsageError,
                        "luntar: option --printer given twice\nTry 'luntar --help'.\n"},
        CommandLineCase{"PrinterAndHelp", {"--printer", "a", "--help"}, CommandLineAction::UsageError,
                        "luntar: too many arguments\nTry 'luntar --help'.\n"},
        CommandLineCase{"PrinterAndNoMouse", {"--no-mouse", "--printer=cups:"},
                        CommandLineAction::RunProgram, "", "cups:"},
        CommandLineCase{"VersionAfterAnOption", {"--no-mouse", "--version"},
                        CommandLineAction::UsageError,
                        "luntar: too many arguments\nTry 'luntar --help'.\n"},
        CommandLineCase{"NoMouse", {"--no-mouse"}, CommandLineAction::RunProgram, ""},
        CommandLineCase{"NoMouseTwice", {"--no-mouse", "--no-mouse"}, CommandLineAction::RunProgram,
                        ""},
        CommandLineCase{"NoMouseAndMore", {"--no-mouse", "-x"}, CommandLineAction::UsageError,
                        "luntar: unknown argument '-x'\nTry 'luntar --help'.\n"}),
    test_support::CaseName{});
// clang-format on

struct MouseCase {
  const char* name;
  std::vector<const char*> arguments;
  const char* luntarMouse;  // nullptr: unset
  bool wanted;
};

class MouseWantedTest : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseWantedTest, FollowsTheOptionAndTheEnvironment) {
  const auto parsed = shell::ParseCommandLine(GetParam().arguments);
  EXPECT_EQ(shell::MouseWanted(parsed, GetParam().luntarMouse), GetParam().wanted);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, MouseWantedTest,
    ::testing::Values(
        MouseCase{"ByDefault", {}, nullptr, true},
        MouseCase{"NoMouseOption", {"--no-mouse"}, nullptr, false},
        MouseCase{"NoMouseBesidePrinter", {"--printer", "x", "--no-mouse"}, nullptr, false},
        MouseCase{"EnvironmentZero", {}, "0", false}, MouseCase{"EnvironmentOff", {}, "Off", false},
        MouseCase{"EnvironmentNo", {}, "no", false},
        MouseCase{"EnvironmentFalse", {}, "FALSE", false},
        MouseCase{"EnvironmentOne", {}, "1", true}, MouseCase{"EnvironmentEmpty", {}, "", true},
        MouseCase{"OptionOverEnvironment", {"--no-mouse"}, "1", false}),
    test_support::CaseName{});

TEST(CommandLineTexts, NameTheProgramAndItsVersion) {
  EXPECT_EQ(shell::VersionLine(), "luntar 1.11\n");
  const std::string usage = shell::UsageText();
  EXPECT_EQ(usage.rfind("Usage: luntar [OPTION]...\n", 0), 0U);
  EXPECT_NE(usage.find("LUNTAR_PRINTER"), std::string::npos);
  EXPECT_NE(usage.find("cups:QUEUE"), std::string::npos);
  EXPECT_NE(usage.find("pdf:FILE"), std::string::npos);
  EXPECT_NE(usage.find("LUNTAR_PAPER"), std::string::npos);
  EXPECT_NE(usage.find("--printer DEST"), std::string::npos);
  EXPECT_NE(usage.find("--no-mouse"), std::string::npos);
  EXPECT_NE(usage.find("LUNTAR_MOUSE=0"), std::string::npos);
  EXPECT_NE(usage.find("F1"), std::string::npos);
  EXPECT_NE(usage.find("Shift"), std::string::npos);
  EXPECT_EQ(usage.back(), '\n');
  std::size_t start = 0;
  for (auto end = usage.find('\n'); end != std::string::npos; end = usage.find('\n', start)) {
    EXPECT_LE(end - start, 79U) << "a line wider than a terminal: "
                                << usage.substr(start, end - start);
    start = end + 1;
  }
}

}  // namespace
}  // namespace luntar::test_support
