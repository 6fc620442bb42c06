/*
 * Exercises the screen services against a headless terminal, comparing the cell buffer, cursor,
 * text attribute and window counts with literal expectations. Text and paint calls change the
 * buffer in memory, and RowText, RowAttributes and RowAttributeRuns read it back by row and column
 * range. Windows go through a fixed cycle: DefineWindow fills in a handle, PopUpWindow saves the
 * covered cells and the current state before drawing, and PopDownWindow restores them, last shown
 * first, and returns the handle. The later groups cover keys, pauses and the bell, where the
 * terminal's own counters are checked too, and then the mapping of colour attributes for
 * monochrome displays.
 */
#include "screen/services.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "screen/testing/headless_terminal.h"
#include "tests/support/case_name.h"
#include "tests/support/screen_text.h"

namespace luntar::screen {
namespace {

using test_support::RowAttributeRuns;
using test_support::RowAttributes;
using test_support::RowText;

// How a test window differs from a framed one that is cleared on show.
struct Looks {
  // This is a request rather than a guarantee, since a rectangle under three columns or three rows
  // gets no frame even when it is true.
  bool framed = true;
  bool clearOnShow = true;
  // When set, the inside as it stood at pop-down is shown again at the next pop-up, and this takes
  // precedence over clearOnShow.
  bool keepContents = false;
  std::string_view header = {};
};

// GoogleTest builds a new fixture object for each test, so each one starts with a blank screen, no
// windows and the default settings, and none depends on the order in which the tests run.
class ServicesTest : public ::testing::Test {
 protected:
  // Every cell a dot in 0x07, so that what a window covers and restores shows.
  void FillWithDots() {
    // One string of 80 * 25 = 2000 characters fills the screen because writing runs on from the
    // end of a row to the next. The absolute call ignores the current window, so this also works
    // while a window is up.
    services.WriteAtAbsolute(std::string(ScreenColumns * ScreenRows, '.'), 1, 1, 0x07);
  }

  // A window in blue, with a white on magenta frame and a yellow on red header.
  WindowHandle Define(const Rectangle& outer, const Looks& looks = {}) {
    // The handle has to start as null, because DefineWindow releases the window that a handle
    // passed to it already names.
    WindowHandle window = nullptr;
    // An EXPECT is used because the ASSERT macros return without a value and so do not compile in
    // a function that returns a handle. After a failed definition the caller gets a null handle.
    EXPECT_TRUE(services.DefineWindow(window, {.left = outer.left,
                                               .top = outer.top,
                                               .right = outer.right,
                                               .bottom = outer.bottom,
                                               .framed = looks.framed,
                                               .clearOnShow = looks.clearOnShow,
                                               .keepContents = looks.keepContents,
                                               .windowAttribute = 0x11,
                                               .frameAttribute = 0x5F,
                                               .headerAttribute = 0x4E,
                                               .header = looks.header}));
    return window;
  }

