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

std::optional<KeyPress> MouseKeyPress(std::uint64_t buttonState, const TerminalCell& cell,
                                      const Placement& placement) {
  const ScreenPosition at = ScreenPositionOf(placement, cell);
  if ((buttonState & BUTTON1_PRESSED) != 0) {
    return MouseEvent(MouseAction::LeftClick, at.row, at.column);
  }
  if ((buttonState & BUTTON4_PRESSED) != 0) {
    return MouseEvent(MouseAction::WheelUp, at.row, at.column);
  }
  if ((buttonState & BUTTON5_PRESSED) != 0) {
    return MouseEvent(MouseAction::WheelDown, at.row, at.column);
  }
  return std::nullopt;
}

std::string MouseReportsOff() {
  const char* modes = TerminfoString("XM");
  if (modes == nullptr) return NormalTrackingOff;
  const char* off = tiparm(modes, 0);
  return off != nullptr ? std::string(off) : std::string(NormalTrackingOff);
}

}  // namespace luntar::screen::backend
