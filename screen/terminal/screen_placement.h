#pragma once
// Where the 80 x 25 screen stands on a terminal that may be larger: in the
// middle, the left and top margins rounded down. The margin around it is the
// terminal's own. Cursor positions go out through the placement and mouse
// positions come back through it.

#include "screen/types.h"

namespace luntar::screen::backend {

struct Placement {
  int left = 0;  // terminal columns left of screen column 1
  int top = 0;   // terminal lines above screen row 1
  friend bool operator==(const Placement&, const Placement&) = default;
};

// For a terminal of `columns` x `lines`; no margin on a side that is too
// small (the size notice is shown then).
Placement CentredPlacement(int columns, int lines);

// The terminal cell (0-based line y, column x) of a screen position, and
// back. Terminal cells in the margin give positions outside the screen.
struct TerminalCell {
  int y = 0, x = 0;
  friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};
TerminalCell TerminalCellOf(const Placement& placement, const ScreenPosition& position);
ScreenPosition ScreenPositionOf(const Placement& placement, const TerminalCell& cell);

}  // namespace luntar::screen::backend