  // The terminal must be declared before the services, which are constructed from it. Members are
  // built in declaration order and destroyed in reverse, so the terminal also outlives them.
  HeadlessTerminal terminal;
  Services services{terminal};
};

// Pins down the initial state that the other tests rely on. In the run notation, 07*80 means
// eighty neighbouring cells with attribute 0x07, and a run of one cell is written without a count.
TEST_F(ServicesTest, StartsBlankWithTheWholeScreenAsWindow) {
  for (int row = 1; row <= ScreenRows; ++row) {
    EXPECT_EQ(RowText(services.Cells(), row), std::string(80, ' '));
    EXPECT_EQ(RowAttributeRuns(services.Cells(), row), "07*80");
  }
  EXPECT_EQ(services.TextAttribute(), 0x07);
  // A Rectangle lists left, top, right and bottom, while the cursor state in the next check lists
  // row before column.
  EXPECT_EQ(services.CurrentWindow(), (Rectangle{1, 1, 80, 25}));
  EXPECT_EQ(services.Cursor(), (CursorState{CursorShape::Line, 1, 1}));
  EXPECT_EQ(services.currentFrameSet, InitialFrameSet);
  EXPECT_TRUE(services.StopOnCtrlBreak);
  EXPECT_FALSE(services.WindowShadows);
  EXPECT_EQ(services.WindowShadowAttribute, 7);
}

// --- writing ---

TEST_F(ServicesTest, WriteAtCountsFromTheInsideOfTheCurrentWindow) {
  WindowHandle window = nullptr;
  ASSERT_TRUE(services.DefineWindow(window, {.left = 10,
                                             .top = 5,
                                             .right = 20,
                                             .bottom = 9,
                                             .framed = true,
                                             .clearOnShow = true,
                                             .windowAttribute = 0x17,
                                             .frameAttribute = 0x1F,
                                             .headerAttribute = 0x1E}));
  ASSERT_TRUE(services.PopUpWindow(window));

  // Row and column count from 1 at the inside corner. The frame takes column 10 and row 5, so the
  // inside starts at column 11 and row 6, and row 2, column 3 becomes screen row 7, column 13.
  services.WriteAt("Hi", 2, 3, 0x1E);

  EXPECT_EQ(RowText(services.Cells(), 7, 10, 20), "│  Hi     │");
  EXPECT_EQ(RowAttributes(services.Cells(), 7, 10, 20), "1F 17 17 1E 1E 17 17 17 17 17 1F");
}

TEST_F(ServicesTest, WriteAtRunsOnIntoColumnOneOfTheNextScreenRow) {
  // Without a frame the inside starts at column 61, so window column 15 is screen column 75. Six
  // characters fit up to column 80, and the other four go to column 1 of row 6, not to the
  // window's left edge at column 61.
  ASSERT_TRUE(services.PopUpWindow(Define({61, 5, 80, 9}, {.framed = false})));

  services.WriteAt("0123456789", 1, 15, 0x1E);

  EXPECT_EQ(RowText(services.Cells(), 5, 75, 80), "012345");
  EXPECT_EQ(RowText(services.Cells(), 6, 1, 5), "6789 ");
  EXPECT_EQ(RowAttributes(services.Cells(), 6, 1, 5), "1E 1E 1E 1E 07");
}

TEST_F(ServicesTest, WritingStopsAtTheLastCellOfTheScreen) {
  // X and Y take columns 79 and 80 of the last row, and Z has no cell left. It must neither wrap
  // to row 1 nor run past the buffer, which the check on row 1 confirms.
  services.WriteAtAbsolute("XYZ", 25, 79, 0x4E);
  EXPECT_EQ(RowText(services.Cells(), 25, 78, 80), " XY");
  EXPECT_EQ(RowText(services.Cells(), 1, 1, 3), "   ");

  // The same limit holds for the window-relative call, where the current window is still the whole
  // screen. Byte 0xDB is a full block in the PC character set, which RowText gives as its Unicode
  // counterpart.
  services.WriteAt("\xDB\xDB\xDB", 25, 80, 0x4E);
  EXPECT_EQ(RowText(services.Cells(), 25, 78, 80), " X█");
  EXPECT_EQ(RowText(services.Cells(), 1, 1, 3), "   ");
}

TEST_F(ServicesTest, CellsBeforeTheFirstAreSkipped) {
  // Row 0 does not exist, yet positions are still counted through it: A and B would fall on
  // columns 79 and 80 of row 0 and are dropped, while C lands on row 1, column 1.
  services.WriteAtAbsolute("ABC", 0, 79, 0x4E);
  EXPECT_EQ(RowText(services.Cells(), 1, 1, 2), "C ");
}

// Uses a plain TEST because the fixture's terminal is a colour one. WriteAt turns 0x5E into 0x78,
// but WriteAtAbsolute stores the attribute as given, so its callers must map it themselves if they
// want a monochrome value.
TEST(MonochromeAttributes, OnlyWriteAtMapsTheAttribute) {
  HeadlessTerminal monochrome{ColourMode::Monochrome};
  Services mono{monochrome};
  mono.WriteAt("A", 1, 1, 0x5E);
  mono.WriteAtAbsolute("B", 1, 2, 0x5E);
  EXPECT_EQ(RowAttributes(mono.Cells(), 1, 1, 2), "78 5E");
}

TEST_F(ServicesTest, PaintCellsChangesAttributesInReadingOrderAndKeepsCharacters) {
  services.WriteAtAbsolute("ABCDE", 1, 78, 0x07);

  // The arguments are count, row, column and attribute. Four cells from column 79 cover columns 79
  // and 80 of row 1 and then columns 1 and 2 of row 2, under the letters B to E.
  services.PaintCells(4, 1, 79, 0x4E);

  EXPECT_EQ(RowText(services.Cells(), 1, 78, 80), "ABC");
  EXPECT_EQ(RowText(services.Cells(), 2, 1, 3), "DE ");
  EXPECT_EQ(RowAttributes(services.Cells(), 1, 78, 80), "07 4E 4E");
  EXPECT_EQ(RowAttributes(services.Cells(), 2, 1, 3), "4E 4E 07");
}

TEST_F(ServicesTest, PaintCellsStopsAtTheScreenEndAndIgnoresCountsBelowOne) {
  // Only six cells remain from column 75 of the last row, so the other 94 of the requested hundred
  // are dropped instead of continuing at row 1.
  services.PaintCells(100, 25, 75, 0x4E);
  EXPECT_EQ(RowAttributeRuns(services.Cells(), 25), "07*74 4E*6");
  EXPECT_EQ(RowAttributeRuns(services.Cells(), 1), "07*80");

  // This is a copy, not a reference, so it keeps the old cells for comparison after the calls that
  // follow. Other tests take their snapshots in the same way.
  const CellBuffer before = services.Cells();
  services.PaintCells(0, 3, 3, 0x4E);
  services.PaintCells(-5, 3, 3, 0x4E);
  EXPECT_EQ(services.Cells(), before);
}

TEST_F(ServicesTest, SetTextBackgroundKeepsTheLowThreeBitsAndClearScreenUsesIt) {
  FillWithDots();
  services.MoveCursor(12, 40);
  services.HideCursor();

  // 145 is 0x91, whose low three bits are 1. That becomes the background nibble 0x10 and joins the
  // existing foreground 7 to give 0x17, so the high bit of the argument does not turn into the
  // blink bit.
  services.SetTextBackground(145);
  EXPECT_EQ(services.TextAttribute(), 0x17);
  services.ClearScreen();

  for (int row = 1; row <= ScreenRows; ++row) {
    EXPECT_EQ(RowText(services.Cells(), row), std::string(80, ' '));
    EXPECT_EQ(RowAttributeRuns(services.Cells(), row), "17*80");
  }
  // Clearing moves the cursor to the top left but leaves its shape alone, so a hidden cursor stays
  // hidden.
  EXPECT_EQ(services.Cursor(), (CursorState{CursorShape::Hidden, 1, 1}));

  services.SetTextBackground(0);
  EXPECT_EQ(services.TextAttribute(), 0x07);
}

TEST_F(ServicesTest, ClearScreenBlanksOnlyTheCurrentWindow) {
  FillWithDots();
  // With neither a frame nor clearing, popping up changes no cell. The dots are therefore still
  // there, and the blanks seen later can come only from ClearScreen.
  ASSERT_TRUE(services.PopUpWindow(Define({3, 3, 6, 4}, {.framed = false, .clearOnShow = false})));
  EXPECT_EQ(RowText(services.Cells(), 3, 2, 7), "......");
  services.MoveCursor(20, 20);

  services.ClearScreen();

  EXPECT_EQ(RowText(services.Cells(), 3, 2, 7), ".    .");
  // The blanks take 0x11 because popping up made the window's attribute the current text
  // attribute. Columns 2 and 7 lie just outside the window and keep 0x07.
  EXPECT_EQ(RowAttributes(services.Cells(), 4, 2, 7), "07 11 11 11 11 07");
  EXPECT_EQ(RowText(services.Cells(), 5, 2, 7), "......");
  // The cursor goes to the top left of the current window, row 3 and column 3, and not to that of
  // the screen.
  EXPECT_EQ(services.Cursor().row, 3);
  EXPECT_EQ(services.Cursor().column, 3);
}

// --- boxes ---

struct HeaderCase {
  const char* name;
  int right;
  const char* header;
  const char* topRow;
  const char* topAttributes;
  // GoogleTest finds this overload by argument-dependent lookup and prints the case by its name in
  // failure messages, where it would otherwise dump the raw bytes of the struct.
  friend void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }
};

class DrawBoxHeader : public ServicesTest, public ::testing::WithParamInterface<HeaderCase> {};

// The header may use the top row between the corners, which is two cells less than the box width.
// A longer header is cut to that width, and when the free cells cannot be shared equally the right
// side gets the extra one.
TEST_P(DrawBoxHeader, IsCutToTheWidthAndCentred) {
  const HeaderCase& c = GetParam();
  services.DrawBox(1, 1, c.right, 3, 0x0F, 0x4E, c.header);
  EXPECT_EQ(RowText(services.Cells(), 1, 1, c.right), c.topRow);
  EXPECT_EQ(RowAttributeRuns(services.Cells(), 1, 1, c.right), c.topAttributes);
}

// In the first case 20 columns leave 18 inside; the 5 letters of the header leave 13 free, split 6
// and 7. With a corner at each end this gives runs of 7 and 8 frame cells around the header.
INSTANTIATE_TEST_SUITE_P(
    Headers, DrawBoxHeader,
    ::testing::Values(HeaderCase{"OddSpaceLeftOfCentre", 20, "Title", "╒══════Title═══════╕",
                                 "0F*7 4E*5 0F*8"},
                      HeaderCase{"EvenSpace", 8, "Holy", "╒═Holy═╕", "0F*2 4E*4 0F*2"},
                      HeaderCase{"OneCellToSpare", 7, "Holy", "╒Holy═╕", "0F 4E*4 0F*2"},
                      HeaderCase{"CutToTheInside", 6, "Holy Days", "╒Holy╕", "0F 4E*4 0F"},
                      HeaderCase{"NoRoomAtAll", 2, "Hi", "╒╕", "0F*2"},
                      HeaderCase{"NoHeader", 5, "", "╒═══╕", "0F*5"}),
    test_support::CaseName{});

TEST_F(ServicesTest, DrawBoxDrawsTheBorderOnlyWithTheCurrentFrameSet) {
  FillWithDots();
  services.currentFrameSet = SingleLineFrameSet;

  // The arguments are left, top, right and bottom, then the frame and header attributes. The
  // inside must keep its dots and their 0x07, because DrawBox leaves any clearing to its caller.
  services.DrawBox(2, 2, 7, 5, 0x0F, 0x4E, "");

  EXPECT_EQ(test_support::RectangleText(services.Cells(), 1, 1, 8, 6),
            "........\n"
            ".┌────┐.\n"
            ".│....│.\n"
            ".│....│.\n"
            ".└────┘.\n"
            "........");
  EXPECT_EQ(RowAttributes(services.Cells(), 3, 1, 8), "07 0F 07 07 07 07 0F 07");
}

// --- windows: drawing ---

TEST_F(ServicesTest, FramedWindowShowsFrameHeaderAndClearedInside) {
  FillWithDots();
  WindowHandle window = Define({5, 3, 14, 6}, {.header = "Hi"});

  ASSERT_TRUE(services.PopUpWindow(window));

  // Columns 4 and 15 are read as well, one beyond the window on either side, to show that drawing
  // does not spill over its edges.
  const CellBuffer& cells = services.Cells();
  EXPECT_EQ(RowText(cells, 2, 4, 15), "............");
  EXPECT_EQ(RowText(cells, 3, 4, 15), ".╒═══Hi═══╕.");
  EXPECT_EQ(RowText(cells, 4, 4, 15), ".│        │.");
  EXPECT_EQ(RowText(cells, 5, 4, 15), ".│        │.");
  EXPECT_EQ(RowText(cells, 6, 4, 15), ".╘════════╛.");
  // Eight cells lie between the corners and the header takes two, so three line cells stand on
  // each side. With the corner that makes four frame cells before and four after the header.
  EXPECT_EQ(RowAttributeRuns(cells, 3, 4, 15), "07 5F*4 4E*2 5F*4 07");
  EXPECT_EQ(RowAttributeRuns(cells, 4, 4, 15), "07 5F 11*8 5F 07");
  // Popping up makes the inside of the frame the current window, sets the text attribute to the
  // window's own and puts the cursor on the first inside cell, row 4, column 6.
  EXPECT_EQ(services.CurrentWindow(), (Rectangle{6, 4, 13, 5}));
  EXPECT_EQ(services.TextAttribute(), 0x11);
  EXPECT_EQ(services.Cursor(), (CursorState{CursorShape::Line, 4, 6}));
  EXPECT_EQ(services.WindowStackDepth(), 1u);
}

TEST_F(ServicesTest, UnframedWindowClearsItsWholeRectangle) {
  FillWithDots();
  WindowHandle window = Define({5, 3, 14, 6}, {.framed = false});
  EXPECT_FALSE(window->framed);
  // Without a frame the inside is the whole rectangle, so clearing and window-relative writing
  // reach its outermost cells too.
  EXPECT_EQ(window->inner, window->outer);

  ASSERT_TRUE(services.PopUpWindow(window));

  EXPECT_EQ(RowText(services.Cells(), 3, 4, 15), ".          .");
  EXPECT_EQ(RowAttributeRuns(services.Cells(), 6, 4, 15), "07 11*10 07");
  EXPECT_EQ(services.CurrentWindow(), (Rectangle{5, 3, 14, 6}));
}

TEST_F(ServicesTest, WindowWithoutClearOnShowLeavesItsInsideAsItWas) {
  FillWithDots();
  ASSERT_TRUE(services.PopUpWindow(Define({5, 3, 14, 6}, {.clearOnShow = false})));
  EXPECT_EQ(RowText(services.Cells(), 4, 4, 15), ".│........│.");
  // The inside keeps its old attributes as well as its characters. The window's 0x11 becomes the
  // current text attribute all the same, but it shows only in what is written afterwards.
  EXPECT_EQ(RowAttributeRuns(services.Cells(), 4, 4, 15), "07 5F 07*8 5F 07");
  EXPECT_EQ(services.TextAttribute(), 0x11);
}

struct FrameSizeCase {
  const char* name;
  int right, bottom;
  bool framed;
  Rectangle inner;
  friend void PrintTo(const FrameSizeCase& c, std::ostream* out) { *out << c.name; }
};

class WindowFrameSize : public ServicesTest, public ::testing::WithParamInterface<FrameSizeCase> {};

// A frame needs at least one cell inside it, so three by three is the smallest framed size and has
// the inside {6, 4, 6, 4}. Below that the definition still succeeds, but the window is unframed
// and its inside equals its outer rectangle.
TEST_P(WindowFrameSize, NeedsThreeColumnsAndThreeRows) {
  const FrameSizeCase& c = GetParam();
  WindowHandle window = Define({5, 3, c.right, c.bottom});
  EXPECT_EQ(window->framed, c.framed);
  EXPECT_EQ(window->inner, c.inner);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowFrameSize,
                         ::testing::Values(FrameSizeCase{"ThreeByThree", 7, 5, true, {6, 4, 6, 4}},
                                           FrameSizeCase{"TwoColumns", 6, 8, false, {5, 3, 6, 8}},
                                           FrameSizeCase{"TwoRows", 15, 4, false, {5, 3, 15, 4}},
                                           FrameSizeCase{"OneCell", 5, 3, false, {5, 3, 5, 3}}),
                         test_support::CaseName{});

TEST_F(ServicesTest, PopDownPutsBackEveryCoveredCell) {
  FillWithDots();
  // Gives some of the covered cells their own characters and attribute, so that a restore that
  // merely refilled the area with dots would be noticed.
  services.WriteAtAbsolute("under", 4, 6, 0x2A);
  const CellBuffer before = services.Cells();
  ASSERT_TRUE(services.PopUpWindow(Define({5, 3, 14, 6})));
  // Eight characters fill the full inside width, columns 6 to 13, and the two calls together
  // overwrite both inside rows.
  services.WriteAt("12345678", 1, 1, 0x4E);
  services.WriteAt("12345678", 2, 1, 0x4E);

  services.PopDownWindow();

  EXPECT_EQ(services.Cells(), before);
}

struct KeepCase {
  const char* name;
  bool keepContents;
  const char* secondShowing;
  friend void PrintTo(const KeepCase& c, std::ostream* out) { *out << c.name; }
};

class WindowKeepContents : public ServicesTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(WindowKeepContents, DecidesWhatTheSecondShowingShows) {
  FillWithDots();
  WindowHandle window =
      Define({5, 3, 14, 6}, {.keepContents = GetParam().keepContents, .header = "Hi"});
  ASSERT_TRUE(services.PopUpWindow(window));
  services.WriteAt("Hello", 1, 1, 0x1E);
  // Popping down returns the handle of the window that was taken away, so it can be shown again
  // without a new definition.
  window = services.PopDownWindow();
  // What lies under the window changes while it is hidden.
  services.WriteAtAbsolute("ZZZZZZZZZZ", 4, 5, 0x07);
  // The covered cells must be saved afresh at each pop-up. If the ones from the first showing were
  // used again, the final pop-down would bring back dots in place of the row of Z.
  const CellBuffer backdrop = services.Cells();

