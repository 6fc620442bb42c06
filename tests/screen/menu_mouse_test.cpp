// The menu under the mouse and F1, on the headless terminal: a left click
// does exactly what the keys it stands for do, so every case runs once with
// the click and once with those keys and must end the same way.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "screen/menu.h"
#include "screen/testing/headless_terminal.h"
#include "tests/screen/test_menu.h"
#include "tests/support/case_name.h"
#include "tests/support/screen_text.h"

namespace luntar::screen {
namespace {

using luntar::test_support::CaseName;
using luntar::test_support::RowText;

constexpr KeyPress Ext(std::uint8_t scan) { return KeyPress{keys::Extended, scan}; }
constexpr KeyPress Chr(char c) { return KeyPress{static_cast<std::uint8_t>(c), 0}; }
// A mouse event is carried in a KeyPress, so clicks go through the same queue as keys and can be
// mixed with them in a script. The position may lie outside the menu's screen, as in the case with
// row -2.
constexpr KeyPress Click(int row, int column) {
  return MouseEvent(MouseAction::LeftClick, row, column);
}
const KeyPress Down = Ext(keys::Down), End = Ext(keys::End), F1 = Ext(keys::F1),
               Enter{keys::Enter, 0}, Esc{keys::Esc, 0};

// One menu on its own terminal, run on a script until it chooses or the
// script runs out.
struct MenuRun {
  // What two runs are compared by: the choice, the key that ended it and the whole screen. The
  // defaulted comparison covers all three, so a difference in a single cell fails the test.
  struct Outcome {
    std::optional<ItemKey> chosen;  // nullopt: still choosing when the script ran out
    std::uint8_t endingKey = 0;
    CellBuffer screen;
    friend bool operator==(const Outcome&, const Outcome&) = default;
  };

  // The menu is already built when this body runs, since members are initialized first; the help
  // item can therefore be attached here.
  explicit MenuRun(std::optional<ItemKey> helpItem = std::nullopt) {
    services.StopOnCtrlBreak = false;
    if (helpItem) menus.SetHelpItem(menu, *helpItem);
  }

  // May be called again on the same object. Terminal and menu live on between calls, so a run that
  // ended for want of keys leaves its boxes open and the next one continues from there.
  Outcome Run(const std::vector<KeyPress>& script) {
    for (const KeyPress& key : script) terminal.Queue(key);
    Outcome outcome;
    try {
      outcome.chosen = menus.RunMenu(menu, outcome.endingKey);
    } catch (const InputExhausted&) {
      // A fixed value for unfinished runs, so that they compare equal whatever the menu had
      // written there.
      outcome.endingKey = 0;
    }
    // Taken after either ending, as a copy, so a later run on the same object does not change it.
    outcome.screen = services.Cells();
    return outcome;
  }

