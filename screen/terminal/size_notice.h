#pragma once
// The notice shown instead of the screen while the terminal is too small.

#include <string>
#include <vector>

namespace luntar::screen::backend {

bool FitsScreen(int columns, int rows);

// The notice for a terminal of that size, word-wrapped to its width (a word
// longer than the width is cut), one entry per line.
std::vector<std::string> SizeNoticeLines(int columns, int rows);

}  // namespace luntar::screen::backend