  ASSERT_TRUE(services.PopUpWindow(window));

  EXPECT_EQ(RowText(services.Cells(), 3, 5, 14), "╒═══Hi═══╕");
  EXPECT_EQ(RowText(services.Cells(), 4, 5, 14), GetParam().secondShowing);
  services.PopDownWindow();
  EXPECT_EQ(services.Cells(), backdrop);
}

INSTANTIATE_TEST_SUITE_P(Contents, WindowKeepContents,
                         ::testing::Values(KeepCase{"Kept", true, "│Hello   │"},
                                           KeepCase{"NotKept", false, "│        │"}),
                         test_support::CaseName{});

// Shows that kept contents win over whatever is on the screen at the second showing. The first
// showing took place over a blank screen, so the kept inside has blanks in 0x07 around the word
// and no dots.
TEST_F(ServicesTest, KeptContentsComeBackEvenWithoutClearOnShow) {
  WindowHandle window = Define({5, 3, 14, 6}, {.clearOnShow = false, .keepContents = true});
  ASSERT_TRUE(services.PopUpWindow(window));
  services.WriteAt("Kept", 2, 3, 0x1E);
  window = services.PopDownWindow();
  FillWithDots();

  ASSERT_TRUE(services.PopUpWindow(window));

  EXPECT_EQ(RowText(services.Cells(), 5, 5, 14), "│  Kept  │");
  EXPECT_EQ(RowAttributeRuns(services.Cells(), 5, 5, 14), "5F 07*2 1E*4 07*2 5F");
}

// --- windows: shadows ---

TEST_F(ServicesTest, ShadowFallsRightAndBelowAndRewritesAttributesOnly) {
  FillWithDots();
  services.WindowShadows = true;
  // Must differ from the 0x07 of the dots, or the shadow could not be told from the background.
  // The default shadow attribute is 7 and would hide it.
  services.WindowShadowAttribute = 1;
  const CellBuffer before = services.Cells();
  WindowHandle window = Define({10, 5, 20, 9});
  ASSERT_TRUE(window->hasShadow);

  ASSERT_TRUE(services.PopUpWindow(window));

  const CellBuffer& cells = services.Cells();
  EXPECT_EQ(RowAttributeRuns(cells, 4, 9, 23), "07*15");
  // The shadow starts one row below the top of the window, so columns 21 and 22 are still
  // untouched here.
  EXPECT_EQ(RowAttributeRuns(cells, 5, 9, 23), "07 5F*11 07*3");
  for (int row = 6; row <= 8; ++row) {
    EXPECT_EQ(RowAttributeRuns(cells, row, 9, 23), "07 5F 11*9 5F 01*2 07") << "row " << row;
    EXPECT_EQ(RowText(cells, row, 21, 22), "..") << "row " << row;
  }
  EXPECT_EQ(RowAttributeRuns(cells, 9, 9, 23), "07 5F*11 01*2 07");
  // Below the window the shadow starts two columns in from its left edge and ends two beyond its
  // right one. For columns 10 to 20 that is 12 to 22, eleven cells, the same as the window's
  // width.
  EXPECT_EQ(RowAttributeRuns(cells, 10, 9, 23), "07*3 01*11 07");
  EXPECT_EQ(RowText(cells, 10, 9, 23), "...............");
  EXPECT_EQ(RowAttributeRuns(cells, 11, 9, 23), "07*15");

  // Restoring only the window's rectangle would leave the darkened cells behind, so the shadow
  // area has to be put back as well.
  services.PopDownWindow();
  EXPECT_EQ(services.Cells(), before);
}

TEST_F(ServicesTest, ShadowSettingsCountWhenTheWindowIsDefined) {
  services.WindowShadows = true;
  services.WindowShadowAttribute = 1;
  WindowHandle shaded = Define({10, 5, 20, 9});
  // Both settings are changed between the definitions and the flag is switched on again before
  // showing. The first window must still have a shadow in 1 and the second none, so neither
  // setting may be read at pop-up.
  services.WindowShadows = false;
  services.WindowShadowAttribute = 0x4E;
  WindowHandle plain = Define({40, 5, 50, 9});
  services.WindowShadows = true;

  ASSERT_TRUE(services.PopUpWindow(shaded));
  ASSERT_TRUE(services.PopUpWindow(plain));

  EXPECT_EQ(RowAttributes(services.Cells(), 10, 21, 22), "01 01");
  EXPECT_EQ(RowAttributes(services.Cells(), 10, 51, 52), "07 07");
}

struct ShadowCase {
  const char* name;
  bool shadowsOn;
  Rectangle outer;
  bool hasShadow;
  friend void PrintTo(const ShadowCase& c, std::ostream* out) { *out << c.name; }
};

class WindowShadowPlace : public ServicesTest, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(WindowShadowPlace, NeedsTwoFreeColumnsAndARowBelow) {
  const ShadowCase& c = GetParam();
  services.WindowShadows = c.shadowsOn;
  // The count below sees only cells that changed. With the default of 7 the shadow would match the
  // dots and the count would be zero even where a shadow was drawn.
  services.WindowShadowAttribute = 1;
  FillWithDots();
  const CellBuffer before = services.Cells();
  WindowHandle window = Define(c.outer);
  EXPECT_EQ(window->hasShadow, c.hasShadow);

