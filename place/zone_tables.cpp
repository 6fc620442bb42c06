/*
 * Finds a zone's coordinates by scanning the text of the tz tables line by line. ZonePosition
 * reads a table and gives it to ZonePositionInTable, which picks the zone's row and passes its
 * coordinate column to ParseIso6709. That splits the column into two angles for ParseAngle and
 * checks their ranges. Whatever fails on the way gives nullopt, and ZonePosition then tries the
 * next table.
 */
#include "place/zone_tables.h"

#include <fstream>
#include <iterator>
#include <string>

namespace luntar::place {
namespace {

constexpr double MinutesPerDegree = 60;
constexpr double SecondsPerDegree = 3600;

// One angle: a sign, then `degreeDigits` digits of degrees, two of minutes
// and, when `withSeconds`, two of seconds.
std::optional<double> ParseAngle(std::string_view text, std::size_t degreeDigits,
                                 bool withSeconds) {
  // The exact length is what keeps the reads in `digits` within the text: "+4230" is 1 + 2 + 2
  // characters.
  if (text.size() != 1 + degreeDigits + (withSeconds ? 4 : 2)) return std::nullopt;
  if (text[0] != '+' && text[0] != '-') return std::nullopt;
  const auto digits = [&](std::size_t at, std::size_t count) -> std::optional<int> {
    int value = 0;
    for (std::size_t index = at; index < at + count; ++index) {
      if (text[index] < '0' || text[index] > '9') return std::nullopt;
      value = value * 10 + (text[index] - '0');
    }
    return value;
  };
  const auto degrees = digits(1, degreeDigits);
  const auto minutes = digits(1 + degreeDigits, 2);
  const auto seconds = withSeconds ? digits(3 + degreeDigits, 2) : std::optional<int>(0);
  if (!degrees || !minutes || !seconds || *minutes > 59 || *seconds > 59) return std::nullopt;
  const double angle = *degrees + *minutes / MinutesPerDegree + *seconds / SecondsPerDegree;
  // The sign is applied to the whole sum, so that "-0030" gives -0.5 although its degrees are
  // zero; "+4230" gives 42 + 30 / 60 = 42.5.
  return text[0] == '-' ? -angle : angle;
}

// A file that does not open gives an empty string, which the search takes as a table without rows.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

std::optional<GeoPosition> ParseIso6709(std::string_view text) {
  // Starts at 1 to pass over the latitude's own sign: "+4230+00131" splits at 5.
  const std::size_t split = text.find_first_of("+-", 1);
  if (split == std::string_view::npos) return std::nullopt;
  const std::string_view latitude = text.substr(0, split);
  const std::string_view longitude = text.substr(split);
  // Seven characters are a sign and six digits. The longitude must then have seconds too, or its
  // length does not fit.
  const bool withSeconds = latitude.size() == 7;
  const auto north = ParseAngle(latitude, 2, withSeconds);
  const auto east = ParseAngle(longitude, 3, withSeconds);
  if (!north || !east || *north > HighestLatitude || *north < LowestLatitude ||
      *east > HighestLongitude || *east < LowestLongitude) {
    return std::nullopt;
  }
  return GeoPosition{*north, *east};
}

std::optional<GeoPosition> ZonePositionInTable(std::string_view table, std::string_view zone) {
  while (!table.empty()) {
    const std::size_t end = table.find('\n');
    std::string_view line = table.substr(0, end);
    // The line is cut off before any `continue`, so each pass shortens the table; a last line
    // without a newline is still read.
    table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    // Country codes, coordinates, zone, and maybe comments, split by tabs.
    const std::size_t first = line.find('\t');
    if (first == std::string_view::npos) continue;
    const std::size_t second = line.find('\t', first + 1);
    if (second == std::string_view::npos) continue;
    const std::size_t third = line.find('\t', second + 1);
    const std::string_view name = line.substr(
        second + 1, third == std::string_view::npos ? std::string_view::npos : third - second - 1);
    if (name != zone) continue;
    // The first row with the name decides, even when its coordinates cannot be read.
    return ParseIso6709(line.substr(first + 1, second - first - 1));
  }
  return std::nullopt;
}

std::optional<GeoPosition> ZonePosition(std::string_view folder, std::string_view zone) {
  for (const std::string_view table : {ZoneTable, Zone1970Table}) {
    const std::string text = ReadWholeFile(std::string(folder) + "/" + std::string(table));
    if (const auto position = ZonePositionInTable(text, zone)) return position;
  }
  return std::nullopt;
}

}  // namespace luntar::place
