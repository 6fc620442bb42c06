#pragma once
// How long ncurses waits after an Esc for the rest of an escape sequence.

namespace luntar::screen::backend {

// A lone Esc has to reach the program quickly; this is the program's own wait.
inline constexpr int DefaultEscapeDelayMilliseconds = 25;
inline constexpr int LongestEscapeDelayMilliseconds = 1000;

// The wait that the ESCDELAY environment variable asks for (nullptr when it is
// unset), when it is a number of milliseconds from 0 to 1000 in digits alone;
// anything else (a word, a sign, blanks, a larger number, nothing) gives the
// program's own wait, so that no setting can leave Esc waiting for ever.
int EscapeDelayMilliseconds(const char* environmentValue);

}  // namespace luntar::screen::backend
