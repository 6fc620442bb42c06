// Quoting an argument in a message: text stands as it is, anything that could
// act on a terminal or is not UTF-8 is escaped, and long arguments are cut.

#include "process/argument_quoting.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/case_name.h"

namespace luntar::process {
namespace {

struct QuotingCase {
  const char* name;
  std::string_view argument;
  std::string_view quoted;
};

class QuotedArgumentTest : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(QuotedArgumentTest, ShowsTextAndEscapesTheRest) {
  EXPECT_EQ(QuotedArgument(GetParam().argument), GetParam().quoted);
}

using namespace std::string_view_literals;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Arguments, QuotedArgumentTest,
    ::testing::Values(
        QuotingCase{"Plain", "--colour", "'--colour'"},
        QuotingCase{"Empty", "", "''"},
        QuotingCase{"Utf8Text", "1989n\xc3\xa9", "'1989n\xc3\xa9'"},
        QuotingCase{"FourByteCharacter", "\xf0\x9f\x93\x85", "'\xf0\x9f\x93\x85'"},
        QuotingCase{"TitleSetting", "\x1b]0;x\a", "'\\x1b]0;x\\x07'"},
        QuotingCase{"LineBreak", "1989\n2000", "'1989\\x0a2000'"},
        QuotingCase{"NulByte", "a\0b"sv, "'a\\x00b'"},
        QuotingCase{"Delete", "a\x7f", "'a\\x7f'"},
        QuotingCase{"EightBitCsi", "\x9b" "31m", "'\\x9b31m'"},
        QuotingCase{"C1AsUtf8", "\xc2\x9b" "31m", "'\\xc2\\x9b31m'"},
        QuotingCase{"NoBreakSpaceIsText", "\xc2\xa0", "'\xc2\xa0'"},
        QuotingCase{"Latin1Byte", "ann\xe9", "'ann\\xe9'"},
        QuotingCase{"StrayContinuation", "\x80" "a", "'\\x80a'"},
        QuotingCase{"Overlong", "\xc0\x80", "'\\xc0\\x80'"},
        QuotingCase{"OverlongThreeBytes", "\xe0\x80\xaf", "'\\xe0\\x80\\xaf'"},
        QuotingCase{"Surrogate", "\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
        QuotingCase{"AboveUnicode", "\xf4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},
        QuotingCase{"CutSequence", "\xe2\x82" "A", "'\\xe2\\x82A'"},
        QuotingCase{"Backslash", "a\\x1b", "'a\\\\x1b'"},
        QuotingCase{"QuoteStays", "it's", "'it's'"},
        QuotingCase{"AtTheLimit", "1234567890123456789012345678901234567890",
                    "'1234567890123456789012345678901234567890'"},
        QuotingCase{"Long", "12345678901234567890123456789012345678901",
                    "'1234567890123456789012345678901234567890...'"},
        // A character that would cross the limit is left out whole.
        QuotingCase{"CutBetweenCharacters", "123456789012345678901234567890123456789\xc3\xa9",
                    "'123456789012345678901234567890123456789...'"},
        // An escape counts as the four characters it shows, so that a message
        // stays short whatever the argument holds.
        // An escape that would cross the limit is left out whole.
        QuotingCase{"CutBeforeAnEscape", "123456789012345678901234567890123456789\x1b",
                    "'123456789012345678901234567890123456789...'"},
        QuotingCase{"TenEscapesFill", "\x1b\x1b\x1b\x1b\x1b\x1b\x1b\x1b\x1b\x1b",
                    "'\\x1b\\x1b\\x1b\\x1b\\x1b\\x1b\\x1b\\x1b\\x1b\\x1b'"},
        QuotingCase{"EscapesCountAsTheirText",
                    "\x1b\x1b\x1b\x1b\x1b\x1b\x1b\x1b\x1b\x1b\x1b",
                    "'\\x1b\\x1b\\x1b\\x1b\\x1b\\x1b\\x1b\\x1b\\x1b\\x1b...'"}),
    test_support::CaseName{});
// clang-format on

// Whatever the bytes, the quoted text is printable UTF-8 of bounded length.
TEST(QuotedArgument, EveryByteValueComesOutPrintable) {
  for (int first = 0; first < 256; ++first) {
    for (const int second : {0x00, 0x41, 0x80, 0x9b, 0xa0, 0xbf, 0xc3}) {
      const std::string argument{static_cast<char>(first), static_cast<char>(second)};
      const std::string quoted =
          QuotedArgument(argument + argument + argument + argument + argument + argument +
                         argument + argument + argument + argument + argument);
      EXPECT_LE(quoted.size(), 2 + QuotedLengthLimit + 3) << first << " " << second;
      for (std::size_t at = 0; at < quoted.size(); ++at) {
        const auto byte = static_cast<unsigned char>(quoted[at]);
        EXPECT_FALSE(byte < 0x20 || byte == 0x7f) << first << " " << second;
        if (byte == 0xc2 && at + 1 < quoted.size()) {
          EXPECT_GE(static_cast<unsigned char>(quoted[at + 1]), 0xa0) << first << " " << second;
        }
      }
    }
  }
}

}  // namespace
}  // namespace luntar::process
