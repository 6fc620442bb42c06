#pragma once
// The mouse on the real terminal: which reports the program asks ncurses
// for, what a report becomes, and the string that turns the reports off
// again when a signal ends the program.

#include <cstdint>
#include <optional>
#include <string>

#include "screen/terminal.h"
#include "screen/terminal/screen_placement.h"

namespace luntar::screen::backend {

// The ncurses mouse mask the program asks for: presses and releases of the
// buttons, of which it uses left-button presses and the wheel (ncurses
// reports the wheel as presses of buttons 4 and 5); no motion.
std::uint64_t WantedMouseEvents();

// A report (ncurses' button state and the 0-based terminal cell) as a
// KeyPress at a screen position; nullopt for a report the program has no
// use for. With shift, ctrl or alt held the terminal keeps the mouse for
// itself (selection), so such a report never comes; if it does, it counts
// all the same.
std::optional<KeyPress> MouseKeyPress(std::uint64_t buttonState, const TerminalCell& cell,
                                      const Placement& placement);

// What turns the terminal's mouse reports off, from the terminfo entry set
// up last (xterm's XM capability, else the X11 mouse mode that ncurses uses
// without one): for the restore after a signal.
std::string MouseReportsOff();

}  // namespace luntar::screen::backend
