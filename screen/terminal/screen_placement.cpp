/*
 * Centres the screen on the terminal and converts between its 1-based positions and the terminal's
 * 0-based cells; with the same placement, each conversion undoes the other.
 */
#include "screen/terminal/screen_placement.h"

#include <algorithm>

namespace luntar::screen::backend {

Placement CentredPlacement(int columns, int lines) {
  // 101 columns leave 21 spare, so left is 10; a negative remainder becomes 0.
  return Placement{std::max(0, (columns - ScreenColumns) / 2),
                   std::max(0, (lines - ScreenRows) / 2)};
}

TerminalCell TerminalCellOf(const Placement& placement, const ScreenPosition& position) {
  return TerminalCell{placement.top + position.row - 1, placement.left + position.column - 1};
}

ScreenPosition ScreenPositionOf(const Placement& placement, const TerminalCell& cell) {
  return ScreenPosition{cell.y - placement.top + 1, cell.x - placement.left + 1};
}

}  // namespace luntar::screen::backend
