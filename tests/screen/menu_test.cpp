// Pull-down menus on the headless terminal: box geometry, drawing, keys,
// choices and the state a run leaves for the next one.

#include "screen/menu.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "screen/testing/headless_terminal.h"
#include "tests/screen/test_menu.h"
#include "tests/support/case_name.h"
#include "tests/support/screen_text.h"

namespace luntar::screen {
namespace {

using luntar::test_support::RowAttributeRuns;
using luntar::test_support::RowText;

// The count must not be negative: the cast would turn -1 into an enormous size and the string
// constructor would throw. Callers that pad to the screen width therefore need texts of at most 80
// characters.
std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

using luntar::test_support::CaseName;

// Scripted keys: characters as typed, extended keys by scan code.
using Key = KeyPress;
// An extended key carries keys::Extended as its code and is told apart by its scan code alone,
// while a typed character carries scan code 0. Swapping the two fields would still compile and
// script a different key.
constexpr Key Ext(std::uint8_t scan) { return Key{keys::Extended, scan}; }
// The cast is needed because narrowing a char inside braces does not compile when its value is not
// a constant.
constexpr Key Chr(char c) { return Key{static_cast<std::uint8_t>(c), 0}; }
const Key Down = Ext(keys::Down), Up = Ext(keys::Up), Left = Ext(keys::Left),
          Right = Ext(keys::Right), Home = Ext(keys::Home), End = Ext(keys::End),
          Enter{keys::Enter, 0}, Esc{keys::Esc, 0};

// Each test gets a fresh terminal, services and menu, so every script starts on the bar with the
// first item highlighted. Within one test the menu keeps its open levels and highlights from one
// run to the next, and several tests build on that.
class MenuTest : public ::testing::Test {
 protected:
  void Script(const std::vector<Key>& keys) {
    for (const Key& key : keys) terminal.Queue(key);
  }
  // The script has to end the choice itself. If the keys run out first, RunMenu throws
  // InputExhausted and the test fails; scripts that stop in mid-menu go through
  // RunUntilKeysRunOut.
  ItemKey Run(const std::vector<Key>& keys) {
    Script(keys);
    return menus.RunMenu(menu, endingKey);
  }
  // Runs until the script ends, leaving the menu as those keys made it.
  void RunUntilKeysRunOut(const std::vector<Key>& keys) {
    Script(keys);
    // The expected exception also proves that no scripted key ended the choice: had one done so,
    // RunMenu would have returned and this check would fail.
    EXPECT_THROW(menus.RunMenu(menu, endingKey), InputExhausted);
  }
  // This is a reference to the live screen, so it changes with the next run. A test that compares
  // before and after has to take a copy first.
  const CellBuffer& Cells() const { return services.Cells(); }

  void SetUp() override { services.StopOnCtrlBreak = false; }  // as the program runs

