// Input fields on the headless terminal: text and number editing, the yes/no
// question, what each shows on screen and what each gives back.

#include "screen/fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "screen/testing/headless_terminal.h"
#include "tests/support/case_name.h"
#include "tests/support/screen_text.h"

namespace luntar::screen {
namespace {

using luntar::test_support::RowAttributeRuns;
using luntar::test_support::RowText;

constexpr Attribute PromptAttribute = 0x14;
constexpr Attribute FieldAttribute = 0x1E;
constexpr Attribute ControlAttribute = 0x75;

// Scripted keys: characters as typed, extended keys by scan code.
using Key = KeyPress;
// The first member marks the key as extended and the second tells which one; typed characters
// carry their code first and zero as the scan code.
constexpr Key Ext(std::uint8_t scan) { return Key{keys::Extended, scan}; }
const Key Left = Ext(keys::Left), Right = Ext(keys::Right), Home = Ext(keys::Home),
          End = Ext(keys::End), Ins = Ext(keys::Ins), Del = Ext(keys::Del), Down = Ext(keys::Down),
          Enter{keys::Enter, 0}, Esc{keys::Esc, 0}, Backspace{keys::Backspace, 0};

// A script: a mix of typed texts and single keys.
struct Keys {
  // Both constructors are left implicit so that a script can mix braces and literals, as in
  // Script({{Home}, "x", {Enter}}).
  Keys(std::initializer_list<Key> list) : keys(list) {}
  Keys(const char* typed) {  // NOLINT: a typed text reads best as a plain literal
    for (const char* c = typed; *c != '\0'; ++c) {
      // The cast keeps characters above 127 from turning negative where char is signed.
      keys.push_back(Key{static_cast<std::uint8_t>(*c), 0});
    }
  }
  std::vector<Key> keys;
};
// Joins the parts in order into one flat list; {{Home}, "x", {Enter}} becomes three key presses.
std::vector<Key> Script(std::initializer_list<Keys> parts) {
  std::vector<Key> all;
  for (const Keys& part : parts) all.insert(all.end(), part.keys.begin(), part.keys.end());
  return all;
}

// Runs the field services on a scripted terminal. A test queues its keys before the call, because
// the editor reads until it is finished and throws InputExhausted when the script has no more.
// Tests use that exception on purpose to look at the screen while a field is still open.
class FieldTest : public ::testing::Test {
 protected:
  void Queue(const std::vector<Key>& keys) {
    for (const Key& key : keys) terminal.Queue(key);
  }
  // Each helper keeps in `text` or `number` what a caller holds afterwards:
  // the edited value after Enter, the starting one after Esc.
  std::optional<std::string> EditText(std::string start, int maximumLength,
                                      const std::vector<Key>& keys) {
    Queue(keys);
    // Set before the call so that it still holds the starting text if the edit is left by Esc or
    // by an exception.
    text = std::move(start);
    // Row 5 and column 10 place the six-character prompt in columns 10 to 15, so the field itself
    // begins at 16. The screen checks below count from there.
    const auto edited = fields.EditText({.prompt = "Name: ",
                                         .row = 5,
                                         .column = 10,
                                         .length = maximumLength,
                                         .promptAttribute = PromptAttribute,
                                         .fieldAttribute = FieldAttribute,
                                         .controlAttribute = ControlAttribute},
                                        text);
    // An empty optional is how the editor reports Esc; an empty string is a valid result of Enter.
    escaped = !edited;
    if (edited) text = *edited;
    return edited;
  }
  // A default-constructed range sets no bounds of its own, which leaves the limits of a 16-bit
  // number.
  std::optional<std::int16_t> EditNumber(std::int16_t start, int width, NumberRange range,
                                         const std::vector<Key>& keys) {
    Queue(keys);
    number = start;
    // With the prompt in columns 20 to 25, the number field begins at column 26.
    const auto edited = fields.EditNumber({.prompt = "Year: ",
                                           .row = 6,
                                           .column = 20,
                                           .length = width,
                                           .promptAttribute = PromptAttribute,
                                           .fieldAttribute = FieldAttribute},
                                          number, range);
    escaped = !edited;
    if (edited) number = *edited;
    return edited;
  }
  const CellBuffer& Cells() const { return services.Cells(); }

  void SetUp() override { services.StopOnCtrlBreak = false; }  // as the program runs

