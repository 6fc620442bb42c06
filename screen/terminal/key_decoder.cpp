#include "screen/terminal/key_decoder.h"

#include <curses.h>
#include <langinfo.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "screen/terminal/key_translation.h"

namespace luntar::screen::backend {
namespace {

constexpr std::uint8_t FirstUpperByte = 0x80;
constexpr std::uint8_t ContinuationLow = 0x80;
constexpr std::uint8_t ContinuationHigh = 0xBF;
constexpr std::uint8_t ContinuationBits = 0x3F;

// Lead bytes of well-formed UTF-8 (the Unicode standard's table 3-7): how
// many continuation bytes follow, the bits the lead byte carries, and the
// range of the second byte, which rules out overlong forms (E0, F0),
// surrogates (ED) and characters above U+10FFFF (F4). 80-C1 and F5-FF
// start no character.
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

const char* CodeSet() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr ? codeset : "";
}

}  // namespace

bool Utf8Locale() { return std::strcmp(CodeSet(), "UTF-8") == 0; }

KeyDecoder KeyDecoder::Utf8() { return KeyDecoder(Mode::Utf8, UpperHalf{}); }

KeyDecoder KeyDecoder::SingleByte(const UpperHalf& upperHalf) {
  return KeyDecoder(Mode::SingleByte, upperHalf);
}

KeyDecoder KeyDecoder::Ascii() { return KeyDecoder(Mode::SingleByte, UpperHalf{}); }

KeyDecoder KeyDecoder::ForLocale() {
  if (Utf8Locale()) return Utf8();
  // The C locale's code set is ASCII, whatever btowc makes of the upper
  // half; the multibyte code sets other than UTF-8 are read as ASCII too.
  if (MB_CUR_MAX != 1 || std::strcmp(CodeSet(), "ANSI_X3.4-1968") == 0) return Ascii();
  UpperHalf upperHalf{};
  for (int byte = FirstUpperByte; byte <= 0xFF; ++byte) {
    const std::wint_t wide = std::btowc(byte);
    // wchar_t holds ISO 10646 (Unicode) values in this C library.
    if (wide != WEOF) {
      upperHalf[static_cast<std::size_t>(byte - FirstUpperByte)] = static_cast<char32_t>(wide);
    }
  }
  return SingleByte(upperHalf);
}

void KeyDecoder::Take(int input, std::vector<DecodedInput>& decoded) {
  if (input == ERR) return;
  const ControlSequenceReader::Step step = sequences_.Take(input);
  if (step.escapeKey) decoded.emplace_back(KeyPress{keys::Esc, 0});
  if (step.report) decoded.emplace_back(*step.report);
  if (!step.passOn) {
    needed_ = 0;  // a sequence cuts a character short
    return;
  }
  if (const auto key = TakeKey(input)) decoded.emplace_back(*key);
}

void KeyDecoder::Pause(std::vector<DecodedInput>& decoded) {
  if (sequences_.Pause()) decoded.emplace_back(KeyPress{keys::Esc, 0});
}

std::optional<KeyPress> KeyDecoder::TakeKey(int input) {
  if (input < 0 || input > 0xFF) {
    needed_ = 0;  // a function key cuts short a character begun
    return TranslateFunctionKey(input);
  }
  const auto byte = static_cast<std::uint8_t>(input);
  if (mode_ == Mode::Utf8) return TakeUtf8(byte);
  if (byte < FirstUpperByte) return TranslateCharacter(byte);
  const char32_t character = upperHalf_[byte - FirstUpperByte];
  if (character == 0) return std::nullopt;
  return TranslateCharacter(character);
}

std::optional<KeyPress> KeyDecoder::TakeUtf8(std::uint8_t byte) {
  if (needed_ == 0) return StartUtf8(byte);
  if (byte < nextLow_ || byte > nextHigh_) {
    needed_ = 0;  // the character begun is dropped; this byte starts afresh
    return StartUtf8(byte);
  }
  partial_ = (partial_ << 6) | (byte & ContinuationBits);
  nextLow_ = ContinuationLow;
  nextHigh_ = ContinuationHigh;
  if (--needed_ > 0) return std::nullopt;
  return TranslateCharacter(partial_);
}

std::optional<KeyPress> KeyDecoder::StartUtf8(std::uint8_t byte) {
  if (byte < FirstUpperByte) return TranslateCharacter(byte);
  const LeadBytes* lead = Utf8Lead(byte);
  if (lead == nullptr) return std::nullopt;
  partial_ = byte & lead->bits;
  needed_ = lead->continuations;
  nextLow_ = lead->secondLow;
  nextHigh_ = lead->secondHigh;
  return std::nullopt;
}

}  // namespace luntar::screen::backend
