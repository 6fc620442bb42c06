#include "screen/terminal/mouse_events.h"

#include <curses.h>
#include <term.h>

#include <cstdint>

#include "screen/terminal/terminfo_string.h"

namespace luntar::screen::backend {
namespace {

// X11 mouse tracking, as ncurses asks for it when terminfo says nothing else.
constexpr const char* NormalTrackingOff = "\033[?1000l";

}  // namespace

std::uint64_t WantedMouseEvents() {
  // Presses and releases of every button, and never clicks: ncurses ends a
  // report only on an event it was asked for, and after one it was not asked
  // for goes on reading the terminal, which would hold up a screen being
  // drawn until the next key. Clicks would be made of a press and its
  // release, so the press would not come.
  return BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON2_PRESSED | BUTTON2_RELEASED | BUTTON3_PRESSED |
         BUTTON3_RELEASED | BUTTON4_PRESSED | BUTTON4_RELEASED | BUTTON5_PRESSED |
         BUTTON5_RELEASED | BUTTON_SHIFT | BUTTON_CTRL | BUTTON_ALT;
}

std::optional<KeyPress> MouseKeyPress(const MouseReport& report, const Placement& placement) {
  if (!report.pressed || report.motion) return std::nullopt;
  const ScreenPosition at = ScreenPositionOf(placement, report.cell);
  switch (report.button) {
    case MouseButton::Left: return MouseEvent(MouseAction::LeftClick, at.row, at.column);
    case MouseButton::WheelUp: return MouseEvent(MouseAction::WheelUp, at.row, at.column);
    case MouseButton::WheelDown: return MouseEvent(MouseAction::WheelDown, at.row, at.column);
    case MouseButton::Middle:
    case MouseButton::Right:
    case MouseButton::Other: break;
  }
  return std::nullopt;
}

MouseReport MouseReportOf(std::uint64_t buttonState, const TerminalCell& cell) {
  MouseReport report{.cell = cell};
  const auto pressed = [buttonState](std::uint64_t press) { return (buttonState & press) != 0; };
  if (pressed(BUTTON1_PRESSED)) {
    report.button = MouseButton::Left;
  } else if (pressed(BUTTON2_PRESSED)) {
    report.button = MouseButton::Middle;
  } else if (pressed(BUTTON3_PRESSED)) {
    report.button = MouseButton::Right;
  } else if (pressed(BUTTON4_PRESSED)) {
    report.button = MouseButton::WheelUp;
  } else if (pressed(BUTTON5_PRESSED)) {
    report.button = MouseButton::WheelDown;
  } else {
    return report;  // a release, or an event not asked for
  }
  report.pressed = true;
  return report;
}

void LeaveMouseReportsToTheProgram() {
  // Every string bound to KEY_MOUSE: terminfo's kmous, and the X10 prefix
  // that ncurses adds for terminal types named xterm that lack one.
  define_key(nullptr, KEY_MOUSE);
}

std::string MouseReportsOff() {
  const char* modes = TerminfoString("XM");
  if (modes == nullptr) return NormalTrackingOff;
  const char* off = tiparm(modes, 0);
  return off != nullptr ? std::string(off) : std::string(NormalTrackingOff);
}

}  // namespace luntar::screen::backend
