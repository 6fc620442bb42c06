#pragma once
// What ncurses sends after every frame to put the terminal's attributes back
// to normal, trimmed of a part the program has no use for.

namespace luntar::screen::backend {

// In a UTF-8 locale the program draws lines as Unicode characters and never
// selects the terminal's line-drawing set, so the attribute reset that ends
// every frame need not select the normal character set again: where
// terminfo's sgr0 begins with rmacs (xterm's "\E(B\E[m"), ncurses' copy of
// the entry set up last is left without it ("\E[m"). Entries whose sgr0 does
// not begin so (the Linux console's and screen's end with it) stay as they
// are. The restore after a signal has its own copy, whole.
void LeaveCharacterSetOutOfAttributeReset();

}  // namespace luntar::screen::backend
