/*
 * Checks how the text of ESCDELAY becomes a number of milliseconds. A value is taken if it
 * consists of digits alone and lies from 0 to 1000; otherwise the result is 25.
 */
#include "screen/terminal/escape_delay.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/case_name.h"

namespace luntar::screen::backend {
namespace {

struct DelayCase {
  std::string name;
  const char* value;  // nullptr: ESCDELAY unset
  int expected;
};
void PrintTo(const DelayCase& c, std::ostream* out) { *out << c.name; }

class EscapeDelayTest : public ::testing::TestWithParam<DelayCase> {};

TEST_P(EscapeDelayTest, IsHonouredOnlyWhenSane) {
  EXPECT_EQ(EscapeDelayMilliseconds(GetParam().value), GetParam().expected);
}

// Both ends of the range are tested: 1000 is kept and 1001 gives 25. Text is judged whole, so
// "10ms" and " 10" give 25 and not the 10 that strtol would read, while the leading zeros of
// "0050" do no harm.
INSTANTIATE_TEST_SUITE_P(
    Values, EscapeDelayTest,
    ::testing::Values(DelayCase{"Unset", nullptr, 25}, DelayCase{"Zero", "0", 0},
                      DelayCase{"Some", "100", 100}, DelayCase{"Longest", "1000", 1000},
                      DelayCase{"LeadingZeros", "0050", 50}, DelayCase{"Empty", "", 25},
                      DelayCase{"Word", "abc", 25}, DelayCase{"Negative", "-5", 25},
                      DelayCase{"Plus", "+5", 25}, DelayCase{"JustTooLong", "1001", 25},
                      DelayCase{"Huge", "99999999", 25},
                      DelayCase{"BeyondAnyInteger", "99999999999999999999999", 25},
                      DelayCase{"TrailingLetters", "10ms", 25}, DelayCase{"Blank", " 10", 25},
                      DelayCase{"Fraction", "2.5", 25}),
    test_support::CaseName{});

}  // namespace
}  // namespace luntar::screen::backend
