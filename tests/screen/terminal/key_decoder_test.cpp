/*
 * Feeds wgetch results to a KeyDecoder and checks the key presses and mouse reports that come out.
 * Each table case names a code set, its inputs and the expected output; DecoderFor builds the
 * decoder, Decode runs the inputs through Take and Pause, and Describe turns both sides into text
 * for comparison. The decoder keeps state between calls, for characters and escape sequences that
 * arrive in pieces, so the order of inputs and pauses is part of each case. Further tests sweep
 * all pairs of bytes, cut mouse reports at each position and choose the decoder from the locale.
 */
#include "screen/terminal/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tests/support/case_name.h"

namespace luntar::screen::backend {
namespace {

constexpr KeyPress Q = Plain('q');
constexpr KeyPress Esc = Plain(keys::Esc);
// Among the inputs: nothing came within the decoder's wait.
constexpr int Pause = ERR - 1;

// What Latin-1 (ISO 8859-1) makes of the upper half: each byte its own code point.
KeyDecoder::UpperHalf Latin1() {
  KeyDecoder::UpperHalf upperHalf{};
  // Index 0 stands for byte 0x80, so byte 0xE9 is found at index 0x69 and gives U+00E9.
  for (std::size_t i = 0; i < upperHalf.size(); ++i) upperHalf[i] = static_cast<char32_t>(0x80 + i);
  return upperHalf;
}

// The bytes of a text as wgetch results.
std::vector<int> Bytes(std::string_view text) {
  std::vector<int> inputs;
  // Where char is signed, 0xC3 would otherwise become -61, which is no byte value that wgetch
  // returns.
  for (const char c : text) inputs.push_back(static_cast<unsigned char>(c));
  return inputs;
}

// Lets a case mix text with inputs that a string cannot hold, such as KEY_UP or Pause.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> joined;
  for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// A report at the 0-based terminal cell (y, x).
MouseReport Pressed(MouseButton button, int y, int x, bool motion = false) {
  // Reports count from 1 and give the column first, so the SGR text "0;6;5" is cell {4, 5}. X10
  // bytes add 32 to each number: '&' is 38, column 6, and '%' is 37, row 5, the same cell. In the
  // button number 16 is Ctrl, 32 is motion and 64 marks the wheel, so 18 is the right button with
  // Ctrl and 65 is wheel down.
  return MouseReport{.button = button, .pressed = true, .motion = motion, .cell = {y, x}};
}
// An SGR release ends in a small m and still names its button. An X10 release has button number 3
// ('#' is 35) whichever button it was, so those cases expect MouseButton::Other.
MouseReport Released(MouseButton button, int y, int x) {
  return MouseReport{.button = button, .pressed = false, .motion = false, .cell = {y, x}};
}

// What the decoder delivers for the inputs, the terminal sending nothing
// more after them.
std::vector<DecodedInput> Decode(KeyDecoder decoder, const std::vector<int>& inputs) {
  // The decoder is taken by value, so a caller can run the same prepared decoder again from its
  // starting state.
  std::vector<DecodedInput> decoded;
  for (const int input : inputs) {
    // Pause is handled here and never reaches Take, whereas ERR does: a read that returned nothing
    // must not end a character half received, as {0xC3, ERR, 0xA9} shows.
    if (input == Pause) {
      decoder.Pause(decoded);
    } else {
      decoder.Take(input, decoded);
    }
  }
  // Without this last pause an Esc at the end would stay held back, since the decoder can't yet
  // tell it from the start of a sequence.
  decoder.Pause(decoded);
  return decoded;
}

// Comparing this text instead of the values makes a failed case print both lists in readable form.
// Each field that the tests care about must appear here, or a difference in it would go unnoticed.
std::string Describe(const std::vector<DecodedInput>& decoded) {
  std::string text;
  for (const DecodedInput& input : decoded) {
    if (const auto* key = std::get_if<KeyPress>(&input)) {
      text += "{" + std::to_string(key->code) + "," + std::to_string(key->scan) + "}";
      continue;
    }
    // The variant holds a key or a report, so std::get can't throw once the key has been ruled
    // out.
    const auto& report = std::get<MouseReport>(input);
    text += "{mouse " + std::to_string(static_cast<int>(report.button)) +
            (report.pressed ? " pressed" : " released") + (report.motion ? " moving" : "") +
            " at " + std::to_string(report.cell.y) + "," + std::to_string(report.cell.x) + "}";
  }
  return text;
}

enum class CodeSet { Utf8, Latin1, Ascii };

// The switch has no default, so compilers can warn when a new CodeSet is not handled; Ascii breaks
// out to the return below it.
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
  // One vector can hold all of these because their values don't overlap: bytes are 0 to 255,
  // ncurses key codes lie above that, ERR is -1 and Pause is -2.
  std::vector<int> inputs;  // wgetch results: bytes, function-key codes, ERR; and Pause
  // In order of delivery. Input that should be dropped has no entry here, so a case usually adds a
  // letter after it to show that decoding goes on.
  std::vector<DecodedInput> expected;
};
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class KeyDecoderTest : public ::testing::TestWithParam<DecodeCase> {};

// Keys carry code page 437 codes, not Unicode. The bytes C3 A9 give 0x03 * 64 + 0x29 = 0xE9,
// U+00E9, which is code 130; E2 94 80 is U+2500, code 196. The euro sign, E2 82 AC, is well formed
// but has no code there and vanishes. A byte that can't continue a character ends it and is then
// read on its own merits: C3 C3 A9 loses the first C3 and still yields 130.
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

// One byte is one character here, with nothing to wait for. In Latin-1 0xE9 becomes code 130, but
// 0xA4 has no code and 0x85 is a control, so both are dropped. The UTF-8 pair C3 A9 reads as two
// Latin-1 characters without codes and gives nothing. The ASCII decoder drops bytes above 0x7F; 8
// and 127 both mean Backspace, and 10 means Enter, as 13 does in the other tables.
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

// Escape sequences that ncurses passed on because they are no key of the
// terminal's: mouse reports become reports, everything else is taken whole,
// and whatever cuts a sequence short is read afresh.
INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyDecoderTest,
    ::testing::Values(
        DecodeCase{"SgrLeftPress",
                   CodeSet::Utf8,
                   Join({Bytes("\033[<0;6;5M"), {'q'}}),
                   {Pressed(MouseButton::Left, 4, 5), Q}},
        DecodeCase{"SgrLeftRelease",
                   CodeSet::Utf8,
                   Bytes("\033[<0;6;5m"),
                   {Released(MouseButton::Left, 4, 5)}},
        DecodeCase{"SgrWheel",
                   CodeSet::Utf8,
                   Bytes("\033[<64;10;3M\033[<65;1;1M"),
                   {Pressed(MouseButton::WheelUp, 2, 9), Pressed(MouseButton::WheelDown, 0, 0)}},
        DecodeCase{"SgrRightPressWithCtrl",
                   CodeSet::Utf8,
                   Bytes("\033[<18;2;2M"),
                   {Pressed(MouseButton::Right, 1, 1)}},
        DecodeCase{"SgrDrag",
                   CodeSet::Utf8,
                   Bytes("\033[<32;7;5M"),
                   {Pressed(MouseButton::Left, 4, 6, true)}},
        DecodeCase{"SgrBeyondX10Reach",
                   CodeSet::Utf8,
                   Bytes("\033[<0;300;40M"),
                   {Pressed(MouseButton::Left, 39, 299)}},
        DecodeCase{"SgrOverlongIsDropped",
                   CodeSet::Utf8,
                   Join({Bytes("\033[<0;6;5"), Bytes(std::string(90, '0')), Bytes(";1m"), {'q'}}),
                   {Q}},
        DecodeCase{
            "SgrTooManyFieldsIsDropped",
            CodeSet::Utf8,
            Join({Bytes("\033[<0;6;5;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0m"), {'q'}}),
            {Q}},
        DecodeCase{"SgrHugeNumberIsDropped",
                   CodeSet::Utf8,
                   Join({Bytes("\033[<0;99999999999999999999;5M"), {'q'}}),
                   {Q}},
        DecodeCase{"SgrTwoFieldsIsDropped", CodeSet::Utf8, Join({Bytes("\033[<0;6M"), {'q'}}), {Q}},
        DecodeCase{
            "SgrEmptyFieldIsDropped", CodeSet::Utf8, Join({Bytes("\033[<;6;5M"), {'q'}}), {Q}},
        DecodeCase{"SgrOtherFinalIsDropped",
                   CodeSet::Utf8,
                   Join({Bytes("\033[<0;6;5q"), {'t'}}),
                   {Plain('t')}},
        DecodeCase{"SgrCutByAPause", CodeSet::Utf8, Join({Bytes("\033[<0;6"), {Pause, 'q'}}), {Q}},
        DecodeCase{
            "SgrCutByEnter", CodeSet::Utf8, Join({Bytes("\033[<0;6"), {13}}), {Plain(keys::Enter)}},
        DecodeCase{"SgrCutByTheNextReport",
                   CodeSet::Utf8,
                   Bytes("\033[<0;6\033[<0;7;5M"),
                   {Pressed(MouseButton::Left, 4, 6)}},
        DecodeCase{"SgrCutByACharacter",
                   CodeSet::Utf8,
                   Join({Bytes("\033[<0;6"), {0xC3, 0xA9}}),
                   {Plain(130)}},
        DecodeCase{"SgrCutByAKey",
                   CodeSet::Utf8,
                   Join({Bytes("\033[<0;6"), {KEY_UP}}),
                   {Extended(keys::Up)}},
        DecodeCase{"X10LeftPress",
                   CodeSet::Utf8,
                   Join({Bytes("\033[M &%"), {'q'}}),
                   {Pressed(MouseButton::Left, 4, 5), Q}},
        DecodeCase{"X10ReleaseNamesNoButton",
                   CodeSet::Utf8,
                   Bytes("\033[M#&%"),
                   {Released(MouseButton::Other, 4, 5)}},
        DecodeCase{"X10WheelDown",
                   CodeSet::Utf8,
                   Bytes("\033[Ma&%"),
                   {Pressed(MouseButton::WheelDown, 4, 5)}},
        DecodeCase{"X10EightBitBytesAreNoCharacter",
                   CodeSet::Utf8,
                   Join({Bytes("\033[M "), {0xC3, 0xA9, 'q'}}),
                   {Pressed(MouseButton::Left, 136, 162), Q}},
        DecodeCase{"X10EightBitBytesInLatin1",
                   CodeSet::Latin1,
                   Join({Bytes("\033[M "), {0xE9, 0xFF}}),
                   {Pressed(MouseButton::Left, 222, 200)}},
        DecodeCase{"X10CutAfterItsFirstByte",
                   CodeSet::Utf8,
                   Join({Bytes("\033[M "), {Pause, 'q', 't'}}),
                   {Q, Plain('t')}},
        DecodeCase{"X10CutByEsc", CodeSet::Utf8, Bytes("\033[M \033"), {Esc}},
        DecodeCase{
            "X10CutByCtrlC", CodeSet::Utf8, Join({Bytes("\033[M &"), {3}}), {Plain(keys::CtrlC)}},
        DecodeCase{
            "BurstOfClicksAndKeysInOrder",
            CodeSet::Utf8,
            Bytes("\033[<0;1;1M\033[<0;1;1mq\033[M !!\033[M#!!\033[<0;3;3M\033[<0;3;3mt"),
            {Pressed(MouseButton::Left, 0, 0), Released(MouseButton::Left, 0, 0), Q,
             Pressed(MouseButton::Left, 0, 0), Released(MouseButton::Other, 0, 0),
             Pressed(MouseButton::Left, 2, 2), Released(MouseButton::Left, 2, 2), Plain('t')}},
        DecodeCase{"PressesWithoutReleases",
                   CodeSet::Utf8,
                   Bytes("\033[<0;1;1M\033[<0;2;2M\033[<0;3;3M"),
                   {Pressed(MouseButton::Left, 0, 0), Pressed(MouseButton::Left, 1, 1),
                    Pressed(MouseButton::Left, 2, 2)}},
        DecodeCase{"UnlistedKeyIsDropped", CodeSet::Utf8, Join({Bytes("\033[1;5P"), {'q'}}), {Q}},
        DecodeCase{"FocusReportIsDropped", CodeSet::Utf8, Join({Bytes("\033[I"), {'q'}}), {Q}},
        DecodeCase{
            "TerminalReplyIsDropped", CodeSet::Utf8, Join({Bytes("\033[?64;1;2c"), {'q'}}), {Q}},
        DecodeCase{"IntermediateBytesAreTaken",
                   CodeSet::Utf8,
                   Join({Bytes("\033[2 q"), {'t'}}),
                   {Plain('t')}},
        DecodeCase{
            "UnlistedSingleShiftKeyIsDropped", CodeSet::Utf8, Join({Bytes("\033O5Z"), {'q'}}), {Q}},
        DecodeCase{"UnlistedLinuxConsoleKeyIsDropped",
                   CodeSet::Utf8,
                   Join({Bytes("\033[[F"), {'q'}}),
                   {Q}},
        DecodeCase{"LoneEsc", CodeSet::Utf8, {27}, {Esc}},
        DecodeCase{"EscThenALetterIsAltLetter", CodeSet::Utf8, {27, 'q'}, {Esc, Q}},
        DecodeCase{"TwoEscs", CodeSet::Utf8, {27, 27, Pause, 'q'}, {Esc, Esc, Q}},
        DecodeCase{"EscThenAKey", CodeSet::Utf8, {27, KEY_UP}, {Esc, Extended(keys::Up)}},
        DecodeCase{"EscThenEnter", CodeSet::Utf8, {27, 13}, {Esc, Plain(keys::Enter)}},
        DecodeCase{
            "EscCutsACharacterForGood", CodeSet::Utf8, {0xE2, 0x94, 27, 0x80, 'q'}, {Esc, Q}},
        DecodeCase{"AltBracketAlone", CodeSet::Utf8, {27, '[', Pause, 'q'}, {Q}},
        DecodeCase{"SequencesInTheCLocale",
                   CodeSet::Ascii,
                   Join({Bytes("\033[<0;6;5M\033[1;5P\033[M &%"), {'q'}}),
                   {Pressed(MouseButton::Left, 4, 5), Pressed(MouseButton::Left, 4, 5), Q}}),
    test_support::CaseName{});

