/*
 * Turns ncurses key codes and Unicode characters into KeyPress values, and supplies the key
 * sequences and one-byte keys used in setting up input. A key code is looked up in FunctionKeys
 * and then tried as F1 to F12; a character passes a switch for the editing keys, then goes through
 * as ASCII or as its code page 437 code. Both paths give nullopt for input to be skipped.
 * OneByteKeys asks ncurses for its bindings, so it needs a terminal already set up.
 */
#include "screen/terminal/key_translation.h"

#include <curses.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "screen/cp437.h"

namespace luntar::screen::backend {
namespace {

constexpr std::uint8_t Tab = 9;
constexpr std::uint8_t LineFeed = 10;
constexpr std::uint8_t CarriageReturn = 13;
constexpr std::uint8_t Delete = 127;
constexpr std::uint8_t FirstPrintable = 32;

// PC scan codes without a name in screen/terminal.h.
constexpr std::uint8_t ScanShiftTab = 15;
constexpr std::uint8_t ScanKeypadCentre = 76;
constexpr std::uint8_t ScanF1 = 59;
constexpr std::uint8_t ScanF11 = 133;
constexpr int PcFunctionKeys = 10;  // F1-F10 have consecutive scan codes

// The keypad keys come as their own codes on some terminals (KEY_A1 ...
// KEY_C3) and shifted cursor keys as KEY_S*; the program sees the PC key.
const std::array<std::pair<int, KeyPress>, 31> FunctionKeys{{
    {KEY_UP, Extended(keys::Up)},          {KEY_DOWN, Extended(keys::Down)},
    {KEY_LEFT, Extended(keys::Left)},      {KEY_RIGHT, Extended(keys::Right)},
    {KEY_HOME, Extended(keys::Home)},      {KEY_END, Extended(keys::End)},
    {KEY_PPAGE, Extended(keys::PgUp)},     {KEY_NPAGE, Extended(keys::PgDn)},
    {KEY_IC, Extended(keys::Ins)},         {KEY_DC, Extended(keys::Del)},
    {KEY_A1, Extended(keys::Home)},        {KEY_A3, Extended(keys::PgUp)},
    {KEY_B2, Extended(ScanKeypadCentre)},  {KEY_C1, Extended(keys::End)},
    {KEY_C3, Extended(keys::PgDn)},        {KEY_BEG, Extended(ScanKeypadCentre)},
    {KEY_FIND, Extended(keys::Home)},      {KEY_SELECT, Extended(keys::End)},
    {KEY_SR, Extended(keys::Up)},          {KEY_SF, Extended(keys::Down)},
    {KEY_SLEFT, Extended(keys::Left)},     {KEY_SRIGHT, Extended(keys::Right)},
    {KEY_SHOME, Extended(keys::Home)},     {KEY_SEND, Extended(keys::End)},
    {KEY_SPREVIOUS, Extended(keys::PgUp)}, {KEY_SNEXT, Extended(keys::PgDn)},
    {KEY_SIC, Extended(keys::Ins)},        {KEY_SDC, Extended(keys::Del)},
    {KEY_ENTER, Plain(keys::Enter)},       {KEY_BACKSPACE, Plain(keys::Backspace)},
    {KEY_BTAB, Extended(ScanShiftTab)},
}};

// Several spellings of one key share a key code, since terminals differ in which they send. The
// codes here all have a row in FunctionKeys; a new one known neither there nor to the F-key loop
// would be bound and then dropped by TranslateFunctionKey.
const std::array<KeySequence, 16> Alternates{{
    {"\033[A", KEY_UP},
    {"\033[B", KEY_DOWN},
    {"\033[C", KEY_RIGHT},
    {"\033[D", KEY_LEFT},
    {"\033[H", KEY_HOME},
    {"\033[F", KEY_END},
    {"\033OH", KEY_HOME},
    {"\033OF", KEY_END},
    {"\033[1~", KEY_HOME},
    {"\033[4~", KEY_END},
    {"\033[7~", KEY_HOME},
    {"\033[8~", KEY_END},
    {"\033[2~", KEY_IC},
    {"\033[3~", KEY_DC},
    {"\033[5~", KEY_PPAGE},
    {"\033[6~", KEY_NPAGE},
}};

}  // namespace

std::optional<KeyPress> TranslateFunctionKey(int keyCode) {
  const auto found = std::find_if(FunctionKeys.begin(), FunctionKeys.end(),
                                  [keyCode](const auto& entry) { return entry.first == keyCode; });
  if (found != FunctionKeys.end()) return found->second;
  for (int number = 1; number <= 12; ++number) {
    if (keyCode != KEY_F(number)) continue;
    // The scan codes of F11 and F12 do not follow on from F10: F10 gives 59 + 10 - 1 = 68, F11
    // gives 133 and F12 gives 134.
    const int scan = number <= PcFunctionKeys ? ScanF1 + number - 1 : ScanF11 + number - 11;
    return Extended(static_cast<std::uint8_t>(scan));
  }
  return std::nullopt;
}

std::optional<KeyPress> TranslateCharacter(char32_t character) {
  switch (character) {
    case LineFeed:
    case CarriageReturn: return Plain(keys::Enter);
    case Delete:
    case keys::Backspace: return Plain(keys::Backspace);
    case Tab: return Plain(Tab);
    case 0: return std::nullopt;  // Ctrl-@: a 0 would read as the start of an extended key
    default: break;
  }
  // What is left below 127 keeps its value, control codes included, so Ctrl-C arrives as 3.
  if (character < Delete) return Plain(static_cast<std::uint8_t>(character));
  // From 128 up the Unicode value is not the code: U+00E9 (e acute) becomes 130.
  const auto code = UnicodeToCp437(character);
  // The glyphs of codes 1-31 and 127 would arrive as control keys.
  if (!code || *code < FirstPrintable || *code == Delete) return std::nullopt;
  return Plain(*code);
}

std::span<const KeySequence> AlternateKeySequences() { return Alternates; }

std::vector<OneByteKey> OneByteKeys() {
  std::vector<OneByteKey> found;
  for (int code = KEY_MIN; code <= KEY_MAX; ++code) {
    char* bound = keybound(code, 0);  // a copy, or nullptr
    if (bound == nullptr) continue;
    // The first test keeps bound[1] from being read past the end of an empty string.
    if (bound[0] != '\0' && bound[1] == '\0') {
      // The cast keeps bytes from 128 up positive where char is signed.
      found.push_back({code, static_cast<std::uint8_t>(bound[0])});
    }
    std::free(bound);
  }
  return found;
}

}  // namespace luntar::screen::backend
