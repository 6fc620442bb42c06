/*
 * Checks the translation of terminal input into the key presses of a PC keyboard.
 * TranslateFunctionKey takes the KEY_ codes of ncurses and TranslateCharacter takes Unicode
 * characters; both give an optional KeyPress, empty when the input stands for no key. A table of
 * cases drives the test of each function. The last test joins the table of alternate escape
 * sequences to the first function, whose translation its key codes must pass.
 */
#include "screen/terminal/key_translation.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/support/case_name.h"

namespace luntar::screen::backend {
namespace {

struct KeyCase {
  std::string name;
  int keyCode;
  std::optional<KeyPress> expected;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyCase. Without it a failure would print the bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class FunctionKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FunctionKeyTest, ArrivesInPcForm) {
  EXPECT_EQ(TranslateFunctionKey(GetParam().keyCode), GetParam().expected);
}

// F1 to F10 run from 59 to 68, but F12 is 134 and not 58 + 12 = 70, so one offset cannot serve for
// all function keys. Keypad and shifted forms give the same code as the plain key.
INSTANTIATE_TEST_SUITE_P(
    Keys, FunctionKeyTest,
    ::testing::Values(
        KeyCase{"Up", KEY_UP, Extended(72)}, KeyCase{"Down", KEY_DOWN, Extended(80)},
        KeyCase{"Left", KEY_LEFT, Extended(75)}, KeyCase{"Right", KEY_RIGHT, Extended(77)},
        KeyCase{"Home", KEY_HOME, Extended(71)}, KeyCase{"End", KEY_END, Extended(79)},
        KeyCase{"PgUp", KEY_PPAGE, Extended(73)}, KeyCase{"PgDn", KEY_NPAGE, Extended(81)},
        KeyCase{"Ins", KEY_IC, Extended(82)}, KeyCase{"Del", KEY_DC, Extended(83)},
        KeyCase{"KeypadHome", KEY_A1, Extended(71)}, KeyCase{"KeypadPgUp", KEY_A3, Extended(73)},
        KeyCase{"KeypadEnd", KEY_C1, Extended(79)}, KeyCase{"KeypadPgDn", KEY_C3, Extended(81)},
        KeyCase{"FindIsHome", KEY_FIND, Extended(71)},
        KeyCase{"SelectIsEnd", KEY_SELECT, Extended(79)},
        KeyCase{"ShiftedLeft", KEY_SLEFT, Extended(75)},
        KeyCase{"KeypadEnter", KEY_ENTER, Plain(13)},
        KeyCase{"BackspaceKey", KEY_BACKSPACE, Plain(8)}, KeyCase{"F1", KEY_F(1), Extended(59)},
        KeyCase{"F10", KEY_F(10), Extended(68)}, KeyCase{"F12", KEY_F(12), Extended(134)},
        KeyCase{"F13Skipped", KEY_F(13), std::nullopt},
        KeyCase{"MouseSkipped", KEY_MOUSE, std::nullopt},
        KeyCase{"ResizeIsNoKey", KEY_RESIZE, std::nullopt}),
    test_support::CaseName{});

struct CharacterCase {
  std::string name;
  char32_t character;
  std::optional<KeyPress> expected;
};
void PrintTo(const CharacterCase& c, std::ostream* out) { *out << c.name; }

class CharacterTest : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterTest, ArrivesInPcForm) {
  const CharacterCase& c = GetParam();
  EXPECT_EQ(TranslateCharacter(c.character), c.expected);
}

// The smiling face has code 1 in code page 437, the number that Ctrl-A also has, so it must give
// no key, while é (130) and ─ (196) clash with no control key.
INSTANTIATE_TEST_SUITE_P(
    Characters, CharacterTest,
    ::testing::Values(CharacterCase{"Letter", 'a', Plain('a')},
                      CharacterCase{"Tilde", '~', Plain('~')},
                      CharacterCase{"LineFeedIsEnter", 10, Plain(13)},
                      CharacterCase{"ReturnIsEnter", 13, Plain(13)},
                      CharacterCase{"DeleteIsBackspace", 127, Plain(8)},
                      CharacterCase{"CtrlHIsBackspace", 8, Plain(8)},
                      CharacterCase{"Tab", 9, Plain(9)}, CharacterCase{"Esc", 27, Plain(27)},
                      CharacterCase{"CtrlC", 3, Plain(3)},
                      CharacterCase{"CtrlAtWouldLookExtended", 0, std::nullopt},
                      CharacterCase{"EAcuteIsItsCodePage437Code", U'é', Plain(130)},
                      CharacterCase{"BoxCharacterToo", U'─', Plain(196)},
                      CharacterCase{"EuroHasNoCode", U'€', std::nullopt},
                      CharacterCase{"SmileWouldBeCtrlA", U'☺', std::nullopt},
                      CharacterCase{"C1ControlHasNoCode", 0x85, std::nullopt}),
    test_support::CaseName{});

TEST(AlternateKeySequencesTest, AreEscapeSequencesOfKeysTheProgramReads) {
  // An empty table would let the loop below pass without checking anything.
  ASSERT_FALSE(AlternateKeySequences().empty());
  for (const KeySequence& alternate : AlternateKeySequences()) {
    // The messages leave out the first byte, so that a failure does not send a live escape
    // sequence to the terminal.
    EXPECT_EQ(alternate.sequence.front(), '\033') << alternate.sequence.substr(1);
    EXPECT_GE(alternate.sequence.size(), 3u) << alternate.sequence.substr(1);
    // A sequence for KEY_F(13), say, would fail here, since that code translates to nullopt.
    EXPECT_TRUE(TranslateFunctionKey(alternate.keyCode).has_value())
        << alternate.sequence.substr(1);
  }
}

}  // namespace
}  // namespace luntar::screen::backend