// Every byte value after every possible start of a character or of an
// escape sequence: whatever came before, a letter typed next arrives, and
// arrives alone (after an Esc held back). Where the two bytes began an
// escape sequence, the letter would be its final byte, so it is typed after
// a pause, as a key is typed after a cut sequence.
TEST(KeyDecoderTest, ALetterAlwaysArrivesAfterAnyTwoBytes) {
  for (const CodeSet set : {CodeSet::Utf8, CodeSet::Latin1, CodeSet::Ascii}) {
    // Int counters, since a byte could never exceed 0xFF and the loop would not end.
    for (int first = 0; first <= 0xFF; ++first) {
      for (int second = 0; second <= 0xFF; ++second) {
        // A new decoder for each pair, so that no state carries over from the pair before.
        KeyDecoder decoder = DecoderFor(set);
        std::vector<DecodedInput> decoded;
        decoder.Take(first, decoded);
        decoder.Take(second, decoded);
        // Must be asked before Pause, which ends the sequence and with it the wait.
        const bool sequenceBegun = decoder.Waiting() == SequenceWait::Rest;
        if (sequenceBegun) decoder.Pause(decoded);
        // What the two bytes delivered themselves doesn't matter here: 'a' then 'b' gives two
        // keys, which are thrown away so that the check below sees just what came with the letter.
        decoded.clear();
        decoder.Take('q', decoded);
        const std::vector<DecodedInput> alone{Q};
        const std::vector<DecodedInput> afterEsc{Esc, Q};
        // The second form is allowed when the second byte was Esc: it is held back until the q
        // shows that no sequence follows, and then both arrive together. ASSERT stops at the first
        // bad pair instead of reporting thousands.
        ASSERT_TRUE(decoded == alone || (decoded == afterEsc && second == keys::Esc))
            << first << " " << second << ": " << Describe(decoded);
        // Esc [ and Esc O are the two openings that leave the decoder waiting for the rest of a
        // sequence. Esc before another letter is an Esc key followed by that letter.
        ASSERT_EQ(sequenceBegun, first == keys::Esc && (second == '[' || second == 'O'))
            << first << " " << second;
        // The letter must also leave nothing behind: a half-read character or sequence would
        // swallow or change the next key.
        ASSERT_FALSE(decoder.InCharacter()) << first << " " << second;
        ASSERT_EQ(decoder.Waiting(), SequenceWait::None) << first << " " << second;
      }
    }
  }
}

