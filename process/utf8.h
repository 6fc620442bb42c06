#pragma once
// UTF-8 as the Unicode standard has it well-formed (its table 3-7): no
// overlong forms, no surrogates (U+D800 to U+DFFF), nothing above U+10FFFF.
// Both programs meet it in what comes from outside, keys and command-line
// arguments, and write it into iCalendar lines; this is its one decoder.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace luntar::process {

// The bytes 80 to BF, which only continue a character.
constexpr bool IsUtf8Continuation(std::uint8_t byte) { return (byte & 0xC0U) == 0x80U; }
constexpr bool IsUtf8Continuation(char byte) {
  return IsUtf8Continuation(static_cast<std::uint8_t>(byte));
}

// Decodes bytes that arrive one at a time, as keys do: it never waits for a
// byte that might complete a character. A byte that cannot continue the
// character begun ends it, the bytes so far are dropped, and that byte
// starts afresh; a byte that starts no character is dropped.
class Utf8Decoder {
 public:
  // The character that `byte` completes, if it completes one.
  std::optional<char32_t> Take(std::uint8_t byte);
  // True while the bytes of a character are coming in.
  bool InCharacter() const { return needed_ > 0; }
  // Drops the character begun, if any.
  void Reset() { needed_ = 0; }

 private:
  std::optional<char32_t> Start(std::uint8_t byte);

  // The character being read: its bits so far, how many continuation bytes
  // are still needed, and the range the next one must lie in (the second
  // byte of some lead bytes has a narrower range than 80-BF).
  char32_t partial_ = 0;
  int needed_ = 0;
  std::uint8_t nextLow_ = 0x80;
  std::uint8_t nextHigh_ = 0xBF;
};

struct Utf8Character {
  char32_t codePoint = 0;
  std::size_t length = 0;  // in bytes, 1 to 4
};

// The well-formed character at the start of `text`, if it starts with one;
// nothing for a byte that starts no character, an overlong form, a
// surrogate, a code point above U+10FFFF or a sequence cut short.
std::optional<Utf8Character> FirstUtf8Character(std::string_view text);

}  // namespace luntar::process
