/*
 * Decodes the numbers of both report forms into a MouseReport. X10MouseReport takes the offset of
 * 32 off its bytes and works out releases itself, SgrMouseReport is told of them, and both end in
 * Report.
 */
#include "screen/terminal/mouse_report.h"

namespace luntar::screen::backend {
namespace {

constexpr int ButtonBits = 0x03;
constexpr int MotionBit = 0x20;
constexpr int WheelBit = 0x40;
constexpr int BeyondBit = 0x80;
constexpr int X10Release = 3;
constexpr int X10Offset = 32;

// The modifier and motion bits are ignored here: 36, Shift with motion, is still Left.
MouseButton ButtonOf(int code) {
  const int low = code & ButtonBits;
  // Tested before the low bits count: 128 has them at 0 and would otherwise pass for Left.
  if ((code & BeyondBit) != 0) return MouseButton::Other;
  if ((code & WheelBit) != 0) {
    if (low == 0) return MouseButton::WheelUp;
    if (low == 1) return MouseButton::WheelDown;
    return MouseButton::Other;  // the wheel tilted sideways
  }
  switch (low) {
    case 0: return MouseButton::Left;
    case 1: return MouseButton::Middle;
    case 2: return MouseButton::Right;
    default: return MouseButton::Other;
  }
}

std::optional<MouseReport> Report(int code, int column, int row, bool pressed) {
  if (column < 1 || row < 1) return std::nullopt;
  return MouseReport{.button = ButtonOf(code),
                     .pressed = pressed,
                     .motion = (code & MotionBit) != 0,
                     .cell = TerminalCell{row - 1, column - 1}};
}

}  // namespace

std::optional<MouseReport> SgrMouseReport(int button, int column, int row, bool pressed) {
  if (button < 0) return std::nullopt;
  return Report(button, column, row, pressed);
}

std::optional<MouseReport> X10MouseReport(std::uint8_t button, std::uint8_t column,
                                          std::uint8_t row) {
  // A smaller byte would make the code negative and its bit tests meaningless.
  if (button < X10Offset) return std::nullopt;
  const int code = button - X10Offset;
  // A release names no button (its button is Other); the wheel has no releases.
  const bool released = (code & ButtonBits) == X10Release && (code & WheelBit) == 0;
  // Bytes 32, 33, 34 give code 0, column 1, row 2: Left pressed at 0-based row 1, column 0.
  return Report(code, column - X10Offset, row - X10Offset, !released);
}

}  // namespace luntar::screen::backend
