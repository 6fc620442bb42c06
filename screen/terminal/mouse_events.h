#pragma once
// The mouse on the real terminal: which reports the program asks ncurses
// for, what a report becomes, and the string that turns the reports off
// again when a signal ends the program.
//
// ncurses turns the terminal's reports on and off (its mouse mask, also
// around endwin and a stop), and reads the mouse of the Linux console
// through gpm; the reports that come in the keyboard's bytes the program
// reads itself (control_sequences.h), in order with the keys, and all of
// them, also while the mouse is off.

#include <cstdint>
#include <optional>
#include <string>

#include "screen/terminal.h"
#include "screen/terminal/mouse_report.h"
#include "screen/terminal/screen_placement.h"

namespace luntar::screen::backend {

// The ncurses mouse mask the program asks for: presses and releases of the
// buttons, of which it uses left-button presses and the wheel (ncurses
// reports the wheel as presses of buttons 4 and 5); no motion.
std::uint64_t WantedMouseEvents();

// A report at a terminal cell as a KeyPress at a screen position; nullopt
// for a report the program has no use for: it uses presses of the left
// button and of the wheel, and no releases or drags. With shift, ctrl or
// alt held the terminal keeps the mouse for itself (selection), so such a
// report never comes; if it does, it counts all the same.
std::optional<KeyPress> MouseKeyPress(const MouseReport& report, const Placement& placement);

// An event that ncurses read (its button state and 0-based cell), as a report.
MouseReport MouseReportOf(std::uint64_t buttonState, const TerminalCell& cell);

// The prefixes of the terminal's mouse reports are taken out of ncurses'
// keys, so that it passes the reports on byte by byte instead of reading
// them its own way (which waits for bytes that never come and leaves the
// rest of a long report to be read as keys).
void LeaveMouseReportsToTheProgram();

// What turns the terminal's mouse reports off, from the terminfo entry set
// up last (xterm's XM capability, else the X11 mouse mode that ncurses uses
// without one): for the restore after a signal.
std::string MouseReportsOff();

}  // namespace luntar::screen::backend