  ASSERT_TRUE(services.PopUpWindow(window));

  int changedOutside = 0;
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      const bool inside = row >= c.outer.top && row <= c.outer.bottom && column >= c.outer.left &&
                          column <= c.outer.right;
      // Cells within the rectangle are left out because the window itself changes them, so what is
      // counted is the shadow alone.
      if (!inside && !(services.Cells().At(row, column) == before.At(row, column))) {
        ++changedOutside;
      }
    }
  }
  const Rectangle& r = c.outer;
  // Two columns beside each row but the first, plus one row as wide as the window. For {60, 20,
  // 78, 24} that is 2 * 4 + 19 = 27 cells, reaching column 80 and row 25 exactly.
  const int shadowCells = 2 * (r.bottom - r.top) + (r.right - r.left + 1);
  EXPECT_EQ(changedOutside, c.hasShadow ? shadowCells : 0);
}

// The first case is the furthest right and lowest position that still has room. One column or one
// row more and the window gets no shadow at all, not a clipped one.
INSTANTIATE_TEST_SUITE_P(
    Places, WindowShadowPlace,
    ::testing::Values(ShadowCase{"RightAtColumn78BottomAtRow24", true, {60, 20, 78, 24}, true},
                      ShadowCase{"RightAtColumn79", true, {60, 5, 79, 9}, false},
                      ShadowCase{"BottomAtRow25", true, {10, 20, 30, 25}, false},
                      ShadowCase{"ShadowsOff", false, {10, 5, 20, 9}, false}),
    test_support::CaseName{});

