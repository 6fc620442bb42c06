/*
 * Turns the text a user wrote for a place into a Place, or into the reason it is refused.
 * ChoosePlace picks between option and variable and passes the text to ReadPlace, which tells the
 * forms apart by their commas: ZonePlace takes the position from the zone tables, CoordinatePlace
 * from the numbers typed. Both have CheckZone read the zone's file before a Place is made. A
 * failure travels up as a PlaceError, and ChoosePlace puts the name of its source and the text in
 * front.
 */
#include "place/place_reading.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "place/zone_clock.h"
#include "place/zone_tables.h"
#include "process/argument_quoting.h"

namespace luntar::place {
namespace {

constexpr std::string_view FormsHint = "(write ZONE, LAT,LON,ZONE or local)";

PlaceError Refused(std::string reason) { return PlaceError{std::move(reason)}; }

// "New_York" of "America/New_York" as "New York".
std::string CityOf(std::string_view zone) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so a name such as "UTC" is kept
  // whole.
  std::string city(zone.substr(zone.rfind('/') + 1).substr(0, LongestPlaceName));
  for (char& c : city) {
    if (c == '_') c = ' ';
  }
  return city;
}

// A decimal number of degrees, as typed: an optional sign, digits, and
// maybe a point and more digits.
std::optional<double> ParseDegrees(std::string_view text) {
  // Ten decimals are well under a millimetre; longer is no number of degrees.
  constexpr std::size_t LongestDegrees = 15;
  if (text.size() > LongestDegrees) return std::nullopt;
  std::string_view digits = text;
  // std::from_chars takes a minus but no plus, so the plus is dropped here. The sign comparison on
  // the next line then refuses "+-5", which would otherwise pass as -5.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty() || digits.starts_with('-') != text.starts_with('-')) return std::nullopt;
  const std::string_view magnitude = digits.starts_with('-') ? digits.substr(1) : digits;
  if (magnitude.empty() || magnitude.front() == '.' || magnitude.back() == '.') return std::nullopt;
  // Letters are refused before the conversion, since std::from_chars would also accept "inf" and
  // "nan", and a NaN would slip through the range checks in CoordinatePlace.
  for (const char c : magnitude) {
    if ((c < '0' || c > '9') && c != '.') return std::nullopt;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                            std::chars_format::fixed);
  // The whole text must be used up: "1.2.3" passes the character check, but the conversion stops
  // at the second point.
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// "33.45S" of "-33.45": the degrees as typed, without their sign, and the
// side of the equator or of Greenwich.
std::string AngleName(std::string_view typed, char positive, char negative) {
  // True for west as well, when the letters passed are 'E' and 'W': "-70.67" becomes "70.67W".
  // ParseDegrees lets through at most 15 characters, so two angles with their letters and a space
  // take at most 33, within LongestPlaceName.
  const bool south = typed.starts_with('-');
  if (typed.starts_with('-') || typed.starts_with('+')) typed.remove_prefix(1);
  return std::string(typed) + (south ? negative : positive);
}

// The zone of the clock a place's times are told by, and whether its file
// can be read.
std::variant<std::string, PlaceError> CheckZone(std::string_view zone,
                                                const PlaceSources& sources) {
  std::string error;
  // The clock read here is dropped; only success counts. SunsetClock::For reads the file again
  // later.
  if (!ReadZoneClock(sources.zoneInfo, zone, error)) {
    return Refused("time zone " + process::QuotedArgument(zone) + ": " + error + " in " +
                   sources.zoneInfo);
  }
  return std::string(zone);
}

// The name under the zone folder of a file there, links followed; empty
// when the file lies elsewhere.
std::string ZoneNameOfFile(const std::filesystem::path& file, const PlaceSources& sources) {
  std::error_code failed;
  // Both paths are made canonical, so that links in either do not spoil the comparison: an
  // /etc/localtime linked to /usr/share/zoneinfo/Europe/Berlin gives "Europe/Berlin". A file that
  // does not exist fails here and gives an empty name.
  const auto target = std::filesystem::canonical(file, failed);
  if (failed) return {};
  const auto folder = std::filesystem::canonical(sources.zoneInfo, failed);
  if (failed) return {};
  const auto relative = target.lexically_relative(folder);
  if (relative.empty() || relative.begin()->string() == "..") return {};
  return relative.string();
}

// The coordinates that the tables give `zone`, or those of the zone it is
// a link to.
std::optional<GeoPosition> PositionOfZone(std::string_view zone, const PlaceSources& sources) {
  if (const auto position = ZonePosition(sources.zoneInfo, zone)) return position;
  const std::string target =
      ZoneNameOfFile(std::filesystem::path(sources.zoneInfo) / std::string(zone), sources);
  // When the file is no link to another zone, a second lookup would only repeat the first.
  if (target.empty() || target == zone) return std::nullopt;
  return ZonePosition(sources.zoneInfo, target);
}

// The machine's own zone: TZ when set (":Europe/Berlin", "Europe/Berlin" or
// a path under the zone folder), else the zone that /etc/localtime is, else
// the one that /etc/timezone names.
std::variant<std::string, PlaceError> LocalZone(const PlaceSources& sources) {
  // A TZ that is set settles the matter: if it is unusable the answer is a refusal, not a fall
  // back to the files below. The name returned is not yet known to have a readable file; both
  // callers pass it on to CheckZone.
  if (sources.tz) {
    std::string_view tz = *sources.tz;
    if (tz.starts_with(':')) tz.remove_prefix(1);
    // An empty TZ is UT, which has no place; said as its zone.
    if (tz.empty()) return std::string("Etc/UTC");
    if (tz.starts_with('/')) {
      std::string zone = ZoneNameOfFile(std::string(tz), sources);
      if (zone.empty()) {
        return Refused("TZ " + process::QuotedArgument(tz) + " is no zone under " +
                       sources.zoneInfo);
      }
      return zone;
    }
    if (!IsZoneName(tz)) {
      return Refused("TZ " + process::QuotedArgument(tz) +
                     " names no zone of the tz database (for example TZ=Europe/Berlin)");
    }
    return std::string(tz);
  }
  std::string zone = ZoneNameOfFile(sources.localTime, sources);
  if (!zone.empty()) return zone;
  // Reached when localTime is missing or is a plain copy outside the zone folder, which has no
  // name to follow. Only the first line counts, and a missing file ends in the refusal below.
  std::ifstream named(sources.timezoneFile);
  std::string line;
  if (std::getline(named, line) && IsZoneName(line)) return line;
  return Refused("cannot tell the machine's time zone: TZ is not set, and " + sources.localTime +
                 " is no zone under " + sources.zoneInfo);
}

std::variant<Place, PlaceError> ZonePlace(std::string_view zone, const PlaceSources& sources) {
  // The file is checked before the tables, so that a mistyped zone is reported as unreadable
  // rather than as having no place. The Place keeps the zone name as given, even when its position
  // came from the link's target.
  auto checked = CheckZone(zone, sources);
  if (auto* error = std::get_if<PlaceError>(&checked)) return *error;
  const auto position = PositionOfZone(zone, sources);
  if (!position) {
    return Refused("time zone " + process::QuotedArgument(zone) +
                   " has no place in zone.tab or zone1970.tab (give LAT,LON," + std::string(zone) +
                   ")");
  }
  return Place{CityOf(zone), *position, std::get<std::string>(std::move(checked))};
}

std::variant<Place, PlaceError> CoordinatePlace(std::string_view latitudeText,
                                                std::string_view longitudeText,
                                                std::string_view zoneText,
                                                const PlaceSources& sources) {
  const auto latitude = ParseDegrees(latitudeText);
  if (!latitude) {
    return Refused(
        "the latitude is not a number of degrees (write 31.78 for north, -33.45 "
        "for south)");
  }
  if (*latitude < LowestLatitude || *latitude > HighestLatitude) {
    return Refused("the latitude lies outside -90 to 90");
  }
  const auto longitude = ParseDegrees(longitudeText);
  if (!longitude) {
    return Refused(
        "the longitude is not a number of degrees (write 35.22 for east, -70.67 "
        "for west)");
  }
  if (*longitude < LowestLongitude || *longitude > HighestLongitude) {
    return Refused("the longitude lies outside -180 to 180");
  }
  // Here "local" stands for the clock alone, so the machine's zone needs no entry in the tables,
  // as it does when "local" is the whole text.
  std::variant<std::string, PlaceError> zone =
      zoneText == LocalPlace ? LocalZone(sources) : std::string(zoneText);
  if (auto* error = std::get_if<PlaceError>(&zone)) return *error;
  auto checked = CheckZone(std::get<std::string>(zone), sources);
  if (auto* error = std::get_if<PlaceError>(&checked)) return *error;
  return Place{AngleName(latitudeText, 'N', 'S') + " " + AngleName(longitudeText, 'E', 'W'),
               {*latitude, *longitude},
               std::get<std::string>(std::move(checked))};
}

}  // namespace

PlaceSources SystemPlaceSources() {
  PlaceSources sources;
  // A TZ that is set but empty is stored as an empty string, which LocalZone tells apart from one
  // that is not set.
  if (const char* tz = std::getenv("TZ")) sources.tz = tz;
  return sources;
}

std::variant<Place, PlaceError> ReadPlace(std::string_view text, const PlaceSources& sources) {
  if (text.empty()) return Refused("no place " + std::string(FormsHint));
  const std::size_t firstComma = text.find(',');
  if (firstComma == std::string_view::npos) {
    if (text == LocalPlace) {
      auto zone = LocalZone(sources);
      if (auto* error = std::get_if<PlaceError>(&zone)) return *error;
      return ZonePlace(std::get<std::string>(zone), sources);
    }
    return ZonePlace(text, sources);
  }
  // For "31.78,35.22,Asia/Jerusalem" the commas are at 5 and 11, so the longitude is the 11 - 5 -
  // 1 = 5 characters from 6. A further comma stays in the zone text.
  const std::size_t secondComma = text.find(',', firstComma + 1);
  if (secondComma == std::string_view::npos) {
    return Refused("two parts where LAT,LON,ZONE has three " + std::string(FormsHint));
  }
  return CoordinatePlace(text.substr(0, firstComma),
                         text.substr(firstComma + 1, secondComma - firstComma - 1),
                         text.substr(secondComma + 1), sources);
}

PlaceChoice ChoosePlace(const std::optional<std::string>& option,
                        const std::optional<std::string>& variable, const PlaceSources& sources) {
  const bool fromOption = option.has_value();
  const std::optional<std::string>& text = fromOption ? option : variable;
  // An empty option goes on to ReadPlace and is refused, while an empty variable counts as unset.
  // The result then holds neither place nor error, so callers must allow for both being absent.
  if (!text || (!fromOption && text->empty())) return {};
  auto place = ReadPlace(*text, sources);
  if (auto* error = std::get_if<PlaceError>(&place)) {
    return {std::nullopt, std::string(fromOption ? PlaceOption : PlaceVariable) + " " +
                              process::QuotedArgument(*text) + ": " + error->reason};
  }
  return {std::get<Place>(std::move(place)), {}};
}

}  // namespace luntar::place
