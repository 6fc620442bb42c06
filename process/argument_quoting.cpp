/*
 * Turns an argument into a quoted, printable form for messages. It walks the bytes one UTF-8
 * character at a time, escapes controls and invalid bytes as hex, and stops before the piece that
 * would pass QuotedLengthLimit, so no escape is cut in half.
 */
#include "process/argument_quoting.h"

#include <array>
#include <cstdint>

#include "process/utf8.h"

namespace luntar::process {
namespace {

constexpr std::string_view Ellipsis = "...";
constexpr std::array<char, 16> HexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                            '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

// C0, DEL, and C1 as the two-byte UTF-8 forms of U+0080 to U+009F.
bool IsControl(std::string_view character) {
  const auto lead = static_cast<std::uint8_t>(character[0]);
  if (character.size() == 1) return lead < 0x20U || lead == 0x7FU;
  // C2 85 (U+0085) is a control, C2 A0 (U+00A0) is not.
  return lead == 0xC2U && static_cast<std::uint8_t>(character[1]) < 0xA0U;
}

void AppendEscaped(std::string& out, std::string_view bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    out += "\\x";
    out += HexDigits[byte >> 4U];
    out += HexDigits[byte & 0x0FU];
  }
}

}  // namespace

std::string QuotedArgument(std::string_view argument) {
  std::string quoted = "'";
  std::size_t at = 0;
  while (at < argument.size()) {
    const std::string_view rest = argument.substr(at);
    const std::optional<Utf8Character> first = FirstUtf8Character(rest);
    const std::size_t valid = first ? first->length : 0;
    // An invalid byte is taken alone, so the walk moves on and decoding restarts at the next byte.
    const std::size_t length = valid == 0 ? 1 : valid;
    const std::string_view character = rest.substr(0, length);
    std::string shown;
    if (valid == 0 || IsControl(character)) {
      AppendEscaped(shown, character);
    } else if (character == "\\") {
      // Doubled, so that a typed \x41 differs from an escaped byte.
      shown = "\\\\";
    } else {
      shown = character;
    }
    // The limit is on what the message shows: an escaped byte takes four.
    if (quoted.size() - 1 + shown.size() > QuotedLengthLimit) break;
    quoted += shown;
    at += length;
  }
  // Bytes are left over only when the limit ended the loop; the dots and quotes are not counted in
  // it.
  if (at < argument.size()) quoted += Ellipsis;
  quoted += '\'';
  return quoted;
}

}  // namespace luntar::process
