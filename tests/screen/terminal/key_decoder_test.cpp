#include "screen/terminal/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <clocale>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace luntar::screen::backend {
namespace {

constexpr KeyPress Q = Plain('q');

// What Latin-1 (ISO 8859-1) makes of the upper half: each byte its own code point.
KeyDecoder::UpperHalf Latin1() {
  KeyDecoder::UpperHalf upperHalf{};
  for (std::size_t i = 0; i < upperHalf.size(); ++i) upperHalf[i] = static_cast<char32_t>(0x80 + i);
  return upperHalf;
}

std::vector<KeyPress> Decode(KeyDecoder decoder, const std::vector<int>& inputs) {
  std::vector<KeyPress> keys;
  for (const int input : inputs) {
    if (const auto key = decoder.Take(input)) keys.push_back(*key);
  }
  return keys;
}

std::string Describe(const std::vector<KeyPress>& keys) {
  std::string text;
  for (const KeyPress& key : keys) {
    text += "{" + std::to_string(key.code) + "," + std::to_string(key.scan) + "}";
  }
  return text;
}

enum class CodeSet { Utf8, Latin1, Ascii };

KeyDecoder DecoderFor(CodeSet set) {
  switch (set) {
    case CodeSet::Utf8: return KeyDecoder::Utf8();
    case CodeSet::Latin1: return KeyDecoder::SingleByte(Latin1());
    case CodeSet::Ascii: break;
  }
  return KeyDecoder::Ascii();
}

struct DecodeCase {
  std::string name;
  CodeSet set;
  std::vector<int> inputs;  // wgetch results: bytes, function-key codes, ERR
  std::vector<KeyPress> expected;
};
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class KeyDecoderTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(KeyDecoderTest, DeliversTheKeysOfTheBytes) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(Describe(Decode(DecoderFor(c.set), c.inputs)), Describe(c.expected));
}

// Each malformed sequence is followed by a key that must arrive at once.
INSTANTIATE_TEST_SUITE_P(
    Utf8, KeyDecoderTest,
    ::testing::Values(
        DecodeCase{"AsciiLetters", CodeSet::Utf8, {'q', 't'}, {Q, Plain('t')}},
        DecodeCase{"TwoByteCharacter", CodeSet::Utf8, {0xC3, 0xA9}, {Plain(130)}},
        DecodeCase{"ThreeByteCharacter", CodeSet::Utf8, {0xE2, 0x94, 0x80}, {Plain(196)}},
        DecodeCase{"HighestTwoByteCharacterNbsp", CodeSet::Utf8, {0xC2, 0xA0}, {Plain(255)}},
        DecodeCase{"CharacterWithoutCodeIsDropped", CodeSet::Utf8, {0xE2, 0x82, 0xAC, 'q'}, {Q}},
        DecodeCase{"FourByteCharacterIsDropped", CodeSet::Utf8, {0xF0, 0x9F, 0x98, 0x80, 'q'}, {Q}},
        DecodeCase{"ByteFF", CodeSet::Utf8, {0xFF, 'q'}, {Q}},
        DecodeCase{"LoneContinuation", CodeSet::Utf8, {0x80, 'q'}, {Q}},
        DecodeCase{"OverlongNul", CodeSet::Utf8, {0xC0, 0x80, 'q'}, {Q}},
        DecodeCase{"OverlongLeadC1", CodeSet::Utf8, {0xC1, 0xBF, 'q'}, {Q}},
        DecodeCase{"OverlongThreeBytes", CodeSet::Utf8, {0xE0, 0x80, 0xAF, 'q'}, {Q}},
        DecodeCase{"OverlongFourBytes", CodeSet::Utf8, {0xF0, 0x80, 0x80, 0xAF, 'q'}, {Q}},
        DecodeCase{"CutAfterLeadByte", CodeSet::Utf8, {0xC3, 'q'}, {Q}},
        DecodeCase{"CutAfterTwoOfThree", CodeSet::Utf8, {0xE2, 0x82, 'q'}, {Q}},
        DecodeCase{"Surrogate", CodeSet::Utf8, {0xED, 0xA0, 0x80, 'q'}, {Q}},
        DecodeCase{"AboveLastCodePoint", CodeSet::Utf8, {0xF4, 0x90, 0x80, 0x80, 'q'}, {Q}},
        DecodeCase{"LeadByteF5", CodeSet::Utf8, {0xF5, 0x80, 0x80, 0x80, 'q'}, {Q}},
        DecodeCase{"C1ControlIsDropped", CodeSet::Utf8, {0xC2, 0x85, 'q'}, {Q}},
        DecodeCase{"NewLeadByteStartsAfresh", CodeSet::Utf8, {0xC3, 0xC3, 0xA9}, {Plain(130)}},
        DecodeCase{"EscCutsACharacterShort", CodeSet::Utf8, {0xE2, 0x94, 27}, {Plain(keys::Esc)}},
        DecodeCase{"EnterCutsACharacterShort", CodeSet::Utf8, {0xC3, 13}, {Plain(keys::Enter)}},
        DecodeCase{"FunctionKeyCutsACharacterShort",
                   CodeSet::Utf8,
                   {0xC3, KEY_UP, 0xA9, 'q'},
                   {Extended(keys::Up), Q}},
        DecodeCase{
            "NothingReadKeepsACharacterGoing", CodeSet::Utf8, {0xC3, ERR, 0xA9}, {Plain(130)}},
        DecodeCase{"FunctionKeys",
                   CodeSet::Utf8,
                   {KEY_HOME, KEY_NPAGE, KEY_F(1)},
                   {Extended(keys::Home), Extended(keys::PgDn), Extended(59)}},
        DecodeCase{"ResizeIsNoKey", CodeSet::Utf8, {KEY_RESIZE, 'q'}, {Q}}),
    test_support::CaseName{});

