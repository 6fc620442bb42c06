#include "place/sun.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace luntar::place {
namespace {

constexpr double J2000 = 2'451'545.0;  // 2000-01-01 12:00 TT, as a Julian day
constexpr double DaysPerCentury = 36'525;
constexpr double UnixEpochJulianDay = 2'440'587.5;
constexpr double SecondsPerDay = 86'400;
// The turn of the Earth against the stars in one day of universal time,
// past whole turns, in degrees.
constexpr double SiderealExcessPerDay = 0.985'647'366'29;
constexpr double SiderealDegreesPerDay = 360 + SiderealExcessPerDay;
// The sun's hour angle grows by about this much a day.
constexpr double SolarDegreesPerDay = 360;

// Newton steps end when a step is shorter than this, in days (0.2 s).
constexpr double StepLimit = 0.2 / SecondsPerDay;
constexpr int MostSteps = 8;

// Closer to the equator than this, the sun rises and sets every day: the
// sun's declination never exceeds 23.45 degrees, and 90 - 23.45 - 0.83
// leaves a margin.
constexpr double AlwaysSetsLatitude = 65;

constexpr double Radians(double degrees) { return degrees * std::numbers::pi / 180; }
constexpr double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

double Normalised(double degrees) {
  const double reduced = std::fmod(degrees, 360.0);
  return reduced < 0 ? reduced + 360 : reduced;
}

// What the search needs at one moment: the sun's apparent place and the
// apparent sidereal time at Greenwich.
struct Sky {
  SunPlace sun;
  double siderealTime = 0;  // degrees
};

struct SunTheory {
  SunPlace place;
  double nutationInLongitude = 0;  // degrees
  double obliquity = 0;            // degrees, true
};

// The pull of Venus, Jupiter and the Moon on the sun's longitude, in
// degrees: the five terms that Meeus gives with the low-accuracy theory
// (Astronomical Formulae for Calculators, chapter 18). They halve its error,
// to 5" in right ascension and 1.5" in declination (root mean square over
// AD 1900 to 2100, against PyEphem), and declination is what counts where
// the sun barely sets.
double Perturbations(double julianEphemerisDay) {
  constexpr double JulianDayOf1900 = 2'415'020.0;  // 1900 January 0.5, the terms' epoch
  const double t = (julianEphemerisDay - JulianDayOf1900) / DaysPerCentury;
  return 0.001'34 * std::cos(Radians(153.23 + 22'518.7541 * t)) +
         0.001'54 * std::cos(Radians(216.57 + 45'037.5082 * t)) +
         0.002'00 * std::cos(Radians(312.69 + 32'964.3577 * t)) +
         0.001'79 * std::sin(Radians(350.74 + 445'267.1142 * t - 0.001'44 * t * t)) +
         0.001'78 * std::sin(Radians(231.19 + 20.20 * t));
}

