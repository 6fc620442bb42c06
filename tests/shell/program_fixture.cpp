/*
 * Turns key scripts written as text into queued key presses and runs the whole program on them.
 * Script fills the terminal's queue before the program starts, so a run ends either when the
 * program returns or when it asks for a key that is not there and InputExhausted is thrown. The
 * runners catch that exception and report it as nullopt, as false, or not at all; other exceptions
 * reach the test.
 */
#include "tests/shell/program_fixture.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "screen/terminal.h"

namespace luntar::test_support {

namespace {

struct NamedKey {
  std::string_view name;
  screen::KeyPress key;
};

constexpr std::uint8_t Extended = screen::keys::Extended;
// Extended keys carry the marker first and their code second; the others carry their code first
// and 0 second. A size larger than the list would add entries with an empty name, which "{}" would
// match.
constexpr std::array<NamedKey, 15> NamedKeys = {{
    {"Enter", {screen::keys::Enter, 0}},
    {"Esc", {screen::keys::Esc, 0}},
    {"Backspace", {screen::keys::Backspace, 0}},
    {"CtrlC", {screen::keys::CtrlC, 0}},
    {"Up", {Extended, screen::keys::Up}},
    {"Down", {Extended, screen::keys::Down}},
    {"Left", {Extended, screen::keys::Left}},
    {"Right", {Extended, screen::keys::Right}},
    {"Home", {Extended, screen::keys::Home}},
    {"End", {Extended, screen::keys::End}},
    {"PgUp", {Extended, screen::keys::PgUp}},
    {"PgDn", {Extended, screen::keys::PgDn}},
    {"Ins", {Extended, screen::keys::Ins}},
    {"Del", {Extended, screen::keys::Del}},
    {"F1", {Extended, screen::keys::F1}},
}};

struct NamedMouseAction {
  std::string_view name;
  screen::MouseAction action;
};

constexpr std::array<NamedMouseAction, 3> MouseActions = {{
    {"Click", screen::MouseAction::LeftClick},
    {"WheelUp", screen::MouseAction::WheelUp},
    {"WheelDown", screen::MouseAction::WheelDown},
}};

// "Click 2,18": the action and the screen row and column it happens at.
std::optional<screen::KeyPress> MouseEventNamed(std::string_view name) {
  const auto blank = name.find(' ');
  const auto comma = name.find(',');
  // No blank followed by a comma means this is no mouse event, and Script goes on to look for a
  // key name.
  if (blank == std::string_view::npos || comma == std::string_view::npos || comma < blank) {
    return std::nullopt;
  }
  for (const auto& [actionName, action] : MouseActions) {
    if (name.substr(0, blank) != actionName) continue;
    // In "Click 2,18" the blank is at 5 and the comma at 7, so the row is the 1 character from 6
    // and the column is the text from 8. std::stoi throws when there is no number.
    const int row = std::stoi(std::string(name.substr(blank + 1, comma - blank - 1)));
    const int column = std::stoi(std::string(name.substr(comma + 1)));
    return screen::MouseEvent(action, row, column);
  }
  // The text has the form of a mouse event, so a misspelt action fails here instead of being
  // looked up as a key.
  throw std::invalid_argument("unknown mouse action in " + std::string(name));
}

}  // namespace

void Script(screen::HeadlessTerminal& terminal, std::string_view keys) {
  while (!keys.empty()) {
    if (keys.front() == '{') {
      const auto close = keys.find('}');
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed key name");
      const std::string_view name = keys.substr(1, close - 1);
      if (const auto event = MouseEventNamed(name)) {
        terminal.Queue(*event);
        keys.remove_prefix(close + 1);
        continue;
      }
      bool known = false;
      for (const auto& named : NamedKeys) {
        if (named.name == name) {
          terminal.Queue(named.key);
          known = true;
        }
      }
      if (!known) throw std::invalid_argument("unknown key name " + std::string(name));
      keys.remove_prefix(close + 1);
    } else {
      // One byte makes one key press. A '{' cannot be sent this way, because it always opens a
      // name.
      terminal.Queue({static_cast<std::uint8_t>(keys.front()), 0});
      keys.remove_prefix(1);
    }
  }
}

std::optional<int> ProgramFixture::RunProgramOn(std::string_view keys) {
  Script(terminal, keys);
  try {
    return shell::RunProgram(terminal, pagePrinter);
  } catch (const screen::InputExhausted&) {
    return std::nullopt;
  }
}

bool ProgramFixture::StartAndLoop(std::string_view keys) {
  Script(terminal, keys);
  try {
    shell::StartUp(program);
    shell::RunCommandLoop(program);
    return true;
  } catch (const screen::InputExhausted&) {
    return false;
  }
}

// Uses its own terminal and printer, so a test can call it for comparison without disturbing its
// fixture.
screen::CellBuffer ScreenAfter(std::string_view keys) {
  screen::HeadlessTerminal terminal;
  printer::MemoryPagePrinter printer;
  Script(terminal, keys);
  try {
    shell::RunProgram(terminal, printer);
  } catch (const screen::InputExhausted&) {
  }
  return terminal.LastCells();
}

}  // namespace luntar::test_support