  // The order of these three matters: members are built from top to bottom, and each service is
  // handed the object above it.
  HeadlessTerminal terminal;
  Services services{terminal};
  FieldServices fields{services};
  // Meaningful after a helper has returned; an edit that ends in InputExhausted leaves it as it
  // was.
  bool escaped = false;
  std::string text;
  std::int16_t number = 0;
};

// --- text field ---

TEST_F(FieldTest, PromptThenFieldPaddedToItsLengthWithTheCursorAfterTheText) {
  // An empty script stops the editor at its first wait, so what follows is the field as first
  // drawn.
  EXPECT_THROW(EditText("ab", 8, {}), InputExhausted);
  EXPECT_EQ(RowText(Cells(), 5, 9, 25), " Name: ab        ");
  // Columns 9 to 25 are one untouched cell, six of prompt, eight of field and two untouched cells.
  // The field's colour covers its full length, not just the text.
  EXPECT_EQ(RowAttributeRuns(Cells(), 5, 9, 25), "07 14*6 1E*8 07*2");
  // Two characters from column 16 on put the cursor at 18.
  EXPECT_EQ(terminal.LastCursor(), (CursorState{CursorShape::Line, 5, 18}));
}

// Code 1 shows as 'A' (1 + 64 = 65) and code 27 as '[' (27 + 64 = 91). The separate colour is what
// tells them from the real letters.
TEST_F(FieldTest, ControlCharactersShowSixtyFourHigherInTheirAttribute) {
  EXPECT_THROW(EditText(std::string("a\x01z\x1b"), 6, {}), InputExhausted);
  EXPECT_EQ(RowText(Cells(), 5, 16, 21), "aAz[  ");
  EXPECT_EQ(RowAttributeRuns(Cells(), 5, 16, 21), "1E 75 1E 75 1E*2");
}

// The length limits the starting text as well as the typing, and the cut text is what Enter gives
// back.
TEST_F(FieldTest, StartTextLongerThanTheFieldIsCut) {
  EXPECT_EQ(EditText("abcdef", 3, {Enter}), "abc");
  EXPECT_EQ(RowText(Cells(), 5, 16, 19), "abc ");
}

// One edit from starting text to result. The first key decides what happens to the old text:
// typing "xy" over "hello" leaves "xy", while Home followed by "x" gives "xhello". Blanks at both
// ends are dropped on Enter, so "  a b  " comes back as "a b".
struct TextCase {
  const char* name;
  std::string start;
  // Both the width on screen and the greatest number of characters; once it is reached, inserts
  // are ignored but overwriting still works.
  int maximumLength;
  std::vector<Key> keys;
  std::string expected;
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

// FieldTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class TextEditingTest : public FieldTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextEditingTest, GivesBackTheEditedText) {
  const TextCase& c = GetParam();
  EXPECT_EQ(EditText(c.start, c.maximumLength, c.keys), c.expected);
  EXPECT_EQ(text, c.expected);
  EXPECT_FALSE(escaped);
  // No key left over shows that the editor read the whole script and did not finish early.
  EXPECT_EQ(terminal.PendingKeys(), 0U);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys, TextEditingTest,
    ::testing::Values(
        TextCase{"EnterKeepsTheText", "hello", 8, {Enter}, "hello"},
        TextCase{"FirstTypedKeyEmptiesTheField", "hello", 8, Script({"xy", {Enter}}), "xy"},
        TextCase{"AMoveFirstKeepsTheText", "hello", 8, Script({{Home}, "x", {Enter}}), "xhello"},
        TextCase{"BackspaceFirstKeepsTheRest", "hello", 8, {Backspace, Enter}, "hell"},
        TextCase{"BackspaceAtTheStartDoesNothing", "hi", 8, {Home, Backspace, Enter}, "hi"},
        TextCase{"BackspaceDeletesBeforeTheCursor", "hello", 8, {Home, Right, Right, Backspace, Enter},
                 "hllo"},
        TextCase{"DelDeletesAtTheCursor", "hello", 8, {Left, Left, Del, Enter}, "helo"},
        TextCase{"DelAtTheEndDoesNothing", "hello", 8, {Del, Enter}, "hello"},
        TextCase{"InsertsBeforeTheCursor", "hello", 8, Script({{Left, Left}, "XY", {Enter}}), "helXYlo"},
        TextCase{"EndAfterHome", "hello", 8, Script({{Home, End}, "!", {Enter}}), "hello!"},
        TextCase{"RightStopsAtTheEnd", "ab", 8, Script({{Home, Right, Right, Right}, "c", {Enter}}), "abc"},
        TextCase{"LeftStopsAtTheStart", "ab", 8, Script({{Left, Left, Left}, "c", {Enter}}), "cab"},
        TextCase{"InsOverwritesAtTheCursor", "hello", 8, Script({{Home, Ins}, "JE", {Enter}}), "JEllo"},
        TextCase{"InsTwiceInsertsAgain", "hello", 8, Script({{Home, Ins, Ins}, "J", {Enter}}), "Jhello"},
        TextCase{"OverwriteAtTheEndAppends", "ab", 8, Script({{Ins}, "c", {Enter}}), "abc"},
        TextCase{"FullFieldIgnoresInserts", "abc", 3, Script({{Home}, "xy", {Enter}}), "abc"},
        TextCase{"FullFieldStillOverwrites", "abc", 3, Script({{Home, Ins}, "x", {Enter}}), "xbc"},
        TextCase{"TypingStopsAtTheLength", "", 3, Script({"abcdef", {Enter}}), "abc"},
        TextCase{"BlanksAroundAreRemoved", "", 8, Script({"  a b  ", {Enter}}), "a b"},
        TextCase{"AllBlanksGiveEmpty", "x", 8, Script({"   ", {Enter}}), ""},
        TextCase{"OtherKeysAreIgnored", "ab", 8, Script({{Down, Ext(59), Key{3, 0}}, "c", {Enter}}), "abc"}),
    test_support::CaseName{});
// clang-format on

TEST_F(FieldTest, EscGivesNothingAndShowsTheStartingTextAgain) {
  EXPECT_EQ(EditText(" start ", 8, Script({"new", {Esc}})), std::nullopt);
  EXPECT_TRUE(escaped);
  // Trimming belongs to Enter: after Esc the starting text keeps its outer blanks, both here and
  // on the screen.
  EXPECT_EQ(text, " start ");
  EXPECT_EQ(RowText(Cells(), 5, 16, 23), " start  ");
}

// Home counts as the first key, so the later "J" is inserted rather than replacing everything:
// "hello" becomes "ello", then "Jello", with the cursor after the J at column 17.
TEST_F(FieldTest, FieldShowsEachEditAsItHappens) {
  EXPECT_THROW(EditText("hello", 8, Script({{Home, Del}, "J"})), InputExhausted);
  EXPECT_EQ(RowText(Cells(), 5, 16, 23), "Jello   ");
  EXPECT_EQ(terminal.LastCursor(), (CursorState{CursorShape::Line, 5, 17}));
}

// Ins switches to overwriting, shown by the block. The underline of the inserting state, where
// each edit starts, is checked by the tests that expect CursorShape::Line.
TEST_F(FieldTest, CursorIsAnUnderlineWhileInsertingAndABlockWhileOverwriting) {
  EXPECT_THROW(EditText("hello", 8, {Home, Ins}), InputExhausted);
  EXPECT_EQ(terminal.LastCursor(), (CursorState{CursorShape::Block, 5, 16}));
}

TEST_F(FieldTest, ForceUpperCaseRaisesOnlyTheLettersAToZ) {
  fields.ForceUpperCase = true;
  EXPECT_EQ(EditText("", 8, Script({"bc1-d", {Enter}})), "BC1-D");
  // Clearing the switch between two edits on the same object shows that it takes effect on the
  // next edit.
  fields.ForceUpperCase = false;
  EXPECT_EQ(EditText("", 8, Script({"bc", {Enter}})), "bc");
}

TEST_F(FieldTest, CursorShapeAndPlaceAreRestored) {
  // A hidden cursor far from both fields, so neither its shape nor its place could match by
  // chance.
  const CursorState caller{CursorShape::Hidden, 20, 70};
  services.SetCursor(caller);
  EditText("a", 4, {Enter});
  EXPECT_EQ(services.Cursor(), caller);
  // The text edit leaves by Enter and this one by Esc, so both ways out must restore the cursor.
  EditNumber(1, 4, {}, {Esc});
  EXPECT_EQ(services.Cursor(), caller);
}

// --- number field ---

TEST_F(FieldTest, DigitTypedFirstReplacesTheWholeNumber) {
  EXPECT_EQ(EditNumber(1989, 4, {}, Script({"2", {Enter}})), 2);
  EXPECT_EQ(number, 2);
  EXPECT_FALSE(escaped);
  EXPECT_EQ(RowText(Cells(), 6, 20, 30), "Year: 2    ");
  EXPECT_EQ(RowAttributeRuns(Cells(), 6, 20, 30), "14*6 1E*4 07");
}

// One number edit that starts from 1989 and ends in an accepted value. Scripts with a refusal go
// on to correct the text, which shows that the editor keeps it: "4016" is refused, Backspace and
// "5" make 4015, and that equals the upper bound, so bounds are inclusive.
struct NumberCase {
  const char* name;
  NumberRange range;
  int width;
  std::vector<Key> keys;
  std::int16_t expected;
  // One ring for each refused Enter, so two Enters on the same bad text count twice.
  std::size_t bells;
  friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }
};

class NumberEditingTest : public FieldTest, public ::testing::WithParamInterface<NumberCase> {};

// The check must come before the value is narrowed to 16 bits. 65537 would wrap to 1 and look
// valid; instead it is refused, and deleting its first digit leaves 5537.
TEST_P(NumberEditingTest, AcceptsOnlyAWholeNumberWithinTheBounds) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(EditNumber(1989, c.width, c.range, c.keys), c.expected);
  EXPECT_EQ(number, c.expected);
  EXPECT_EQ(terminal.Bells(), c.bells);
  EXPECT_FALSE(escaped);
  EXPECT_EQ(terminal.PendingKeys(), 0U);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys, NumberEditingTest,
    ::testing::Values(
        NumberCase{"EnterKeepsTheValue", {}, 4, {Enter}, 1989, 0},
        NumberCase{"NoBoundsTakeTheLowest", {}, 6, Script({"-32768", {Enter}}), -32768, 0},
        NumberCase{"NoBoundsTakeTheHighest", {}, 6, Script({"32767", {Enter}}), 32767, 0},
        NumberCase{"NoBoundsRefuseOneBeyond", {}, 6, Script({"32768", {Enter, Backspace}, "7", {Enter}}),
                   32767, 1},
        NumberCase{"ValueThatWouldWrapIsRefused", {}, 6, Script({"65537", {Enter, Home, Del}, {Enter}}),
                   5537, 1},
        NumberCase{"LongDigitStringIsRefused", {}, 12,
                   Script({"100000000001", {Enter, Home, Del, Del, Del, Del, Del, Del, Del, Del, Del}, {Enter}}),
                   1, 1},
        NumberCase{"PlusSign", {}, 4, Script({"+42", {Enter}}), 42, 0},
        NumberCase{"BlanksAroundAreAllowed", {}, 4, Script({" 42 ", {Enter}}), 42, 0},
        NumberCase{"LettersAreRefused", {}, 4, Script({"12a", {Enter, Backspace, Enter}}), 12, 1},
        NumberCase{"ASignAloneIsRefused", {}, 4, Script({"-", {Enter}, "3", {Enter}}), -3, 1},
        NumberCase{"EmptyIsRefused", {}, 4, Script({" ", {Enter}, "7", {Enter}}), 7, 1},
        NumberCase{"InnerBlankIsRefused", {}, 4, Script({"1 2", {Enter, Left, Backspace, Enter}}), 12, 1},
        NumberCase{"AboveTheHighBound", {-4015, 4015}, 5, Script({"4016", {Enter, Backspace}, "5", {Enter}}), 4015,
                   1},
        NumberCase{"BelowTheLowBound", {-4015, 4015}, 5, Script({"-4016", {Enter, Backspace}, "5", {Enter}}),
                   -4015, 1},
        NumberCase{"EachRefusalRingsTheBell", {1, 9}, 4, Script({"0", {Enter, Enter, Backspace}, "9", {Enter}}), 9,
                   2}),
    test_support::CaseName{});
