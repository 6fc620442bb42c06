// The fifteen information pages: their windows, texts and hints as they
// appear on the screen, the keys that leave them and turn their pages, and
// the screen and the window services as they are left behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screen/services.h"
#include "screen/testing/headless_terminal.h"
#include "shell/info/info_screens.h"
#include "tests/support/case_name.h"
#include "tests/support/screen_text.h"

namespace luntar::shell {
namespace {

using screen::Attribute;
using screen::CellBuffer;
using screen::CursorShape;
using screen::HeadlessTerminal;
using screen::InputExhausted;
using screen::Rectangle;
using screen::Services;
using screen::WindowHandle;
namespace keys = screen::keys;

using ShowFunction = void (*)(Services&);

// The services as the command loop hands them to a command: settings made at
// start-up, the menu's single-line frame set current, and a backdrop in
// which neighbouring cells differ, so a cell put back in the wrong place shows.
class InfoScreenTest : public ::testing::Test {
 protected:
  InfoScreenTest() {
    services.StopOnCtrlBreak = false;
    services.WindowShadows = true;
    services.WindowShadowAttribute = 1;
    services.currentFrameSet = screen::SingleLineFrameSet;
    for (int row = 1; row <= screen::ScreenRows; ++row) {
      for (int column = 1; column <= screen::ScreenColumns; ++column) {
        // A step right moves the letter by 1 and the attribute by 1, and a step down moves them by
        // 7 and 3. Row 1, column 1 holds 'I' with attribute 4, its right neighbour 'J' with 5, and
        // the cell below it 'P' with 7. The remainder by 128 keeps the attribute's top bit clear.
        services.Cells().At(row, column) = {
            static_cast<std::uint8_t>('A' + (row * 7 + column) % 26),
            static_cast<Attribute>((row * 3 + column) % 128)};
      }
    }
    services.ShowLineCursor();
    // Row 2, column 40 lies away from where the pages put the cursor, and
    // EscRestoresTheScreenAndLeavesNoWindow expects it back here. A change to this position or to
    // the line shape above must be made in the cursor expectations too.
    services.MoveCursor(2, 40);
  }

  // Shows the screen with these keys and returns the screen presented while
  // waiting for the last key read.
  CellBuffer ShownWith(ShowFunction show, const std::vector<screen::KeyPress>& script) {
    // All keys are queued before the call because the screen function returns only once it has
    // read a key that leaves it. The script therefore has to end with such a key, or the terminal
    // runs dry and throws InputExhausted.
    for (const auto& key : script) terminal.Queue(key);
    show(services);
    // These are the cells as last presented to the terminal, not the cells of the services, which
    // by now hold the restored backdrop again.
    return terminal.LastCells();
  }

