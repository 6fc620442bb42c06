#include "screen/terminal/key_decoder.h"

#include <curses.h>
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "screen/terminal/key_translation.h"

namespace luntar::screen::backend {
namespace {

constexpr std::uint8_t FirstUpperByte = 0x80;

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
  if (step.escapeKey) decoded.emplace_back(Plain(keys::Esc));
  if (step.report) decoded.emplace_back(*step.report);
  if (!step.passOn) {
    utf8_.Reset();  // a sequence cuts a character short
    return;
  }
  if (const auto key = TakeKey(input)) decoded.emplace_back(*key);
}

void KeyDecoder::Pause(std::vector<DecodedInput>& decoded) {
  if (sequences_.Pause()) decoded.emplace_back(Plain(keys::Esc));
}

std::optional<KeyPress> KeyDecoder::TakeKey(int input) {
  if (input < 0 || input > 0xFF) {
    utf8_.Reset();  // a function key cuts short a character begun
    return TranslateFunctionKey(input);
  }
  const auto byte = static_cast<std::uint8_t>(input);
  if (mode_ == Mode::Utf8) {
    const std::optional<char32_t> character = utf8_.Take(byte);
    if (!character) return std::nullopt;
    return TranslateCharacter(*character);
  }
  if (byte < FirstUpperByte) return TranslateCharacter(byte);
  const char32_t character = upperHalf_[byte - FirstUpperByte];
  if (character == 0) return std::nullopt;
  return TranslateCharacter(character);
}

}  // namespace luntar::screen::backend
