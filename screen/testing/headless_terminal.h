#pragma once
// The headless twin of the terminal: scripted keys, recorded frames, a
// virtual clock and a bell counter, so every screen can be tested in-process.
// For tests, benchmarks and fuzz targets only (luntar_screen_testing).

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "screen/terminal.h"

namespace luntar::screen {

// Thrown when the scripted keys have run out, so a test or a fuzz run ends
// where its input ends.
struct InputExhausted : std::runtime_error {
  InputExhausted() : std::runtime_error("scripted keys exhausted") {}
};

class HeadlessTerminal final : public Terminal {
 public:
  explicit HeadlessTerminal(ColourMode colours = ColourMode::Colour) : colours_(colours) {}

  // Whether the terminal claims to report the mouse (off by default, as for
  // a user who turned it off); scripted mouse events are delivered either way.
  void SetMouseReports(bool on) { mouseReports_ = on; }

  // Script keys: plain characters one by one, extended keys by scan code.
  void Type(std::string_view characters);
  void Press(std::uint8_t code);  // a plain key (Enter, Esc, Ctrl-C, ...)
  void PressExtended(std::uint8_t scan);
  void Queue(KeyPress key) { keys_.push_back(key); }
  // Script mouse events at screen positions (row, column).
  void Click(int row, int column) { Queue(MouseEvent(MouseAction::LeftClick, row, column)); }
  void Wheel(MouseAction direction, int row, int column) {
    Queue(MouseEvent(direction, row, column));
  }
  std::size_t PendingKeys() const { return keys_.size(); }

  // Keep every presented frame (off by default: most tests need only the last).
  void RecordFrames(bool on) { recordFrames_ = on; }

  void Present(const CellBuffer& cells, const CursorState& cursor) override;
  KeyPress ReadKey() override;  // throws InputExhausted when the script is empty
  void Sleep(int milliseconds) override;
  void Beep() override { ++bells_; }
  ColourMode Colours() const override { return colours_; }
  bool MouseReports() const override { return mouseReports_; }

  struct Frame {
    CellBuffer cells;
    CursorState cursor;
  };
  const std::vector<Frame>& Frames() const { return frames_; }
  const CellBuffer& LastCells() const { return last_.cells; }
  const CursorState& LastCursor() const { return last_.cursor; }
  std::size_t PresentCount() const { return presents_; }
  std::int64_t ClockMilliseconds() const { return clock_; }
  std::size_t SleepCount() const { return sleeps_; }
  std::size_t Bells() const { return bells_; }

 private:
  ColourMode colours_;
  bool mouseReports_ = false;
  std::deque<KeyPress> keys_;
  bool recordFrames_ = false;
  std::vector<Frame> frames_;
  Frame last_{};
  std::size_t presents_ = 0;
  std::int64_t clock_ = 0;
  std::size_t sleeps_ = 0;
  std::size_t bells_ = 0;
};

}  // namespace luntar::screen
