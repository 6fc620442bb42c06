// The title picture: its frame, letters, underline and notice, painted cell
// by cell with a pause before each, without touching the keyboard.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screen/services.h"
#include "screen/testing/headless_terminal.h"
#include "shell/info/title_screen.h"
#include "tests/support/screen_text.h"

namespace luntar::shell {
namespace {

using screen::Attribute;
using screen::CellBuffer;
using screen::HeadlessTerminal;
using screen::Services;

// Foreground and background are the same colour, so a stroke cell shows as a solid block whatever
// character it holds.
constexpr Attribute StrokeAttribute = 0x77;
constexpr Attribute BlankOnBlue = 0x17;  // the text attribute after start-up
constexpr std::string_view Notice = "Holy Days of the fixed Hebrew calendar";

using CellSet = std::set<std::pair<int, int>>;  // (row, column)

// Looks at the attribute alone. In a set each cell counts once, which lets the tests compare its
// size with the number of pauses.
CellSet CellsInAttribute(const CellBuffer& cells, Attribute attribute) {
  CellSet found;
  for (int row = 1; row <= screen::ScreenRows; ++row) {
    for (int column = 1; column <= screen::ScreenColumns; ++column) {
      if (cells.At(row, column).attribute == attribute) found.insert({row, column});
    }
  }
  return found;
}

// The screen as start-up leaves it for the title: cleared blue is yet to
// come, so the backdrop is stray text that the title must clear away.
class TitleScreenTest : public ::testing::Test {
 protected:
  // Every cell starts with a character and attribute that the title does not use, so a cell it
  // fails to clear shows up. Setting the background to 1 turns the text attribute 0x07 into 0x17,
  // the blue that the title clears with.
  TitleScreenTest() {
    for (int row = 1; row <= screen::ScreenRows; ++row) {
      for (int column = 1; column <= screen::ScreenColumns; ++column) {
        services.Cells().At(row, column) = {'x', 0x07};
      }
    }
    services.HideCursor();
    services.SetTextBackground(1);
  }

