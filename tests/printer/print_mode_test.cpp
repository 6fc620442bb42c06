// Print modes: the bits of the ESC ! byte and the pitch they give.

#include <gtest/gtest.h>

#include "printer/print_mode.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

using printer::ModeBit;
using printer::PrintMode;

// Builds print modes from named bits or raw bytes and checks three readings of them: the byte
// itself, whether the mode counts as bold, and how many characters fit in an inch. The first two
// tests go through PrintMode alone, while the parameterised one hands a raw byte to
// CharactersPerInch. Each check makes its own mode, so the tests share no state and can run in any
// order.
TEST(PrintMode, BitsAreThoseOfTheMasterSelectByte) {
  EXPECT_EQ(PrintMode::Of({ModeBit::Elite}).bits, 0x01);
  EXPECT_EQ(PrintMode::Of({ModeBit::Proportional}).bits, 0x02);
  EXPECT_EQ(PrintMode::Of({ModeBit::Condensed}).bits, 0x04);
  EXPECT_EQ(PrintMode::Of({ModeBit::Emphasized}).bits, 0x08);
  EXPECT_EQ(PrintMode::Of({ModeBit::DoubleStrike}).bits, 0x10);
  EXPECT_EQ(PrintMode::Of({ModeBit::DoubleWidth}).bits, 0x20);
  EXPECT_EQ(PrintMode::Of({ModeBit::Italic}).bits, 0x40);
  EXPECT_EQ(PrintMode::Of({ModeBit::Underline}).bits, 0x80);
  // 0x5D is 0x40 + 0x10 + 0x08 + 0x04 + 0x01, so italic and elite are set while 0x80 and 0x20 are
  // clear.
  const PrintMode mode{0x5D};
  EXPECT_TRUE(mode.Has(ModeBit::Italic));
  EXPECT_TRUE(mode.Has(ModeBit::Elite));
  EXPECT_FALSE(mode.Has(ModeBit::Underline));
  EXPECT_FALSE(mode.Has(ModeBit::DoubleWidth));
}

TEST(PrintMode, EmphasizedOrDoubleStrikeIsBold) {
  // A mode made without arguments must not count as bold.
  EXPECT_FALSE(PrintMode{}.IsBold());
  EXPECT_TRUE(PrintMode::Of({ModeBit::Emphasized}).IsBold());
  EXPECT_TRUE(PrintMode::Of({ModeBit::DoubleStrike}).IsBold());
  EXPECT_FALSE(PrintMode::Of({ModeBit::Italic, ModeBit::Underline, ModeBit::DoubleWidth}).IsBold());
}

struct PitchCase {
  const char* name;
  std::uint8_t bits;
  double charactersPerInch;
};

class PitchTest : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PitchTest, GivesTheCharactersPerInch) {
  EXPECT_DOUBLE_EQ(printer::CharactersPerInch(PrintMode{GetParam().bits}),
                   GetParam().charactersPerInch);
}

// Elite and condensed together give 20, not condensed pica's 17.14, and double width halves the
// pitch it is added to. The last rows mix in bits that must not matter: 0xB8 is underline, double
// width, double strike and emphasized, so only double width counts and 10 becomes 5.
INSTANTIATE_TEST_SUITE_P(Modes, PitchTest,
                         ::testing::Values(PitchCase{"Pica", 0x00, 10.0},
                                           PitchCase{"Elite", 0x01, 12.0},
                                           PitchCase{"CondensedPica", 0x04, 120.0 / 7.0},
                                           PitchCase{"CondensedElite", 0x05, 20.0},
                                           PitchCase{"DoubleWidthPica", 0x20, 5.0},
                                           PitchCase{"DoubleWidthElite", 0x21, 6.0},
                                           PitchCase{"DoubleWidthCondensed", 0x24, 60.0 / 7.0},
                                           PitchCase{"ProportionalIsTheFixedPitch", 0x02, 10.0},
                                           PitchCase{"BoldItalicUnderlineKeepThePitch", 0xD8, 10.0},
                                           PitchCase{"ListingHeader", 0xB8, 5.0},
                                           PitchCase{"ListingTitle", 0xDD, 20.0},
                                           PitchCase{"ListingHolyDays", 0x5D, 20.0}),
                         CaseName{});

}  // namespace
}  // namespace luntar::test_support