// clang-format on

TEST_F(FieldTest, RefusedNumberStaysInTheFieldAndEditingResumes) {
  EXPECT_THROW(EditNumber(1989, 6, {}, Script({"32768", {Enter}})), InputExhausted);
  EXPECT_EQ(terminal.Bells(), 1U);
  EXPECT_EQ(RowText(Cells(), 6, 26, 31), "32768 ");
  EXPECT_EQ(terminal.LastCursor(), (CursorState{CursorShape::Line, 6, 31}));
}

// Esc redraws the old value over the typed digits and pads it to the field's six cells, so nothing
// of "12" stays behind.
TEST_F(FieldTest, EscGivesNothingAndWritesTheOldValueBack) {
  EXPECT_EQ(EditNumber(1989, 6, {}, Script({"12", {Esc}})), std::nullopt);
  EXPECT_TRUE(escaped);
  EXPECT_EQ(number, 1989);
  EXPECT_EQ(RowText(Cells(), 6, 26, 32), "1989   ");
  EXPECT_EQ(RowAttributeRuns(Cells(), 6, 26, 32), "1E*6 07");
}

// A refusal must not disturb the value that Esc returns to; the rejected "x" is overwritten by
// "-5" and its padding.
TEST_F(FieldTest, EscAfterARefusalStillKeepsTheOldValue) {
  EXPECT_EQ(EditNumber(-5, 4, {}, Script({"x", {Enter, Esc}})), std::nullopt);
  EXPECT_TRUE(escaped);
  EXPECT_EQ(RowText(Cells(), 6, 26, 29), "-5  ");
}

