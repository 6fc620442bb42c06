#pragma once
// A place as JSON, for the outputs that carry one:
// {"name": "Jerusalem", "latitude": 31.780556, "longitude": 35.223611,
//  "zone": "Asia/Jerusalem"}.

#include <string>
#include <string_view>

#include "place/place.h"

namespace luntar::cli {

// `text` as a JSON string, quotes included.
std::string JsonString(std::string_view text);

std::string PlaceJson(const place::Place& place);

}  // namespace luntar::cli
