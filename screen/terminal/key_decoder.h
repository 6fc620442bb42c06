#pragma once
// Turns what the terminal's keyboard sends into the keys the program reads.
//
// ncurses reads the bytes (wgetch, with keypad on) and recognises the escape
// sequences of function keys; everything else reaches this decoder one byte
// at a time. Escape sequences that are no key, mouse reports among them,
// are taken whole first (control_sequences.h); the decoder makes characters
// of the other bytes in the code set of the locale. It never waits for a
// byte that might complete a character: a byte that cannot continue the
// character begun ends it, the bytes so far are dropped, and that byte
// starts afresh. So no byte, however malformed the stream around it, can
// hold back the keys that follow.
//
//   KeyDecoder decoder = KeyDecoder::ForLocale();   // after setlocale
//   std::vector<DecodedInput> decoded;
//   decoder.Take(wgetch(stdscr), decoded);
//   // and when nothing more came within decoder.Waiting(): decoder.Pause(decoded)

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "process/utf8.h"
#include "screen/terminal.h"
#include "screen/terminal/control_sequences.h"
#include "screen/terminal/mouse_report.h"

namespace luntar::screen::backend {

// True when the character type of the current C locale (LC_CTYPE) is UTF-8:
// keys are then read as UTF-8, and the screen is drawn in Unicode.
bool Utf8Locale();

// A key, or a mouse report, in the order they came.
using DecodedInput = std::variant<KeyPress, MouseReport>;

class KeyDecoder {
 public:
  // What each byte from 128 up stands for in a single-byte code set, as a
  // Unicode character; 0 where the byte is no character of it.
  using UpperHalf = std::array<char32_t, 128>;

  // UTF-8, strictly: no overlong forms, no surrogates, nothing above U+10FFFF.
  static KeyDecoder Utf8();
  // A code set of one byte per character.
  static KeyDecoder SingleByte(const UpperHalf& upperHalf);
  // ASCII only: every byte from 128 up is dropped.
  static KeyDecoder Ascii();
  // The decoder for the character type of the current C locale (LC_CTYPE):
  // UTF-8, a single-byte code set, or ASCII for the C locale and for the
  // multibyte code sets other than UTF-8.
  static KeyDecoder ForLocale();

  // One result of wgetch: a byte (0-255), a function-key code (KEY_MIN and
  // up, ends a character begun), or ERR (nothing read: no key, nothing
  // changes). What it completes is appended to `decoded`: nothing until a
  // whole character or sequence is read, and nothing for bytes that are
  // dropped and for keys the program has no use for.
  void Take(int input, std::vector<DecodedInput>& decoded);

  // Nothing came within Waiting()'s wait: an Esc held back is a key, a
  // sequence begun is dropped.
  void Pause(std::vector<DecodedInput>& decoded);
  SequenceWait Waiting() const { return sequences_.Waiting(); }
  void SetOneByteKeys(std::span<const OneByteKey> keys) { sequences_.SetOneByteKeys(keys); }

  // True while the bytes of a character are coming in.
  bool InCharacter() const { return utf8_.InCharacter(); }

 private:
  enum class Mode : std::uint8_t { Utf8, SingleByte };
  KeyDecoder(Mode mode, const UpperHalf& upperHalf) : mode_(mode), upperHalf_(upperHalf) {}

  std::optional<KeyPress> TakeKey(int input);

  Mode mode_;
  UpperHalf upperHalf_;
  ControlSequenceReader sequences_;
  process::Utf8Decoder utf8_;  // the character being read, in UTF-8 mode
};

}  // namespace luntar::screen::backend
