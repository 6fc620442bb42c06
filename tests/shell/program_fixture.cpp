#include "tests/shell/program_fixture.h"

#include <array>
#include <stdexcept>

#include "screen/terminal.h"

namespace luntar::test_support {

namespace {

struct NamedKey {
  std::string_view name;
  screen::KeyPress key;
};

constexpr std::uint8_t Extended = screen::keys::Extended;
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
    {"F1", {Extended, 59}},
}};

}  // namespace

void Script(screen::HeadlessTerminal& terminal, std::string_view keys) {
  while (!keys.empty()) {
    if (keys.front() == '{') {
      const auto close = keys.find('}');
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed key name");
      const std::string_view name = keys.substr(1, close - 1);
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
      terminal.Queue({static_cast<std::uint8_t>(keys.front()), 0});
      keys.remove_prefix(1);
    }
  }
}

std::optional<int> ProgramFixture::RunProgramOn(std::string_view keys) {
  Script(terminal, keys);
  try {
    return shell::RunProgram(terminal, printer);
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

screen::CellBuffer ScreenAfter(std::string_view keys) {
  screen::HeadlessTerminal terminal;
  screen::MemoryPrinter printer;
  Script(terminal, keys);
  try {
    shell::RunProgram(terminal, printer);
  } catch (const screen::InputExhausted&) {
  }
  return terminal.LastCells();
}

}  // namespace luntar::test_support
