// The command line of luntar: nothing runs the program, --help and
// --version answer, anything else is a usage error.

#include <gtest/gtest.h>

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
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ParsesTheArguments) {
  const auto parsed = shell::ParseCommandLine(GetParam().arguments);
  EXPECT_EQ(parsed.action, GetParam().action);
  EXPECT_EQ(parsed.error, GetParam().error);
}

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
                        "luntar: too many arguments\nTry 'luntar --help'.\n"}),
    test_support::CaseName{});

TEST(CommandLineTexts, NameTheProgramAndItsVersion) {
  EXPECT_EQ(shell::VersionLine(), "luntar 1.11\n");
  const std::string usage = shell::UsageText();
  EXPECT_EQ(usage.rfind("Usage: luntar\n", 0), 0U);
  EXPECT_NE(usage.find("LUNTAR_PRINTER"), std::string::npos);
  EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
}  // namespace luntar::test_support
