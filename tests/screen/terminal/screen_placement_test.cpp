/*
 * Checks the arithmetic that centres a screen of 80 x 25 in the terminal and converts positions
 * between the two. CentredPlacement works out the left and top margins; TerminalCellOf adds them
 * to a screen position and ScreenPositionOf takes them off a cell. Cells count from 0 and
 * positions from 1, both with the row first, whereas a Placement has the column margin first.
 */
#include "screen/terminal/screen_placement.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/case_name.h"

namespace luntar::screen::backend {
namespace {

struct PlacementCase {
  const char* name;
  int columns, lines;
  Placement expected;
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class CentredPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(CentredPlacementTest, PutsTheScreenInTheMiddleRoundingTheMarginsDown) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(CentredPlacement(c.columns, c.lines), c.expected);
}

// For 121 x 40 the halves are 20.5 and 7.5, which give 20 and 7. For 60 x 20 the differences are
// negative and the margins stay at 0.
INSTANTIATE_TEST_SUITE_P(Sizes, CentredPlacementTest,
                         ::testing::Values(PlacementCase{"ExactlyTheScreen", 80, 25, {0, 0}},
                                           PlacementCase{"EvenMargins", 120, 41, {20, 8}},
                                           PlacementCase{"OddMarginsRoundDown", 121, 40, {20, 7}},
                                           PlacementCase{"OneMoreColumnAndLine", 81, 26, {0, 0}},
                                           PlacementCase{"WiderOnly", 100, 25, {10, 0}},
                                           PlacementCase{"TallerOnly", 80, 30, {0, 2}},
                                           PlacementCase{"SmallerHasNoMargin", 60, 20, {0, 0}},
                                           PlacementCase{"VeryWide", 300, 90, {110, 32}}),
                         luntar::test_support::CaseName{});

TEST(ScreenPlacementTest, TerminalCellsAndScreenPositionsGoThereAndBack) {
  const Placement placement{20, 7};
  EXPECT_EQ(TerminalCellOf(placement, {1, 1}), (TerminalCell{7, 20}));
  // Row 25 - 1 + 7 = 31 and column 80 - 1 + 20 = 99.
  EXPECT_EQ(TerminalCellOf(placement, {25, 80}), (TerminalCell{31, 99}));
  EXPECT_EQ(ScreenPositionOf(placement, {7, 20}), (ScreenPosition{1, 1}));
  EXPECT_EQ(ScreenPositionOf(placement, {31, 99}), (ScreenPosition{25, 80}));
  // The margin lies outside the screen.
  EXPECT_EQ(ScreenPositionOf(placement, {0, 0}), (ScreenPosition{-6, -19}));
  // The last cell of a 120 x 40 terminal gives 39 - 7 + 1 = 33 and 119 - 20 + 1 = 100, not held to
  // 25 and 80.
  EXPECT_EQ(ScreenPositionOf(placement, {39, 119}), (ScreenPosition{33, 100}));
  // An error that both directions share would cancel out in this round trip; the fixed values
  // above would show it.
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      EXPECT_EQ(ScreenPositionOf(placement, TerminalCellOf(placement, {row, column})),
                (ScreenPosition{row, column}));
    }
  }
}

}  // namespace
}  // namespace luntar::screen::backend