SunTheory SunTheoryAt(double julianEphemerisDay) {
  const double t = (julianEphemerisDay - J2000) / DaysPerCentury;
  const double meanLongitude = 280.46646 + t * (36'000.76983 + t * 0.000'3032);
  const double meanAnomaly = Radians(357.52911 + t * (35'999.05029 - t * 0.000'1537));
  const double centre = (1.914'602 - t * (0.004'817 + t * 0.000'014)) * std::sin(meanAnomaly) +
                        (0.019'993 - t * 0.000'101) * std::sin(2 * meanAnomaly) +
                        0.000'289 * std::sin(3 * meanAnomaly);
  const double eccentricity = 0.016'708'634 - t * (0.000'042'037 + t * 0.000'000'1267);
  const double trueAnomaly = meanAnomaly + Radians(centre);
  const double distance = 1.000'001'018 * (1 - eccentricity * eccentricity) /
                          (1 + eccentricity * std::cos(trueAnomaly));
  const double node = Radians(125.04 - 1'934.136 * t);  // of the Moon's orbit
  // Nutation's main term, and the aberration of light.
  const double nutation = -0.004'78 * std::sin(node);
  const double longitude =
      Radians(meanLongitude + centre - 0.005'69 + nutation + Perturbations(julianEphemerisDay));
  // 23 26' 21.448" - 46.8150" t - 0.00059" t^2 + 0.001813" t^3
  const double meanObliquity =
      23.439'291'111 - t * (0.013'004'167 + t * (0.000'000'164 - t * 0.000'000'504));
  const double obliquity = meanObliquity + 0.002'56 * std::cos(node);
  const double e = Radians(obliquity);
  const double rightAscension =
      Degrees(std::atan2(std::cos(e) * std::sin(longitude), std::cos(longitude)));
  const double declination = Degrees(std::asin(std::sin(e) * std::sin(longitude)));
  return {{Normalised(rightAscension), declination, distance}, nutation, obliquity};
}

Sky SkyAt(double julianDay, double deltaTDays) {
  const SunTheory theory = SunTheoryAt(julianDay + deltaTDays);
  const double days = julianDay - J2000;
  const double t = days / DaysPerCentury;
  // Whole turns drop out, which keeps the digits for distant centuries.
  const double wholeDays = std::floor(days);
  const double meanSidereal = 280.460'618'37 + 360 * (days - wholeDays) +
                              SiderealExcessPerDay * days +
                              t * t * (0.000'387'933 - t / 38'710'000);
  const double equationOfEquinoxes =
      theory.nutationInLongitude * std::cos(Radians(theory.obliquity));
  return {theory.place, Normalised(meanSidereal + equationOfEquinoxes)};
}

// The sun's hour angle at `longitude`, in degrees, taken within half a turn
// of `near`.
double HourAngle(const Sky& sky, double longitude, double near) {
  const double angle = sky.siderealTime + longitude - sky.sun.rightAscension;
  return angle + 360 * std::round((near - angle) / 360);
}

// The astronomical year of a day number, with its fraction.
double YearOf(calendar::DayNumber day) {
  constexpr double DaysPerYear = 365.2425;
  return 2000 + (day - J2000) / DaysPerYear;
}

}  // namespace

SunPlace ApparentSunAt(double julianEphemerisDay) { return SunTheoryAt(julianEphemerisDay).place; }

double SunsetAltitude(double distance) {
  return -StandardRefraction - SunRadiusAtOneUnit / distance + SunParallaxAtOneUnit / distance;
}

double DeltaTSeconds(double year) {
  // Morrison and Stephenson's long-term parabola. Over AD 1900 to 2100 it
  // strays from the measured and predicted values by under a minute, which
  // moves the sun by under 3"; in antiquity Delta T runs to hours.
  const double u = (year - 1820) / 100;
  return -20 + 32 * u * u;
}

Sunset SunsetOn(calendar::DayNumber localDay, const GeoPosition& position,
                std::int32_t offsetSeconds) {
  const double deltaT = DeltaTSeconds(YearOf(localDay)) / SecondsPerDay;
  const double latitude = Radians(position.latitude);
  const double sinLatitude = std::sin(latitude);
  const double cosLatitude = std::cos(latitude);

  // The day's noon of the clock, as a Julian day of universal time (whose
  // whole numbers fall at noon at Greenwich); the sun's mean transit nearest
  // to it; then its true transit, a Newton step or two away.
  const double clockNoon = localDay - offsetSeconds / SecondsPerDay;
  const double westward = position.longitude / 360;
  double transit = std::round(clockNoon + westward) - westward;
  Sky sky = SkyAt(transit, deltaT);
  for (int step = 0; step < 2; ++step) {
    transit -= HourAngle(sky, position.longitude, 0) / SiderealDegreesPerDay;
    sky = SkyAt(transit, deltaT);
  }

  if (std::abs(position.latitude) >= AlwaysSetsLatitude) {
    // Highest at the transit, lowest at the sun's midnight half a day on.
    const double highest = 90 - std::abs(position.latitude - sky.sun.declination);
    if (highest < SunsetAltitude(sky.sun.distance)) return {SunsetKind::PolarNight};
    const Sky midnight = SkyAt(transit + 0.5, deltaT);
    const double lowest = std::abs(position.latitude + midnight.sun.declination) - 90;
    if (lowest > SunsetAltitude(midnight.sun.distance)) return {SunsetKind::MidnightSun};
  }
  if (cosLatitude < 1e-9) {  // at a pole: neither of the above only on the equinox
    return {sky.sun.declination > SunsetAltitude(sky.sun.distance) ? SunsetKind::MidnightSun
                                                                   : SunsetKind::PolarNight};
  }

  // From the transit, where the hour angle is 0, to the hour angle at which
  // the sun stands at the sunset altitude, with the sun's place taken anew
  // at each step.
  double moment = transit;
  for (int step = 0; step < MostSteps; ++step) {
    const double sinDeclination = std::sin(Radians(sky.sun.declination));
    const double cosDeclination = std::cos(Radians(sky.sun.declination));
    const double sinAltitude = std::sin(Radians(SunsetAltitude(sky.sun.distance)));
    const double cosSetting = std::clamp(
        (sinAltitude - sinLatitude * sinDeclination) / (cosLatitude * cosDeclination), -1.0, 1.0);
    const double setting = Degrees(std::acos(cosSetting));
    const double angle =
        HourAngle(sky, position.longitude, (moment - transit) * SolarDegreesPerDay);
    const double change = (setting - angle) / SiderealDegreesPerDay;
    moment += change;
    if (std::abs(change) < StepLimit) break;
    sky = SkyAt(moment, deltaT);
  }
  return {SunsetKind::Sets, (moment - UnixEpochJulianDay) * SecondsPerDay};
}

}  // namespace luntar::place