  // The order of these members matters: services holds on to the terminal, menus to the services,
  // and the menu is built through menus. Each is constructed before the one that needs it and
  // destroyed after it.
  HeadlessTerminal terminal;
  Services services{terminal};
  MenuServices menus{services};
  MenuHandle menu = BuildTestMenu(menus);
  std::uint8_t endingKey = 0;
};

// --- geometry ---

struct BoxCase {
  const char* name;
  Orientation orientation;
  int left, top;
  // For a bar the position is a column offset from the left edge, for a vertical box it is the
  // item's row inside the frame. The order of the list need not follow the positions: one bar case
  // lists position 4 before position 1.
  std::vector<std::pair<int, std::string>> items;  // display position, name
  // Given as left, top, right, bottom, all inclusive. A bar at column 5 whose widest reach is 8
  // letters from position 1 ends at 5 + 1 + 8 + 1 = 15, and an empty bar still spans four columns.
  // A vertical box at column 40 with a 19-letter name ends at 40 + 19 + 3 = 62, and three items
  // from row 4 put its bottom at 4 + 3 + 1 = 8. Results beyond column 80 or row 25 are cut there.
  Rectangle expected;
  friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};

// BoxOf is static and works from a level alone, so these cases need neither a terminal nor the
// MenuTest fixture.
class BoxOfTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxOfTest, CoversTheRulesOfItsOrientation) {
  const BoxCase& c = GetParam();
  MenuLevel level;
  level.orientation = c.orientation;
  level.left = c.left;
  level.top = c.top;
  for (const auto& [position, name] : c.items) {
    MenuItem item;
    item.name = name;
    item.displayPosition = position;
    level.items.push_back(std::move(item));
  }
  EXPECT_EQ(MenuServices::BoxOf(level), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxOfTest,
    ::testing::Values(
        BoxCase{"BarComputedAt81IsCutAt80", Orientation::Horizontal, 1, 1,
                {{1, "Options"}, {17, "Help"}, {33, "About Luntar 1"}, {55, "Curiosity Shop"}, {75, "Quit"}},
                {1, 1, 80, 3}},
        BoxCase{"BarEndsOneBlankAfterItsWidestReach", Orientation::Horizontal, 5, 10,
                {{4, "Cde"}, {1, "Abcdefgh"}}, {5, 10, 15, 12}},
        BoxCase{"BarIsAtLeastFourColumns", Orientation::Horizontal, 10, 1, {}, {10, 1, 13, 3}},
        BoxCase{"BoxWidthFromTheLongestName", Orientation::Vertical, 40, 4,
                {{1, "The Molad of Tishri"}, {2, "The Hebrew Calendar"}, {3, "The Holy Days"}},
                {40, 4, 62, 8}},
        BoxCase{"BoxCutAtRow25", Orientation::Vertical, 1, 22,
                {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}}, {1, 22, 5, 25}},
        BoxCase{"BoxCutAtColumn80", Orientation::Vertical, 70, 1, {{1, "Twelve chars"}},
                {70, 1, 80, 3}}),
    test_support::CaseName{});
// clang-format on

// --- drawing ---

TEST_F(MenuTest, FirstRunDrawsTheBarCutAtColumn80WithTheFirstItemHighlighted) {
  // Esc at the root still returns the key of the highlighted item, here 10 for Files; only the
  // ending key tells it from a choice.
  EXPECT_EQ(Run({Esc}), 10);
  EXPECT_EQ(RowText(Cells(), 1),
            "┌───────────────────────────────────Test Bar───────────────────────────────────┐");
  // Runs read from left to right as a hexadecimal attribute, with *n when it covers more than one
  // column. The 8-letter header is centred in 80 columns, which leaves (80 - 8) / 2 = 36 on either
  // side.
  EXPECT_EQ(RowAttributeRuns(Cells(), 1), "0F*36 4B*8 0F*36");
  EXPECT_EQ(RowText(Cells(), 2),
            "│Files           Help                                                      Quit│");
  // Column 1 is the frame, 2-6 the highlighted Files, 18 the H of Help and 76 the Q of Quit. The
  // highlight paints over the item's select letter, so no 0B shows in Files.
  EXPECT_EQ(RowAttributeRuns(Cells(), 2), "0F 1E*5 5E*11 0B 5E*57 0B 5E*3 0F");
  EXPECT_EQ(RowText(Cells(), 3),
            "└──────────────────────────────────────────────────────────────────────────────┘");
  EXPECT_EQ(RowAttributeRuns(Cells(), 3), "0F*80");
  EXPECT_EQ(RowText(Cells(), 4), Blanks(80));
  EXPECT_EQ(RowAttributeRuns(Cells(), 4), "07*80");
  EXPECT_EQ(RowText(Cells(), 25), "File work" + Blanks(71));
  EXPECT_EQ(RowAttributeRuns(Cells(), 25), "1E*80");
}

TEST_F(MenuTest, PullDownShowsFrameHeaderItemsSelectLettersAndHelp) {
  // The box starts at column 1, row 4. Its longest name has 7 letters, so it ends at column 1 + 7
  // + 3 = 11, and its four items on rows 5-8 put the lower frame on row 9.
  RunUntilKeysRunOut({Down});
  EXPECT_EQ(RowText(Cells(), 4), "╔══Files══╗" + Blanks(69));
  EXPECT_EQ(RowAttributeRuns(Cells(), 4), "7C*3 31*5 7C*3 07*69");
  EXPECT_EQ(RowText(Cells(), 5, 1, 12), "║ Open    ║ ");
  // The highlight fills all nine columns between the frame sides, including the blanks around the
  // name.
  EXPECT_EQ(RowAttributeRuns(Cells(), 5, 1, 12), "7C 1E*9 7C 07");
  EXPECT_EQ(RowText(Cells(), 6, 1, 12), "║ Save as ║ ");
  // The select letter need not be the first letter, nor the first of its kind: the 0B falls on
  // column 8, the second "a" of "Save as".
  EXPECT_EQ(RowAttributeRuns(Cells(), 6, 1, 12), "7C 03*6 0B 03*2 7C 07");
  EXPECT_EQ(RowText(Cells(), 7, 1, 12), "║ Count 5 ║ ");
  EXPECT_EQ(RowAttributeRuns(Cells(), 7, 1, 12), "7C 03*7 0B 03 7C 07");
  EXPECT_EQ(RowText(Cells(), 8, 1, 12), "║ Recent  ║ ");
  EXPECT_EQ(RowAttributeRuns(Cells(), 8, 1, 12), "7C 03 0B 03*7 7C 07");
  EXPECT_EQ(RowText(Cells(), 9), "╚═════════╝" + Blanks(69));
  EXPECT_EQ(RowAttributeRuns(Cells(), 9), "7C*11 07*69");
  EXPECT_EQ(RowText(Cells(), 25), "Open a file" + Blanks(69));
  // The help row takes its colour from the open level, so it changes from the bar's 1E to 0E here.
  EXPECT_EQ(RowAttributeRuns(Cells(), 25), "0E*80");
}

TEST_F(MenuTest, HeaderLongerThanTheBoxIsCutToFitBetweenTheCorners) {
  // Left wraps from Files to Quit, whose box spans columns 60-72. That leaves 11 columns between
  // the corners, which the cut header fills completely, so no frame line is seen beside it.
  RunUntilKeysRunOut({Left, Down});
  EXPECT_EQ(RowText(Cells(), 4, 59, 73), " ┌End of Job ┐ ");
  EXPECT_EQ(RowAttributeRuns(Cells(), 4, 59, 73), "07 0F 4B*11 0F 07");
  EXPECT_EQ(RowText(Cells(), 5, 59, 73), " │ Resume    │ ");
  EXPECT_EQ(RowText(Cells(), 6, 59, 73), " │ Terminate │ ");
  // Terminate is the item that is not highlighted, so its select letter shows on column 62.
  EXPECT_EQ(RowAttributeRuns(Cells(), 6, 59, 73), "07 0F 5E 0B 5E*9 0F 07");
  EXPECT_EQ(RowText(Cells(), 7, 59, 73), " └───────────┘ ");
}

TEST_F(MenuTest, DrawingALevelMakesItsFrameSetCurrentAndClosingKeepsIt) {
  EXPECT_EQ(services.currentFrameSet, InitialFrameSet);
  Run({Esc});
  EXPECT_EQ(services.currentFrameSet, SingleLineFrameSet);
  // The bar is still on screen from the run before, so this run draws only the pull-down, and its
  // double frame becomes the current set.
  RunUntilKeysRunOut({Down});
  EXPECT_EQ(services.currentFrameSet, DoubleLineFrameSet);
  // Closing puts back saved cells and draws no frame, which is why the bar's single-line set does
  // not become current again.
  RunUntilKeysRunOut({Esc});
  EXPECT_EQ(RowText(Cells(), 4), Blanks(80));
  EXPECT_EQ(services.currentFrameSet, DoubleLineFrameSet);
}

TEST_F(MenuTest, ColoursPassThroughTheDisplaysAttributeMapping) {
  // This display has its own services and menu, so the fixture's screen stays untouched; only
  // endingKey is shared.
  HeadlessTerminal monochrome(ColourMode::Monochrome);
  Services monochromeServices(monochrome);
  MenuServices monochromeMenus(monochromeServices);
  const MenuHandle mapped = BuildTestMenu(monochromeMenus);
  monochrome.Press(keys::Esc);
  monochromeMenus.RunMenu(mapped, endingKey);
  const CellBuffer& cells = monochromeServices.Cells();
  EXPECT_EQ(cells.At(1, 1).attribute, monochromeServices.MapAttribute(BarColours.frame));
  // Coordinates are row first, then column. Column 37 is the first letter of the centred header,
  // and column 18 below is the H of Help, which is not highlighted.
  EXPECT_EQ(cells.At(1, 37).attribute, monochromeServices.MapAttribute(BarColours.header));
  EXPECT_EQ(cells.At(2, 2).attribute, monochromeServices.MapAttribute(BarColours.highlighted));
  EXPECT_EQ(cells.At(2, 18).attribute, monochromeServices.MapAttribute(BarColours.selectLetter));
  EXPECT_EQ(cells.At(25, 1).attribute, monochromeServices.MapAttribute(BarColours.helpRow));
}

TEST_F(MenuTest, ClosingALevelPutsBackWhatItCovered) {
  // The text goes to row 8, columns 5-28, so it runs under both the Files box (columns 1-11) and
  // the Recent box (columns 8-16) and sticks out on the right.
  services.WriteAtAbsolute("backdrop under the boxes", 8, 5, 0x1F);
  // The copy is taken before the bar is drawn, which is why the comparison at the end starts at
  // row 4 and leaves out the help row.
  const CellBuffer before = Cells();
  RunUntilKeysRunOut({Down, End, Enter});  // the Recent box over the Files box
  EXPECT_EQ(RowText(Cells(), 7, 1, 17), "║ Count┌Recent─┐ ");
  EXPECT_EQ(RowText(Cells(), 8, 1, 17), "║ Recen│ a.txt │e");
  // One Esc takes away only the Recent box. The Files box has to come back whole where it was
  // covered, and the help row returns to the item highlighted there.
  RunUntilKeysRunOut({Esc});
  EXPECT_EQ(RowText(Cells(), 7, 1, 12), "║ Count 5 ║ ");
  EXPECT_EQ(RowText(Cells(), 8, 1, 17), "║ Recent  ║p unde");
  EXPECT_EQ(RowText(Cells(), 25), "Recent files" + Blanks(68));
  RunUntilKeysRunOut({Esc});
  EXPECT_EQ(RowText(Cells(), 25), "File work" + Blanks(71)) << "the bar's own help again";
  for (int row = 4; row <= 24; ++row) {
    EXPECT_EQ(RowText(Cells(), row), RowText(before, row)) << "row " << row;
    EXPECT_EQ(RowAttributeRuns(Cells(), row), RowAttributeRuns(before, row)) << "row " << row;
  }
}

TEST_F(MenuTest, ItemTextHookSeesEveryItemAsItIsDrawn) {
  std::vector<std::string> drawn;
  // The hook holds drawn by reference, so the vector must outlive every run of this menu.
  const MenuHandle hooked =
      menus.CreateMenu({}, [&drawn](const MenuItem& item) { drawn.push_back(item.name); });
  menus.AddSubMenu(1, 1, 0, Orientation::Vertical, SingleLineFrameSet, BarColours, "");
  menus.AddMenuItem("One", 1, 1, 1, "");
  menus.AddMenuItem("Two", 2, 1, 2, "");
  // Key 6 differs from the item's position 3, so the result checked below shows that a run returns
  // the key and not the position.
  menus.AddMenuItem("Six", 3, 1, 6, "");
  menus.EndSubMenu();
  menus.FinishMenu(hooked);
  Script({Esc});
  menus.RunMenu(hooked, endingKey);
  EXPECT_EQ(drawn, (std::vector<std::string>{"One", "Two", "Six"}));
  drawn.clear();
  // The second run resumes on the level already on screen and does not draw it anew. Up wraps from
  // One to Six, so the old item is redrawn plain first and then the new one highlighted.
  Script({Up, Esc});
  EXPECT_EQ(menus.RunMenu(hooked, endingKey), 6);
  EXPECT_EQ(drawn, (std::vector<std::string>{"One", "Six"}))
      << "only the two items whose highlight changed";
}

// --- navigation ---

// Row 2 as each bar item's highlight paints it.
const std::string FilesLit = "0F 1E*5 5E*11 0B 5E*57 0B 5E*3 0F";
// The F of Files has its select letter colour back on column 2, and the four highlighted columns
// are 18-21.
const std::string HelpLit = "0F 0B 5E*15 1E*4 5E*54 0B 5E*3 0F";
const std::string QuitLit = "0F 0B 5E*15 0B 5E*57 1E*4 0F";
// Row 4 as each pull-down (or none) shows it.
const std::string FilesBox = "╔══Files══╗" + Blanks(69);
// The 59 blanks put the corner on column 60; with the 13 columns of the box and 8 more blanks the
// row is 80 wide.
const std::string EndBox = Blanks(59) + "┌End of Job ┐" + Blanks(8);
const std::string NoBox = Blanks(80);

struct BarCase {
  const char* name;
  std::vector<Key> keys;
  std::string barAttributes;
  // Both pull-downs have their top line on row 4, so this one row tells which of them is open, if
  // any.
  std::string rowFour;
  std::string help;
  friend void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }
};

