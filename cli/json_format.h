#pragma once
// The JSON format: one document, an array of years, each with its signed year
// (negative for BC), its era and its eight Holy Days, which carry the CSV's
// fields under the CSV's names. One Holy Day to a line, so that line tools
// work on it too. With a place, an object of the place and the years.

#include <memory>

#include "cli/year_writer.h"

namespace luntar::cli {

std::unique_ptr<YearWriter> MakeJsonWriter(const OutputSettings& settings);

}  // namespace luntar::cli
