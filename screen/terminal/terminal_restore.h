#pragma once
// Gives the terminal back when the process is ended by a signal: the handlers
// write control strings prepared in advance and put back the terminal modes
// saved before the screen was set up, using async-signal-safe calls only, and
// then let the signal end the process as it would have without them.

#include <termios.h>

#include <span>
#include <string_view>

namespace luntar::screen::backend {

// Installs the handlers for every signal whose default action ends the
// process (RestoredSignals), keeping the actions found. A signal that is
// ignored stays ignored (SIGHUP under nohup). The stopping signals are left
// to ncurses, which gives the terminal back on SIGTSTP and draws the screen
// again on SIGCONT. Install before ncurses sets up its screen, so that
// ncurses keeps its own handlers for SIGINT and SIGTERM out of the way.
void InstallRestoreHandlers();

// The signals that the handlers cover: those above and the real-time signals
// SIGRTMIN to SIGRTMAX, which the C library knows only at run time.
std::span<const int> RestoredSignals();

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