  // The terminal must be declared before the services, which are constructed with a reference to
  // it. Members are built in this order and destroyed in the reverse one, so the terminal outlives
  // its user.
  HeadlessTerminal terminal;
  Services services{terminal};
};

using screen::Extended;
using screen::Plain;
constexpr screen::KeyPress Esc = Plain(keys::Esc);
// The page keys are extended keys, so they differ from plain characters that carry the same code.
// The tests below send plain 'Q' and 'I' to check that difference.
constexpr screen::KeyPress PgDn = Extended(keys::PgDn);
constexpr screen::KeyPress PgUp = Extended(keys::PgUp);

// --- what each page shows -------------------------------------------------

struct Hint {
  // Both count from 1 inside the frame, so adding them to the window's top and left gives the
  // screen position. In a window at column 5, row 5, a hint at row 8, column 2 stands on screen
  // row 13, column 7.
  int row, column;
  // Trailing blanks belong to the hint: their cells must have the text colour, while blanks
  // outside a hint and after the text must have the window colour.
  std::string_view text;
};

// One expected page. The rectangle is given as left, top, right, bottom in screen cells and
// includes the frame, while text rows and hints are given in inside coordinates.
struct PageCase {
  std::string_view name;
  ShowFunction show;
  std::vector<screen::KeyPress> keysToPage;  // from the menu to this page
  Rectangle window;
  // Blanks at either end count as part of the header, both for centring it and for the cells that
  // take the header colour.
  std::string_view header;
  // The window attribute is that of the cleared inside and the text attribute that of printed
  // characters, so a page can leave its blanks and its text in different colours.
  Attribute windowAttribute, frameAttribute, headerAttribute, textAttribute;
  bool hidesCursor;
  // Inside rows, with both ends included. Rows in no run must hold nothing but blanks and hints,
  // so moving a paragraph means changing these runs.
  std::vector<std::pair<int, int>> textRows;  // runs of rows, first and last
  // The length in characters of the longest text row, counted from inside column 2 and leaving
  // hints out.
  int longestLine;
  std::vector<Hint> hints;
  bool mouse = false;  // shown while the terminal reports the mouse
};

// GoogleTest finds this overload through the namespace of the argument and prints the page's name
// in failure messages instead of the raw bytes of the struct.
void PrintTo(const PageCase& page, std::ostream* out) { *out << page.name; }

// clang-format off
const std::vector<PageCase>& PageCases() {
  // The table is built on the first call and lives until the program ends, so references to its
  // pages stay valid in the tests. Second pages are reached from the first with PgDn, and How to
  // use stands here twice, without and with the mouse. Each hint is on the last inside row: a
  // window from row 5 to row 24 has 24 - 5 - 1 = 18 inside rows, and its hint is on row 18.
  static const std::vector<PageCase> cases = {
      {"HowToUse", ShowHowToUse, {}, {5, 5, 50, 14}, " Using Luntar 1 ", 0x31, 0x50, 0x78,
       0x30, true, {{1, 6}}, 40,
       {{8, 2, "<ESC> to return.                        "}}},
      {"HowToUseWithMouse", ShowHowToUse, {}, {5, 5, 50, 14}, " Using Luntar 1 ", 0x31, 0x50,
       0x78, 0x30, true, {{1, 6}}, 40, {{8, 2, "<ESC> to return.                        "}}, true},
      {"Miscellaneous", ShowMiscellaneous, {}, {5, 5, 51, 24}, "Miscellaneous", 0x22, 0x0C, 0x0C,
       0x20, false, {{1, 5}, {7, 11}, {13, 14}, {16, 16}}, 44, {{18, 2, "<ESC> to return"}}},
      {"About", ShowAbout, {}, {15, 7, 60, 22}, "About Luntar 1", 0x55, 0x60, 0x60, 0x5F, true,
       {{1, 8}, {10, 12}}, 41, {{14, 2, "<ESC> to return."}, {14, 30, "Version 1.11"}}},
      {"HebrewCalendarPage1", ShowHebrewCalendarPage1, {}, {5, 5, 75, 22},
       "About the Hebrew Calendar", 0x66, 0x02, 0x4F, 0x60, true, {{1, 14}}, 68,
       {{16, 2, "<ESC> to return"}, {16, 60, "<PgDn>"}}},
      {"HebrewCalendarPage2", ShowHebrewCalendarPage1, {PgDn}, {5, 5, 75, 22},
       "About the Hebrew Calendar", 0x66, 0x02, 0x4F, 0x60, true, {{1, 8}, {10, 12}}, 67,
       {{16, 2, "<ESC> to return"}, {16, 60, "<PgUp>"}}},
      {"Molad", ShowMolad, {}, {8, 5, 77, 23}, "About the Molad of Tishri", 0x55, 0x05, 0x06,
       0x5E, true, {{1, 15}}, 67, {{17, 2, "<ESC> to return. "}}},
      {"OverviewPage1", ShowOverviewPage1, {}, {4, 4, 75, 24}, "About Gods Holy Days", 0x55,
       0x05, 0x06, 0x5F, true, {{1, 12}, {14, 17}}, 69,
       {{19, 2, "<ESC> to return. "}, {19, 53, "<PgDn> for more. "}}},
      {"OverviewPage2", ShowOverviewPage1, {PgDn}, {4, 4, 75, 24}, "About Gods Holy Days", 0x55,
       0x05, 0x06, 0x5F, true, {{2, 10}, {12, 17}}, 69,
       {{19, 2, "<ESC> to return. "}, {19, 63, "<PgUp>"}}},
      {"Passover", ShowPassover, {}, {8, 5, 75, 21}, "About Passover", 0x0E, 0x7C, 0x7C, 0x0E,
       true, {{1, 9}, {11, 13}}, 64, {{15, 2, "<ESC> to return. "}}},
      {"UnleavenedBread", ShowUnleavenedBread, {}, {8, 5, 75, 22}, "About Unleavened Bread", 0x77,
       0x7C, 0x7C, 0x71, true, {{1, 8}, {10, 14}}, 64, {{16, 2, "<ESC> to return. "}}},
      {"Pentecost", ShowPentecost, {}, {15, 10, 76, 23}, "About Pentecost", 0x22, 0x02, 0x02, 0x2F,
       true, {{1, 6}, {8, 10}}, 59, {{12, 2, "<ESC> to return. "}}},
      {"Trumpets", ShowTrumpets, {}, {2, 9, 75, 24}, "About Trumpets", 0x44, 0x0F, 0x0F, 0x4F,
       true, {{1, 12}}, 71, {{14, 2, "<ESC> to return. "}}},
      {"Atonement", ShowAtonement, {}, {10, 10, 75, 24}, "About Atonement", 0x33, 0x7C, 0x7C, 0x30,
       true, {{1, 8}, {10, 11}}, 63, {{13, 2, "<ESC> to return. "}}},
      {"Tabernacles", ShowTabernacles, {}, {8, 5, 75, 20}, "About Tabernacles", 0x1E, 0x7C, 0x7C,
       0x1E, true, {{1, 12}}, 64, {{14, 2, "<ESC> to return. "}}},
      {"LastGreatDay", ShowLastGreatDay, {}, {20, 10, 75, 21}, "About the Last Great Day", 0x11,
       0x57, 0x7C, 0x1B, true, {{1, 8}}, 52, {{10, 2, "<ESC> to return. "}}},
  };
  return cases;
}
// clang-format on

class InfoPageTest : public InfoScreenTest, public ::testing::WithParamInterface<PageCase> {
 protected:
  // The mouse setting has to be made before the page is drawn. The Esc added at the end is the
  // last key read, so the returned screen is the page that keysToPage leads to: for a second page
  // the script is PgDn, Esc, and the screen waiting for Esc is page 2.
  CellBuffer ShownPage() {
    terminal.SetMouseReports(GetParam().mouse);
    std::vector<screen::KeyPress> script = GetParam().keysToPage;
    script.push_back(Esc);
    return ShownWith(GetParam().show, script);
  }
};

// Takes an inside row, not a screen row. With the runs 1 to 5 and 7 to 11, rows 5 and 7 are text
// rows and row 6 is not.
bool IsTextRow(const PageCase& page, int row) {
  return std::any_of(page.textRows.begin(), page.textRows.end(),
                     [row](const auto& run) { return row >= run.first && row <= run.second; });
}

// Gives the hint that covers an inside cell, or null when there is none. A hint of 16 characters
// at column 2 covers columns 2 to 17. The pointer leads into the page's own list and is valid as
// long as the page is.
const Hint* HintAt(const PageCase& page, int row, int column) {
  for (const Hint& hint : page.hints) {
    if (row == hint.row && column >= hint.column &&
        column < hint.column + static_cast<int>(hint.text.size())) {
      return &hint;
    }
  }
  return nullptr;
}

TEST_P(InfoPageTest, FrameAndHeaderInTheirColours) {
  const PageCase& page = GetParam();
  const CellBuffer shown = ShownPage();
  const Rectangle& w = page.window;
  const screen::MenuBoxChars& set = screen::SingleLineFrameSet;

  const int width = w.right - w.left + 1;
  // The header is centred in the full width, frame corners included, and an odd cell left over
  // goes to the right. A window from column 8 to 77 is 70 wide, so a header of 25 characters
  // starts at 8 + 45 / 2 = 30, with 22 cells before it and 23 after it.
  const int headerStart = w.left + (width - static_cast<int>(page.header.size())) / 2;
  EXPECT_EQ(test_support::RowText(shown, w.top, headerStart,
                                  headerStart + static_cast<int>(page.header.size()) - 1),
            page.header);
  for (int column = w.left; column <= w.right; ++column) {
    const bool inHeader =
        column >= headerStart && column < headerStart + static_cast<int>(page.header.size());
    const auto& top = shown.At(w.top, column);
    const auto& bottom = shown.At(w.bottom, column);
    EXPECT_EQ(top.attribute, inHeader ? page.headerAttribute : page.frameAttribute)
        << "top frame, column " << column;
    EXPECT_EQ(bottom.attribute, page.frameAttribute) << "bottom frame, column " << column;
    // The corners have had their colour checked by now, but they hold other characters than the
    // horizontal line, so those are compared after the loop.
    if (column == w.left || column == w.right) continue;
    // The characters under the header were already compared as one text above, so only the line on
    // both sides of it is left to check.
    if (!inHeader) {
      EXPECT_EQ(top.character, set.horizontal) << "top frame, column " << column;
    }
    EXPECT_EQ(bottom.character, set.horizontal) << "bottom frame, column " << column;
  }
  EXPECT_EQ(shown.At(w.top, w.left).character, set.topLeft);
  EXPECT_EQ(shown.At(w.top, w.right).character, set.topRight);
  EXPECT_EQ(shown.At(w.bottom, w.left).character, set.bottomLeft);
  EXPECT_EQ(shown.At(w.bottom, w.right).character, set.bottomRight);
  // The top and bottom rows are left out because the loop above covers them. Here whole cells are
  // compared, character and attribute together.
  for (int row = w.top + 1; row < w.bottom; ++row) {
    for (const int column : {w.left, w.right}) {
      EXPECT_EQ(shown.At(row, column), (screen::Cell{set.vertical, page.frameAttribute}))
          << "side frame, row " << row << ", column " << column;
    }
  }
}

TEST_P(InfoPageTest, HintsStandAtTheirPlaces) {
  const PageCase& page = GetParam();
  const CellBuffer shown = ShownPage();
  for (const Hint& hint : page.hints) {
    // No 1 is subtracted, since inside row 1 is the row just below the frame, at top + 1.
    const int row = page.window.top + hint.row;
    const int left = page.window.left + hint.column;
    const int right = left + static_cast<int>(hint.text.size()) - 1;
    EXPECT_EQ(test_support::RowText(shown, row, left, right), hint.text);
    for (int column = left; column <= right; ++column) {
      EXPECT_EQ(shown.At(row, column).attribute, page.textAttribute)
          << "hint \"" << hint.text << "\", column " << column;
    }
  }
}

// Every text row starts at inside column 2 and fits; the longest has the
// page's length; every other cell of the inside is blank in the window colour.
TEST_P(InfoPageTest, TextRowsLengthsAndColours) {
  const PageCase& page = GetParam();
  const CellBuffer shown = ShownPage();
  const int insideLeft = page.window.left + 1;
  // Both frame columns are taken off: a window from column 5 to 50 has 44 inside columns.
  const int insideWidth = page.window.right - page.window.left - 1;
  int longest = 0;
  for (int row = 1; row <= page.window.bottom - page.window.top - 1; ++row) {
    const int screenRow = page.window.top + row;
    int lastText = 0;  // inside column of the last non-blank character outside the hints
    for (int column = 1; column <= insideWidth; ++column) {
      const auto& cell = shown.At(screenRow, insideLeft + column - 1);
      // Hint cells are skipped so that the hint row, which belongs to no text run, still counts as
      // empty. The loop runs over the whole width, so the last match wins and gaps between words
      // don't end the text.
      if (HintAt(page, row, column) == nullptr && cell.character != ' ') lastText = column;
    }
    // The trace adds the row's number and contents to each failure below, since the checks
    // themselves report only single cells.
    SCOPED_TRACE("inside row " + std::to_string(row) + ": \"" +
                 test_support::RowText(shown, screenRow, insideLeft, page.window.right - 1) + "\"");
    if (!IsTextRow(page, row)) {
      EXPECT_EQ(lastText, 0) << "a row that should hold no text";
    } else {
      EXPECT_EQ(shown.At(screenRow, insideLeft).character, ' ') << "column 1 stays blank";
      EXPECT_NE(shown.At(screenRow, insideLeft + 1).character, ' ')
          << "the text starts in column 2";
      // The text starts in column 2, so its length is one less than its last column: text that
      // ends in column 41 is 40 characters long.
      longest = std::max(longest, lastText - 1);
    }
    for (int column = 1; column <= insideWidth; ++column) {
      if (HintAt(page, row, column) != nullptr) continue;
      const auto& cell = shown.At(screenRow, insideLeft + column - 1);
      if (cell.character != ' ') {
        EXPECT_EQ(cell.attribute, page.textAttribute) << "text at column " << column;
      } else if (column > lastText) {
        // Only blanks after the last character are held to the window colour. Blanks between words
        // and in column 1 of a text row may have either colour. On a row without text lastText is
        // 0, so every cell outside the hints is checked.
        EXPECT_EQ(cell.attribute, page.windowAttribute) << "cleared inside at column " << column;
      }
    }
  }
  // The comparison is exact, so a longest line that grows or shrinks fails even when it still fits
  // the window.
  EXPECT_EQ(longest, page.longestLine);
}

TEST_P(InfoPageTest, CursorHiddenWhileShownUnlessTheScreenKeepsIt) {
  const PageCase& page = GetParam();
  ShownPage();
  // The cursor as presented with the last screen, while the page still waits for Esc. Afterwards
  // the services' own cursor has moved back, so it can't be used for this check.
  const auto cursor = terminal.LastCursor();
  if (page.hidesCursor) {
    // Only the shape matters here: the position of a hidden cursor is left unchecked.
    EXPECT_EQ(cursor.shape, CursorShape::Hidden);
  } else {
    // Left as it was, in the first cell inside the window.
    EXPECT_EQ(cursor,
              (screen::CursorState{CursorShape::Line, page.window.top + 1, page.window.left + 1}));
  }
}

TEST_P(InfoPageTest, EscRestoresTheScreenAndLeavesNoWindow) {
  const PageCase& page = GetParam();
  // The cells are copied before the page is shown, because the showing changes the buffer that the
  // services refer to.
  const CellBuffer before = services.Cells();
  const std::size_t windowsBefore = services.DefinedWindowCount();
  ShownPage();
  EXPECT_EQ(services.Cells(), before);
  EXPECT_EQ(services.WindowStackDepth(), 0u);
  EXPECT_EQ(services.DefinedWindowCount(), windowsBefore);
  EXPECT_EQ(services.CurrentWindow(), Rectangle{});
  // The position returns to row 2, column 40, but the shape does not: a page that hides the cursor
  // leaves it hidden, and a caller that needs it has to show it again.
  EXPECT_EQ(
      services.Cursor(),
      (screen::CursorState{page.hidesCursor ? CursorShape::Hidden : CursorShape::Line, 2, 40}));
}

// Each of the sixteen cases runs through all five parameterised tests above, so a page added to
// the table is covered without further code.
INSTANTIATE_TEST_SUITE_P(AllPages, InfoPageTest, ::testing::ValuesIn(PageCases()),
                         test_support::CaseName{});

// With the mouse, How to use also says how to click and select text, in
// the same rows; every other page shows exactly what it shows without.
TEST_F(InfoScreenTest, TheMouseChangesOnlyTheWordingOfHowToUse) {
  // Columns 6 to 49 and rows 6 to 11 are the inside of the window from 5, 5 to 50, 14, cut down to
  // text rows 1 to 6. The frame and the hint row are left out.
  const auto insideRows = [](const CellBuffer& shown) {
    return test_support::RectangleText(shown, 6, 6, 49, 11);
  };
  const std::string plain = insideRows(ShownWith(ShowHowToUse, {Esc}));
  terminal.SetMouseReports(true);
  const std::string withMouse = insideRows(ShownWith(ShowHowToUse, {Esc}));
  EXPECT_NE(withMouse.find("Shift and drag the mouse to select text."), std::string::npos)
      << withMouse;
  EXPECT_EQ(plain.find("mouse"), std::string::npos) << plain;
  for (const PageCase& page : PageCases()) {
    // Comparing the function skips both How to use entries of the table, with and without the
    // mouse.
    if (page.show == ShowHowToUse) continue;
    std::vector<screen::KeyPress> script = page.keysToPage;
    script.push_back(Esc);
    terminal.SetMouseReports(false);
    const CellBuffer without = ShownWith(page.show, script);
    terminal.SetMouseReports(true);
    // Whole screens are compared, backdrop included. That works because each showing puts the
    // backdrop back before the next one starts.
    EXPECT_EQ(ShownWith(page.show, script), without) << page.name;
  }
}

TEST_F(InfoScreenTest, OverviewTableCellsStandInTheirColumns) {
  const CellBuffer shown = ShownWith(ShowOverviewPage1, {PgDn, Esc});
  const std::vector<std::vector<std::string_view>> table = {
      {"FESTIVAL", "HEBREW", "ROMAN"},
      {"--------", "------", "-----"},
      {"Passover", "Nisan 14 (Abib)", "March-April"},
      {"Days of Unleavened Bread", "Nisan 15-21", "March-April"},
      {"Feast of Pentecost", "50 days later", "May-June"},
      {"Feast of Trumpets", "Tishri 1", "Sept.-October"},
      {"Day of Atonement", "Tishri 10", "Sept.-October"},
      {"Feast of Tabernacles", "Tishri 15-21", "Sept.-October"},
      {"Last Great Day", "Tishri 22", "Sept.-October"},
  };
  // The window's frame is at column 4 and row 4, so its inside starts at 5, 5.
  constexpr int insideLeft = 5, insideTop = 5;
  const int columns[] = {2, 31, 56};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const int row = insideTop + 1 + static_cast<int>(i);  // table rows 2 to 10
    // 70 is the inside width, 75 - 4 - 1. Starting from blanks makes the check cover the gaps
    // between the columns as well.
    std::string expected(70, ' ');
    for (std::size_t cell = 0; cell < 3; ++cell) {
      // The columns count from 1 and string positions from 0, so column 31 is position 30. Each
      // cell overwrites as many blanks as it has characters, which keeps the row 70 long.
      expected.replace(static_cast<std::size_t>(columns[cell] - 1), table[i][cell].size(),
                       table[i][cell]);
    }
    EXPECT_EQ(test_support::RowText(shown, row, insideLeft, insideLeft + 69), expected);
  }
}

// --- leaving and turning --------------------------------------------------

struct OnePageCase {
  std::string_view name;
  ShowFunction show;
};

void PrintTo(const OnePageCase& screen, std::ostream* out) { *out << screen.name; }

class OnePageScreenTest : public InfoScreenTest,
                          public ::testing::WithParamInterface<OnePageCase> {};

TEST_P(OnePageScreenTest, EveryKeyButEscIsIgnored) {
  terminal.RecordFrames(true);
  // 'Q' and 'I' have the codes 81 and 73, which are also the scan codes of PgDn and PgUp. The 'z'
  // behind Esc must stay unread.
  for (const auto key : {Plain('Q'), Plain('I'), Plain(keys::Enter), Plain(keys::CtrlC), Plain(' '),
                         PgDn, PgUp, Extended(keys::Down), Esc, Plain('z')}) {
    terminal.Queue(key);
  }
  GetParam().show(services);

  EXPECT_EQ(terminal.PendingKeys(), 1u) << "the key after Esc is left for the menu";
  const auto& frames = terminal.Frames();
  // Eight ignored keys and Esc make nine waits. An extended key counts as one, although its two
  // codes are read separately.
  ASSERT_EQ(frames.size(), 9u) << "one wait for each key up to Esc";
  for (std::size_t i = 1; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].cells, frames[0].cells) << "after key " << i;
  }
}

