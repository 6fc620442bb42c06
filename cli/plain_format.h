#pragma once
// The plain format: for each year the title line, the eight Holy Day lines
// and the footnote of the printed listing, then an empty line; without the
// listing's control bytes and page headers, and without blanks at the ends
// of the lines.

#include <memory>

#include "cli/year_writer.h"

namespace luntar::cli {

std::unique_ptr<YearWriter> MakePlainWriter(const OutputSettings& settings);

}  // namespace luntar::cli