  // Must stay declared before services, which is constructed on it.
  HeadlessTerminal terminal;
  Services services{terminal};
};

// All four bounds are inclusive. Their order is top, left, bottom, right, unlike the left, top,
// right, bottom that DrawTitleScreen takes.
struct Region {
  int top, left, bottom, right;
  bool Contains(int row, int column) const {
    return row >= top && row <= bottom && column >= left && column <= right;
  }
};
constexpr Region NameRegion{5, 8, 13, 73};
constexpr Region UnderlineRegion{15, 8, 15, 73};
constexpr Region NumeralRegion{17, 45, 23, 71};

// The columns of a region that hold painted cells, grouped into runs: one
// run per letter.
std::vector<std::pair<int, int>> LetterColumns(const CellSet& painted, const Region& region) {
  // A column counts as used when any row of the region is painted in it. The open middle of the U
  // is thus held together by its bottom stroke, and a run breaks only at a column that is blank
  // from top to bottom.
  std::vector<std::pair<int, int>> letters;
  for (int column = region.left; column <= region.right; ++column) {
    bool used = false;
    for (int row = region.top; row <= region.bottom; ++row) {
      used = used || painted.count({row, column});
    }
    if (!used) continue;
    // Directly right of the last run, so the same letter goes on; otherwise a new run starts.
    if (!letters.empty() && letters.back().second == column - 1) {
      letters.back().second = column;
    } else {
      letters.push_back({column, column});
    }
  }
  return letters;
}

TEST_F(TitleScreenTest, EveryStrokeCellLiesInTheNameTheUnderlineOrTheNumeral) {
  DrawTitleScreen(services, 1, 1, 80, 24);
  const CellSet painted = CellsInAttribute(services.Cells(), StrokeAttribute);
  ASSERT_FALSE(painted.empty());
  // Both start values lie outside the name's rows 5 to 13, so the first cell found replaces them.
  int rowsMin = 99, rowsMax = 0;
  for (const auto& [row, column] : painted) {
    EXPECT_TRUE(NameRegion.Contains(row, column) || UnderlineRegion.Contains(row, column) ||
                NumeralRegion.Contains(row, column))
        << "row " << row << ", column " << column;
    EXPECT_EQ(services.Cells().At(row, column).character, ' ') << "painted cells are blank";
    if (NameRegion.Contains(row, column)) {
      rowsMin = std::min(rowsMin, row);
      rowsMax = std::max(rowsMax, row);
    }
  }
  // The containment check above would also pass for a name that is too small; these two make it
  // fill its full height.
  EXPECT_EQ(rowsMin, 5);
  EXPECT_EQ(rowsMax, 13);
  for (int column = 8; column <= 73; ++column) {
    EXPECT_TRUE(painted.count({15, column})) << "underline, column " << column;
  }
}

TEST_F(TitleScreenTest, LettersFillTheirRegionsWithEvenSpacing) {
  DrawTitleScreen(services, 1, 1, 80, 24);
  const CellSet painted = CellsInAttribute(services.Cells(), StrokeAttribute);
  for (const auto& [name, region, letterCount] :
       {std::tuple{"LUNTAR", NameRegion, 6u}, std::tuple{"ONE", NumeralRegion, 3u}}) {
    SCOPED_TRACE(name);
    const auto letters = LetterColumns(painted, region);
    // Has to be an ASSERT, because the lines below read the first two runs. Letters that touched
    // would merge into one run and show up here as a wrong count.
    ASSERT_EQ(letters.size(), letterCount);
    EXPECT_EQ(letters.front().first, region.left);
    EXPECT_EQ(letters.back().second, region.right);
    // The distance between painted columns is one more than the blanks between them. L ends at
    // column 14 and U begins at 18, which gives 4 for three blank columns; in the numeral it is 3
    // for two.
    const int gap = letters[1].first - letters[0].second;
    EXPECT_GT(gap, 1) << "blank columns between letters";
    for (std::size_t i = 1; i < letters.size(); ++i) {
      EXPECT_EQ(letters[i].first - letters[i - 1].second, gap) << "before letter " << i + 1;
    }
  }
}

// The letter shapes themselves, as a reader sees them.
TEST_F(TitleScreenTest, PictureReadsLuntarOne) {
  DrawTitleScreen(services, 1, 1, 80, 24);
  const CellSet painted = CellsInAttribute(services.Cells(), StrokeAttribute);
  std::string picture;
  // Rows 5 to 23 and columns 8 to 73 take in the name, the underline and the numeral, so the first
  // character of a line is column 8.
  for (int row = 5; row <= 23; ++row) {
    std::string line;
    for (int column = 8; column <= 73; ++column) line += painted.count({row, column}) ? '#' : ' ';
    // Drops trailing blanks so that the expected lines can end at their last '#'. On an empty row
    // the search returns npos, adding 1 wraps it to 0, and the whole line is erased, which gives
    // the bare newlines for rows 14 and 16.
    line.erase(line.find_last_not_of(' ') + 1);
    picture += line + '\n';
  }
  EXPECT_EQ(picture,
            "#         #       #   #       #   #########    #######    #######\n"
            "#         #       #   ##      #       #       #       #   #      #\n"
            "#         #       #   # #     #       #       #       #   #      #\n"
            "#         #       #   #  #    #       #       #       #   #      #\n"
            "#         #       #   #   #   #       #       #########   #######\n"
            "#         #       #   #    #  #       #       #       #   #   #\n"
            "#         #       #   #     # #       #       #       #   #    #\n"
            "#         #       #   #      ##       #       #       #   #     #\n"
            "#######    #######    #       #       #       #       #   #      #\n"
            "\n"
            "##################################################################\n"
            "\n"
            "                                      ######   ##    ##  #######\n"
            "                                     ##    ##  ###   ##  ##\n"
            "                                     ##    ##  ####  ##  ##\n"
            "                                     ##    ##  ## ## ##  ######\n"
            "                                     ##    ##  ##  ####  ##\n"
            "                                     ##    ##  ##   ###  ##\n"
            "                                      ######   ##    ##  #######\n");
}

TEST_F(TitleScreenTest, EachCellIsPaintedAfterItsOwnPause) {
  // Has to be on before drawing, since the frames are taken during the pauses.
  terminal.RecordFrames(true);
  DrawTitleScreen(services, 1, 1, 80, 24);
  const CellSet painted = CellsInAttribute(services.Cells(), StrokeAttribute);

  // Painting a cell twice would add a pause but no new member to the set, so equal counts rule it
  // out.
  EXPECT_EQ(terminal.SleepCount(), painted.size()) << "one pause per cell, no cell twice";
  // Each pause is 10 milliseconds on the terminal's clock.
  EXPECT_EQ(terminal.ClockMilliseconds(), 10 * static_cast<std::int64_t>(painted.size()));
  const auto& frames = terminal.Frames();
  ASSERT_EQ(frames.size(), painted.size()) << "the screen is shown at every pause";
  EXPECT_TRUE(CellsInAttribute(frames.front().cells, StrokeAttribute).empty())
      << "the first pause comes before the first cell";
  // Each frame is taken before its own cell is painted, so neighbouring frames differ by exactly
  // one cell. The last cell is painted after the last frame and appears in none of them.
  for (std::size_t i = 1; i < frames.size(); ++i) {
    const auto before = CellsInAttribute(frames[i - 1].cells, StrokeAttribute);
    const auto after = CellsInAttribute(frames[i].cells, StrokeAttribute);
    EXPECT_EQ(after.size(), before.size() + 1) << "pause " << i;
  }
  for (const auto& frame : frames) {
    EXPECT_EQ(frame.cursor, frames.front().cursor) << "the cursor does not move while painting";
  }
}

TEST_F(TitleScreenTest, FrameOnTheGivenRectangleInWhiteOnBlack) {
  // The second rectangle is drawn over the first on the same screen, and shows that the frame
  // follows the arguments instead of fixed places.
  for (const auto& [left, top, right, bottom] :
       {std::tuple{1, 1, 80, 24}, std::tuple{3, 2, 78, 25}}) {
    SCOPED_TRACE("frame " + std::to_string(left) + "," + std::to_string(top) + "," +
                 std::to_string(right) + "," + std::to_string(bottom));
    DrawTitleScreen(services, left, top, right, bottom);
    const CellBuffer& cells = services.Cells();
    EXPECT_EQ(test_support::RowText(cells, top, left, left + 2), "╒══");
    EXPECT_EQ(test_support::RowText(cells, top, right - 1, right), "═╕");
    EXPECT_EQ(test_support::RowText(cells, bottom, left, left + 1), "╘═");
    EXPECT_EQ(test_support::RowText(cells, bottom, right - 1, right), "═╛");
    EXPECT_EQ(test_support::RowText(cells, top + 1, left, left), "│");
    EXPECT_EQ(test_support::RowText(cells, bottom - 1, right, right), "│");
    std::string topRow = "╒";
    // Added piece by piece because the character takes several bytes in UTF-8, so a std::string
    // filled with one char cannot make the row.
    for (int i = left + 1; i < right; ++i) topRow += "═";
    topRow += "╕";
    EXPECT_EQ(test_support::RowText(cells, top, left, right), topRow) << "no header";
    // The corners and one cell in the middle stand for the whole edge; the middle is column 40 for
    // both rectangles.
    for (const int column : {left, (left + right) / 2, right}) {
      EXPECT_EQ(cells.At(top, column).attribute, 0x0F);
      EXPECT_EQ(cells.At(bottom, column).attribute, 0x0F);
    }
  }
}

TEST_F(TitleScreenTest, EverythingElseIsClearedToBlue) {
  DrawTitleScreen(services, 1, 1, 80, 24);
  const CellBuffer& cells = services.Cells();
  for (int row = 2; row <= 23; ++row) {
    for (int column = 2; column <= 79; ++column) {
      const auto& cell = cells.At(row, column);
      // The notice is 38 characters long and starts at column 2, so it covers columns 2 to 39 of
      // row 23.
      const bool notice = row == 23 && column >= 2 && column < 2 + static_cast<int>(Notice.size());
      if (notice || cell.attribute == StrokeAttribute) continue;
      EXPECT_EQ(cell, (screen::Cell{' ', BlankOnBlue})) << "row " << row << ", column " << column;
    }
  }
  EXPECT_EQ(test_support::RowText(cells, 25), std::string(80, ' ')) << "row 25, below the frame";
}

TEST_F(TitleScreenTest, NoticeOnRow23EndsBeforeTheNumeral) {
  DrawTitleScreen(services, 1, 1, 80, 24);
  const CellBuffer& cells = services.Cells();
  // 2 + 38 - 1 = 39, well short of column 45, where the numeral begins on the same row.
  const int end = 2 + static_cast<int>(Notice.size()) - 1;
  ASSERT_LT(end, 45);
  EXPECT_EQ(test_support::RowText(cells, 23, 2, end), Notice);
  for (int column = 2; column <= end; ++column) {
    // Black on blue: the same background as the cleared screen, with a different foreground.
    EXPECT_EQ(cells.At(23, column).attribute, 0x10) << "column " << column;
  }
  EXPECT_EQ(cells.At(23, end + 1), (screen::Cell{' ', BlankOnBlue}));
}

// The title must leave the queue alone, with an ordinary key as well as an extended one in it.
// Reading afterwards shows that the order is kept too.
TEST_F(TitleScreenTest, KeysTypedBeforehandWaitForTheMenu) {
  terminal.Type("o");
  terminal.PressExtended(screen::keys::Down);
  DrawTitleScreen(services, 1, 1, 80, 24);
  EXPECT_EQ(terminal.PendingKeys(), 2u);
  EXPECT_EQ(services.ReadKeyChar(), 'o');
}

TEST(TitleScreenMonochromeTest, StrokesStayVisibleWithoutColours) {
  HeadlessTerminal terminal(screen::ColourMode::Monochrome);
  Services services(terminal);
  DrawTitleScreen(services, 1, 1, 80, 24);
  // The strokes are looked up by their mapped attribute. If the frame or the cleared screen shared
  // it, there would be more cells than pauses.
  const auto painted = CellsInAttribute(services.Cells(), services.MapAttribute(StrokeAttribute));
  EXPECT_EQ(painted.size(), terminal.SleepCount());
  EXPECT_NE(services.MapAttribute(StrokeAttribute), services.TextAttribute());
}

// --- PaintStroke ------------------------------------------------------------

struct StrokeCase {
  std::string_view name;
  // The length counts the cells after the first, so a stroke covers length + 1 cells.
  std::int16_t row, column, length;
  std::string_view direction;
  CellSet expected;
};

TEST(PaintStrokeTest, PaintsLengthPlusOneCellsInItsDirection) {
  // Just the exact text "horizontal" runs along the row; a different spelling, even with a
  // capital, runs down. Length 3 from column 10 covers columns 10 to 13.
  const std::vector<StrokeCase> cases = {
      {"length 0 is one cell", 4, 10, 0, "horizontal", {{4, 10}}},
      {"horizontal runs along the row",
       4,
       10,
       3,
       "horizontal",
       {{4, 10}, {4, 11}, {4, 12}, {4, 13}}},
      {"vertical runs down the column", 4, 10, 2, "vertical", {{4, 10}, {5, 10}, {6, 10}}},
      {"any other direction runs down", 4, 10, 1, "diagonal", {{4, 10}, {5, 10}}},
      {"direction text is exact", 4, 10, 1, "Horizontal", {{4, 10}, {5, 10}}},
  };
  for (const StrokeCase& stroke : cases) {
    SCOPED_TRACE(stroke.name);
    HeadlessTerminal terminal;
    Services services(terminal);
    // Puts visible text on row 4, so that a stroke which wrote blanks instead of changing
    // attributes would be noticed.
    services.WriteAtAbsolute(std::string(80, 'k'), 4, 1, 0x07);
    PaintStroke(services, stroke.row, stroke.column, stroke.length, stroke.direction, 0x4E);
    EXPECT_EQ(CellsInAttribute(services.Cells(), 0x4E), stroke.expected);
    EXPECT_EQ(terminal.SleepCount(), stroke.expected.size());
    EXPECT_EQ(services.Cells().At(4, 10).character, 'k') << "only attributes change";
  }
}

// At length 0 both directions cover the same single cell, so the second stroke changes nothing on
// the screen but still waits: two pauses, 20 milliseconds.
TEST(PaintStrokeTest, RepaintingACellCostsAnotherPause) {
  HeadlessTerminal terminal;
  Services services(terminal);
  PaintStroke(services, 9, 9, 0, "horizontal", 0x77);
  const CellBuffer once = services.Cells();
  PaintStroke(services, 9, 9, 0, "vertical", 0x77);
  EXPECT_EQ(services.Cells(), once);
  EXPECT_EQ(terminal.SleepCount(), 2u);
  EXPECT_EQ(terminal.ClockMilliseconds(), 20);
}

}  // namespace
}  // namespace luntar::shell
