/*
 * Cells become text one row at a time: the row functions walk the columns, and JoinRows calls them
 * for each row of a rectangle. Rows and columns count from 1 and both ends of a range belong to
 * it, so a range that ends before it starts gives an empty string.
 */
#include "tests/support/screen_text.h"

#include "screen/cp437.h"

namespace luntar::test_support {
namespace {

// The high four bits come first: 0x1E gives digits[1] and digits[14], "1E". The table has 16
// entries, so an attribute must not exceed 0xFF.
std::string Hex(screen::Attribute attribute) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  return {digits[attribute >> 4], digits[attribute & 0x0F]};
}

template <typename RowFunction>
std::string JoinRows(int top, int bottom, RowFunction row) {
  std::string out;
  for (int r = top; r <= bottom; ++r) {
    if (r != top) out += '\n';
    out += row(r);
  }
  return out;
}

}  // namespace

std::string RowText(const CellBuffer& cells, int row, int left, int right) {
  std::string out;
  for (int column = left; column <= right; ++column) {
    // One cell can add several bytes, so the length of the result is not its width in columns.
    screen::AppendUtf8(out, screen::Cp437ToUnicode(cells.At(row, column).character));
  }
  return out;
}

std::string RowAttributes(const CellBuffer& cells, int row, int left, int right) {
  std::string out;
  for (int column = left; column <= right; ++column) {
    if (column != left) out += ' ';
    out += Hex(cells.At(row, column).attribute);
  }
  return out;
}

std::string RowAttributeRuns(const CellBuffer& cells, int row, int left, int right) {
  std::string out;
  int column = left;
  while (column <= right) {
    const screen::Attribute attribute = cells.At(row, column).attribute;
    int length = 1;
    // The bound is tested first, so no cell beyond right is read. For 07 07 07 4E the first run
    // stops at length 3 and the next starts at the fourth cell.
    while (column + length <= right && cells.At(row, column + length).attribute == attribute) {
      ++length;
    }
    if (!out.empty()) out += ' ';
    out += Hex(attribute);
    if (length > 1) out += '*' + std::to_string(length);
    column += length;
  }
  return out;
}

std::string RectangleText(const CellBuffer& cells, int left, int top, int right, int bottom) {
  return JoinRows(top, bottom, [&](int row) { return RowText(cells, row, left, right); });
}

std::string RectangleAttributes(const CellBuffer& cells, int left, int top, int right, int bottom) {
  return JoinRows(top, bottom, [&](int row) { return RowAttributes(cells, row, left, right); });
}

std::string ScreenText(const CellBuffer& cells) {
  return RectangleText(cells, 1, 1, screen::ScreenColumns, screen::ScreenRows);
}

std::string Cp437(std::string_view utf8) { return screen::Utf8ToCp437(utf8); }

}  // namespace luntar::test_support

namespace luntar::screen {

// GoogleTest finds this by argument-dependent lookup, hence the namespace. The leading line break
// lets the first row line up with the others.
void PrintTo(const CellBuffer& cells, std::ostream* out) {
  *out << '\n';
  for (int row = 1; row <= ScreenRows; ++row) {
    *out << test_support::RowText(cells, row) << "  " << test_support::RowAttributeRuns(cells, row)
         << '\n';
  }
}

}  // namespace luntar::screen
