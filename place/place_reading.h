#pragma once
// A place as the user writes it, after --place or in LUNTAR_PLACE:
//   ZONE           a zone of the tz database (Europe/Berlin), standing where
//                  the database's tables put its city
//   LAT,LON,ZONE   decimal degrees, north and east positive, and the zone
//                  whose clock tells the times (or local)
//   local          the machine's own zone: TZ, else /etc/localtime
// Reading one opens the system's zone files and tables, so that a place
// that cannot be used is refused before anything is drawn or written.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "place/place.h"

namespace luntar::place {

inline constexpr std::string_view PlaceVariable = "LUNTAR_PLACE";
inline constexpr std::string_view PlaceOption = "--place";
inline constexpr std::string_view LocalPlace = "local";

// Where a place is looked up: the environment and the system's files.
struct PlaceSources {
  std::optional<std::string> tz;  // TZ, when set
  std::string localTime = "/etc/localtime";
  std::string timezoneFile = "/etc/timezone";  // Debian's name of the zone
  std::string zoneInfo = "/usr/share/zoneinfo";
};

// The sources of this machine and process.
PlaceSources SystemPlaceSources();

// What was wrong, in words that follow the place itself ("--place 'X': ...").
struct PlaceError {
  std::string reason;
  friend bool operator==(const PlaceError&, const PlaceError&) = default;
};

std::variant<Place, PlaceError> ReadPlace(std::string_view text, const PlaceSources& sources);

// The place of a run: the option's when given, else LUNTAR_PLACE's (its
// value, or nullopt when unset), else none. An empty LUNTAR_PLACE is none.
struct PlaceChoice {
  std::optional<Place> place;
  std::string error;  // one line, without a line break: "--place 'X': why"
};
PlaceChoice ChoosePlace(const std::optional<std::string>& option,
                        const std::optional<std::string>& variable, const PlaceSources& sources);

}  // namespace luntar::place
