#pragma once
// The escape sequences in what the terminal sends that are no key the
// program reads: mouse reports, and the sequences of keys and replies that
// the terminfo entry does not list. ncurses recognises the keys its entry
// lists (and the program's alternates, key_translation.h); it passes any
// other sequence on byte by byte, beginning with an Esc. This reader takes
// such a sequence whole, so that none of its bytes reaches the program as a
// key, and makes mouse reports of the ones that are (mouse_report.h).
//
// An Esc is held back until the next byte shows what it begins: "[" a
// control sequence (CSI, ECMA-48: parameter bytes 0x30-0x3F, intermediate
// bytes 0x20-0x2F, a final byte 0x40-0x7E), "O" a single-shift one (SS3).
// ncurses has already waited the escape delay after an Esc it passes on
// alone, so the reader looks only at what already follows it; when nothing
// does (Pause), the Esc is a key of its own. After any other byte the Esc is a
// key too, and that byte is one after it, as ncurses passes on Alt and a
// key. A sequence whose rest does not come within the escape delay
// (Pause), or is broken by a byte that cannot continue it (a control
// character, an 8-bit byte, a key that ncurses recognised), is dropped
// whole, however long it was; the byte that broke it is read afresh. So no
// sequence, cut or overlong, can leak as keys or hold back the keys after
// it.
//
//   ControlSequenceReader reader;
//   const auto step = reader.Take(input);   // a result of wgetch
//   if (step.escapeKey) ...                 // an Esc held back, then
//   if (step.report) ...                    // a mouse report, or
//   if (step.passOn) ...                    // the input is a key or a character byte

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "screen/terminal/mouse_report.h"

namespace luntar::screen::backend {

// How long the reader waits for the rest of what it has begun.
enum class SequenceWait : std::uint8_t {
  None,        // nothing begun: wait for the next key
  HeldEscape,  // an Esc: only what already follows it (ncurses waited)
  Rest,        // a sequence begun: the escape delay
};

// A key that ncurses makes of a single byte (kbs, Backspace, is ^? on many
// terminals): within an X10 report that byte is a column or a row.
struct OneByteKey {
  int keyCode;
  std::uint8_t byte;
};

class ControlSequenceReader {
 public:
  // The terminal's keys of one byte, from its terminfo entry.
  void SetOneByteKeys(std::span<const OneByteKey> keys) {
    oneByteKeys_.assign(keys.begin(), keys.end());
  }

  struct Step {
    bool escapeKey = false;  // an Esc held back was a key of its own; it comes first
    std::optional<MouseReport> report;
    bool passOn = false;  // the input belongs to no sequence: read it as a key
  };

  // One result of wgetch other than ERR: a byte or a key code (KEY_MIN and up).
  Step Take(int input);
  // Nothing came within the wait: true when an Esc held back is a key; a
  // sequence begun is dropped.
  bool Pause();

  SequenceWait Waiting() const;

 private:
  enum class State : std::uint8_t { Idle, Escape, Csi, LinuxFunctionKey, Ss3, X10Report };

  Step StartAfterEscape(std::uint8_t byte);
  Step TakeCsi(std::uint8_t byte);
  Step FinishCsi(std::uint8_t final);
  Step TakeX10(std::uint8_t byte);
  void TakeSgrParameter(std::uint8_t byte);

  State state_ = State::Idle;
  // The control sequence being read. Only an SGR mouse report's three
  // numbers are kept; anything longer or other marks the sequence as no
  // report, and its further bytes are only counted through.
  bool parameters_ = false;    // parameter or intermediate bytes seen
  bool sgr_ = false;           // begun with "<", still shaped like an SGR report
  bool intermediate_ = false;  // an intermediate byte seen
  std::array<int, 3> numbers_{};
  std::size_t field_ = 0;     // the number being read
  bool fieldDigits_ = false;  // the number being read has digits
  std::array<std::uint8_t, 3> x10_{};
  std::size_t x10Bytes_ = 0;
  std::vector<OneByteKey> oneByteKeys_;
};

}  // namespace luntar::screen::backend
