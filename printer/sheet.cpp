#include "printer/sheet.h"

#include <algorithm>

namespace luntar::printer {

namespace {

// Centred on the length of paper, then moved inside the printable part of
// it if a margin is wider on one side than the other.
double Centred(double paper, double form, double before, double after) {
  const double centred = (paper - form) / 2;
  return std::clamp(centred, before, std::max(before, paper - after - form));
}

}  // namespace

FormPlacement PlaceForm(const Sheet& sheet) {
  const Margins& margins = sheet.margins;
  const double printableWidth = sheet.paper.width - margins.left - margins.right;
  const double printableHeight = sheet.paper.height - margins.top - margins.bottom;
  FormPlacement placement;
  placement.scale = std::min({1.0, printableWidth / FormWidth, printableHeight / FormHeight});
  // Margins wider than the paper leave nothing to print on; the form is
  // then drawn very small rather than not at all.
  placement.scale = std::max(placement.scale, 0.01);
  placement.left =
      Centred(sheet.paper.width, FormWidth * placement.scale, margins.left, margins.right);
  placement.top =
      Centred(sheet.paper.height, FormHeight * placement.scale, margins.top, margins.bottom);
  return placement;
}

}  // namespace luntar::printer