// --- yes/no question ---

struct YesNoCase {
  const char* name;
  // Either case of Y or N sets the default; another character, such as a blank, means there is
  // none and Enter is then ignored.
  char defaultCharacter;
  std::vector<Key> keys;
  bool expected;
  friend void PrintTo(const YesNoCase& c, std::ostream* os) { *os << c.name; }
};

class YesNoTest : public FieldTest, public ::testing::WithParamInterface<YesNoCase> {};

// A letter answers at once, without Enter. Esc is no answer here and is skipped like other keys,
// and the empty queue at the end shows that the skipped keys were read.
TEST_P(YesNoTest, TakesOnlyYNAndEnterForTheDefault) {
  const YesNoCase& c = GetParam();
  Queue(c.keys);
  EXPECT_EQ(fields.AskYesNo("Ready to print?", 19, 22, 0x70, c.defaultCharacter), c.expected);
  EXPECT_EQ(terminal.PendingKeys(), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, YesNoTest,
    ::testing::Values(YesNoCase{"EnterTakesTheDefaultY", 'Y', {Enter}, true},
                      YesNoCase{"EnterTakesTheDefaultN", 'n', {Enter}, false},
                      YesNoCase{"LowerY", 'N', Script({"y"}), true},
                      YesNoCase{"UpperY", ' ', Script({"Y"}), true},
                      YesNoCase{"LowerN", 'Y', Script({"n"}), false},
                      YesNoCase{"UpperN", ' ', Script({"N"}), false},
                      YesNoCase{"EnterWithoutDefaultIsIgnored", ' ', Script({{Enter}, "n"}), false},
                      YesNoCase{"OtherKeysAreIgnored", 'Y',
                                Script({"xq1 ", {Esc, Down, Key{3, 0}}, "n"}), false}),
    test_support::CaseName{});

// The question fills columns 22 to 36, a blank follows, "[Y]" takes 38 to 40, and two more blanks
// carry the question's colour to column 42, where the cursor waits. That makes 21 coloured cells.
TEST_F(FieldTest, QuestionShowsTheDefaultInCapitalsAndWaitsOnTheBlankAfter) {
  // An ignored key, so that the check for an echo has something to catch.
  Queue(Script({"x"}));
  EXPECT_THROW(fields.AskYesNo("Ready to print?", 19, 22, 0x70, 'y'), InputExhausted);
  EXPECT_EQ(RowText(Cells(), 19, 21, 44), " Ready to print? [Y]    ");
  EXPECT_EQ(RowAttributeRuns(Cells(), 19, 21, 44), "07 70*21 07*2");
  EXPECT_EQ(terminal.LastCursor(), (CursorState{CursorShape::Line, 19, 42}));
  EXPECT_EQ(Cells().At(19, 42).character, ' ') << "nothing echoed";
}

// 'x' is neither Y nor N, so no bracket is drawn: five characters and one blank make the six
// coloured cells.
TEST_F(FieldTest, QuestionWithoutDefaultGetsOnlyTheBlank) {
  Queue(Script({"y"}));
  EXPECT_TRUE(fields.AskYesNo("Sure?", 3, 1, 0x70, 'x'));
  EXPECT_EQ(RowText(Cells(), 3, 1, 8), "Sure?   ");
  EXPECT_EQ(RowAttributeRuns(Cells(), 3, 1, 8), "70*6 07*2");
}

// The question moves and reshapes the cursor while it waits, so the caller's block at row 2 must
// come back afterwards.
TEST_F(FieldTest, QuestionRestoresTheCursor) {
  const CursorState caller{CursorShape::Block, 2, 2};
  services.SetCursor(caller);
  Queue(Script({"Y"}));
  fields.AskYesNo("Go?", 10, 10, 0x70, 'N');
  EXPECT_EQ(services.Cursor(), caller);
  EXPECT_EQ(RowText(Cells(), 10, 10, 20), "Go? [N]    ");
}

}  // namespace
}  // namespace luntar::screen
