#pragma once
// Where the printed form stands on a sheet of paper. The form is what an
// 80-column printer prints: 66 lines of 6 to the inch (11 inches) and 80
// columns of 10 to the inch (8 inches). It must stay inside the printable
// area, the paper less the margins that the printer cannot print on: when
// it does not fit, it is made smaller as a whole, so that its lines keep
// their proportions; then it is centred on the paper, as far as the
// margins allow.

#include "printer/paper.h"

namespace luntar::printer {

// In points, from each edge of the paper.
struct Margins {
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;
  friend bool operator==(const Margins&, const Margins&) = default;
};

// A quarter inch all round, where the print queue does not say.
inline constexpr double UsualMargin = 18.0;
inline constexpr Margins UsualMargins = {UsualMargin, UsualMargin, UsualMargin, UsualMargin};

struct Sheet {
  Paper paper;
  Margins margins = UsualMargins;
};

inline constexpr double FormWidth = 8.0 * 72.0;
inline constexpr double FormHeight = 11.0 * 72.0;

// The form's top left corner, from the paper's top left corner, in points,
// and the factor it is drawn at (1 when it fits as it is).
struct FormPlacement {
  double left = 0;
  double top = 0;
  double scale = 1;
};
FormPlacement PlaceForm(const Sheet& sheet);

}  // namespace luntar::printer
