/*
 * Loads a real terminfo entry for each case, reads its sgr0 string before and after
 * LeaveCharacterSetOutOfAttributeReset, and compares both with the expected text. A character set
 * selection at the front, ESC ( B, goes; the trailing SI byte of the linux and screen entries
 * stays.
 */
#include "screen/terminal/attribute_reset.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <term.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "tests/support/case_name.h"

namespace luntar::screen::backend {
namespace {

struct ResetCase {
  const char* name;
  const char* terminalType;
  std::string resetBefore;
  std::string resetAfter;
};

void PrintTo(const ResetCase& c, std::ostream* out) { *out << c.name; }

std::string Sgr0() {
  // X/Open declares tigetstr with a plain char*, so the name is a writable array, not a literal.
  char name[] = "sgr0";
  return tigetstr(name);
}

class AttributeResetTest : public ::testing::TestWithParam<ResetCase> {};

TEST_P(AttributeResetTest, LosesOnlyALeadingCharacterSetSelection) {
  const ResetCase& c = GetParam();
  int found = 0;
  ASSERT_EQ(setupterm(c.terminalType, STDERR_FILENO, &found), OK) << c.terminalType;
  EXPECT_EQ(Sgr0(), c.resetBefore);
  // Needs the terminal that setupterm has just made current.
  LeaveCharacterSetOutOfAttributeReset();
  EXPECT_EQ(Sgr0(), c.resetAfter);
  // Frees that terminal, so the next case loads its own entry.
  del_curterm(cur_term);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, AttributeResetTest,
    ::testing::Values(ResetCase{"Xterm", "xterm-256color", "\033(B\033[m", "\033[m"},
                      ResetCase{"LinuxConsoleEndsWithIt", "linux", "\033[m\017", "\033[m\017"},
                      ResetCase{"ScreenEndsWithIt", "screen", "\033[m\017", "\033[m\017"}),
    luntar::test_support::CaseName{});

}  // namespace
}  // namespace luntar::screen::backend