// MenuTest is already a gtest Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class BarNavigationTest : public MenuTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarNavigationTest, HighlightAndPullDownFollowTheKeys) {
  const BarCase& c = GetParam();
  // Take the keys Down, Left: Down opens Files, then Left closes it, wraps to Quit and opens that
  // item's box, whose first item gives the help "Go on". From there Right wraps back to Files and
  // opens its box again.
  RunUntilKeysRunOut(c.keys);
  EXPECT_EQ(RowAttributeRuns(Cells(), 2), c.barAttributes);
  EXPECT_EQ(RowText(Cells(), 4), c.rowFour);
  EXPECT_EQ(RowText(Cells(), 25), c.help + Blanks(80 - static_cast<int>(c.help.size())));
}

const Key CtrlC{keys::CtrlC, 0}, Backspace{keys::Backspace, 0};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys, BarNavigationTest,
    ::testing::Values(
        BarCase{"DownOpensTheHighlightedPullDown", {Down}, FilesLit, FilesBox, "Open a file"},
        BarCase{"UpOpensItToo", {Up}, FilesLit, FilesBox, "Open a file"},
        BarCase{"EnterOpensIt", {Enter}, FilesLit, FilesBox, "Open a file"},
        BarCase{"DownOnAnItemWithoutPullDownDoesNothing", {Right, Down}, HelpLit, NoBox, "How to use"},
        BarCase{"RightMovesAlongTheBarWithoutOpening", {Right}, HelpLit, NoBox, "How to use"},
        BarCase{"LeftWrapsToTheLastItem", {Left}, QuitLit, NoBox, "Leave the program"},
        BarCase{"RightWrapsToTheFirstItem", {Right, Right, Right}, FilesLit, NoBox, "File work"},
        BarCase{"EndAndHome", {End}, QuitLit, NoBox, "Leave the program"},
        BarCase{"HomeAfterEnd", {End, Home}, FilesLit, NoBox, "File work"},
        BarCase{"LeftInAPullDownWrapsAndOpensTheNext", {Down, Left}, QuitLit, EndBox, "Go on"},
        BarCase{"RightInAPullDownWrapsAndOpensTheNext", {Down, Left, Right}, FilesLit, FilesBox,
                "Open a file"},
        BarCase{"RightFromAPullDownOntoAnItemWithoutOne", {Down, Right}, HelpLit, NoBox, "How to use"},
        BarCase{"EscBelowTheRootClosesTheLevelOnly", {Down, Esc}, FilesLit, NoBox, "File work"},
        BarCase{"SelectLetterOnTheBarOpensItsPullDown", {Chr('q')}, QuitLit, EndBox, "Go on"},
        BarCase{"SelectLettersOnlyOfTheOpenLevel", {Down, Chr('h')}, FilesLit, FilesBox, "Open a file"},
        BarCase{"OtherKeysAreIgnored",
                {CtrlC, Backspace, Chr('z'), Ext(59), Ext(keys::PgDn), Ext(keys::Ins)}, FilesLit, NoBox,
                "File work"}),
    test_support::CaseName{});