// Codes are read one at a time and only Esc's code ends the wait, so the
// second half of an extended key ends it when that scan code is 27.
TEST_P(OnePageScreenTest, ExtendedKeyWithScanCode27Leaves) {
  const CellBuffer before = services.Cells();
  terminal.Queue(Extended(keys::Esc));
  // This key shows that the extended key was taken as a whole and that nothing after it was read.
  terminal.Queue(Plain('z'));
  GetParam().show(services);
  EXPECT_EQ(terminal.PendingKeys(), 1u);
  EXPECT_EQ(services.Cells(), before);
}

// The screens define their window anew for each showing, so each showing must also release it. A
// single window left behind per call would raise the count by 100 here.
TEST_P(OnePageScreenTest, ShownAHundredTimesDefinesNoMoreWindows) {
  const std::size_t windowsBefore = services.DefinedWindowCount();
  for (int i = 0; i < 100; ++i) {
    terminal.Queue(Esc);
    GetParam().show(services);
  }
  EXPECT_EQ(services.DefinedWindowCount(), windowsBefore);
  EXPECT_EQ(services.WindowStackDepth(), 0u);
}

// The two-page screens can't join this list: PgDn turns their page, so their frames would not stay
// equal.
INSTANTIATE_TEST_SUITE_P(AllOnePageScreens, OnePageScreenTest,
                         ::testing::Values(OnePageCase{"HowToUse", ShowHowToUse},
                                           OnePageCase{"Miscellaneous", ShowMiscellaneous},
                                           OnePageCase{"About", ShowAbout},
                                           OnePageCase{"Molad", ShowMolad},
                                           OnePageCase{"Passover", ShowPassover},
                                           OnePageCase{"UnleavenedBread", ShowUnleavenedBread},
                                           OnePageCase{"Pentecost", ShowPentecost},
                                           OnePageCase{"Trumpets", ShowTrumpets},
                                           OnePageCase{"Atonement", ShowAtonement},
                                           OnePageCase{"Tabernacles", ShowTabernacles},
                                           OnePageCase{"LastGreatDay", ShowLastGreatDay}),
                         test_support::CaseName{});

