#include "screen/terminal/attribute_reset.h"

#include <curses.h>
#include <term.h>

#include <cstring>

#include "screen/terminal/terminfo_string.h"

namespace luntar::screen::backend {

void LeaveCharacterSetOutOfAttributeReset() {
  if (cur_term == nullptr) return;
  char* reset = TerminfoString("sgr0");
  const char* normalSet = TerminfoString("rmacs");
  if (reset == nullptr || normalSet == nullptr) return;
  const std::size_t length = std::strlen(normalSet);
  if (length == 0 || std::strncmp(reset, normalSet, length) != 0 || reset[length] == '\0') return;
  // In place, as the text only gets shorter: ncurses reads it through this pointer.
  std::memmove(reset, reset + length, std::strlen(reset + length) + 1);
}

}  // namespace luntar::screen::backend
