#include "screen/terminal/terminfo_lookup.h"

#include <curses.h>
#include <term.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace luntar::screen::backend {
namespace {

constexpr int TerminfoFound = 1;

bool StringCapability(const char* name, std::string& out) {
  std::array<char, 16> writableName{};  // tigetstr takes a char* in older headers
  std::strncpy(writableName.data(), name, writableName.size() - 1);
  const char* value = tigetstr(writableName.data());
  // nullptr: the terminal lacks it; (char*)-1: not a string capability.
  if (value == nullptr || reinterpret_cast<std::intptr_t>(value) == -1) return false;
  out = value;
  return true;
}

// Terminfo padding ("$<5>") is for tputs; a plain write must leave it out.
std::string WithoutPadding(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      const std::size_t end = text.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace

bool LookUpTerminal(const std::string& type, int fd, TerminalDescription& description,
                    std::string& error) {
  int found = 0;
  if (setupterm(type.c_str(), fd, &found) != OK || found != TerminfoFound) {
    error = "the terminal type \"" + type + "\" is not known to terminfo";
    return false;
  }
  std::string value;
  const bool canPlaceCursor = StringCapability("cup", value);
  description.restoreSequence.clear();
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) {
    if (StringCapability(name, value)) description.restoreSequence += WithoutPadding(value);
  }
  del_curterm(cur_term);
  if (!canPlaceCursor) {
    error = "the terminal type \"" + type + "\" cannot place the cursor";
    return false;
  }
  return true;
}

}  // namespace luntar::screen::backend
