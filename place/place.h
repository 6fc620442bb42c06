#pragma once
// A place where the user keeps the Holy Days: where it stands, for the
// sunsets, and the time zone whose clock tells the times.

#include <cstddef>
#include <string>

#include "place/geo_position.h"

namespace luntar::place {

// The longest a name or a zone may be, so that the outputs can set room
// aside for them: the names are cities of zones and coordinates as typed.
inline constexpr std::size_t LongestPlaceName = 40;
inline constexpr std::size_t LongestZoneName = 100;

struct Place {
  std::string name;  // "Jerusalem", or "69.6492N 18.9553E" for coordinates given
  GeoPosition position;
  std::string zone;  // of the tz database: "Asia/Jerusalem"
  friend bool operator==(const Place&, const Place&) = default;
};

}  // namespace luntar::place