// --- windows: the stack ---

TEST_F(ServicesTest, NestedWindowsComeDownInReverseOrderRestoringEachState) {
  FillWithDots();
  services.WindowShadows = true;
  // Holds the state just before one window is shown, which is what the matching pop-down has to
  // bring back.
  struct Step {
    WindowHandle window;
    CellBuffer cells;
    Rectangle currentWindow;
    Attribute textAttribute;
    CursorState cursor;
    MenuBoxChars frameSet;
  };
  std::vector<Step> steps;
  // Each rectangle overlaps both of the others, so a window's saved cells include parts of earlier
  // windows, and taking them down in the wrong order would leave remains.
  const std::vector<Rectangle> rectangles{{5, 5, 30, 15}, {10, 8, 40, 20}, {20, 3, 60, 10}};
  for (std::size_t i = 0; i < rectangles.size(); ++i) {
    const Rectangle& r = rectangles[i];
    if (i == 1) services.currentFrameSet = SingleLineFrameSet;
    WindowHandle window = Define(r);
    // The snapshot is taken after the definition and before the pop-up. Defining reads the current
    // frame set but does not draw, so the cells still show the state to be restored.
    steps.push_back({window, services.Cells(), services.CurrentWindow(), services.TextAttribute(),
                     services.Cursor(), services.currentFrameSet});
    ASSERT_TRUE(services.PopUpWindow(window));
    services.WriteAt("window " + std::to_string(i), 2, 2, 0x4E);
    // MoveCursor takes screen coordinates even while a window is current. Leaving the cursor away
    // from the first inside cell makes sure that a restored position differs from the one that
    // pop-up sets.
    services.MoveCursor(r.top + 3, r.left + 4);
  }
  ASSERT_EQ(services.WindowStackDepth(), 3u);

  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    EXPECT_EQ(services.PopDownWindow(), step->window);
    EXPECT_EQ(services.Cells(), step->cells);
    EXPECT_EQ(services.CurrentWindow(), step->currentWindow);
    EXPECT_EQ(services.TextAttribute(), step->textAttribute);
    EXPECT_EQ(services.Cursor(), step->cursor);
    EXPECT_EQ(services.currentFrameSet, step->frameSet);
  }
  // With an empty stack, popping down does nothing and returns null.
  EXPECT_EQ(services.PopDownWindow(), nullptr);
  EXPECT_EQ(services.WindowStackDepth(), 0u);
}

TEST_F(ServicesTest, WindowKeepsTheFrameSetCurrentAtItsDefinition) {
  WindowHandle early = Define({1, 1, 5, 3});
  services.currentFrameSet = SingleLineFrameSet;
  WindowHandle late = Define({10, 1, 14, 3});

  ASSERT_TRUE(services.PopUpWindow(early));
  // Popping up also makes the window's own frame set the current one, so later boxes match the
  // window. The set in force before is saved, and each pop-down brings back its own: first the
  // initial set, then the single line one.
  EXPECT_EQ(services.currentFrameSet, InitialFrameSet);
  ASSERT_TRUE(services.PopUpWindow(late));
  EXPECT_EQ(services.currentFrameSet, SingleLineFrameSet);

  EXPECT_EQ(RowText(services.Cells(), 1, 1, 5), "╒═══╕");
  EXPECT_EQ(RowText(services.Cells(), 3, 1, 5), "╘═══╛");
  EXPECT_EQ(RowText(services.Cells(), 1, 10, 14), "┌───┐");
  EXPECT_EQ(RowText(services.Cells(), 3, 10, 14), "└───┘");
  services.PopDownWindow();
  EXPECT_EQ(services.currentFrameSet, InitialFrameSet);
  services.PopDownWindow();
  EXPECT_EQ(services.currentFrameSet, SingleLineFrameSet);
}

// --- windows: the cursor ---