// clang-format on

// Keys typed in the Files pull-down, opened first.
struct PullDownCase {
  const char* name;
  std::vector<Key> keys;
  // A screen row, 5 to 8: the box has its top line on row 4, so item n is on row 4 + n.
  int highlightedRow;
  std::string help;
  friend void PrintTo(const PullDownCase& c, std::ostream* os) { *os << c.name; }
};

class BoxNavigationTest : public MenuTest, public ::testing::WithParamInterface<PullDownCase> {};

TEST_P(BoxNavigationTest, HighlightMovesAndWraps) {
  const PullDownCase& c = GetParam();
  std::vector<Key> keys{Down};
  keys.insert(keys.end(), c.keys.begin(), c.keys.end());
  RunUntilKeysRunOut(keys);
  // The colours of each item without the highlight, indexed by row - 5. They differ only in where
  // the select letter stands, so a highlight left behind on any row is noticed.
  const std::string plain[] = {"7C 03 0B 03*7 7C", "7C 03*6 0B 03*2 7C", "7C 03*7 0B 03 7C",
                               "7C 03 0B 03*7 7C"};
  for (int row = 5; row <= 8; ++row) {
    EXPECT_EQ(RowAttributeRuns(Cells(), row, 1, 11),
              row == c.highlightedRow ? "7C 1E*9 7C" : plain[row - 5])
        << "row " << row;
  }
  EXPECT_EQ(RowText(Cells(), 25), c.help + Blanks(80 - static_cast<int>(c.help.size())));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BoxNavigationTest,
    ::testing::Values(PullDownCase{"DownMovesToTheNext", {Down}, 6, "Save under a new name"},
                      PullDownCase{"UpWrapsToTheLast", {Up}, 8, "Recent files"},
                      PullDownCase{
                          "DownWrapsToTheFirst", {Down, Down, Down, Down}, 5, "Open a file"},
                      PullDownCase{"End", {End}, 8, "Recent files"},
                      PullDownCase{"HomeAfterDown", {Down, Down, Home}, 5, "Open a file"},
                      PullDownCase{"UpThenDown", {Up, Down}, 5, "Open a file"}),
    test_support::CaseName{});

