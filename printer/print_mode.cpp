/*
 * Picks a base pitch from the elite and condensed bits together, then halves it for double width,
 * so condensed elite in double width gives 20 / 2 = 10.
 */
#include "printer/print_mode.h"

namespace luntar::printer {

namespace {

constexpr double PicaPitch = 10.0;
constexpr double ElitePitch = 12.0;
constexpr double CondensedPicaPitch = 120.0 / 7.0;
constexpr double CondensedElitePitch = 20.0;

}  // namespace

double CharactersPerInch(PrintMode mode) {
  const bool elite = mode.Has(ModeBit::Elite);
  double pitch = mode.Has(ModeBit::Condensed) ? (elite ? CondensedElitePitch : CondensedPicaPitch)
                                              : (elite ? ElitePitch : PicaPitch);
  if (mode.Has(ModeBit::DoubleWidth)) pitch /= 2;
  return pitch;
}

}  // namespace luntar::printer
