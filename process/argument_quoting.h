#pragma once
// How both programs quote a command-line argument in a message. An argument
// comes from outside and its message goes to a terminal: nothing in it may
// reach the terminal as a control, and the message stays one short line.

#include <cstddef>
#include <string>
#include <string_view>

namespace luntar::process {

// Longest text that a message shows of an argument, between its quotes.
inline constexpr std::size_t QuotedLengthLimit = 40;

// The argument in single quotes. Valid UTF-8 text stands as it is; every
// control character (C0, DEL and C1, the last whether as a raw byte or
// UTF-8) and every byte that is not part of valid UTF-8 is written as \xNN,
// and a backslash as \\, so that the quoted text says which bytes it held.
// When the quoted text would pass QuotedLengthLimit bytes it is cut, between
// characters (an escape counts as its four), and "..." follows it.
std::string QuotedArgument(std::string_view argument);

}  // namespace luntar::process
