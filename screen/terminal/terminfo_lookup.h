#pragma once
// Looks the terminal type up in terminfo before ncurses sets up its screen:
// newterm cannot be asked without keeping memory it never gives back when
// the type is unknown, and the strings a signal handler needs are best
// read while nothing is running yet.

#include <string>

namespace luntar::screen::backend {

struct TerminalDescription {
  // The control strings that leave full-screen mode (attributes and colours
  // off, cursor shown, keypad and alternate screen left), padding removed.
  std::string restoreSequence;
};

// False with a one-line reason when terminfo does not know `type` or the
// terminal cannot place the cursor.
bool LookUpTerminal(const std::string& type, int fd, TerminalDescription& description,
                    std::string& error);

}  // namespace luntar::screen::backend
