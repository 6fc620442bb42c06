#pragma once
// What one mouse report of the terminal says, from either of the two forms
// terminals send it in:
//
//   SGR (mode 1006)  ESC [ < button ; column ; row M     (M pressed, m released)
//   X10 (mode 1000)  ESC [ M  button+32 column+32 row+32  (three bytes)
//
// The button number is xterm's in both: the low two bits the button (0 left,
// 1 middle, 2 right; 3 a release in X10, which does not say which button),
// 4 Shift, 8 Alt, 16 Ctrl, 32 motion, 64 the wheel (64 up, 65 down), 128
// the buttons beyond. Columns and rows count from 1.

#include <cstdint>
#include <optional>

#include "screen/terminal/screen_placement.h"

namespace luntar::screen::backend {

enum class MouseButton : std::uint8_t { Left, Middle, Right, WheelUp, WheelDown, Other };

struct MouseReport {
  MouseButton button = MouseButton::Other;
  bool pressed = false;  // false: released
  bool motion = false;   // the pointer moved (a drag), no button changed
  TerminalCell cell;     // 0-based
  friend bool operator==(const MouseReport&, const MouseReport&) = default;
};

// Numbers as read from the report; nullopt where they are no position.
std::optional<MouseReport> SgrMouseReport(int button, int column, int row, bool pressed);
std::optional<MouseReport> X10MouseReport(std::uint8_t button, std::uint8_t column,
                                          std::uint8_t row);

}  // namespace luntar::screen::backend
