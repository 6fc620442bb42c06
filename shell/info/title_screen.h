#pragma once
// The animated title picture that stays behind the menu.

#include <cstdint>
#include <string_view>

#include "screen/services.h"

namespace luntar::shell {

// Draws the frame on the given rectangle, then paints the name cell by cell.
void DrawTitleScreen(screen::Services& services, int left, int top, int right, int bottom);

// Paints length + 1 cells from (row, column): along the row for "horizontal",
// down the column for any other direction; a 10 ms pause before each cell.
void PaintStroke(screen::Services& services, std::int16_t row, std::int16_t column,
                 std::int16_t length, std::string_view direction, screen::Attribute attribute);

}  // namespace luntar::shell
