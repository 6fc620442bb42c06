#pragma once
// The CSV format: a header line, then eight rows for each year. The first
// seven columns are those of luntar-dates 1.11; the dates that programs can
// read follow them, so that scripts written against the seven keep working.

#include <memory>
#include <string_view>

#include "cli/year_writer.h"

namespace luntar::cli {

inline constexpr std::string_view CsvHeader =
    "year,era,holy_day,weekday,month,day,calendar,date,gregorian_date,hebrew_date";
// With a place, after those: when the day begins and when it ends there,
// empty where the sun does not set that evening.
inline constexpr std::string_view CsvTimeColumns = ",begins,ends";

std::unique_ptr<YearWriter> MakeCsvWriter(const OutputSettings& settings);

}  // namespace luntar::cli
