#pragma once
// Readable views of the cell buffer for screen tests: characters as UTF-8,
// attributes as hexadecimal, so a test compares whole rows with literal text.

#include <ostream>
#include <string>
#include <string_view>

#include "screen/types.h"

namespace luntar::test_support {

using screen::CellBuffer;

// The characters of row, columns left..right, as UTF-8 through code page 437.
std::string RowText(const CellBuffer& cells, int row, int left = 1, int right = 80);

// The attributes of row, columns left..right, two upper-case hex digits per
// cell separated by blanks: "1E 1E 5E".
std::string RowAttributes(const CellBuffer& cells, int row, int left = 1, int right = 80);

// The same as runs, for whole rows: "07*10 1E*5 07*65"; a run of one is
// written without its count: "07*3 4E 07*2".
std::string RowAttributeRuns(const CellBuffer& cells, int row, int left = 1, int right = 80);

// RowText of rows top..bottom joined with '\n' (no '\n' after the last).
std::string RectangleText(const CellBuffer& cells, int left, int top, int right, int bottom);

// RowAttributes of rows top..bottom joined with '\n'.
std::string RectangleAttributes(const CellBuffer& cells, int left, int top, int right, int bottom);

// The whole screen as RectangleText, for failure messages.
std::string ScreenText(const CellBuffer& cells);

// A UTF-8 literal as code page 437 bytes, for texts written into the buffer:
// Cp437("┌─┐") is "\xDA\xC4\xBF". Characters without a glyph become '?'.
std::string Cp437(std::string_view utf8);

}  // namespace luntar::test_support

namespace luntar::screen {
// Lets GoogleTest show a differing buffer as 25 rows of text, each followed
// by its attribute runs, in place of 4,000 bytes of hex.
void PrintTo(const CellBuffer& cells, std::ostream* out);
}  // namespace luntar::screen
