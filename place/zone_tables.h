#pragma once
// Where a time zone stands: the coordinates of its principal city in the tz
// database's tables, zone.tab first, then zone1970.tab. zone.tab has a row
// for each country's zones, so that Atlantic/Reykjavik stands in Iceland
// even where the database has merged its rules with another city's;
// zone1970.tab holds the zones that zone.tab leaves out.

#include <optional>
#include <string_view>

#include "place/geo_position.h"

namespace luntar::place {

inline constexpr std::string_view ZoneTable = "zone.tab";
inline constexpr std::string_view Zone1970Table = "zone1970.tab";

// Coordinates in ISO 6709's form, as the tables write them: "+4230+00131"
// (degrees and minutes) or "+314650+0351326" (and seconds).
std::optional<GeoPosition> ParseIso6709(std::string_view text);

// The row of `zone` in the table text; nullopt when it has none.
std::optional<GeoPosition> ZonePositionInTable(std::string_view table, std::string_view zone);

// The coordinates of `zone` from the tables in `folder`.
std::optional<GeoPosition> ZonePosition(std::string_view folder, std::string_view zone);

}  // namespace luntar::place
