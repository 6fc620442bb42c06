// Mouse events in the screen services: ReadKeyChar gives the keys an event
// stands for under the window rules (targets, outside is Esc, the wheel
// over a window) or a translator, and never the event itself.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "screen/fields.h"
#include "screen/key_hints.h"
#include "screen/services.h"
#include "screen/testing/headless_terminal.h"
#include "tests/support/case_name.h"

namespace luntar::screen {
namespace {

using luntar::test_support::CaseName;

constexpr KeyPress Esc{keys::Esc, 0};
constexpr KeyPress PgDn{keys::Extended, keys::PgDn};
constexpr KeyPress PgUp{keys::Extended, keys::PgUp};
// Row comes first here, whereas a window is defined by left and top; mixing them up compiles and
// clicks elsewhere.
constexpr KeyPress Click(int row, int column) {
  return MouseEvent(MouseAction::LeftClick, row, column);
}

// --- key hints ---

struct HintCase {
  const char* name;
  std::string text;
  // Empty when the text names no key: the bracketed name has to stand at the very start and match
  // in case, so "<esc>" gives nothing.
  std::optional<KeyPress> key;
  // The length up to the last character that is not blank: "<PgDn> for more. " has 17 characters
  // and counts 16, and a text of blanks counts 0.
  int visibleLength;
};

void PrintTo(const HintCase& c, std::ostream* out) { *out << c.name; }

class HintedKeyTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintedKeyTest, NamesTheKeyInAngleBracketsAtTheStart) {
  EXPECT_EQ(HintedKey(GetParam().text), GetParam().key);
  EXPECT_EQ(VisibleLength(GetParam().text), GetParam().visibleLength);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HintedKeyTest,
    ::testing::Values(HintCase{"EscToReturn", "<ESC> to return", Esc, 15},
                      HintCase{"WithTrailingBlanks", "<ESC> to return.                        ",
                               Esc, 16},
                      HintCase{"ResumeJob", "<ESC> Resume Job", Esc, 16},
                      HintCase{"PageDown", "<PgDn> for more. ", PgDn, 16},
                      HintCase{"PageUp", "<PgUp>", PgUp, 6},
                      HintCase{"NotAtTheStart", "Press <ESC> to return", std::nullopt, 21},
                      HintCase{"OtherCase", "<esc> to return", std::nullopt, 15},
                      HintCase{"PlainText", "Execute", std::nullopt, 7},
                      HintCase{"Blank", "   ", std::nullopt, 0}),
    CaseName{});

// --- the window rules ---

class ServicesMouseTest : public ::testing::Test {
 protected:
  // A framed window on columns 11-30, rows 6-10: inside 12-29, 7-9.
  WindowHandle ShowWindow(bool keepContents = false) {
    WindowHandle window = nullptr;
    // These are EXPECT checks because an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(services.DefineWindow(window, {.left = 11,
                                               .top = 6,
                                               .right = 30,
                                               .bottom = 10,
                                               .framed = true,
                                               .clearOnShow = true,
                                               .keepContents = keepContents,
                                               .windowAttribute = 0x17,
                                               .frameAttribute = 0x1F,
                                               .headerAttribute = 0x1E,
                                               .header = "Test"}));
    EXPECT_TRUE(services.PopUpWindow(window));
    return window;
  }

  // What ReadKeyChar gives for the events, up to the 'x' that ends the script.
  std::vector<std::uint8_t> CodesFor(const std::vector<KeyPress>& events) {
    for (const KeyPress& event : events) terminal.Queue(event);
    // The 'x' gives the loop below a key to stop at, so it never reads past the end of the queue.
    // Expected codes must not contain 'x' themselves, since the loop would stop there and leave
    // the rest unread.
    terminal.Type("x");
    std::vector<std::uint8_t> codes;
    // One extended key takes two reads, first 0 and then its scan code, so PgDn shows up as two
    // codes while Esc is the single 27.
    for (std::uint8_t code = 0; (code = services.ReadKeyChar()) != 'x';) codes.push_back(code);
    return codes;
  }

  HeadlessTerminal terminal;
  Services services{terminal};
};

using Codes = std::vector<std::uint8_t>;

TEST_F(ServicesMouseTest, WithoutAWindowAClickAnywhereIsEsc) {
  // The last click lies off the 80 by 25 screen and still counts as Esc.
  EXPECT_EQ(CodesFor({Click(1, 1), Click(25, 80), Click(0, 90)}), (Codes{27, 27, 27}));
}

