// Where the form stands on the paper: shrunk as a whole when the printable
// area is smaller than 8 by 11 inches, centred, and kept inside margins
// that differ from side to side.

#include <gtest/gtest.h>

#include "printer/sheet.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

using printer::Margins;
using printer::Paper;
using printer::Sheet;

struct PlacementCase {
  const char* name;
  Sheet sheet;
  double left;
  double top;
  double scale;
};

class FormPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(FormPlacementTest, FitsThePrintableAreaAndIsCentred) {
  const auto placement = printer::PlaceForm(GetParam().sheet);
  EXPECT_NEAR(placement.scale, GetParam().scale, 0.0001);
  EXPECT_NEAR(placement.left, GetParam().left, 0.01);
  EXPECT_NEAR(placement.top, GetParam().top, 0.01);
}

const Paper Letter{"letter", 612, 792};
const Paper A4{"a4", 595.276, 841.89};

// The figures worked out by hand: the form is 576 by 792 points.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sheets, FormPlacementTest,
    ::testing::Values(
        // 756 of 792 points high fit: 0.9545; 549.8 wide in the middle of 612.
        PlacementCase{"LetterInQuarterInchMargins", Sheet{Letter}, 31.09, 18, 0.954545},
        // 559.28 of 576 wide fit: 0.97097; 769 high in the middle of 841.89.
        PlacementCase{"AFourInQuarterInchMargins", Sheet{A4}, 18, 36.44, 0.970972},
        // CUPS's Generic PostScript Printer: 4.23 mm all round.
        PlacementCase{"AFourInAPostScriptDriversMargins", Sheet{A4, {11.99, 11.99, 11.99, 11.99}},
                      11.99, 28.18, 0.991833},
        PlacementCase{"RoomEnoughForTheWholeForm", Sheet{Paper{"roomy", 648, 864}}, 36, 36, 1},
        // Centred the form would start at 31.09, inside the wide left margin.
        PlacementCase{"AWideLeftMarginMovesItRight", Sheet{Letter, {54, 0, 18, 18}}, 54, 18,
                      0.954545},
        // 522 of 576 wide: 0.90625; the height then leaves room above and below.
        PlacementCase{"WiderMarginsShrinkItMore", Sheet{Letter, {45, 45, 18, 18}}, 45, 37.13,
                      0.90625},
        PlacementCase{"NoMargins", Sheet{Letter, Margins{}}, 18, 0, 1}),
    CaseName{});
// clang-format on

TEST(FormPlacement, MarginsWiderThanThePaperStillGiveAPlace) {
  const auto placement = printer::PlaceForm(Sheet{Letter, {400, 400, 18, 18}});
  EXPECT_GT(placement.scale, 0);
  EXPECT_GE(placement.left, 400);
}

}  // namespace
}  // namespace luntar::test_support
