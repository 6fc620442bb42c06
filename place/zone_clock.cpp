/*
 * Turns the bytes of a compiled time zone file into a sorted list of transition moments with an
 * offset for each, and finds the offset of any moment in it by binary search. ReadZoneClock checks
 * the name, reads the file whole and hands its bytes to FromZoneFile, which checks the counts
 * against the number of bytes before it reads the tables. OffsetAt then picks between the offset
 * before the first transition, the list, and the rule from the end of the file. Failures come back
 * as nullopt with a text in `error`, which is empty after a success.
 */
#include "place/zone_clock.h"

#include "place/place.h"

#include <algorithm>
#include <fstream>

namespace luntar::place {
namespace {

constexpr std::string_view Magic = "TZif";
constexpr std::size_t HeaderSize = 44;
constexpr std::size_t VersionAt = 4;
// Magic, a version byte and fifteen reserved bytes come first; the six counts of four bytes then
// fill the header, 20 + 6 * 4 = 44.
constexpr std::size_t CountsAt = 20;
constexpr std::size_t LocalTimeTypeSize = 6;  // offset, daylight flag, abbreviation index
// Far more than any zone file: the largest of tzdata's is some kilobytes.
constexpr std::size_t LargestZoneFile = 1 << 20;

// The six counts of a header, in the order of the file.
struct Counts {
  std::uint32_t utcIndicators = 0;
  std::uint32_t standardIndicators = 0;
  std::uint32_t leapSeconds = 0;
  std::uint32_t transitions = 0;
  std::uint32_t types = 0;
  std::uint32_t abbreviationBytes = 0;

  // Bytes of the data block after a header, for times of 4 or 8 bytes. Each transition takes a
  // time and a one-byte type index, each leap second a time and a four-byte correction. With
  // 4-byte times, 2 transitions, 2 types and 8 abbreviation bytes make 8 + 2 + 12 + 8 = 30.
  std::size_t DataSize(std::size_t timeSize) const {
    return transitions * timeSize + transitions + types * LocalTimeTypeSize + abbreviationBytes +
           leapSeconds * (timeSize + 4) + standardIndicators + utcIndicators;
  }
};

// The caller must have checked that four bytes follow `at`. The cast to unsigned char keeps a byte
// such as 0xFF from being sign-extended over the higher bytes; 00 00 0E 10 gives 3600.
std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t index = 0; index < 4; ++index) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + index]);
  }
  return value;
}

std::int64_t BigEndian64(std::string_view bytes, std::size_t at) {
  const std::uint64_t high = BigEndian32(bytes, at);
  const std::uint64_t low = BigEndian32(bytes, at + 4);
  return static_cast<std::int64_t>(high << 32 | low);
}

std::optional<Counts> ReadHeader(std::string_view bytes, std::size_t at) {
  // The size is compared first, since substr throws when `at` lies past the end.
  if (bytes.size() < at + HeaderSize || bytes.substr(at, Magic.size()) != Magic) {
    return std::nullopt;
  }
  std::uint32_t values[6];
  for (std::size_t index = 0; index < 6; ++index) {
    values[index] = BigEndian32(bytes, at + CountsAt + 4 * index);
  }
  return Counts{values[0], values[1], values[2], values[3], values[4], values[5]};
}

