#pragma once
// Gives the terminal back when the process is ended by a signal: the handlers
// write control strings prepared in advance and put back the terminal modes
// saved before the screen was set up, using async-signal-safe calls only, and
// then let the signal end the process as it would have without them.

#include <termios.h>

#include <string_view>

namespace luntar::screen::backend {

// Installs the handlers for SIGHUP, SIGINT, SIGTERM, SIGQUIT and the fatal
// signals (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL), keeping the actions
// found. A signal that is ignored stays ignored. Install before ncurses sets
// up its screen, so that ncurses keeps its own handlers out of the way.
void InstallRestoreHandlers();

// What to restore: the control string (at most RestoreSequenceCapacity bytes,
// longer ones are cut) is written to fd, then the modes are set on it. Until
// this is called, and after RestoreNow ran once, the handlers restore nothing.
inline constexpr std::size_t RestoreSequenceCapacity = 512;
void ArmRestore(int fd, const termios& modes, std::string_view sequence);

// Forgets what to restore and puts back the actions found at install time.
void RemoveRestoreHandlers();

// The restore itself, once; async-signal-safe. For the handlers and tests.
void RestoreNow();

}  // namespace luntar::screen::backend