TEST_F(ServicesMouseTest, AClickOutsideTheTopWindowIsEscAndInsideItNothing) {
  ShowWindow();
  // The frame belongs to the window: clicks on its corners give nothing. The four clicks after
  // these lie one cell beyond the top, left, right and bottom edge.
  EXPECT_EQ(CodesFor({Click(6, 11), Click(8, 20), Click(10, 30)}), Codes{}) << "frame and inside";
  EXPECT_EQ(CodesFor({Click(5, 20), Click(8, 10), Click(8, 31), Click(11, 20)}),
            (Codes{27, 27, 27, 27}));
}

TEST_F(ServicesMouseTest, AShadowIsOutsideTheWindow) {
  services.WindowShadows = true;
  ShowWindow();
  EXPECT_EQ(CodesFor({Click(8, 31), Click(11, 15)}), (Codes{27, 27}));
}

TEST_F(ServicesMouseTest, AHintWrittenInTheWindowIsItsKey) {
  ShowWindow();
  // Row and column count from 1 inside the frame, whose first inner cell is row 7, column 12. Row
  // 3, column 2 is therefore row 9, column 13 on screen, and the 16 visible characters reach
  // column 28.
  services.WriteHint("<PgDn> for more. ", 3, 2, 0x17);  // row 9, columns 13-28
  services.WriteHint("<ESC>", 1, 2, 0x17);              // row 7, columns 13-17
  services.WriteHint("Plain words", 2, 2, 0x17);
  EXPECT_EQ(CodesFor({Click(9, 13), Click(9, 28), Click(7, 17)}),
            (Codes{0, keys::PgDn, 0, keys::PgDn, 27}));
  EXPECT_EQ(CodesFor({Click(9, 12), Click(9, 29), Click(7, 18), Click(8, 14)}), Codes{})
      << "beside the hints, on trailing blanks and on plain words";
}

TEST_F(ServicesMouseTest, AHintWrittenAgainStandsForItsKeyOnce) {
  ShowWindow();
  // Were the targets simply piled up, one click might give the key three times; a single 27 is
  // expected.
  for (int time = 0; time < 3; ++time) services.WriteHint("<ESC> to return", 2, 2, 0x17);
  EXPECT_EQ(CodesFor({Click(8, 14)}), (Codes{27}));
}

TEST_F(ServicesMouseTest, OnlyTheTopWindowsTargetsCount) {
  ShowWindow();
  services.WriteHint("<PgDn>", 1, 2, 0x17);  // row 7, columns 13-18
  WindowHandle inner = nullptr;
  // The second window covers columns 1-40 and rows 1-8, so the click at row 7, column 14 lies
  // inside it and gives neither the hidden hint's key nor Esc.
  services.DefineWindow(inner, {.left = 1,
                                .top = 1,
                                .right = 40,
                                .bottom = 8,
                                .windowAttribute = 0x17,
                                .frameAttribute = 0x17,
                                .headerAttribute = 0x17});
  services.PopUpWindow(inner);
  EXPECT_EQ(CodesFor({Click(7, 14)}), Codes{}) << "covered by the top window";
  // Taking the top window away brings back the first one with its target intact, without the hint
  // being written again.
  services.PopDownWindow();
  EXPECT_EQ(CodesFor({Click(7, 14)}), (Codes{0, keys::PgDn}));
}

TEST_F(ServicesMouseTest, AWindowDrawnAnewForgetsItsTargetsAndOneThatKeepsItsContentsKeepsThem) {
  WindowHandle plain = ShowWindow();
  services.WriteHint("<ESC>", 1, 2, 0x17);
  services.PopDownWindow();
  services.PopUpWindow(plain);
  // The click lands inside the window where the hint was. Showing the window again cleared its
  // contents, and the target went with them.
  EXPECT_EQ(CodesFor({Click(7, 14)}), Codes{});
  services.PopDownWindow();

  // With keepContents the same steps keep the target, so the hint still works after the window was
  // hidden and shown.
  WindowHandle keeping = ShowWindow(true);
  services.WriteHint("<PgUp>", 1, 2, 0x17);
  services.PopDownWindow();
  services.PopUpWindow(keeping);
  EXPECT_EQ(CodesFor({Click(7, 14)}), (Codes{0, keys::PgUp}));
}

TEST_F(ServicesMouseTest, TheWheelOverAWindowGivesItsWheelKeys) {
  ShowWindow();
  const KeyPress up = MouseEvent(MouseAction::WheelUp, 8, 20);
  const KeyPress down = MouseEvent(MouseAction::WheelDown, 8, 20);
  EXPECT_EQ(CodesFor({up, down}), Codes{}) << "a window without wheel keys";
  // The first key is for the wheel turned up, the second for down. They belong to the window, so a
  // wheel event outside it gives nothing, unlike a click there, which is Esc.
  services.SetWheelKeys(PgUp, PgDn);
  EXPECT_EQ(CodesFor({up, down}), (Codes{0, keys::PgUp, 0, keys::PgDn}));
  EXPECT_EQ(CodesFor({MouseEvent(MouseAction::WheelDown, 3, 3)}), Codes{}) << "outside it";
}