// ncurses makes the ^? of an X10 report's column 95 or row 95 the
// Backspace key (kbs) before the decoder sees it: within the report it is
// that byte again.
TEST(KeyDecoderTest, AnX10ByteThatNcursesReadAsAKeyIsTheByte) {
  // The space is 32, button 0, the left one. KEY_BACKSPACE stands for byte 127, and 127 - 33 gives
  // the 0-based column 94; '&' is 38, row 5.
  const std::vector<int> inputs = Join({Bytes("\033[M "), {KEY_BACKSPACE, '&', 'q'}});
  KeyDecoder decoder = KeyDecoder::Utf8();
  // The outer braces are the std::array, the next its inner array, the innermost the one element.
  const std::array<OneByteKey, 1> backspace{{{KEY_BACKSPACE, 0x7F}}};
  // Has to come before Decode, which works on a copy of the decoder as it stands at the call.
  decoder.SetOneByteKeys(backspace);
  EXPECT_EQ(Describe(Decode(decoder, inputs)), Describe({Pressed(MouseButton::Left, 5, 94), Q}));
  // Anywhere else it is the key.
  EXPECT_EQ(Describe(Decode(decoder, {KEY_BACKSPACE})), Describe({Plain(keys::Backspace)}));
}

// No byte of a mouse report reaches the program as a key: a report cut
// anywhere after its Esc, then a pause, leaves only the key typed after it,
// and a whole one is a report and nothing else.
TEST(KeyDecoderTest, NoByteOfAMouseReportIsAKey) {
  // The last report has column and row bytes that would form the character é in UTF-8, so it also
  // shows that they are not read as one.
  for (const std::string_view report :
       {"\033[<0;6;5M", "\033[<65;123;45m", "\033[<32;300;200M", "\033[M &%", "\033[M#\xC3\xA9"}) {
    // Starts at 2 so that the Esc and its bracket are both there. An Esc alone followed by a pause
    // is a real Esc key and would rightly be delivered.
    for (std::size_t cut = 2; cut <= report.size(); ++cut) {
      const std::vector<DecodedInput> decoded =
          Decode(KeyDecoder::Utf8(), Join({Bytes(report.substr(0, cut)), {Pause, 'q'}}));
      // Checked with ASSERT because back() on an empty vector is undefined.
      ASSERT_FALSE(decoded.empty());
      // The message leaves out the report's first byte, the Esc, so that printing a failure does
      // not send the sequence to the terminal running the test.
      EXPECT_EQ(Describe({decoded.back()}), Describe({Q})) << report.substr(1) << " cut at " << cut;
      // Only the full length completes a report, so the list holds two entries then and the lone q
      // for each shorter cut.
      const std::size_t reports = cut == report.size() ? 1 : 0;
      ASSERT_EQ(decoded.size(), reports + 1)
          << report.substr(1) << " cut at " << cut << ": " << Describe(decoded);
      if (reports == 1) {
        EXPECT_TRUE(std::holds_alternative<MouseReport>(decoded.front()));
      }
    }
  }
}

class LocaleDecoderTest : public ::testing::Test {
 protected:
  // The locale belongs to the whole process, so it is set back to "C", the one a C program starts
  // in. TearDown also runs after a failed ASSERT, where code at the end of a test would be
  // skipped.
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

TEST_F(LocaleDecoderTest, Utf8LocaleReadsUtf8) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr) << "the C.UTF-8 locale is missing";
  // ForLocale is called after setlocale because it picks the decoder by the current locale. 0xFF
  // occurs nowhere in UTF-8 and is dropped, so é and q remain.
  EXPECT_EQ(Describe(Decode(KeyDecoder::ForLocale(), {0xC3, 0xA9, 0xFF, 'q'})),
            Describe({Plain(130), Q}));
}

TEST_F(LocaleDecoderTest, CLocaleReadsAscii) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
  // The three bytes above 0x7F are no ASCII characters, not even the pair that is é in UTF-8, so
  // the q arrives alone.
  EXPECT_EQ(Describe(Decode(KeyDecoder::ForLocale(), {0xE9, 0xC3, 0xA9, 'q'})), Describe({Q}));
}

}  // namespace
}  // namespace luntar::screen::backend