TEST_F(ServicesTest, CursorSetJustBeforePopUpIsReplacedAndComesBackAtPopDown) {
  services.HideCursor();
  WindowHandle window = Define({10, 5, 20, 9});
  // The shape changes between definition and pop-up on purpose. The window must appear with the
  // hidden cursor recorded when it was defined, while the block cursor belongs to the state that
  // pop-down restores.
  services.ShowBlockCursor();
  services.MoveCursor(20, 30);

  ASSERT_TRUE(services.PopUpWindow(window));
  EXPECT_EQ(services.Cursor(), (CursorState{CursorShape::Hidden, 6, 11}));

  services.PopDownWindow();
  EXPECT_EQ(services.Cursor(), (CursorState{CursorShape::Block, 20, 30}));
}

struct RecordedCursorCase {
  const char* name;
  bool clearOnShow;
  CursorState nextShowing;
  friend void PrintTo(const RecordedCursorCase& c, std::ostream* out) { *out << c.name; }
};

class WindowRecordedCursor : public ServicesTest,
                             public ::testing::WithParamInterface<RecordedCursorCase> {};

// Popping down records the window's cursor for its next showing, replacing what was recorded at
// definition. Its shape is reused in both cases, while its position is reused only if the window
// does not clear on show.
TEST_P(WindowRecordedCursor, IsTakenAtPopDown) {
  WindowHandle window = Define({10, 5, 20, 9}, {.clearOnShow = GetParam().clearOnShow});
  ASSERT_TRUE(services.PopUpWindow(window));
  services.ShowBlockCursor();
  services.MoveCursor(7, 15);
  window = services.PopDownWindow();
  // Makes the shape outside the window differ from the recorded one, so a block cursor at the next
  // showing can come only from the window's record.
  services.HideCursor();

  ASSERT_TRUE(services.PopUpWindow(window));

  EXPECT_EQ(services.Cursor(), GetParam().nextShowing);
}

INSTANTIATE_TEST_SUITE_P(
    Cursors, WindowRecordedCursor,
    ::testing::Values(
        RecordedCursorCase{"ClearOnShowGoesBackToTheTopLeft", true, {CursorShape::Block, 6, 11}},
        RecordedCursorCase{"OtherwiseStaysWhereItWasLeft", false, {CursorShape::Block, 7, 15}}),
    test_support::CaseName{});

// --- windows: refusals and release ---

TEST_F(ServicesTest, PopUpRefusesNoWindowAShownWindowAndStrangers) {
  FillWithDots();
  WindowHandle window = Define({10, 5, 20, 9});
  ASSERT_TRUE(services.PopUpWindow(window));
  services.WriteAt("inside", 1, 1, 0x4E);
  const CellBuffer before = services.Cells();
  const CursorState cursor = services.Cursor();
  // A record that was not made by DefineWindow of these services, so its address must not be
  // accepted as a window.
  WindowRecord stranger;

  // Showing a window a second time would put it on the stack twice. The refusal must come before
  // anything is saved or drawn, which the unchanged cells, cursor and depth show.
  EXPECT_FALSE(services.PopUpWindow(window));
  EXPECT_FALSE(services.PopUpWindow(nullptr));
  EXPECT_FALSE(services.PopUpWindow(&stranger));

  EXPECT_EQ(services.Cells(), before);
  EXPECT_EQ(services.Cursor(), cursor);
  EXPECT_EQ(services.WindowStackDepth(), 1u);
  EXPECT_EQ(services.PopDownWindow(), window);
}

struct RefusedCase {
  const char* name;
  Rectangle r;
  friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }
};

class DefineWindowRefuses : public ServicesTest,
                            public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(DefineWindowRefuses, RectanglesThatDoNotFitTheScreen) {
  const Rectangle& r = GetParam().r;
  WindowHandle window = Define({1, 1, 10, 5});  // hidden, so released by the new definition

  // The old window is given up even though the new rectangle is refused. A caller is therefore
  // left with a null handle and no window, not with the previous one, and the count falls to zero.
  EXPECT_FALSE(services.DefineWindow(window, {.left = r.left,
                                              .top = r.top,
                                              .right = r.right,
                                              .bottom = r.bottom,
                                              .framed = true,
                                              .clearOnShow = true,
                                              .windowAttribute = 0x11,
                                              .frameAttribute = 0x5F,
                                              .headerAttribute = 0x4E,
                                              .header = "x"}));

  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(services.DefinedWindowCount(), 0u);
  const CellBuffer before = services.Cells();
  EXPECT_FALSE(services.PopUpWindow(window));
  EXPECT_EQ(services.Cells(), before);
}

// The first two cases have their edges in the wrong order, and each of the others goes one step
// past a single limit. Rectangles are refused as a whole and not clipped to the screen.
INSTANTIATE_TEST_SUITE_P(Rectangles, DefineWindowRefuses,
                         ::testing::Values(RefusedCase{"LeftBeyondRight", {20, 5, 10, 9}},
                                           RefusedCase{"TopBelowBottom", {10, 9, 20, 5}},
                                           RefusedCase{"LeftColumn0", {0, 5, 20, 9}},
                                           RefusedCase{"TopRow0", {10, 0, 20, 9}},
                                           RefusedCase{"RightColumn81", {10, 5, 81, 9}},
                                           RefusedCase{"BottomRow26", {10, 5, 20, 26}}),
                         test_support::CaseName{});

TEST_F(ServicesTest, TheWholeScreenIsAWindow) {
  WindowHandle window = Define({1, 1, 80, 25});
  ASSERT_TRUE(services.PopUpWindow(window));
  // The frame takes the outermost cells, so the inside shrinks by one on each side. This is the
  // largest rectangle that the limits admit.
  EXPECT_EQ(services.CurrentWindow(), (Rectangle{2, 2, 79, 24}));
}

TEST_F(ServicesTest, DefiningAHandleAgainReleasesItsHiddenWindow) {
  WindowHandle other = Define({40, 5, 50, 9});
  WindowHandle window = nullptr;
  // Follows code that defines its window anew on each use with the same handle. The count must
  // stay at two, this window and the other one, since a window left behind per turn would bring it
  // to 101 by the end.
  for (int showing = 0; showing < 100; ++showing) {
    ASSERT_TRUE(services.DefineWindow(window, {.left = 5,
                                               .top = 5,
                                               .right = 30,
                                               .bottom = 15,
                                               .framed = true,
                                               .clearOnShow = true,
                                               .keepContents = true,
                                               .windowAttribute = 0x55,
                                               .frameAttribute = 0x60,
                                               .headerAttribute = 0x60,
                                               .header = "About"}));
    ASSERT_TRUE(services.PopUpWindow(window));
    services.WriteAt("text", 1, 2, 0x5F);
    window = services.PopDownWindow();
    ASSERT_EQ(services.DefinedWindowCount(), 2u) << "showing " << showing;
  }
  // The other window was never named by the reused handle, so a hundred releases must not have
  // touched it.
  EXPECT_TRUE(services.PopUpWindow(other));
}