TEST_F(MenuTest, LeftAndRightInABoxUnderABoxDoNotMoveTheBar) {
  // Right and Left would cancel each other out on the bar, so its highlight alone would not reveal
  // a move. The Recent box still being open on its second item does.
  RunUntilKeysRunOut({Down, End, Enter, Down, Right, Left});
  EXPECT_EQ(RowAttributeRuns(Cells(), 2), FilesLit);
  EXPECT_EQ(RowText(Cells(), 7, 8, 16), "┌Recent─┐");
  EXPECT_EQ(RowAttributeRuns(Cells(), 9, 8, 16), "03 1E*7 03");
  EXPECT_EQ(RowText(Cells(), 25), "Second" + Blanks(74));
}

TEST_F(MenuTest, LeftOrRightInAVerticalRootOpensTheHighlightedSubLevel) {
  MenuServices otherMenus(services);
  const MenuHandle vertical = otherMenus.CreateMenu();
  otherMenus.AddSubMenu(1, 1, 0, Orientation::Vertical, SingleLineFrameSet, BarColours, "");
  otherMenus.AddMenuItem("One", 1, 1, 1, "");
  otherMenus.AddMenuItem("Two", 2, 1, 2, "");
  // The new level hangs on the item added last, here Two. The two EndSubMenu calls after it close
  // first this level and then the root.
  otherMenus.AddSubMenu(10, 1, 0, Orientation::Vertical, SingleLineFrameSet, BarColours, "");
  otherMenus.AddMenuItem("Inner", 1, 1, 3, "");
  otherMenus.EndSubMenu();
  otherMenus.EndSubMenu();
  otherMenus.FinishMenu(vertical);
  // Right does nothing on One, which has no sub-level. After Down, Left opens the box of Two just
  // as Right would, since a vertical root has no neighbours to move to.
  Script({Right, Down, Left});
  EXPECT_THROW(otherMenus.RunMenu(vertical, endingKey), InputExhausted);
  EXPECT_EQ(RowText(Cells(), 2, 1, 20), "│ One │  │ Inner │  ");
  // This run starts with the Inner box still open, so Esc closes it before Up goes back to One.
  Script({Esc, Up, Right});
  EXPECT_THROW(otherMenus.RunMenu(vertical, endingKey), InputExhausted);
  EXPECT_EQ(RowText(Cells(), 2, 1, 20), "│ One │" + Blanks(13)) << "One has no sub-level";
}

