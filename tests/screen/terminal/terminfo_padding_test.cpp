/*
 * Checks the handling of delay marks such as $<50> in terminfo strings: WithoutPadding takes them
 * out and PaddingMilliseconds adds up their times, and the two must agree on what counts as a
 * mark.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "screen/terminal/terminfo_lookup.h"
#include "tests/support/case_name.h"

namespace luntar::screen::backend {
namespace {

struct PaddingCase {
  std::string name;
  std::string text;
  std::string withoutPadding;
  long milliseconds;
};
void PrintTo(const PaddingCase& c, std::ostream* out) { *out << c.name; }

class TerminfoPaddingTest : public ::testing::TestWithParam<PaddingCase> {};

TEST_P(TerminfoPaddingTest, IsFoundAndTakenOut) {
  const PaddingCase& c = GetParam();
  EXPECT_EQ(WithoutPadding(c.text), c.withoutPadding);
  EXPECT_EQ(PaddingMilliseconds(c.text), c.milliseconds);
}

// The flags * and / leave the number as it is, a fraction is dropped (2.5 gives 2), and several
// marks add up: 10 + 20 + 30 = 60. A number too large for the type stops at 1'000'000'000. Without
// a number or the closing > the mark stays in the text and counts 0.
INSTANTIATE_TEST_SUITE_P(
    Strings, TerminfoPaddingTest,
    ::testing::Values(PaddingCase{"None", "\033[H\033[2J", "\033[H\033[2J", 0},
                      PaddingCase{"Plain", "\033[H$<50>", "\033[H", 50},
                      PaddingCase{"Mandatory", "\033[?5h$<100/>\033[?5l", "\033[?5h\033[?5l", 100},
                      PaddingCase{"PerLine", "\033[L$<5*>", "\033[L", 5},
                      PaddingCase{"BothFlags", "\033[L$<5*/>", "\033[L", 5},
                      PaddingCase{"Tenths", "\033[K$<2.5>", "\033[K", 2},
                      PaddingCase{"SeveralAddUp", "$<10>a$<20/>b$<30>", "ab", 60},
                      PaddingCase{"HugeIsCapped", "a$<99999999999999999999/>", "a", 1'000'000'000},
                      PaddingCase{"NotClosedIsText", "a$<5", "a$<5", 0},
                      PaddingCase{"NoNumberIsText", "a$<x>", "a$<x>", 0},
                      PaddingCase{"DollarAloneIsText", "$5 $", "$5 $", 0}),
    test_support::CaseName{});

}  // namespace
}  // namespace luntar::screen::backend