TEST_F(ServicesTest, AShownWindowDefinedAgainIsReleasedWhenItComesDown) {
  FillWithDots();
  const CellBuffer before = services.Cells();
  WindowHandle window = Define({5, 5, 30, 15});
  ASSERT_TRUE(services.PopUpWindow(window));
  // Keeps the old address for comparison, because the next call overwrites the handle while the
  // first window is still on the screen.
  WindowHandle first = window;

  ASSERT_TRUE(services.DefineWindow(window, {.left = 10,
                                             .top = 10,
                                             .right = 20,
                                             .bottom = 20,
                                             .framed = true,
                                             .clearOnShow = true,
                                             .windowAttribute = 0x11,
                                             .frameAttribute = 0x5F,
                                             .headerAttribute = 0x4E}));
  EXPECT_NE(window, first);
  // The shown window cannot be freed yet, because its record is still needed to take it down. Both
  // windows therefore exist until the pop-down.
  EXPECT_EQ(services.DefinedWindowCount(), 2u);

  // Null here does not mean an empty stack: the window did come down, but it was freed in the
  // process and there is no handle left to return. Callers that must tell the two apart can look
  // at WindowStackDepth first.
  EXPECT_EQ(services.PopDownWindow(), nullptr);
  EXPECT_EQ(services.DefinedWindowCount(), 1u);
  EXPECT_EQ(services.Cells(), before);
  EXPECT_TRUE(services.PopUpWindow(window));
}

TEST_F(ServicesTest, ReleasingAHiddenWindowFreesItAtOnce) {
  WindowHandle other = Define({40, 5, 50, 9});
  WindowHandle window = Define({5, 5, 30, 15});
  // ReleaseWindow sets the caller's variable to null, so a copy is needed to try the pop-up with
  // the old value and not merely with null.
  const WindowHandle released = window;

  services.ReleaseWindow(window);
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(services.DefinedWindowCount(), 1u);
  const CellBuffer before = services.Cells();
  EXPECT_FALSE(services.PopUpWindow(released)) << "the old handle is no window any more";
  EXPECT_EQ(services.Cells(), before);
  EXPECT_TRUE(services.PopUpWindow(other));
}

TEST_F(ServicesTest, ReleasingAShownWindowFreesItWhenItComesDown) {
  FillWithDots();
  const CellBuffer before = services.Cells();
  WindowHandle window = Define({5, 5, 30, 15});
  ASSERT_TRUE(services.PopUpWindow(window));

  services.ReleaseWindow(window);
  EXPECT_EQ(window, nullptr);
  // The handle is gone for the caller, but the window stays on the screen and on the stack, and
  // its saved cells are kept until it is taken down.
  EXPECT_EQ(services.DefinedWindowCount(), 1u) << "still shown";
  EXPECT_EQ(services.WindowStackDepth(), 1u);

  EXPECT_EQ(services.PopDownWindow(), nullptr);
  EXPECT_EQ(services.DefinedWindowCount(), 0u);
  EXPECT_EQ(services.Cells(), before);
}

TEST_F(ServicesTest, ReleasingAHandleOfNoWindowOnlyClearsIt) {
  WindowHandle kept = Define({5, 5, 30, 15});
  WindowRecord elsewhere;
  WindowHandle foreign = &elsewhere;
  // Only windows defined by these services are released. This record lives on the test's stack, so
  // trying to free it would be an error; the handle is just set to null.
  services.ReleaseWindow(foreign);
  EXPECT_EQ(foreign, nullptr);
  WindowHandle none = nullptr;
  services.ReleaseWindow(none);
  EXPECT_EQ(services.DefinedWindowCount(), 1u);
  EXPECT_TRUE(services.PopUpWindow(kept));
}

// --- keys, time, bell ---

TEST_F(ServicesTest, ReadKeyCharGivesAnExtendedKeyAsZeroThenItsScanCode) {
  terminal.Type("a");
  // One key press that takes two reads: the first returns 0 and the second the scan code, 81 for
  // PgDn. A caller that gets 0 must read again, or the scan code will be taken for the next key.
  terminal.PressExtended(keys::PgDn);
  terminal.Press(keys::Esc);

  EXPECT_EQ(services.ReadKeyChar(), 'a');
  EXPECT_EQ(services.ReadKeyChar(), 0);
  EXPECT_EQ(services.ReadKeyChar(), 81);
  EXPECT_EQ(services.ReadKeyChar(), 27);
  EXPECT_EQ(terminal.PresentCount(), 3u);  // the scan code comes without waiting
  // With no key left, the headless terminal throws instead of waiting, so a test that reads one
  // key too many fails and does not hang.
  EXPECT_THROW(services.ReadKeyChar(), InputExhausted);
}

TEST_F(ServicesTest, ReadKeyCharShowsTheScreenBeforeWaiting) {
  services.WriteAtAbsolute("Press a key", 12, 30, 0x1E);
  services.ShowBlockCursor();
  services.MoveCursor(12, 42);
  terminal.Press(keys::Enter);

  EXPECT_EQ(services.ReadKeyChar(), 13);

  // The test never asks for the screen to be shown. The terminal has the final cells and cursor
  // because ReadKeyChar presents them before it waits, so a prompt needs no separate call.
  EXPECT_EQ(terminal.LastCells(), services.Cells());
  EXPECT_EQ(terminal.LastCursor(), (CursorState{CursorShape::Block, 12, 42}));
}

TEST_F(ServicesTest, CtrlCStopsWhileStopOnCtrlBreakIsOn) {
  terminal.Press(keys::CtrlC);
  // The flag is on by default, so the key is never returned as a character and the exception
  // unwinds through the caller.
  EXPECT_THROW(services.ReadKeyChar(), CtrlBreakStop);
}

TEST_F(ServicesTest, CtrlCIsTheCharacter3WhileStopOnCtrlBreakIsOff) {
  services.StopOnCtrlBreak = false;
  terminal.Press(keys::CtrlC);
  // A second key shows that reading goes on normally after the character 3, with nothing lost or
  // left pending.
  terminal.Type("x");
  EXPECT_EQ(services.ReadKeyChar(), 3);
  EXPECT_EQ(services.ReadKeyChar(), 'x');
}

