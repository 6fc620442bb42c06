#include "screen/terminal/attribute_reset.h"

#include <curses.h>
#include <term.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace luntar::screen::backend {
namespace {

// The string ncurses itself sends for a capability (its own copy of the
// entry), or nullptr when the terminal lacks it.
char* OwnString(const char* name) {
  std::array<char, 8> writableName{};  // tigetstr takes a char* in older headers
  std::strncpy(writableName.data(), name, writableName.size() - 1);
  char* value = tigetstr(writableName.data());
  if (value == nullptr || reinterpret_cast<std::intptr_t>(value) == -1) return nullptr;
  return value;
}

}  // namespace

void LeaveCharacterSetOutOfAttributeReset() {
  if (cur_term == nullptr) return;
  char* reset = OwnString("sgr0");
  const char* normalSet = OwnString("rmacs");
  if (reset == nullptr || normalSet == nullptr) return;
  const std::size_t length = std::strlen(normalSet);
  if (length == 0 || std::strncmp(reset, normalSet, length) != 0 || reset[length] == '\0') return;
  // In place, as the text only gets shorter: ncurses reads it through this pointer.
  std::memmove(reset, reset + length, std::strlen(reset + length) + 1);
}

}  // namespace luntar::screen::backend
