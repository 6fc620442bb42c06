#pragma once
// The real terminal: the program's 80 x 25 screen drawn with ncursesw.
//
//   std::string error;
//   auto terminal = luntar::screen::OpenTerminal(error);
//   if (!terminal) { std::cerr << "luntar: " << error << '\n'; return 1; }
//   luntar::screen::Services services(*terminal);
//   ...
//   terminal->Close();   // or let it go out of scope, also on an exception
//
// Opening also installs the signal handling that gives the terminal back
// when the process is ended by SIGTERM, SIGHUP, SIGINT, SIGQUIT or a fatal
// signal; Close removes it again. Ending the process with std::exit while
// the terminal is open closes it too. One terminal can be open at a time.

#include <memory>
#include <stdexcept>
#include <string>

#include "screen/terminal.h"

namespace luntar::screen {

// Thrown by ReadKey when reads keep failing: the terminal has gone (hung up
// or closed) and nobody can see or answer the program any more. The
// terminal is closed before it is thrown.
struct TerminalLost : std::runtime_error {
  TerminalLost() : std::runtime_error("the terminal has gone: no more keys can be read") {}
};

class InteractiveTerminal : public Terminal {
 public:
  // Gives the terminal back: normal screen, cursor shown, echo and line mode
  // on. Calling it again does nothing; after it Present, Sleep and Beep do
  // nothing and ReadKey throws std::logic_error.
  virtual void Close() = 0;
};

struct TerminalOptions {
  // Ask the terminal for mouse reports (where terminfo says how). While the
  // program has the mouse, the terminal's own selection of text needs Shift.
  bool mouse = false;
};

// nullptr, with a one-line reason in `error`, when standard input or output
// is not a terminal, TERM is unset, terminfo does not know TERM or the
// terminal cannot place the cursor, or another terminal is open.
std::unique_ptr<InteractiveTerminal> OpenTerminal(std::string& error,
                                                  const TerminalOptions& options = {});

}  // namespace luntar::screen
