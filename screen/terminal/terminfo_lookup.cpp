/*
 * Checks a terminal type against terminfo, collects the strings that leave full-screen mode and
 * strips padding from control strings. LookUpTerminal loads an entry, copies or measures what it
 * needs and frees the entry again, so it belongs before ncurses sets up its own. RemovePadding
 * edits the entry in use at the time of the call, so it belongs after that. Both rely on PaddingAt
 * to recognise a request.
 */
#include "screen/terminal/terminfo_lookup.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <functional>
#include <optional>

#include "process/argument_quoting.h"
#include "screen/terminal/terminfo_string.h"

namespace luntar::screen::backend {
namespace {

constexpr int TerminfoFound = 1;
constexpr long PaddingCeiling = 1'000'000'000;

// What ncurses sends with tputs while newterm sets the screen up: the
// alternate screen, the scroll region, attributes and insert mode off,
// automatic margins.
constexpr std::array SetUpCapabilities{"smcup", "csr",  "sgr0", "rmacs", "rmso",
                                       "rmul",  "rmir", "smam", "rmam"};

// Leaves `out` untouched when the capability is absent, so the result must be tested before `out`
// is used.
bool StringCapability(const char* name, std::string& out) {
  const char* value = TerminfoString(name);
  if (value == nullptr) return false;
  // Copied because LookUpTerminal frees the entry while the text is still needed.
  out = value;
  return true;
}

struct Padding {
  std::size_t length;  // of the whole "$<...>"
  long milliseconds;
};

// The padding request starting at `start`, if one does: "$<", a
// number of milliseconds (tenths allowed), the flags '*' and '/', and ">".
std::optional<Padding> PaddingAt(std::string_view text, std::size_t start) {
  if (text.compare(start, 2, "$<") != 0) return std::nullopt;
  std::size_t i = start + 2;
  long milliseconds = 0;
  bool digits = false;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i) {
    // Cut after each digit, so a long run of digits stays at the ceiling instead of growing
    // without bound.
    milliseconds = std::min(PaddingCeiling, milliseconds * 10 + (text[i] - '0'));
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    // Tenths are skipped, not rounded: "$<2.5*>" gives 2 ms and length 7.
    for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i) {
      digits = true;
    }
  }
  while (i < text.size() && (text[i] == '*' || text[i] == '/')) ++i;
  // Without a digit or the closing '>' this is ordinary text, so "$<>" stays in the output.
  if (!digits || i >= text.size() || text[i] != '>') return std::nullopt;
  return Padding{i + 1 - start, milliseconds};
}

// Every string capability of the entry in use, standard and extended.
void ForEachString(const std::function<void(char* value)>& visit) {
  for (std::size_t i = 0; strnames[i] != nullptr; ++i) {
    if (char* value = TerminfoString(strnames[i])) visit(value);
  }
  const TERMTYPE& type = cur_term->type;
  // ext_Names lists booleans, then numbers, then strings: with 2 booleans and 3 numbers the first
  // string name is at index 5.
  const std::size_t firstString = static_cast<std::size_t>(type.ext_Booleans) + type.ext_Numbers;
  for (std::size_t i = 0; i < type.ext_Strings; ++i) {
    const char* name = type.ext_Names[firstString + i];
    if (char* value = TerminfoString(name)) visit(value);
  }
}

}  // namespace

std::string WithoutPadding(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (const auto padding = PaddingAt(text, i)) {
      // One less than the length, as the loop's ++i adds the last step.
      i += padding->length - 1;
      continue;
    }
    out += text[i];
  }
  return out;
}

long PaddingMilliseconds(std::string_view text) {
  long total = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // No skip is needed after a match: a request's body cannot contain another "$<", so nothing is
    // counted twice.
    if (const auto padding = PaddingAt(text, i)) {
      total = std::min(PaddingCeiling, total + padding->milliseconds);
    }
  }
  return total;
}

bool LookUpTerminal(const std::string& type, int fd, TerminalDescription& description,
                    std::string& error) {
  int found = 0;
  // Given &found, setupterm returns on failure; with a null pointer it would print a message and
  // end the process.
  if (setupterm(type.c_str(), fd, &found) != OK || found != TerminfoFound) {
    error = "the terminal type " + process::QuotedArgument(type) + " is not known to terminfo";
    return false;
  }
  std::string value;
  const bool canPlaceCursor = StringCapability("cup", value);
  description.restoreSequence.clear();
  // rmcup comes last, so the other resets are sent before the alternate screen is left. Padding
  // goes because a signal handler uses plain write, which would show "$<5>" as text.
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) {
    if (StringCapability(name, value)) description.restoreSequence += WithoutPadding(value);
  }
  long setUpDelay = 0;
  for (const char* name : SetUpCapabilities) {
    if (StringCapability(name, value)) {
      setUpDelay = std::min(PaddingCeiling, setUpDelay + PaddingMilliseconds(value));
    }
  }
  // Freed before the two checks below, so that their early returns do not leak the entry.
  del_curterm(cur_term);
  if (!canPlaceCursor) {
    error = "the terminal type " + process::QuotedArgument(type) + " cannot place the cursor";
    return false;
  }
  // The sum counts: 600 ms in smcup and 500 ms in csr are refused, though either alone would pass.
  if (setUpDelay > LongestSetUpDelayMilliseconds) {
    error = "the terminfo entry of " + process::QuotedArgument(type) + " asks for " +
            std::to_string(setUpDelay) + " ms of padding while the screen is set up (at most " +
            std::to_string(LongestSetUpDelayMilliseconds) + " ms are waited for)";
    return false;
  }
  return true;
}

void RemovePadding() {
  if (cur_term == nullptr) return;
  ForEachString([](char* value) {
    // In place: the text only gets shorter, and ncurses reads the entry
    // through these same pointers.
    const std::string stripped = WithoutPadding(value);
    if (stripped.size() != std::strlen(value)) {
      // The extra byte moves the terminating null along with the shorter text.
      std::memcpy(value, stripped.c_str(), stripped.size() + 1);
    }
  });
}

}  // namespace luntar::screen::backend