// A screen of two pages, with an entry function for each page.
struct TwoPageCase {
  std::string_view name;
  ShowFunction showPage1, showPage2;
};

void PrintTo(const TwoPageCase& screen, std::ostream* out) { *out << screen.name; }

class TwoPageScreenTest : public InfoScreenTest, public ::testing::WithParamInterface<TwoPageCase> {
 protected:
  // The page each presented frame shows: 1, 2, or 0 for anything else.
  std::vector<int> PagesSeen(ShowFunction show, const std::vector<screen::KeyPress>& script) {
    const CellBuffer backdrop = services.Cells();
    // Two reference screens, taken over the same backdrop as the script below, so that each
    // recorded frame can be matched cell by cell.
    const CellBuffer page1 = ShownWith(GetParam().showPage1, {Esc});
    const CellBuffer page2 = ShownWith(GetParam().showPage1, {PgDn, Esc});
    // If both pages looked alike, every frame would be reported as page 1 and the results would
    // mean nothing.
    EXPECT_NE(page1, page2);

    terminal.RecordFrames(true);
    // Recording stays on after the first call, so a later call in the same test may find older
    // frames in the list. Counting starts behind them.
    const std::size_t first = terminal.Frames().size();
    ShownWith(show, script);
    EXPECT_EQ(services.Cells(), backdrop) << "the screen as it was before";
    EXPECT_EQ(services.WindowStackDepth(), 0u);
    std::vector<int> pages;
    for (std::size_t i = first; i < terminal.Frames().size(); ++i) {
      const CellBuffer& frame = terminal.Frames()[i].cells;
      pages.push_back(frame == page1 ? 1 : frame == page2 ? 2 : 0);
    }
    return pages;
  }
};