INSTANTIATE_TEST_SUITE_P(
    SingleByte, KeyDecoderTest,
    ::testing::Values(
        DecodeCase{"Latin1EAcute", CodeSet::Latin1, {0xE9, 'q'}, {Plain(130), Q}},
        DecodeCase{"Latin1CharacterWithoutCode", CodeSet::Latin1, {0xA4, 'q'}, {Q}},
        DecodeCase{"Latin1C1Control", CodeSet::Latin1, {0x85, 'q'}, {Q}},
        DecodeCase{"Latin1ReadsNoUtf8", CodeSet::Latin1, {0xC3, 0xA9, 0xE9}, {Plain(130)}},
        DecodeCase{"AsciiDropsEAcute", CodeSet::Ascii, {0xE9, 'q'}, {Q}},
        DecodeCase{"AsciiDropsUtf8EAcute", CodeSet::Ascii, {0xC3, 0xA9, 'q'}, {Q}},
        DecodeCase{"AsciiDropsFF", CodeSet::Ascii, {0xFF, 't'}, {Plain('t')}},
        DecodeCase{"AsciiControlKeys",
                   CodeSet::Ascii,
                   {3, 8, 127, 10},
                   {Plain(keys::CtrlC), Plain(keys::Backspace), Plain(keys::Backspace),
                    Plain(keys::Enter)}},
        DecodeCase{"AsciiFunctionKey", CodeSet::Ascii, {KEY_DC}, {Extended(keys::Del)}}),
    test_support::CaseName{});

// Every byte value after every possible start of a character: whatever came
// before, a letter typed next arrives, and arrives alone.
TEST(KeyDecoderTest, ALetterAlwaysArrivesAfterAnyTwoBytes) {
  for (const CodeSet set : {CodeSet::Utf8, CodeSet::Latin1, CodeSet::Ascii}) {
    for (int first = 0; first <= 0xFF; ++first) {
      for (int second = 0; second <= 0xFF; ++second) {
        KeyDecoder decoder = DecoderFor(set);
        decoder.Take(first);
        decoder.Take(second);
        const auto key = decoder.Take('q');
        ASSERT_EQ(key, std::optional<KeyPress>(Q)) << first << " " << second;
        ASSERT_FALSE(decoder.InCharacter()) << first << " " << second;
      }
    }
  }
}

class LocaleDecoderTest : public ::testing::Test {
 protected:
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

TEST_F(LocaleDecoderTest, Utf8LocaleReadsUtf8) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr) << "the C.UTF-8 locale is missing";
  EXPECT_EQ(Describe(Decode(KeyDecoder::ForLocale(), {0xC3, 0xA9, 0xFF, 'q'})),
            Describe({Plain(130), Q}));
}

TEST_F(LocaleDecoderTest, CLocaleReadsAscii) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
  EXPECT_EQ(Describe(Decode(KeyDecoder::ForLocale(), {0xE9, 0xC3, 0xA9, 'q'})), Describe({Q}));
}

}  // namespace
}  // namespace luntar::screen::backend
