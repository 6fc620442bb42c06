#pragma once
// When the sun sets at a place: the moment its upper limb touches a
// sea-level horizon with standard refraction, the convention of the
// almanacs. The sun's centre then stands 90 degrees 50 minutes from the
// zenith: 34' of refraction and the 16' of the sun's radius, which over the
// year runs from 15.8' to 16.3' with the sun's distance, less its parallax
// of 9". The radius is taken for the day, as full theories do, because
// where the sun barely sets a third of a minute of arc is minutes of time.
//
// The sun's place comes from the low-accuracy solar theory in Jean Meeus,
// Astronomical Algorithms (2nd ed., chapter 25: about 0.01 degree), with
// nutation's main term, the apparent sidereal time of chapter 12 and the
// long-term parabola for Delta T; the moment is found by Newton steps on
// the hour angle (chapter 15), as NOAA's sunrise equations do. Over AD 1900
// to 2100 that stays within a minute of full theories wherever the sun
// sets; near the polar circles, where the sun barely dips below the
// horizon, a minute of time answers to a few arcseconds of declination.

#include <cstdint>
#include <optional>

#include "calendar/day_number.h"
#include "place/geo_position.h"

namespace luntar::place {

inline constexpr double StandardRefraction = 34.0 / 60;       // degrees
inline constexpr double SunRadiusAtOneUnit = 959.63 / 3600;   // degrees, at 1 au
inline constexpr double SunParallaxAtOneUnit = 8.794 / 3600;  // degrees, at 1 au

// The altitude of the sun's centre, in degrees, when its upper limb touches
// the horizon, the sun being `distance` astronomical units away.
double SunsetAltitude(double distance);

enum class SunsetKind : std::uint8_t {
  Sets,
  MidnightSun,  // above the horizon from noon to midnight
  PolarNight,   // below the horizon even at noon
};

struct Sunset {
  SunsetKind kind = SunsetKind::Sets;
  double utcSeconds = 0;  // since 1970-01-01 00:00 UT; only when the sun sets
};

// The sunset of the evening of `localDay` (a day number of the place's own
// calendar day): the moment the sun goes down after its transit on that day
// and before the following midnight of the sun, when it is lowest. Near the
// poles that may be after midnight of the clock. `offsetSeconds` is the
// zone's offset from UT on that day, which tells which of the sun's
// transits belongs to the day.
//
// `nearUtcSeconds`, when given, is a moment near the sunset to start the
// search from: the day before's sunset and a day, which saves steps.
Sunset SunsetOn(calendar::DayNumber localDay, const GeoPosition& position,
                std::int32_t offsetSeconds, std::optional<double> nearUtcSeconds = std::nullopt);

// The sun's apparent place at a moment, for tests and for the search.
struct SunPlace {
  double rightAscension = 0;  // degrees, 0 to 360
  double declination = 0;     // degrees
  double distance = 1;        // astronomical units
};
SunPlace ApparentSunAt(double julianEphemerisDay);

// Terrestrial time minus universal time, in seconds, near `year` (a
// fractional astronomical year).
double DeltaTSeconds(double year);

}  // namespace luntar::place