struct TurnCase {
  std::string_view name;
  std::vector<screen::KeyPress> script;
  std::vector<int> pagesSeen;  // one presented frame for each key read
};

TEST_P(TwoPageScreenTest, PageKeysTurnAndOtherKeysAreIgnored) {
  // The plain 'Q' and 'I' share their codes with PgDn and PgUp, so these cases show that the
  // screens tell plain keys from extended ones. Scan code 27 is ignored here, although it leaves a
  // one-page screen.
  const std::vector<TurnCase> cases = {
      {"Esc on the first page returns", {Esc}, {1}},
      {"PgDn turns to the second page", {PgDn, Esc}, {1, 2}},
      {"PgUp turns back to the first page", {PgDn, PgUp, Esc}, {1, 2, 1}},
      {"PgUp, plain Q and I, scan 27 and Enter do nothing on the first page",
       {PgUp, Plain('Q'), Plain('I'), Extended(keys::Esc), Plain(keys::Enter), Esc},
       {1, 1, 1, 1, 1, 1}},
      {"PgDn, plain I and Q do nothing on the second page",
       {PgDn, PgDn, Plain('I'), Plain('Q'), Extended(keys::Down), Esc},
       {1, 2, 2, 2, 2, 2}},
      {"turning back and forth, then Esc", {PgDn, PgUp, PgDn, PgUp, PgDn, Esc}, {1, 2, 1, 2, 1, 2}},
  };
  // All cases run on the same services, so each showing has to restore the screen for the next one
  // to start from the same backdrop.
  for (const TurnCase& turn : cases) {
    SCOPED_TRACE(turn.name);
    EXPECT_EQ(PagesSeen(GetParam().showPage1, turn.script), turn.pagesSeen);
  }
}

