/*
 * Checks the wrapping of the notice that asks for a larger terminal, and the limit from which the
 * screen fits.
 */
#include "screen/terminal/size_notice.h"

#include <gtest/gtest.h>

#include <string>

namespace luntar::screen::backend {
namespace {

// Puts one space back at each line break, so the result equals the whole text only if lines were
// broken at spaces and no word was cut.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

TEST(SizeNoticeTest, FitsEveryWidthAndKeepsItsWords) {
  for (int columns = 12; columns < 80; ++columns) {
    const std::vector<std::string> lines = SizeNoticeLines(columns, 20);
    for (const std::string& line : lines) EXPECT_LE(static_cast<int>(line.size()), columns) << line;
    EXPECT_EQ(
        Joined(lines),
        "Luntar 1 needs a terminal of at least 80 x 25 - please enlarge this window (this one is " +
            std::to_string(columns) + " x 20)");
  }
}

TEST(SizeNoticeTest, CutsWordsOnlyWhenTheWindowIsNarrowerThanThem) {
  // At four columns a word such as "terminal" has to be cut to fit.
  for (const std::string& line : SizeNoticeLines(4, 3)) EXPECT_LE(line.size(), 4u) << line;
  EXPECT_TRUE(SizeNoticeLines(0, 3).empty());
}

TEST(SizeNoticeTest, ScreenFitsFromEightyByTwentyFive) {
  EXPECT_TRUE(FitsScreen(80, 25));
  EXPECT_TRUE(FitsScreen(200, 60));
  // One column or one line too few is enough to fail.
  EXPECT_FALSE(FitsScreen(79, 25));
  EXPECT_FALSE(FitsScreen(80, 24));
}

}  // namespace
}  // namespace luntar::screen::backend
