#include "process/utf8.h"

#include <array>

namespace luntar::process {
namespace {

constexpr std::uint8_t FirstNonAscii = 0x80;
constexpr std::uint8_t ContinuationLow = 0x80;
constexpr std::uint8_t ContinuationHigh = 0xBF;
constexpr std::uint8_t ContinuationBits = 0x3F;
constexpr int BitsPerContinuation = 6;

// Lead bytes of well-formed UTF-8: how many continuation bytes follow, the
// bits the lead byte carries, and the range of the second byte, which rules
// out overlong forms (E0, F0), surrogates (ED) and characters above
// U+10FFFF (F4). 80-C1 and F5-FF start no character.
struct LeadBytes {
  std::uint8_t first;
  std::uint8_t last;
  int continuations;
  std::uint8_t bits;
  std::uint8_t secondLow;
  std::uint8_t secondHigh;
};
constexpr std::array<LeadBytes, 8> Utf8LeadBytes{{
    {0xC2, 0xDF, 1, 0x1F, ContinuationLow, ContinuationHigh},
    {0xE0, 0xE0, 2, 0x0F, 0xA0, ContinuationHigh},
    {0xE1, 0xEC, 2, 0x0F, ContinuationLow, ContinuationHigh},
    {0xED, 0xED, 2, 0x0F, ContinuationLow, 0x9F},
    {0xEE, 0xEF, 2, 0x0F, ContinuationLow, ContinuationHigh},
    {0xF0, 0xF0, 3, 0x07, 0x90, ContinuationHigh},
    {0xF1, 0xF3, 3, 0x07, ContinuationLow, ContinuationHigh},
    {0xF4, 0xF4, 3, 0x07, ContinuationLow, 0x8F},
}};

const LeadBytes* Utf8Lead(std::uint8_t byte) {
  for (const LeadBytes& lead : Utf8LeadBytes) {
    if (byte >= lead.first && byte <= lead.last) return &lead;
  }
  return nullptr;
}

}  // namespace

std::optional<char32_t> Utf8Decoder::Take(std::uint8_t byte) {
  if (needed_ == 0) return Start(byte);
  if (byte < nextLow_ || byte > nextHigh_) {
    needed_ = 0;  // the character begun is dropped; this byte starts afresh
    return Start(byte);
  }
  partial_ = (partial_ << BitsPerContinuation) | (byte & ContinuationBits);
  nextLow_ = ContinuationLow;
  nextHigh_ = ContinuationHigh;
  if (--needed_ > 0) return std::nullopt;
  return partial_;
}

std::optional<char32_t> Utf8Decoder::Start(std::uint8_t byte) {
  if (byte < FirstNonAscii) return byte;
  const LeadBytes* lead = Utf8Lead(byte);
  if (lead == nullptr) return std::nullopt;
  partial_ = byte & lead->bits;
  needed_ = lead->continuations;
  nextLow_ = lead->secondLow;
  nextHigh_ = lead->secondHigh;
  return std::nullopt;
}

std::optional<Utf8Character> FirstUtf8Character(std::string_view text) {
  Utf8Decoder decoder;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<std::uint8_t>(text[at]);
    // Any byte that goes on with a character is a continuation byte; another
    // one would start a character of its own.
    if (at > 0 && !IsUtf8Continuation(byte)) return std::nullopt;
    if (const std::optional<char32_t> character = decoder.Take(byte)) {
      return Utf8Character{*character, at + 1};
    }
    if (!decoder.InCharacter()) return std::nullopt;
  }
  return std::nullopt;  // cut short by the end of the text
}

}  // namespace luntar::process
