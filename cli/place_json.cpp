/*
 * Writes a place as a JSON object, with its texts escaped and its coordinates as short decimals.
 */
#include "cli/place_json.h"

#include <array>
#include <charconv>

namespace luntar::cli {
namespace {

// Degrees to a millionth, about 0.1 m: as closely as anyone gives a place,
// without the binary fraction's tail of digits.
constexpr int DegreeDecimals = 6;

std::string DegreesText(double degrees) {
  std::array<char, 32> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), degrees,
                                    std::chars_format::fixed, DegreeDecimals);
  std::string text(digits.data(), result.ptr);
  // 31.500000 as 31.5, 12.000000 as 12.
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  // A tiny negative such as -0.0000001 rounds to -0.000000 and is trimmed to "-0".
  return text == "-0" ? "0" : text;
}

}  // namespace

std::string JsonString(std::string_view text) {
  constexpr std::string_view Hex = "0123456789abcdef";
  std::string quoted = "\"";
  for (const char c : text) {
    // Unsigned, so that bytes from 0x80 up are not taken for control characters; they are copied
    // as they are.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20) {
      quoted += "\\u00";
      quoted += Hex[byte >> 4];
      quoted += Hex[byte & 0xF];
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string PlaceJson(const place::Place& place) {
  return "{\"name\": " + JsonString(place.name) +
         ", \"latitude\": " + DegreesText(place.position.latitude) +
         ", \"longitude\": " + DegreesText(place.position.longitude) +
         ", \"zone\": " + JsonString(place.zone) + "}";
}

}  // namespace luntar::cli
