#pragma once
// A point on the Earth, in decimal degrees: north and east positive.

namespace luntar::place {

inline constexpr double LowestLatitude = -90, HighestLatitude = 90;
inline constexpr double LowestLongitude = -180, HighestLongitude = 180;

struct GeoPosition {
  double latitude = 0;
  double longitude = 0;
  friend bool operator==(const GeoPosition&, const GeoPosition&) = default;
};

}  // namespace luntar::place