TEST_F(ServicesMouseTest, EventsThatStandForNothingAreNotKeys) {
  ShowWindow();
  terminal.Queue(Click(8, 20));
  terminal.Queue(MouseEvent(MouseAction::WheelDown, 8, 20));
  terminal.Type("7");
  // A single call skips both mouse events and goes on reading until it has a real key. It does not
  // return 0 for them, which a caller would take for the start of an extended key.
  EXPECT_EQ(services.ReadKeyChar(), '7');
  EXPECT_EQ(terminal.PendingKeys(), 0U);
}

TEST_F(ServicesMouseTest, ATranslatorDecidesWhileItIsInstalled) {
  ShowWindow();
  {
    const MouseTranslatorScope scope(services, [](const KeyPress& event) {
      // The event's row sets how many times 'r' is given, so a click on row 2 yields two and one
      // on row 3 yields three. The count shows that the translator received the event itself.
      return MouseKeys(static_cast<std::size_t>(event.at.row), KeyPress{'r', 0});
    });
    EXPECT_EQ(CodesFor({Click(2, 1)}), (Codes{'r', 'r'}));
    {
      // The inner translator replaces the outer one until its scope ends. Its empty list means no
      // key at all: the window rules are not asked, or this click outside the window would be Esc.
      const MouseTranslatorScope inner(services, [](const KeyPress&) { return MouseKeys{}; });
      EXPECT_EQ(CodesFor({Click(2, 1)}), Codes{});
    }
    EXPECT_EQ(CodesFor({Click(3, 1)}), (Codes{'r', 'r', 'r'})) << "the outer one is back";
  }
  EXPECT_EQ(CodesFor({Click(2, 1)}), (Codes{27})) << "then the window rules";
}

TEST_F(ServicesMouseTest, KeysOfAClickComeBeforeTheNextEventIsRead) {
  const MouseTranslatorScope scope(services, [](const KeyPress&) {
    return MouseKeys{PgDn, KeyPress{'a', 0}};
  });
  terminal.Queue(Click(1, 1));
  terminal.Type("b");
  // The click stands for PgDn and 'a', which makes three codes: 0, the scan code and 'a'. They are
  // handed out one per call, and the typed 'b' stays in the queue until they are used up.
  EXPECT_EQ(services.ReadKeyChar(), 0);
  EXPECT_EQ(terminal.PendingKeys(), 1U) << "the 'b' waits";
  EXPECT_EQ(services.ReadKeyChar(), keys::PgDn);
  EXPECT_EQ(services.ReadKeyChar(), 'a');
  EXPECT_EQ(services.ReadKeyChar(), 'b');
}

// --- the yes/no question ---

class AskYesNoMouseTest : public ServicesMouseTest {
 protected:
  // Works on the services of the base fixture, which are constructed before it, so its questions
  // and the windows share one screen.
  FieldServices fields{services};
};

TEST_F(AskYesNoMouseTest, AClickOnTheShownDefaultAnswersWithIt) {
  // The 10 letters of the question and a blank take columns 5-15. The brackets count as part of
  // the default, so both ends, 16 and 18, answer without a key being typed.
  terminal.Queue(Click(4, 16));  // "Print now? [N] " at row 4, column 5: "[N]" on 16-18
  EXPECT_FALSE(fields.AskYesNo("Print now?", 4, 5, 0x70, 'n'));
  terminal.Queue(Click(4, 18));
  EXPECT_TRUE(fields.AskYesNo("Print now?", 4, 5, 0x70, 'Y'));
  EXPECT_EQ(terminal.PendingKeys(), 0U);
}

TEST_F(AskYesNoMouseTest, OtherClicksAreTheWindowRulesWhichNoAnswerTakes) {
  ShowWindow();
  // "Go? [Y] " at row 8, column 12: "[Y]" on 16-18.
  for (const KeyPress& click : {Click(8, 15), Click(8, 19), Click(8, 13), Click(1, 1)}) {
    // The first three clicks are in the window beside the default and give nothing; the last is
    // outside and gives Esc, which the question does not accept. The default is Y, so the false
    // result can only come from the typed 'n'.
    terminal.Queue(click);
  }
  terminal.Type("n");
  EXPECT_FALSE(fields.AskYesNo("Go?", 8, 12, 0x70, 'Y'));
  // The same spot that held the default above is now only a place inside the window, so the click
  // is dropped and the 'n' answers.
  terminal.Queue(Click(8, 17));
  terminal.Type("n");
  EXPECT_FALSE(fields.AskYesNo("Go?", 8, 12, 0x70, ' ')) << "without a default nothing is shown";
}

}  // namespace
}  // namespace luntar::screen