bool IsZoneNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
         c == '_' || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::optional<ZoneClock> ZoneClock::FromZoneFile(std::string_view bytes, std::string& error) {
  error = "not a compiled time zone";
  const auto first = ReadHeader(bytes, 0);
  if (!first) return std::nullopt;
  // Version 2 and later repeat the data with 64-bit times, then the rule.
  const bool wide = bytes[VersionAt] >= '2';
  std::size_t at = HeaderSize;
  Counts counts = *first;
  std::size_t timeSize = 4;
  // The first block is only stepped over, by its size with 4-byte times; the second header's
  // counts then replace the first's.
  if (wide) {
    at += first->DataSize(4);
    const auto second = ReadHeader(bytes, at);
    if (!second) return std::nullopt;
    counts = *second;
    at += HeaderSize;
    timeSize = 8;
  }
  // This check covers all the table reads below. At least one type is needed because type 0 is
  // read even without transitions.
  if (counts.types == 0 || bytes.size() < at + counts.DataSize(timeSize)) return std::nullopt;

  ZoneClock clock;
  const std::size_t indicesAt = at + counts.transitions * timeSize;
  const std::size_t typesAt = indicesAt + counts.transitions;
  const auto offsetOfType = [&](std::size_t type) {
    // The offset is the first field of a type's six bytes; the cast makes offsets west of
    // Greenwich negative.
    return static_cast<std::int32_t>(BigEndian32(bytes, typesAt + type * LocalTimeTypeSize));
  };
  clock.transitions_.reserve(counts.transitions);
  clock.offsets_.reserve(counts.transitions);
  for (std::size_t index = 0; index < counts.transitions; ++index) {
    const std::int64_t moment = timeSize == 8
                                    ? BigEndian64(bytes, at + index * 8)
                                    : static_cast<std::int32_t>(BigEndian32(bytes, at + index * 4));
    const auto type = static_cast<unsigned char>(bytes[indicesAt + index]);
    // An index past the types would read beyond their table; moments must rise strictly, because
    // OffsetAt searches them by halves.
    if (type >= counts.types) return std::nullopt;
    if (!clock.transitions_.empty() && moment <= clock.transitions_.back()) return std::nullopt;
    clock.transitions_.push_back(moment);
    clock.offsets_.push_back(offsetOfType(type));
  }
  // Local time before the first transition is that of the first type.
  clock.firstOffset_ = offsetOfType(0);

  if (wide) {
    const std::string_view rest = bytes.substr(at + counts.DataSize(timeSize));
    // The rule stands between two newlines that must be the last bytes of the file. An empty rule
    // leaves rule_ unset, and the last transition's offset then holds for good.
    if (rest.size() < 2 || rest.front() != '\n' || rest.back() != '\n') return std::nullopt;
    const std::string_view rule = rest.substr(1, rest.size() - 2);
    if (!rule.empty()) {
      clock.rule_ = ParsePosixZoneRule(rule);
      if (!clock.rule_) {
        error = "a zone rule that this program cannot read";
        return std::nullopt;
      }
    }
  }
  error.clear();
  return clock;
}

std::int32_t ZoneClock::OffsetAt(std::int64_t utcSeconds) const {
  // Finds the first transition later than the moment, so a transition's own second already has the
  // new offset: with transitions at 100 and 200, moment 100 finds 200 and takes offsets_[0].
  const auto after = std::upper_bound(transitions_.begin(), transitions_.end(), utcSeconds);
  if (after == transitions_.begin()) {
    // A file without transitions has only its rule, or only its one type.
    return transitions_.empty() && rule_ ? rule_->OffsetAt(utcSeconds) : firstOffset_;
  }
  if (after == transitions_.end() && rule_) return rule_->OffsetAt(utcSeconds);
  return offsets_[static_cast<std::size_t>(after - transitions_.begin()) - 1];
}

bool IsZoneName(std::string_view zone) {
  if (zone.empty() || zone.size() > LongestZoneName || zone.front() == '/' || zone.back() == '/') {
    return false;
  }
  if (!std::all_of(zone.begin(), zone.end(), IsZoneNameCharacter)) return false;
  std::size_t start = 0;
  // The last part ends at zone.size(), so `start` passes the size and the loop stops. An empty
  // part, as in "a//b", is refused.
  while (start <= zone.size()) {
    const std::size_t end = std::min(zone.find('/', start), zone.size());
    const std::string_view part = zone.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<ZoneClock> ReadZoneClock(std::string_view folder, std::string_view zone,
                                       std::string& error) {
  // Checked before the name joins a path, so that ".." cannot lead out of `folder`.
  if (!IsZoneName(zone)) {
    error = "not a time zone name";
    return std::nullopt;
  }
  std::ifstream file(std::string(folder) + "/" + std::string(zone), std::ios::binary);
  // A folder opens too, and has no size.
  const std::streamoff size =
      file ? static_cast<std::streamoff>(file.seekg(0, std::ios::end).tellg()) : std::streamoff{-1};
  if (size < 0) {
    error = "no such time zone";
    return std::nullopt;
  }
  if (static_cast<std::size_t>(size) > LargestZoneFile) {
    error = "not a compiled time zone";
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  file.seekg(0);
  if (!file.read(bytes.data(), size)) {
    error = "no such time zone";
    return std::nullopt;
  }
  return ZoneClock::FromZoneFile(bytes, error);
}

}  // namespace luntar::place