TEST_P(TwoPageScreenTest, SecondPageShownFirstTurnsBackWithPgUp) {
  // PgDn has no effect on the second page, so the first two frames both show page 2. PgUp then
  // turns to page 1, and Esc leaves from there.
  EXPECT_EQ(PagesSeen(GetParam().showPage2, {PgDn, PgUp, Esc}), (std::vector<int>{2, 2, 1}));
}

TEST_P(TwoPageScreenTest, AHundredTurnsDefineNoMoreWindowsThanOne) {
  const std::size_t windowsBefore = services.DefinedWindowCount();
  const auto showTurning = [&](int turns) {
    // Even steps send PgDn and odd ones PgUp. One turn leaves from the second page, and a hundred
    // turns end on PgUp and leave from the first, so both ways out are covered.
    for (int i = 0; i < turns; ++i) terminal.Queue(i % 2 == 0 ? PgDn : PgUp);
    terminal.Queue(Esc);
    GetParam().showPage1(services);
    return services.DefinedWindowCount();
  };
  const std::size_t afterOneTurn = showTurning(1);
  const std::size_t afterAHundredTurns = showTurning(100);
  EXPECT_LE(afterAHundredTurns, afterOneTurn);
  EXPECT_EQ(afterAHundredTurns, windowsBefore) << "nothing outlives the showing";
  EXPECT_EQ(services.WindowStackDepth(), 0u);
}

