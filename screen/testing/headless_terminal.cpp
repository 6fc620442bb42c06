/*
 * Replaces the terminal in memory: scripted keys wait in a queue that ReadKey empties in order,
 * while Present and Sleep only update stored frames and counters.
 */
#include "screen/testing/headless_terminal.h"

namespace luntar::screen {

void HeadlessTerminal::Type(std::string_view characters) {
  for (const char c : characters) {
    // The cast maps characters that are negative where char is signed to 128 to 255.
    keys_.push_back(Plain(static_cast<std::uint8_t>(c)));
  }
}

void HeadlessTerminal::Press(std::uint8_t code) { keys_.push_back(Plain(code)); }

void HeadlessTerminal::PressExtended(std::uint8_t scan) { keys_.push_back(Extended(scan)); }

void HeadlessTerminal::Present(const CellBuffer& cells, const CursorState& cursor) {
  ++presents_;
  last_ = Frame{cells, cursor};
  if (recordFrames_) frames_.push_back(last_);
}

KeyPress HeadlessTerminal::ReadKey() {
  if (keys_.empty()) throw InputExhausted{};
  const KeyPress key = keys_.front();
  keys_.pop_front();
  return key;
}

void HeadlessTerminal::Sleep(int milliseconds) {
  ++sleeps_;
  // Zero or negative sleeps are counted but never turn the clock back.
  if (milliseconds > 0) clock_ += milliseconds;
}

}  // namespace luntar::screen