TEST_F(MenuTest, AHighlightMoveChangesOnlyTheTwoItemsAndTheHelpRow) {
  RunUntilKeysRunOut({Down});
  const CellBuffer before = Cells();
  RunUntilKeysRunOut({Down});
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // Only the nine columns between the frame sides may change on rows 5 and 6; the frame at
      // columns 1 and 11 must stay as it was.
      const bool mayChange = row == 25 || ((row == 5 || row == 6) && column > 1 && column < 11);
      if (!mayChange) {
        EXPECT_EQ(Cells().At(row, column), before.At(row, column)) << row << "," << column;
      }
    }
  }
  // Without these two checks the test would also pass if Down had done nothing at all.
  EXPECT_NE(RowAttributeRuns(Cells(), 5), RowAttributeRuns(before, 5));
  EXPECT_NE(RowAttributeRuns(Cells(), 6), RowAttributeRuns(before, 6));
}

// --- choices ---

struct ChoiceCase {
  const char* name;
  std::vector<Key> keys;
  // The key of the item the run ended on. For Esc that is the bar item then highlighted, so Left,
  // Esc gives 90 for Quit.
  ItemKey item;
  // A select letter reports Enter here, not the letter, so a caller cannot tell the two ways of
  // choosing apart.
  std::uint8_t endingKey;
  friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
};

