/*
 * Translates between code page 437 bytes and Unicode, and gives two fallbacks for terminals that
 * cannot show the glyphs: plain ASCII characters and line-drawing shapes. The glyph and ASCII
 * lookups split the codes the same way: 0-31 and 128-255 index a constant table, 127 is handled by
 * itself, and 32-126 stand for themselves. The two string conversions go one character at a time
 * through those lookups and the UTF-8 helpers. Nothing here keeps state between calls.
 */
#include "screen/cp437.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "process/utf8.h"

namespace luntar::screen {
namespace {

// Codes 0-31: 0 shows as a blank, the rest are the PC symbol glyphs.
constexpr std::array<char32_t, 32> LowGlyphs{
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

constexpr char32_t HouseGlyph = U'⌂';  // code 127

// Codes 128-255.
constexpr std::array<char32_t, 128> HighGlyphs{
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç',      U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä',
    U'Å', U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û',      U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥',
    U'₧', U'ƒ', U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ',      U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼',
    U'¡', U'«', U'»', U'░', U'▒', U'▓', U'│', U'┤',      U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗',
    U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬', U'├',      U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩',
    U'╦', U'╠', U'═', U'╬', U'╧', U'╨', U'╤', U'╥',      U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘',
    U'┌', U'█', U'▄', U'▌', U'▐', U'▀', U'α', U'ß',      U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ',
    U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩', U'≡',      U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈',
    U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// ASCII stand-ins, one character per code, in the order of the tables above.
constexpr std::string_view LowStandIns = " oo*****#o#mf***><|!PS-|^v><L-^v";
constexpr char HouseStandIn = '^';
constexpr std::string_view HighStandIns =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--//!<>"
    "###|++++++|+++++"
    "++++-++++++++-++"
    "+++++++++++#####"
    "asGpSsutFOOd8fen"
    "=+><||/~o..vn2# ";

static_assert(LowStandIns.size() == 32);
static_assert(HighStandIns.size() == 128);

// Searched by code, so gaps are fine: a code without a row gets None. Several codes may share a
// shape, as 24 and 30 both give the up arrow. The declared size has to grow with each new row,
// because a 66th row would not compile.
constexpr std::array<std::pair<std::uint8_t, LineDrawing>, 65> LineDrawingCodes{{
    {4, LineDrawing::Diamond},     {7, LineDrawing::Bullet},         {16, LineDrawing::RightArrow},
    {17, LineDrawing::LeftArrow},  {24, LineDrawing::UpArrow},       {25, LineDrawing::DownArrow},
    {26, LineDrawing::RightArrow}, {27, LineDrawing::LeftArrow},     {30, LineDrawing::UpArrow},
    {31, LineDrawing::DownArrow},  {156, LineDrawing::Sterling},     {176, LineDrawing::Shade},
    {177, LineDrawing::Shade},     {178, LineDrawing::Shade},        {179, LineDrawing::VLine},
    {180, LineDrawing::RTee},      {181, LineDrawing::RTee},         {182, LineDrawing::RTee},
    {183, LineDrawing::URCorner},  {184, LineDrawing::URCorner},     {185, LineDrawing::RTee},
    {186, LineDrawing::VLine},     {187, LineDrawing::URCorner},     {188, LineDrawing::LRCorner},
    {189, LineDrawing::LRCorner},  {190, LineDrawing::LRCorner},     {191, LineDrawing::URCorner},
    {192, LineDrawing::LLCorner},  {193, LineDrawing::BTee},         {194, LineDrawing::TTee},
    {195, LineDrawing::LTee},      {196, LineDrawing::HLine},        {197, LineDrawing::Plus},
    {198, LineDrawing::LTee},      {199, LineDrawing::LTee},         {200, LineDrawing::LLCorner},
    {201, LineDrawing::ULCorner},  {202, LineDrawing::BTee},         {203, LineDrawing::TTee},
    {204, LineDrawing::LTee},      {205, LineDrawing::HLine},        {206, LineDrawing::Plus},
    {207, LineDrawing::BTee},      {208, LineDrawing::BTee},         {209, LineDrawing::TTee},
    {210, LineDrawing::TTee},      {211, LineDrawing::LLCorner},     {212, LineDrawing::LLCorner},
    {213, LineDrawing::ULCorner},  {214, LineDrawing::ULCorner},     {215, LineDrawing::Plus},
    {216, LineDrawing::Plus},      {217, LineDrawing::LRCorner},     {218, LineDrawing::ULCorner},
    {219, LineDrawing::Block},     {220, LineDrawing::Block},        {221, LineDrawing::Block},
    {222, LineDrawing::Block},     {223, LineDrawing::Block},        {227, LineDrawing::Pi},
    {241, LineDrawing::PlusMinus}, {242, LineDrawing::GreaterEqual}, {243, LineDrawing::LessEqual},
    {248, LineDrawing::Degree},    {249, LineDrawing::Bullet},
}};

}  // namespace

// The high table starts at code 128, so code 219 reads entry 91, the full block.
char32_t Cp437ToUnicode(std::uint8_t code) {
  if (code < 32) return LowGlyphs[code];
  if (code == 127) return HouseGlyph;
  if (code > 127) return HighGlyphs[code - 128u];
  // From 32 to 126 the code page agrees with ASCII, and so with Unicode.
  return static_cast<char32_t>(code);
}

// Plain ASCII is answered first; after that the tables are searched and the position found gives
// the code. A real control character such as a line feed (U+000A) is in no table and gives
// nullopt, because codes 1-31 stand for symbols here.
std::optional<std::uint8_t> UnicodeToCp437(char32_t character) {
  if (character >= 32 && character < 127) return static_cast<std::uint8_t>(character);
  if (character == HouseGlyph) return std::uint8_t{127};
  // Code 0 is left out of the search, because its blank belongs to code 32.
  const auto low = std::find(LowGlyphs.begin() + 1, LowGlyphs.end(), character);
  if (low != LowGlyphs.end()) return static_cast<std::uint8_t>(low - LowGlyphs.begin());
  const auto high = std::find(HighGlyphs.begin(), HighGlyphs.end(), character);
  // é is entry 2 of the high table and so gives 130.
  if (high != HighGlyphs.end()) return static_cast<std::uint8_t>(128 + (high - HighGlyphs.begin()));
  return std::nullopt;
}

// Code 205, the double horizontal, reads entry 77 and gives '-'.
char Cp437AsciiStandIn(std::uint8_t code) {
  if (code < 32) return LowStandIns[code];
  if (code == 127) return HouseStandIn;
  if (code > 127) return HighStandIns[code - 128u];
  return static_cast<char>(code);
}

LineDrawing Cp437LineDrawing(std::uint8_t code) {
  const auto found = std::find_if(LineDrawingCodes.begin(), LineDrawingCodes.end(),
                                  [code](const auto& entry) { return entry.first == code; });
  // None means that the code has no such shape, so the caller has to show it some other way.
  return found == LineDrawingCodes.end() ? LineDrawing::None : found->second;
}

// Writes a lead byte that tells the length, then continuation bytes of six bits each, highest bits
// first.
void AppendUtf8(std::string& out, char32_t character) {
  const auto byte = [&out](std::uint32_t value) { out.push_back(static_cast<char>(value)); };
  const auto c = static_cast<std::uint32_t>(character);
  if (c < 0x80) {
    byte(c);
  } else if (c < 0x800) {
    // é (U+00E9) becomes C3 A9: the upper bits give 3, the low six bits 0x29.
    byte(0xC0 | (c >> 6));
    byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // ☺ (U+263A) becomes E2 98 BA.
    byte(0xE0 | (c >> 12));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  } else {
    byte(0xF0 | (c >> 18));
    byte(0x80 | ((c >> 12) & 0x3F));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  // One byte per code is the least needed; glyphs outside ASCII take two or three, so the string
  // may still grow.
  out.reserve(cp437.size());
  for (const char c : cp437) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

// Undoes Cp437ToUtf8 for every code but 0, which went out as a blank and comes back as 32.
std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    const std::optional<process::Utf8Character> character = process::FirstUtf8Character(utf8);
    const std::optional<std::uint8_t> code =
        character ? UnicodeToCp437(character->codePoint) : std::nullopt;
    out.push_back(code ? static_cast<char>(*code) : '?');
    // After a malformed byte just that byte is skipped, so decoding can pick up again at the next
    // good character. Each skipped byte leaves its own '?'.
    utf8.remove_prefix(character ? character->length : 1);
  }
  return out;
}

}  // namespace luntar::screen