TEST_F(ServicesTest, PauseShowsTheScreenThenWaitsOnTheClock) {
  services.WriteAtAbsolute("*", 5, 5, 0x0E);
  services.Pause(250);
  services.Pause(10);

  // The two pauses add up to 250 + 10 = 260 on the terminal's clock. Each one presents the screen
  // once and sleeps once, however short it is.
  EXPECT_EQ(terminal.ClockMilliseconds(), 260);
  EXPECT_EQ(terminal.SleepCount(), 2u);
  EXPECT_EQ(terminal.PresentCount(), 2u);
  EXPECT_EQ(terminal.LastCells(), services.Cells());
}

TEST_F(ServicesTest, BeepRingsTheTerminalBell) {
  services.Beep();
  services.Beep();
  EXPECT_EQ(terminal.Bells(), 2u);
}

// --- attributes ---

TEST_F(ServicesTest, ColourDisplayKeepsEveryAttribute) {
  // The counter is an int that is cast inside the loop, so the end value 256 does not have to fit
  // into an Attribute.
  for (int value = 0; value < 256; ++value) {
    const auto attribute = static_cast<Attribute>(value);
    EXPECT_EQ(services.MapAttribute(attribute), attribute);
  }
}

struct MonochromeCase {
  const char* name;
  Attribute colour;
  Attribute monochrome;
  friend void PrintTo(const MonochromeCase& c, std::ostream* out) { *out << c.name; }
};

class MonochromeMapping : public ::testing::TestWithParam<MonochromeCase> {};

// In the cases below, backgrounds 0 and 1 become black and 4, 5 and 7 become grey. The intensity
// and blink bits survive, blue on black keeps its 1, which shows as an underline, and equal
// foreground and background on blue gives 0x00.
TEST_P(MonochromeMapping, GivesAReadableMonochromeAttribute) {
  HeadlessTerminal terminal{ColourMode::Monochrome};
  Services services{terminal};
  EXPECT_EQ(services.MapAttribute(GetParam().colour), GetParam().monochrome);
}

// For example, 0x9E is blink, background 1 and bright foreground, which gives 0x80 + 0x0F = 0x8F.
// 0xCE is blink, background 4 and bright foreground, which gives 0x80 + 0x70 + 0x08 = 0xF8.
INSTANTIATE_TEST_SUITE_P(
    Attributes, MonochromeMapping,
    ::testing::Values(
        MonochromeCase{"Normal", 0x07, 0x07}, MonochromeCase{"Bright", 0x0F, 0x0F},
        MonochromeCase{"CyanOnBlack", 0x03, 0x07}, MonochromeCase{"LightCyanOnBlack", 0x0B, 0x0F},
        MonochromeCase{"BlueOnBlackUnderlined", 0x01, 0x01},
        MonochromeCase{"LightBlueOnBlackUnderlined", 0x09, 0x09},
        MonochromeCase{"BlackOnBlack", 0x00, 0x00},
        MonochromeCase{"BlueOnBlueInvisible", 0x11, 0x00},
        MonochromeCase{"YellowOnBlue", 0x1E, 0x0F}, MonochromeCase{"YellowOnMagenta", 0x5E, 0x78},
        MonochromeCase{"BlackOnGrey", 0x70, 0x70}, MonochromeCase{"RedOnRed", 0x44, 0x70},
        MonochromeCase{"LightCyanOnRed", 0x4B, 0x78}, MonochromeCase{"BlinkKept", 0x9E, 0x8F},
        MonochromeCase{"BlinkOnLightBackgroundKept", 0xCE, 0xF8}),
    test_support::CaseName{});

// WriteAt maps whatever it is given, so a value that was mapped earlier may pass through a second
// time and must come out unchanged, as 0x78 does after 0x5E.
TEST(MonochromeAttributes, MapToThemselvesOnceMapped) {
  HeadlessTerminal terminal{ColourMode::Monochrome};
  Services services{terminal};
  for (int value = 0; value < 256; ++value) {
    const Attribute mapped = services.MapAttribute(static_cast<Attribute>(value));
    EXPECT_EQ(services.MapAttribute(mapped), mapped) << "attribute " << value;
  }
}

TEST(MonochromeAttributes, KeepTheMenuHighlightApartFromItsItems) {
  HeadlessTerminal terminal{ColourMode::Monochrome};
  Services services{terminal};
  struct Colours {
    Attribute items, highlighted, selectLetter;
  };
  // In the first set 0x5E maps to 0x78 and both 0x1E and 0x0B to 0x0F; in the second 0x03 maps to
  // 0x07. The highlight and the letter coincide in monochrome, so each is compared only with the
  // items.
  for (const Colours colours : {Colours{0x5E, 0x1E, 0x0B}, Colours{0x03, 0x1E, 0x0B}}) {
    EXPECT_NE(services.MapAttribute(colours.items), services.MapAttribute(colours.highlighted));
    EXPECT_NE(services.MapAttribute(colours.items), services.MapAttribute(colours.selectLetter));
  }
}

TEST(MonochromeAttributes, WindowsMapTheirAttributesWhenDefined) {
  HeadlessTerminal terminal{ColourMode::Monochrome};
  Services services{terminal};
  services.WindowShadows = true;
  services.WindowShadowAttribute = 0x4E;
  WindowHandle window = nullptr;
  ASSERT_TRUE(services.DefineWindow(window, {.left = 5,
                                             .top = 3,
                                             .right = 14,
                                             .bottom = 6,
                                             .framed = true,
                                             .clearOnShow = true,
                                             .windowAttribute = 0x11,
                                             .frameAttribute = 0x5F,
                                             .headerAttribute = 0x1A,
                                             .header = "Hi"}));
  ASSERT_TRUE(services.PopUpWindow(window));

  // The frame's 0x5F becomes 0x78 and the header's 0x1A becomes 0x0F. The last two cells keep 0x07
  // because the shadow does not reach the top row.
  EXPECT_EQ(RowAttributeRuns(services.Cells(), 3, 5, 16), "78*4 0F*2 78*4 07*2");
  // The final run of three is the right frame cell at column 14 and the two shadow cells beside
  // it, which look alike because 0x5F and 0x4E both map to 0x78.
  EXPECT_EQ(RowAttributeRuns(services.Cells(), 4, 5, 16), "78 00*8 78*3");
  EXPECT_EQ(services.TextAttribute(), 0x00);
}

}  // namespace
}  // namespace luntar::screen
