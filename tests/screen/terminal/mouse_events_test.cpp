#include "screen/terminal/mouse_events.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "tests/support/case_name.h"

namespace luntar::screen::backend {
namespace {

struct ReportCase {
  const char* name;
  mmask_t buttons;
  std::optional<MouseAction> action;
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class MouseKeyPressTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(MouseKeyPressTest, KeepsTheEventsTheProgramUsesAtTheirScreenPosition) {
  const ReportCase& c = GetParam();
  const Placement centred{20, 7};  // 120 x 40
  const std::optional<KeyPress> key = MouseKeyPress(c.buttons, TerminalCell{8, 37}, centred);
  if (!c.action) {
    EXPECT_EQ(key, std::nullopt);
    return;
  }
  EXPECT_EQ(key, MouseEvent(*c.action, 2, 18)) << "line 8, column 37 of the terminal, 0-based";
  EXPECT_TRUE(WantedMouseEvents() & c.buttons) << "asked for";
}

// An event ncurses was not asked for makes it read on after the report, and
// a click made of a press and its release would hide the press.
TEST(MouseEvents, AsksForPressesAndReleasesOfEveryButtonAndNoClicks) {
  const std::uint64_t wanted = WantedMouseEvents();
  for (const auto event : {BUTTON1_PRESSED, BUTTON1_RELEASED, BUTTON2_PRESSED, BUTTON2_RELEASED,
                           BUTTON3_PRESSED, BUTTON3_RELEASED, BUTTON4_PRESSED, BUTTON5_PRESSED}) {
    EXPECT_TRUE(wanted & static_cast<std::uint64_t>(event)) << event;
  }
  for (const auto event :
       {BUTTON1_CLICKED, BUTTON1_DOUBLE_CLICKED, BUTTON3_CLICKED, REPORT_MOUSE_POSITION}) {
    EXPECT_FALSE(wanted & static_cast<std::uint64_t>(event)) << event;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, MouseKeyPressTest,
    ::testing::Values(ReportCase{"LeftPress", BUTTON1_PRESSED, MouseAction::LeftClick},
                      ReportCase{"LeftPressWithShift", BUTTON1_PRESSED | BUTTON_SHIFT,
                                 MouseAction::LeftClick},
                      ReportCase{"WheelUp", BUTTON4_PRESSED, MouseAction::WheelUp},
                      ReportCase{"WheelDown", BUTTON5_PRESSED, MouseAction::WheelDown},
                      ReportCase{"LeftRelease", BUTTON1_RELEASED, std::nullopt},
                      ReportCase{"LeftClickMadeByNcurses", BUTTON1_CLICKED, std::nullopt},
                      ReportCase{"MiddlePress", BUTTON2_PRESSED, std::nullopt},
                      ReportCase{"RightPress", BUTTON3_PRESSED, std::nullopt},
                      ReportCase{"Motion", REPORT_MOUSE_POSITION, std::nullopt}),
    luntar::test_support::CaseName{});

TEST(MouseEvents, AClickInTheMarginLiesOutsideTheScreen) {
  const std::optional<KeyPress> key =
      MouseKeyPress(BUTTON1_PRESSED, TerminalCell{0, 119}, Placement{20, 7});
  ASSERT_TRUE(key);
  EXPECT_EQ(key->at, (ScreenPosition{-6, 100}));
}

}  // namespace
}  // namespace luntar::screen::backend