TEST_P(TwoPageScreenTest, WhileTurningOnlyThePageOnScreenIsDefined) {
  const std::size_t windowsBefore = services.DefinedWindowCount();
  // Fifty pairs make a hundred turns and end on the first page. No Esc follows, so the exception
  // interrupts the showing and leaves its window up, which lets the counts below be taken in the
  // middle of it.
  for (int i = 0; i < 50; ++i) {
    terminal.Queue(PgDn);
    terminal.Queue(PgUp);
  }
  // The script runs out while the first page waits for its next key.
  EXPECT_THROW(GetParam().showPage1(services), InputExhausted);
  EXPECT_EQ(services.WindowStackDepth(), 1u);
  // One window more than before: each turn has to release the page it leaves before or while it
  // defines the next.
  EXPECT_EQ(services.DefinedWindowCount(), windowsBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(BothTwoPageScreens, TwoPageScreenTest,
                         ::testing::Values(TwoPageCase{"HebrewCalendar", ShowHebrewCalendarPage1,
                                                       ShowHebrewCalendarPage2},
                                           TwoPageCase{"Overview", ShowOverviewPage1,
                                                       ShowOverviewPage2}),
                         test_support::CaseName{});

// The shell defines its own windows once and keeps their handles; the
// screens must not release them.
TEST_F(InfoScreenTest, WindowsDefinedByOthersSurvive) {
  WindowHandle selectYear = nullptr;
  services.DefineWindow(selectYear, {.left = 1,
                                     .top = 5,
                                     .right = 40,
                                     .bottom = 10,
                                     .framed = true,
                                     .clearOnShow = true,
                                     .windowAttribute = 0x11,
                                     .frameAttribute = 0x5F,
                                     .headerAttribute = 0x4E,
                                     .header = "Select Year"});
  for (const PageCase& page : PageCases()) {
    for (const auto& key : page.keysToPage) terminal.Queue(key);
    terminal.Queue(Esc);
    page.show(services);
  }
  // The one window left is the one defined above; those of all the pages shown in between are
  // gone.
  EXPECT_EQ(services.DefinedWindowCount(), 1u);
  // The count alone would not show which window survived, so the kept handle is put on the screen
  // and must come back as the top of the stack.
  EXPECT_TRUE(services.PopUpWindow(selectYear));
  EXPECT_EQ(services.PopDownWindow(), selectYear);
}

}  // namespace
}  // namespace luntar::shell
