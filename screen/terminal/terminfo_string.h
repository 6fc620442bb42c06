#pragma once
// A string capability of the terminal entry in use, as tigetstr answers it
// but with its two ways of saying "none" made one.

namespace luntar::screen::backend {

// The capability `name` of the entry in use (cur_term, set up by setupterm
// or newterm), or nullptr when the entry lacks it or `name` is no string
// capability (tigetstr's (char*)-1). The text is the entry's own, which
// ncurses reads through this same pointer.
char* TerminfoString(const char* name);

}  // namespace luntar::screen::backend
