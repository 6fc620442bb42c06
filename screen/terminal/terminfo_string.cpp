/*
 * Wraps tigetstr so that callers need only test for nullptr.
 */
#include "screen/terminal/terminfo_string.h"

#include <curses.h>
#include <term.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace luntar::screen::backend {

char* TerminfoString(const char* name) {
  std::array<char, 64> writableName{};  // tigetstr takes a char* in older headers
  // At most 63 characters are copied into the zeroed array, so the name stays null-terminated.
  std::strncpy(writableName.data(), name, writableName.size() - 1);
  char* value = tigetstr(writableName.data());
  if (value == nullptr || reinterpret_cast<std::intptr_t>(value) == -1) return nullptr;
  return value;
}

}  // namespace luntar::screen::backend
