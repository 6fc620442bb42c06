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
// The sun's hour angle grows by about this much a day: the Earth's turn
// less the sun's own way along the sky.
constexpr double SolarDegreesPerDay = 360;

// Newton steps end when a step is shorter than this, in days (0.5 s): the
// times are told to the minute.
constexpr double StepLimit = 0.5 / SecondsPerDay;
constexpr int MostSteps = 8;
// The first guess: a quarter of a day after the transit, 6 in the evening
// of the sun's time.
constexpr double FirstGuessAfterTransit = 0.25;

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

// The parts of the sun's place that change by under 0.001" in the hours of
// one search (the planets' pull, nutation, the obliquity of the
// ecliptic), worked out once for it.
struct SlowTerms {
  double longitudeCorrection = 0;  // degrees: planets, nutation, aberration
  double sinObliquity = 0;
  double cosObliquity = 1;
  double equationOfEquinoxes = 0;  // degrees: nutation seen in sidereal time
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

SlowTerms SlowTermsAt(double julianEphemerisDay) {
  const double t = (julianEphemerisDay - J2000) / DaysPerCentury;
  const double node = Radians(125.04 - 1'934.136 * t);  // of the Moon's orbit
  const double nutation = -0.004'78 * std::sin(node);   // its main term
  constexpr double Aberration = -0.005'69;
  // 23 26' 21.448" - 46.8150" t - 0.00059" t^2 + 0.001813" t^3
  const double meanObliquity =
      23.439'291'111 - t * (0.013'004'167 + t * (0.000'000'164 - t * 0.000'000'504));
  const double obliquity = Radians(meanObliquity + 0.002'56 * std::cos(node));
  SlowTerms terms;
  terms.longitudeCorrection = Perturbations(julianEphemerisDay) + nutation + Aberration;
  terms.sinObliquity = std::sin(obliquity);
  terms.cosObliquity = std::cos(obliquity);
  terms.equationOfEquinoxes = nutation * terms.cosObliquity;
  return terms;
}

// The sun's apparent place at a moment of terrestrial time (Meeus,
// chapter 25), the slow terms given; with the sine of its declination,
// which the search needs more than the angle.
struct SunOfSearch {
  double rightAscension = 0;  // degrees
  double sinDeclination = 0;
  double distance = 1;  // astronomical units

  SunPlace Place() const { return {rightAscension, Degrees(std::asin(sinDeclination)), distance}; }
};

SunOfSearch SunAt(double julianEphemerisDay, const SlowTerms& slow) {
  const double t = (julianEphemerisDay - J2000) / DaysPerCentury;
  const double meanLongitude = 280.46646 + t * (36'000.76983 + t * 0.000'3032);
  const double meanAnomaly = Radians(357.52911 + t * (35'999.05029 - t * 0.000'1537));
  const double sinAnomaly = std::sin(meanAnomaly);
  const double cosAnomaly = std::cos(meanAnomaly);
  const double sin2Anomaly = 2 * sinAnomaly * cosAnomaly;
  const double sin3Anomaly = sinAnomaly * (3 - 4 * sinAnomaly * sinAnomaly);
  const double centre = (1.914'602 - t * (0.004'817 + t * 0.000'014)) * sinAnomaly +
                        (0.019'993 - t * 0.000'101) * sin2Anomaly + 0.000'289 * sin3Anomaly;
  const double eccentricity = 0.016'708'634 - t * (0.000'042'037 + t * 0.000'000'1267);
  // cos(M + C) with C small: cos M - C sin M, to a millionth.
  const double cosTrueAnomaly = cosAnomaly - Radians(centre) * sinAnomaly;
  const double distance =
      1.000'001'018 * (1 - eccentricity * eccentricity) / (1 + eccentricity * cosTrueAnomaly);
  const double longitude = Radians(meanLongitude + centre + slow.longitudeCorrection);
  const double sinLongitude = std::sin(longitude);
  const double cosLongitude = std::cos(longitude);
  const double rightAscension = Degrees(std::atan2(slow.cosObliquity * sinLongitude, cosLongitude));
  return {Normalised(rightAscension), slow.sinObliquity * sinLongitude, distance};
}

// What the search needs at one moment of universal time: the sun's
// apparent place and the apparent sidereal time at Greenwich.
struct Sky {
  SunOfSearch sun;
  double siderealTime = 0;  // degrees
};

Sky SkyAt(double julianDay, double deltaTDays, const SlowTerms& slow) {
  const double days = julianDay - J2000;
  const double t = days / DaysPerCentury;
  // Whole turns drop out, which keeps the digits for distant centuries.
  const double wholeDays = std::floor(days);
  const double meanSidereal = 280.460'618'37 + 360 * (days - wholeDays) +
                              SiderealExcessPerDay * days +
                              t * t * (0.000'387'933 - t / 38'710'000);
  return {SunAt(julianDay + deltaTDays, slow), Normalised(meanSidereal + slow.equationOfEquinoxes)};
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

// Whether the sun stays above the horizon from its transit to its
// midnight, or below it, on the day of `transit` (a mean one). Where the
// sun barely sets, its declination at the true midnight, not at the mean
// one a quarter of an hour away, decides.
std::optional<SunsetKind> NoSunset(double transit, const GeoPosition& position, double deltaT,
                                   const SlowTerms& slow) {
  const auto culmination = [&](double mean, double hourAngle) {
    const Sky sky = SkyAt(mean, deltaT, slow);
    const double at =
        mean + (hourAngle - HourAngle(sky, position.longitude, hourAngle)) / SolarDegreesPerDay;
    return SunAt(at + deltaT, slow).Place();
  };
  const SunPlace noon = culmination(transit, 0);
  const double highest = 90 - std::abs(position.latitude - noon.declination);
  if (highest < SunsetAltitude(noon.distance)) return SunsetKind::PolarNight;
  const SunPlace midnight = culmination(transit + 0.5, 180);
  const double lowest = std::abs(position.latitude + midnight.declination) - 90;
  if (lowest > SunsetAltitude(midnight.distance)) return SunsetKind::MidnightSun;
  if (std::cos(Radians(position.latitude)) < 1e-9) {  // at a pole, on the day of an equinox
    return noon.declination > SunsetAltitude(noon.distance) ? SunsetKind::MidnightSun
                                                            : SunsetKind::PolarNight;
  }
  return std::nullopt;
}

}  // namespace

SunPlace ApparentSunAt(double julianEphemerisDay) {
  return SunAt(julianEphemerisDay, SlowTermsAt(julianEphemerisDay)).Place();
}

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
                std::int32_t offsetSeconds, std::optional<double> nearUtcSeconds) {
  const double deltaT = DeltaTSeconds(YearOf(localDay)) / SecondsPerDay;
  const double sinLatitude = std::sin(Radians(position.latitude));
  const double cosLatitude = std::cos(Radians(position.latitude));

  // The day's noon of the clock, as a Julian day of universal time (whose
  // whole numbers fall at noon at Greenwich), and the sun's mean transit
  // nearest to it: the true one lies within the equation of time, a
  // quarter of an hour.
  const double clockNoon = localDay - offsetSeconds / SecondsPerDay;
  const double westward = position.longitude / 360;
  const double transit = std::round(clockNoon + westward) - westward;
  const SlowTerms slow = SlowTermsAt(transit + FirstGuessAfterTransit + deltaT);

  double moment = transit + FirstGuessAfterTransit;
  if (nearUtcSeconds) {
    const double near = *nearUtcSeconds / SecondsPerDay + UnixEpochJulianDay;
    // Only a guess between the transit and the sun's midnight will do.
    if (near > transit && near < transit + 0.5) moment = near;
  }
  Sky sky = SkyAt(moment, deltaT, slow);

  if (std::abs(position.latitude) >= AlwaysSetsLatitude || cosLatitude < 1e-9) {
    // The sun's declination moves by under a quarter of a degree in half a
    // day: only nearer than that to a day without a sunset does the search
    // look at the sun's highest and lowest.
    constexpr double Margin = 0.5;
    const SunPlace evening = sky.sun.Place();
    const double altitude = SunsetAltitude(evening.distance);
    if (std::abs(position.latitude + evening.declination) - 90 > altitude - Margin ||
        90 - std::abs(position.latitude - evening.declination) < altitude + Margin) {
      if (const auto none = NoSunset(transit, position, deltaT, slow)) return {*none};
    }
  }

  // Newton steps on the hour angle at which the sun stands at the sunset
  // altitude, with the sun's place taken anew at each step. Its radius
  // changes by a thousandth of a second of arc in the hours of the search.
  double sinAltitude = 0;
  for (int step = 0; step < MostSteps; ++step) {
    if (step > 0) sky = SkyAt(moment, deltaT, slow);
    const double sinDeclination = sky.sun.sinDeclination;
    const double cosDeclination = std::sqrt(1 - sinDeclination * sinDeclination);
    if (step == 0) sinAltitude = std::sin(Radians(SunsetAltitude(sky.sun.distance)));
    const double cosSetting = std::clamp(
        (sinAltitude - sinLatitude * sinDeclination) / (cosLatitude * cosDeclination), -1.0, 1.0);
    const double setting = Degrees(std::acos(cosSetting));
    const double angle =
        HourAngle(sky, position.longitude, (moment - transit) * SolarDegreesPerDay);
    const double change = (setting - angle) / SolarDegreesPerDay;
    moment += change;
    if (std::abs(change) < StepLimit) break;
  }
  return {SunsetKind::Sets, (moment - UnixEpochJulianDay) * SecondsPerDay};
}

}  // namespace luntar::place
