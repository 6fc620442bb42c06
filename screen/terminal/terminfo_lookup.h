#pragma once
// Looks the terminal type up in terminfo before ncurses sets up its screen:
// newterm cannot be asked without keeping memory it never gives back when
// the type is unknown, and the strings a signal handler needs are best
// read while nothing is running yet.
//
// Terminfo padding ("$<5>", "$<100/>") asks the program to wait after a
// control string, for terminals of old that needed the time. No terminal
// this program runs on needs it, and an entry with huge delays would stall
// every screen update, so the program honours none of it: RemovePadding
// takes it out of the entry ncurses uses, once the screen is set up. The
// few strings that ncurses sends while it sets the screen up are sent with
// their padding; LookUpTerminal refuses an entry whose delays there add up
// to more than LongestSetUpDelayMilliseconds.

#include <string>
#include <string_view>

namespace luntar::screen::backend {

inline constexpr long LongestSetUpDelayMilliseconds = 1000;

struct TerminalDescription {
  // The control strings that leave full-screen mode (attributes and colours
  // off, cursor shown, keypad and alternate screen left), padding removed.
  std::string restoreSequence;
};

// False with a one-line reason when terminfo does not know `type`, the
// terminal cannot place the cursor, or its set-up strings ask for delays
// above the bound. The reason shows `type` quoted as an argument is
// (process/argument_quoting.h): it comes from outside, and the message goes
// to the terminal.
bool LookUpTerminal(const std::string& type, int fd, TerminalDescription& description,
                    std::string& error);

// Takes the padding out of every string of the terminal entry in use
// (cur_term), so that ncurses waits for none.
void RemovePadding();

// The text without its padding requests.
std::string WithoutPadding(std::string_view text);

// The milliseconds of padding the text asks for, added up (at most a
// billion, however large the numbers written).
long PaddingMilliseconds(std::string_view text);

}  // namespace luntar::screen::backend