class ChoiceTest : public MenuTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceTest, ReturnsTheItemKeyAndEndingKey) {
  const ChoiceCase& c = GetParam();
  // The keys f, r, B open Files, then Recent, and choose item 32 there. With q, r, R, Enter both
  // letters are ignored, as Resume has no select letter, and Enter takes it because it is the
  // first item: 91.
  EXPECT_EQ(Run(c.keys), c.item);
  EXPECT_EQ(endingKey, c.endingKey);
  // A choice that ended too early would leave keys in the queue, even if the item happened to be
  // right.
  EXPECT_EQ(terminal.PendingKeys(), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ChoiceTest,
    ::testing::Values(
        ChoiceCase{"EscAtTheRoot", {Esc}, 10, keys::Esc},
        ChoiceCase{"EscAtTheRootAfterAMove", {Left, Esc}, 90, keys::Esc},
        ChoiceCase{"EscClosesThePullDownThenEndsAtTheRoot", {Down, Esc, Esc}, 10, keys::Esc},
        ChoiceCase{"EnterOnABarItemWithoutPullDown", {Right, Enter}, 30, keys::Enter},
        ChoiceCase{"EnterInAPullDown", {Down, Down, Enter}, 22, keys::Enter},
        ChoiceCase{"SelectLetterLowerCase", {Down, Chr('a')}, 22, keys::Enter},
        ChoiceCase{"SelectLetterUpperCase", {Down, Chr('A')}, 22, keys::Enter},
        ChoiceCase{"SelectLetterInsideTheName", {Down, Chr('5')}, 23, keys::Enter},
        ChoiceCase{"SelectLetterOnTheBarChoosesAnItemWithoutPullDown", {Chr('H')}, 30, keys::Enter},
        ChoiceCase{
            "SelectLettersThroughThreeLevels", {Chr('f'), Chr('r'), Chr('B')}, 32, keys::Enter},
        ChoiceCase{"ItemWithoutSelectLetterIsOnlyReachedByMoving",
                   {Chr('q'), Chr('r'), Chr('R'), Enter},
                   91,
                   keys::Enter},
        ChoiceCase{"SelectLetterInABoxOpenedByLeft", {Down, Left, Chr('t')}, 92, keys::Enter}),
    test_support::CaseName{});

TEST_F(MenuTest, ExtraEndingKeyEndsTheChoiceOnTheHighlightedItem) {
  MenuServices otherMenus(services);
  // The string lists characters that end a choice in addition to Enter and Esc. Such a key returns
  // the highlighted item, and endingKey holds the character itself.
  const MenuHandle withTab = otherMenus.CreateMenu("\t");
  otherMenus.AddSubMenu(1, 1, 25, Orientation::Vertical, SingleLineFrameSet, BarColours, "");
  otherMenus.AddMenuItem("One", 1, 1, 1, "");
  otherMenus.AddMenuItem("Two", 2, 1, 2, "");
  otherMenus.EndSubMenu();
  otherMenus.FinishMenu(withTab);
  Script({Down, Chr('\t')});
  EXPECT_EQ(otherMenus.RunMenu(withTab, endingKey), 2);
  EXPECT_EQ(endingKey, '\t');
}

// --- between runs ---

TEST_F(MenuTest, NextRunResumesInTheLevelAndOnTheItemLeftOpen) {
  // The later runs depend on this state, so the test stops here if it is wrong. The pull-down then
  // stays open on Save as: Enter alone chooses 22 again, and Down, Enter moves on to Count 5,
  // which is 23.
  ASSERT_EQ(Run({Down, Down, Enter}), 22);
  EXPECT_EQ(RowText(Cells(), 6, 1, 11), "║ Save as ║") << "the pull-down stays on screen";
  EXPECT_EQ(RowAttributeRuns(Cells(), 6, 1, 11), "7C 1E*9 7C");
  EXPECT_EQ(Run({Enter}), 22);
  EXPECT_EQ(Run({Down, Enter}), 23);
  EXPECT_EQ(Run({Esc, Esc}), 10) << "Esc closes the pull-down, then ends at the bar";
  EXPECT_EQ(endingKey, keys::Esc);
}

TEST_F(MenuTest, EscAtTheRootLeavesTheBarForTheNextRun) {
  ASSERT_EQ(Run({Right, Esc}), 30);
  EXPECT_EQ(RowAttributeRuns(Cells(), 2), HelpLit);
  EXPECT_EQ(Run({Enter}), 30);
  EXPECT_EQ(endingKey, keys::Enter);
}

TEST_F(MenuTest, ReopenedPullDownKeepsItsHighlight) {
  // Each level keeps its own highlight while it is closed, so the second Down opens the box on
  // Recent instead of Open.
  RunUntilKeysRunOut({Down, End, Esc, Down});
  EXPECT_EQ(RowAttributeRuns(Cells(), 8, 1, 11), "7C 1E*9 7C");
  EXPECT_EQ(RowText(Cells(), 25), "Recent files" + Blanks(68));
}

// --- cursor ---

TEST_F(MenuTest, CursorIsHiddenWhileChoosingAndRestoredAfter) {
  const CursorState caller{CursorShape::Block, 12, 34};
  services.SetCursor(caller);
  Run({Right, Esc});
  // The terminal last received the hidden cursor, even after the run, while the services already
  // report the caller's state again.
  EXPECT_EQ(terminal.LastCursor().shape, CursorShape::Hidden);
  EXPECT_EQ(services.Cursor(), caller);
}

TEST_F(MenuTest, CursorIsRestoredWhenTheRunIsCutShort) {
  const CursorState caller{CursorShape::Line, 3, 4};
  services.SetCursor(caller);
  // The run ends by an exception here, so the cursor has to be put back during unwinding as well
  // as on a normal return.
  RunUntilKeysRunOut({Down});
  EXPECT_EQ(services.Cursor(), caller);
}

// --- building ---

TEST_F(MenuTest, FinishMenuHighlightsTheFirstItemOfEveryLevel) {
  // Highlights are indexes from 0. All three levels are set to something else first, so the zeros
  // below can only come from FinishMenu going down the whole tree.
  MenuLevel& bar = *menu->root;
  bar.highlighted = 2;
  bar.items[0].subLevel->highlighted = 3;
  bar.items[0].subLevel->items[3].subLevel->highlighted = 1;
  menus.FinishMenu(menu);
  EXPECT_EQ(bar.highlighted, 0U);
  EXPECT_EQ(bar.items[0].subLevel->highlighted, 0U);
  EXPECT_EQ(bar.items[0].subLevel->items[3].subLevel->highlighted, 0U);
  // Resetting must leave the tree itself alone: Quit keeps its two items and Help still has no
  // sub-level.
  EXPECT_EQ(bar.items[2].subLevel->items.size(), 2U);
  EXPECT_EQ(bar.items[1].subLevel, nullptr);
}

TEST_F(MenuTest, EmptyMenuReturnsEscAtOnce) {
  const MenuHandle empty = menus.CreateMenu();
  menus.FinishMenu(empty);
  // No key is queued, so a run that tried to read one would throw InputExhausted. A menu without
  // levels, and a null handle too, gives item 0 instead.
  EXPECT_EQ(menus.RunMenu(empty, endingKey), 0);
  EXPECT_EQ(endingKey, keys::Esc);
  EXPECT_EQ(menus.RunMenu(nullptr, endingKey), 0);
}

}  // namespace
}  // namespace luntar::screen
