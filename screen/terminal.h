#pragma once
// What the screen services need of a terminal: show a frame, read a key,
// sleep, ring the bell. The ncurses backend and the headless twin used by the
// tests both implement it; nothing above the services knows which one it has.

#include <cstdint>
#include <stdexcept>

#include "screen/types.h"

namespace luntar::screen {

// What the mouse did, for a KeyPress that comes from the mouse. Only these
// reach the program; other buttons, releases and drags are not reported.
enum class MouseAction : std::uint8_t {
  None,       // a key of the keyboard
  LeftClick,  // the left button pressed
  WheelUp,
  WheelDown,
};

// A key in the PC form: a plain character has its code and scan 0; an
// extended key has code 0 and its scan code (Up 72, Down 80, Left 75,
// Right 77, Home 71, End 79, PgUp 73, PgDn 81, Ins 82, Del 83, F1 59).
// Enter 13, Esc 27, Backspace 8, Ctrl-C 3.
//
// The terminal delivers mouse events in the same stream, in the order they
// happened: `mouse` is then not None, code and scan are 0, and `at` is the
// cell under the pointer in screen rows and columns (outside 1-25 and 1-80
// in the margin of a terminal larger than the screen). The services turn
// an event into the keys it stands for where the screen shows what it means.
struct KeyPress {
  std::uint8_t code = 0;
  std::uint8_t scan = 0;
  MouseAction mouse = MouseAction::None;
  ScreenPosition at{};
  constexpr bool IsMouse() const { return mouse != MouseAction::None; }
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

constexpr KeyPress MouseEvent(MouseAction action, int row, int column) {
  return KeyPress{0, 0, action, ScreenPosition{row, column}};
}

namespace keys {
inline constexpr std::uint8_t Enter = 13;
inline constexpr std::uint8_t Esc = 27;
inline constexpr std::uint8_t Backspace = 8;
inline constexpr std::uint8_t CtrlC = 3;
inline constexpr std::uint8_t Extended = 0;
inline constexpr std::uint8_t F1 = 59;
inline constexpr std::uint8_t Home = 71;
inline constexpr std::uint8_t Up = 72;
inline constexpr std::uint8_t PgUp = 73;
inline constexpr std::uint8_t Left = 75;
inline constexpr std::uint8_t Right = 77;
inline constexpr std::uint8_t End = 79;
inline constexpr std::uint8_t Down = 80;
inline constexpr std::uint8_t PgDn = 81;
inline constexpr std::uint8_t Ins = 82;
inline constexpr std::uint8_t Del = 83;
}  // namespace keys

// The key of a plain character (or Enter, Esc, ...) and of an extended key.
constexpr KeyPress Plain(std::uint8_t code) { return KeyPress{code, 0}; }
constexpr KeyPress Extended(std::uint8_t scan) { return KeyPress{keys::Extended, scan}; }

enum class ColourMode : std::uint8_t {
  Colour,      // attributes shown as PC colours
  Monochrome,  // no colours (or NO_COLOR): attributes shown as normal, bold, reverse, underline, blink
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the whole buffer and the cursor. Called whenever the program waits.
  virtual void Present(const CellBuffer& cells, const CursorState& cursor) = 0;
  // Waits for the next key. Keys typed before the call are kept, in order.
  virtual KeyPress ReadKey() = 0;
  virtual void Sleep(int milliseconds) = 0;
  virtual void Beep() = 0;
  virtual ColourMode Colours() const = 0;
  // True when mouse events reach the program (the user has not turned the
  // mouse off and the terminal reports it).
  virtual bool MouseReports() const = 0;
};

// Thrown by ReadKeyChar for Ctrl-C while StopOnCtrlBreak is on: the program
// ends cleanly, giving the terminal back first.
struct CtrlBreakStop : std::runtime_error {
  CtrlBreakStop() : std::runtime_error("stopped by Ctrl-C") {}
};

}  // namespace luntar::screen
