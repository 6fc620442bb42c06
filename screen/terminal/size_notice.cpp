/*
 * Tells whether the terminal can hold the screen and builds the notice for when it cannot, filling
 * each line with as many whole words as fit.
 */
#include "screen/terminal/size_notice.h"

#include <sstream>
#include <string_view>

#include "screen/types.h"

namespace luntar::screen::backend {
namespace {

constexpr std::string_view NoticeText =
    "Luntar 1 needs a terminal of at least 80 x 25 - please enlarge this window";

void Wrap(std::string_view text, std::size_t width, std::vector<std::string>& lines) {
  std::istringstream words{std::string(text)};
  std::string word;
  std::string line;
  while (words >> word) {
    if (word.size() > width) word.resize(width);
    // The 1 is the joining space: at width 10, "Luntar 1" (8) and "needs" (5) would make 14, so
    // "needs" starts a new line.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
}

}  // namespace

bool FitsScreen(int columns, int rows) { return columns >= ScreenColumns && rows >= ScreenRows; }

std::vector<std::string> SizeNoticeLines(int columns, int rows) {
  std::vector<std::string> lines;
  // A negative width would become huge in the cast below and switch wrapping off.
  if (columns < 1) return lines;
  const auto width = static_cast<std::size_t>(columns);
  Wrap(NoticeText, width, lines);
  Wrap("(this one is " + std::to_string(columns) + " x " + std::to_string(rows) + ")", width,
       lines);
  return lines;
}

}  // namespace luntar::screen::backend
