/*
 * Checks the way of a mouse event from the button bits of ncurses to a key press. MouseReportOf
 * turns the bits and a terminal cell into a MouseReport; MouseKeyPress takes a report and the
 * placement of the screen, and gives a key with a screen position or nullopt. The two steps are
 * tested apart, the second with reports built by hand. WantedMouseEvents is the mask of events to
 * ask ncurses for, and has to cover the presses that the first step understands.
 */
#include "screen/terminal/mouse_events.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "tests/support/case_name.h"

namespace luntar::screen::backend {
namespace {

using test_support::PrintTo;

struct ReportCase {
  const char* name;
  MouseReport report;  // at line 8, column 37 of the terminal, 0-based
  // Empty when the report must be dropped.
  std::optional<MouseAction> action;
};

// Line first, then column. Both parameterized suites use this cell, so the position expected below
// depends on it.
constexpr TerminalCell At{8, 37};

MouseReport Report(MouseButton button, bool pressed, bool motion = false) {
  return MouseReport{.button = button, .pressed = pressed, .motion = motion, .cell = At};
}

class MouseKeyPressTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(MouseKeyPressTest, KeepsTheEventsTheProgramUsesAtTheirScreenPosition) {
  const ReportCase& c = GetParam();
  // The margins are (120 - 80) / 2 = 20 columns and (40 - 25) / 2 = 7 lines, rounded down.
  const Placement centred{20, 7};  // 120 x 40
  const std::optional<KeyPress> key = MouseKeyPress(c.report, centred);
  if (!c.action) {
    EXPECT_EQ(key, std::nullopt);
    return;
  }
  EXPECT_EQ(key, MouseEvent(*c.action, 2, 18));
}

// A drag has the left button pressed too, so button and pressed alone do not make a click: motion
// must be unset as well.
INSTANTIATE_TEST_SUITE_P(
    Reports, MouseKeyPressTest,
    ::testing::Values(
        ReportCase{"LeftPress", Report(MouseButton::Left, true), MouseAction::LeftClick},
        ReportCase{"WheelUp", Report(MouseButton::WheelUp, true), MouseAction::WheelUp},
        ReportCase{"WheelDown", Report(MouseButton::WheelDown, true), MouseAction::WheelDown},
        ReportCase{"LeftRelease", Report(MouseButton::Left, false), std::nullopt},
        ReportCase{"X10Release", Report(MouseButton::Other, false), std::nullopt},
        ReportCase{"LeftDrag", Report(MouseButton::Left, true, true), std::nullopt},
        ReportCase{"MiddlePress", Report(MouseButton::Middle, true), std::nullopt},
        ReportCase{"RightPress", Report(MouseButton::Right, true), std::nullopt},
        ReportCase{"OtherButton", Report(MouseButton::Other, true), std::nullopt}),
    test_support::CaseName{});

TEST(MouseEvents, AClickInTheMarginLiesOutsideTheScreen) {
  const std::optional<KeyPress> key =
      MouseKeyPress(MouseReport{.button = MouseButton::Left, .pressed = true, .cell = {0, 119}},
                    Placement{20, 7});
  ASSERT_TRUE(key);
  EXPECT_EQ(key->at, (ScreenPosition{-6, 100}));
}

// Events that ncurses reads itself (the console's mouse through gpm).
struct ButtonStateCase {
  const char* name;
  mmask_t buttons;
  MouseButton button;
  bool pressed;
};

class MouseReportOfTest : public ::testing::TestWithParam<ButtonStateCase> {};

TEST_P(MouseReportOfTest, ReadsNcursesButtonState) {
  const ButtonStateCase& c = GetParam();
  const MouseReport report = MouseReportOf(c.buttons, At);
  EXPECT_EQ(report, (MouseReport{.button = c.button, .pressed = c.pressed, .cell = At}));
  // Rows without a press are left out, because clicks and motion are events that must not be asked
  // for. One common bit is enough, so BUTTON_SHIFT itself need not be in the mask.
  if (c.pressed) {
    EXPECT_TRUE(WantedMouseEvents() & c.buttons) << "asked for";
  }
}

// ncurses reports wheel turns as presses of buttons 4 and 5. A release comes out as Other, without
// the button it belongs to, which is enough since releases give no key.
INSTANTIATE_TEST_SUITE_P(
    Events, MouseReportOfTest,
    ::testing::Values(ButtonStateCase{"LeftPress", BUTTON1_PRESSED, MouseButton::Left, true},
                      ButtonStateCase{"LeftPressWithShift", BUTTON1_PRESSED | BUTTON_SHIFT,
                                      MouseButton::Left, true},
                      ButtonStateCase{"MiddlePress", BUTTON2_PRESSED, MouseButton::Middle, true},
                      ButtonStateCase{"RightPress", BUTTON3_PRESSED, MouseButton::Right, true},
                      ButtonStateCase{"WheelUp", BUTTON4_PRESSED, MouseButton::WheelUp, true},
                      ButtonStateCase{"WheelDown", BUTTON5_PRESSED, MouseButton::WheelDown, true},
                      ButtonStateCase{"LeftRelease", BUTTON1_RELEASED, MouseButton::Other, false},
                      ButtonStateCase{"LeftClickMadeByNcurses", BUTTON1_CLICKED, MouseButton::Other,
                                      false},
                      ButtonStateCase{"Motion", REPORT_MOUSE_POSITION, MouseButton::Other, false}),
    test_support::CaseName{});

// An event ncurses was not asked for makes it read on after the report, and
// a click made of a press and its release would hide the press.
TEST(MouseEvents, AsksForPressesAndReleasesOfEveryButtonAndNoClicks) {
  const std::uint64_t wanted = WantedMouseEvents();
  // Buttons 4 and 5 stand here with their presses only, as a wheel turn has no release to wait
  // for.
  for (const auto event : {BUTTON1_PRESSED, BUTTON1_RELEASED, BUTTON2_PRESSED, BUTTON2_RELEASED,
                           BUTTON3_PRESSED, BUTTON3_RELEASED, BUTTON4_PRESSED, BUTTON5_PRESSED}) {
    EXPECT_TRUE(wanted & static_cast<std::uint64_t>(event)) << event;
  }
  for (const auto event :
       {BUTTON1_CLICKED, BUTTON1_DOUBLE_CLICKED, BUTTON3_CLICKED, REPORT_MOUSE_POSITION}) {
    EXPECT_FALSE(wanted & static_cast<std::uint64_t>(event)) << event;
  }
}

}  // namespace
}  // namespace luntar::screen::backend