  // Each member uses the one above it while being built, so the order of declaration must stay.
  HeadlessTerminal terminal;
  Services services{terminal};
  MenuServices menus{services};
  MenuHandle menu = BuildTestMenu(menus, "<ESC> Resume");
};

void PrintTo(const MenuRun::Outcome& outcome, std::ostream* out) {
  *out << "chosen ";
  if (outcome.chosen) {
    *out << *outcome.chosen << " with ending key " << int{outcome.endingKey};
  } else {
    *out << "nothing yet";
  }
  *out << "\n" << luntar::test_support::ScreenText(outcome.screen);
}

// A click and the keys that must have the same effect. Both start from the same setup keys, and an
// empty standsFor means that the event changes nothing.
struct ClickCase {
  const char* name;
  std::vector<KeyPress> before;     // keys that set the menu up
  KeyPress event;                   // then this mouse event
  std::vector<KeyPress> standsFor;  // does what these keys do
  std::optional<ItemKey> chosen;    // and chooses this (nullopt: goes on choosing)
  // Compared just when something is chosen; cases that go on choosing put zero here.
  std::uint8_t endingKey;
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class MenuClickTest : public ::testing::TestWithParam<ClickCase> {};

// The two scripts run on separate terminals and menus, so neither can affect the other. With a
// pull-down open, for instance, a click on another bar item must equal Esc followed by that item's
// letter.
TEST_P(MenuClickTest, DoesWhatItsKeysDo) {
  const ClickCase& c = GetParam();
  std::vector<KeyPress> clicked = c.before;
  clicked.push_back(c.event);
  std::vector<KeyPress> typed = c.before;
  typed.insert(typed.end(), c.standsFor.begin(), c.standsFor.end());

  MenuRun withMouse, withKeys;
  const MenuRun::Outcome byClick = withMouse.Run(clicked);
  EXPECT_EQ(byClick, withKeys.Run(typed));
  // Equality alone would also hold if both runs were wrong in the same way, so the choice is
  // checked against the table too.
  EXPECT_EQ(byClick.chosen, c.chosen);
  if (c.chosen) {
    EXPECT_EQ(byClick.endingKey, c.endingKey);
  }
  // A leftover event would mean that the menu had already chosen during the setup keys.
  EXPECT_EQ(withMouse.terminal.PendingKeys(), 0U);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Clicks, MenuClickTest,
    ::testing::Values(
        ClickCase{"OnABarItemWithoutBoxChoosesIt", {}, Click(2, 18), {Chr('h')}, 30, keys::Enter},
        ClickCase{"OnTheLastCellOfABarItem", {}, Click(2, 21), {Chr('h')}, 30, keys::Enter},
        ClickCase{"OnABarItemOpensItsBox", {}, Click(2, 77), {Chr('q')}, std::nullopt, 0},
        ClickCase{"OnTheHighlightedBarItemOpensItsBox", {}, Click(2, 2), {Enter}, std::nullopt, 0},
        ClickCase{"OnAnotherBarItemClosesTheBoxFirst", {Down}, Click(2, 76), {Esc, Chr('q')},
                  std::nullopt, 0},
        ClickCase{"OnTheBarClosesEveryBoxBelowIt", {Down, End, Enter}, Click(2, 19),
                  {Esc, Esc, Chr('h')}, 30, keys::Enter},
        ClickCase{"OnABoxItemChoosesIt", {Down}, Click(6, 3), {Chr('a')}, 22, keys::Enter},
        ClickCase{"OnTheBlanksAfterAnItemName", {Down}, Click(6, 10), {Chr('a')}, 22, keys::Enter},
        ClickCase{"OnTheBlankBeforeAnItemName", {Down}, Click(7, 2), {Chr('5')}, 23, keys::Enter},
        ClickCase{"OnABoxItemWithABoxOpensIt", {Down}, Click(8, 4), {Chr('r')}, std::nullopt, 0},
        ClickCase{"OnAnItemOfAnOuterBox", {Down, End, Enter}, Click(5, 3), {Esc, Chr('o')}, 21,
                  keys::Enter},
        ClickCase{"WhereAnInnerBoxCoversAnOuterItem", {Down, End, Enter}, Click(8, 9), {Chr('a')}, 31,
                  keys::Enter},
        ClickCase{"OnAKeyHintItemIsThatKey", {Chr('q')}, Click(5, 63), {Esc}, std::nullopt, 0},
        ClickCase{"OnAFrameDoesNothing", {Down}, Click(4, 5), {}, std::nullopt, 0},
        ClickCase{"OnAHeaderDoesNothing", {}, Click(1, 40), {}, std::nullopt, 0},
        ClickCase{"OnTheBarBetweenItemsDoesNothing", {}, Click(2, 12), {}, std::nullopt, 0},
        ClickCase{"InsideAnInnerBoxOffItsItems", {Down, End, Enter}, Click(7, 12), {}, std::nullopt, 0},
        ClickCase{"OutsideTheBoxesClosesTheInnermost", {Down, End, Enter}, Click(15, 40), {Esc},
                  std::nullopt, 0},
        ClickCase{"OnTheHelpRowIsOutside", {Down}, Click(25, 3), {Esc}, std::nullopt, 0},
        ClickCase{"OutsideWithOnlyTheBarIsEscThere", {}, Click(15, 40), {Esc}, 10, keys::Esc},
        ClickCase{"InTheMarginOfALargerTerminal", {Down}, Click(-2, 90), {Esc}, std::nullopt, 0},
        ClickCase{"TheWheelDoesNothing", {Down}, MouseEvent(MouseAction::WheelDown, 6, 3), {},
                  std::nullopt, 0}),
    CaseName{});
// clang-format on

TEST(MenuClickKeys, AreTheKeysOfTheMenuAsItIsShown) {
  MenuRun run;
  run.Run({Down});
  // Home goes to the first item, on row 5, whatever is highlighted; two Downs reach row 7 and
  // Enter chooses it.
  EXPECT_EQ(MenuServices::ClickKeys(*run.menu, Click(7, 5)),
            (MouseKeys{Ext(keys::Home), Down, Down, Enter}));
  // Esc comes first to close the open box, because Home and Right are meant for the bar; two steps
  // right then reach the third item.
  EXPECT_EQ(MenuServices::ClickKeys(*run.menu, Click(2, 77)),
            (MouseKeys{Esc, Ext(keys::Home), Ext(keys::Right), Ext(keys::Right), Enter}));
  // A position outside the open box and off the bar closes one level.
  EXPECT_EQ(MenuServices::ClickKeys(*run.menu, Click(12, 40)), (MouseKeys{Esc}));
}

// Clicks must be translated one at a time, when they are read. With the End box still open, row 6,
// column 4 would lie outside it and mean Esc; after the first click it is an item of the Files
// box.
TEST(MenuClicks, EachActsOnTheMenuAsTheClickBeforeLeftIt) {
  MenuRun run;
  run.Run({Chr('q')});  // the End box open
  const MenuRun::Outcome outcome = run.Run({Click(2, 3), Click(6, 4)});
  EXPECT_EQ(outcome.chosen, 22) << "the second click landed on the Files box the first opened";
  EXPECT_EQ(RowText(outcome.screen, 4, 60, 74), std::string(15, ' ')) << "the End box closed";
}

// --- F1 ---

struct HelpKeyCase {
  // Setup keys that bring the menu to one level, from the bare bar to a box under a box, before F1
  // is pressed.
  const char* name;
  std::vector<KeyPress> before;
};

void PrintTo(const HelpKeyCase& c, std::ostream* out) { *out << c.name; }

class MenuHelpKeyTest : public ::testing::TestWithParam<HelpKeyCase> {};

// F1 must return the help item as if it had been chosen with Enter, yet move no highlight and
// close no box. The screen comparison proves that for what is shown, and the second menu proves it
// for what is remembered.
TEST_P(MenuHelpKeyTest, ChoosesTheHelpItemAndLeavesTheMenuAsItWas) {
  MenuRun run(30);
  // The setup keys choose nothing, so this run ends waiting and the next one starts at that level.
  const MenuRun::Outcome before = run.Run(GetParam().before);
  const MenuRun::Outcome help = run.Run({F1});
  EXPECT_EQ(help.chosen, 30);
  EXPECT_EQ(help.endingKey, keys::Enter);
  EXPECT_EQ(help.screen, before.screen);
  // The next run goes on where the keys before F1 left it.
  MenuRun keysOnly(30);
  keysOnly.Run(GetParam().before);
  // The second menu got the same keys except F1, so the same two keys must now lead both to the
  // same choice and screen.
  EXPECT_EQ(run.Run({Down, Enter}), keysOnly.Run({Down, Enter}));
}

INSTANTIATE_TEST_SUITE_P(Levels, MenuHelpKeyTest,
                         ::testing::Values(HelpKeyCase{"OnTheBar", {}},
                                           HelpKeyCase{"OnTheBarAfterAMove", {Ext(keys::Right)}},
                                           HelpKeyCase{"InAPullDown", {Down, Down}},
                                           HelpKeyCase{"InABoxUnderABox", {Down, End, Enter}}),
                         CaseName{});

// With no help item set, F1 between two Downs must leave the choice and the screen as the two
// Downs alone do.
TEST(MenuHelpKey, IsIgnoredLikeAnyUnknownKeyWithoutAHelpItem) {
  MenuRun withF1, without;
  EXPECT_EQ(withF1.Run({Down, F1, Down}), without.Run({Down, Down}));
}

}  // namespace
}  // namespace luntar::screen
