#include "process/argument_quoting.h"

#include <array>
#include <cstdint>

namespace luntar::process {
namespace {

constexpr std::string_view Ellipsis = "...";
constexpr std::array<char, 16> HexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                            '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0U) == 0x80U; }

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when
// its first byte does not start one (a stray continuation byte, an overlong
// form, a surrogate, a code point above U+10FFFF, a cut sequence).
std::size_t SequenceLength(std::string_view text) {
  const auto byte = [&text](std::size_t at) { return static_cast<std::uint8_t>(text[at]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80U) return 1;
  std::size_t length = 0;
  std::uint8_t secondLow = 0x80U, secondHigh = 0xBFU;
  if (lead >= 0xC2U && lead <= 0xDFU) {
    length = 2;
  } else if (lead >= 0xE0U && lead <= 0xEFU) {
    length = 3;
    if (lead == 0xE0U) secondLow = 0xA0U;   // overlong below U+0800
    if (lead == 0xEDU) secondHigh = 0x9FU;  // the surrogates U+D800-DFFF
  } else if (lead >= 0xF0U && lead <= 0xF4U) {
    length = 4;
    if (lead == 0xF0U) secondLow = 0x90U;   // overlong below U+10000
    if (lead == 0xF4U) secondHigh = 0x8FU;  // above U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < secondLow || byte(1) > secondHigh) return 0;
  for (std::size_t at = 2; at < length; ++at) {
    if (!IsContinuation(byte(at))) return 0;
  }
  return length;
}

// C0, DEL, and C1 as the two-byte UTF-8 forms of U+0080 to U+009F.
bool IsControl(std::string_view character) {
  const auto lead = static_cast<std::uint8_t>(character[0]);
  if (character.size() == 1) return lead < 0x20U || lead == 0x7FU;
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
    const std::size_t valid = SequenceLength(rest);
    const std::size_t length = valid == 0 ? 1 : valid;
    const std::string_view character = rest.substr(0, length);
    std::string shown;
    if (valid == 0 || IsControl(character)) {
      AppendEscaped(shown, character);
    } else if (character == "\\") {
      shown = "\\\\";
    } else {
      shown = character;
    }
    // The limit is on what the message shows: an escaped byte takes four.
    if (quoted.size() - 1 + shown.size() > QuotedLengthLimit) break;
    quoted += shown;
    at += length;
  }
  if (at < argument.size()) quoted += Ellipsis;
  quoted += '\'';
  return quoted;
}

}  // namespace luntar::process
