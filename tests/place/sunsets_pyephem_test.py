"""Every Holy Day's sunsets, AD 1900 to 2100, against PyEphem.

For a table of places (zones of the tz database and coordinates given with
a zone), luntar-dates --place ... --format json gives when each Holy Day
begins (sunset the evening before) and ends (sunset on the day). Each time
must lie within a minute of the sunset that PyEphem (Debian's python3-ephem,
an astronomy library of its own) finds for the same evening with the
almanac's horizon: the upper limb at -0:34, refraction folded into that
horizon (pressure 0). Where PyEphem finds no sunset that evening the output
must say so (null), and nowhere else. Each time's offset must be the one
that Python's zoneinfo reads from the same tz database, and a zone place
must stand where zone.tab (else zone1970.tab) puts its city.

Beside it the test measures, and only prints, how far hebcal's -O sunsets
lie from PyEphem's on the same evenings: a peer, not a goal.

    sunsets_pyephem_test.py LUNTAR_DATES       (with Debian's python3)
"""

import datetime
import json
import multiprocessing
import os
import re
import shutil
import subprocess
import sys
import zoneinfo

try:
    import ephem
except ImportError:
    sys.exit("python3-ephem is not installed (scripts/setup.sh installs it)")

FIRST_YEAR, LAST_YEAR = 1900, 2100
TOLERANCE = 60  # seconds
ZONE_INFO = "/usr/share/zoneinfo"
UTC = datetime.timezone.utc

# name: the place as given, and for coordinates the zone table's city
# they stand in for (None: the zone's own).
PLACES = {
    "Jerusalem": "Asia/Jerusalem",
    "New York": "America/New_York",
    "Sydney": "Australia/Sydney",
    "Nairobi": "Africa/Nairobi",
    "Reykjavik": "Atlantic/Reykjavik",
    "Anchorage": "America/Anchorage",
    "Tromso": "69.6492,18.9553,Europe/Oslo",
    "Kolkata": "Asia/Kolkata",
    "Kathmandu": "Asia/Kathmandu",
    "Apia": "Pacific/Apia",
    "Santiago": "America/Santiago",
}


def table_position(zone):
    """The zone's coordinates in zone.tab, else zone1970.tab, read here."""
    for table in ("zone.tab", "zone1970.tab"):
        with open(os.path.join(ZONE_INFO, table), encoding="utf-8") as rows:
            for row in rows:
                if row.startswith("#"):
                    continue
                fields = row.rstrip("\n").split("\t")
                if len(fields) >= 3 and fields[2] == zone:
                    match = re.fullmatch(r"([+-])(\d\d)(\d\d)(\d\d)?([+-])(\d\d\d)(\d\d)(\d\d)?",
                                         fields[1])
                    sign1, d1, m1, s1, sign2, d2, m2, s2 = match.groups()
                    lat = int(d1) + int(m1) / 60 + int(s1 or 0) / 3600
                    lon = int(d2) + int(m2) / 60 + int(s2 or 0) / 3600
                    return (-lat if sign1 == "-" else lat, -lon if sign2 == "-" else lon)
    return None


def pyephem_sunset(latitude, longitude, zone, day):
    """The sunset of the evening of `day` (a date of the zone's clock): the
    setting after the sun's transit on that day and before its next lower
    transit, as an aware UTC datetime; None where there is none."""
    clock_noon = datetime.datetime(day.year, day.month, day.day, 12, tzinfo=zone)
    observer = ephem.Observer()
    observer.lat = str(latitude)
    observer.lon = str(longitude)
    observer.elevation = 0
    observer.pressure = 0
    observer.horizon = "-0:34"
    sun = ephem.Sun()
    observer.date = ephem.Date((clock_noon - datetime.timedelta(hours=12)).astimezone(UTC))
    transit = observer.next_transit(sun)
    observer.date = transit
    antitransit = observer.next_antitransit(sun)
    try:
        setting = observer.next_setting(sun)  # upper limb: use_center is False
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return None
    if setting > antitransit:
        return None
    return ephem.Date(setting).datetime().replace(tzinfo=UTC)


def hebcal_sunsets(latitude, longitude, zone_name):
    """hebcal -O's local sunset times by date, for every day of the years."""
    if shutil.which("hebcal") is None:
        return None

    def degrees_minutes(value):
        whole = int(abs(value))
        minutes = round((abs(value) - whole) * 60)
        if minutes == 60:
            whole, minutes = whole + 1, 0
        return f"{'-' if value < 0 else ''}{whole},{minutes}"

    # hebcal counts longitudes east as negative.
    output = subprocess.run(
        ["hebcal", "-O", "-E", "-g", "-l", degrees_minutes(latitude), "-L",
         degrees_minutes(-longitude), "-z", zone_name, "--years",
         str(LAST_YEAR - FIRST_YEAR + 1), str(FIRST_YEAR)],
        capture_output=True, text=True, check=True).stdout
    times = {}
    for line in output.splitlines():
        match = re.fullmatch(r"(\d{4}-\d\d-\d\d) Sunrise: ?\d+:\d\d; Sunset: ?(\d+):(\d\d)", line)
        if match:
            times[match.group(1)] = (int(match.group(2)), int(match.group(3)))
    return times


def check_place(arguments):
    dates_binary, name, place_text = arguments
    result = subprocess.run(
        [dates_binary, "--place", place_text, "--format", "json", str(FIRST_YEAR), str(LAST_YEAR)],
        capture_output=True, text=True, check=False)
    if result.returncode != 0:
        return name, [f"luntar-dates failed ({result.returncode}): {result.stderr.strip()}"], {}
    document = json.loads(result.stdout)
    place = document["place"]
    zone = zoneinfo.ZoneInfo(place["zone"])
    faults = []
    if "," not in place_text:
        expected = table_position(place_text)
        got = (place["latitude"], place["longitude"])
        if expected is None or max(abs(a - b) for a, b in zip(expected, got)) > 1e-5:
            faults.append(f"stands at {got}, zone.tab says {expected}")

    evenings = {}  # date of the evening -> the output's moment text (or None)
    for year in document["years"]:
        for holy_day in year["holy_days"]:
            day = datetime.date.fromisoformat(holy_day["gregorian_date"])
            for evening, key in ((day - datetime.timedelta(days=1), "begins"), (day, "ends")):
                text = holy_day[key]
                if evenings.setdefault(evening, text) != text:
                    faults.append(f"{evening}: two different times for one evening")

    worst = 0.0
    compared = no_sunset = 0
    references = {}
    for evening, text in sorted(evenings.items()):
        reference = pyephem_sunset(place["latitude"], place["longitude"], zone, evening)
        references[evening] = reference
        if text is None or reference is None:
            if (text is None) != (reference is None):
                faults.append(f"{evening}: luntar-dates {text}, PyEphem {reference}")
            no_sunset += text is None
            continue
        moment = datetime.datetime.fromisoformat(text)
        difference = (moment.astimezone(UTC) - reference).total_seconds()
        worst = max(worst, abs(difference))
        compared += 1
        if abs(difference) > TOLERANCE:
            faults.append(f"{evening}: {text}, PyEphem {reference.astimezone(zone)} ({difference:+.0f} s)")
        # The clock's offset as zoneinfo reads it from the tz database.
        offset = moment.astimezone(zone).utcoffset().total_seconds()
        if round(offset / 60) != moment.utcoffset().total_seconds() / 60:
            faults.append(f"{evening}: {text} has offset {moment.utcoffset()}, zoneinfo {offset} s")

    figures = {"compared": compared, "worst": worst, "no_sunset": no_sunset}
    hebcal = hebcal_sunsets(place["latitude"], place["longitude"], place["zone"])
    if hebcal is not None:
        differences, made_up = [], 0
        for evening, reference in references.items():
            shown = hebcal.get(evening.isoformat())
            if shown is None:
                continue
            if reference is None:
                made_up += 1
                continue
            local = reference.astimezone(zone)
            exact = local.hour * 60 + local.minute + local.second / 60
            minutes = shown[0] * 60 + shown[1]
            differences.append(((minutes - exact + 720) % 1440 - 720) * 60)
        # An hour off is hebcal's clock, not its sun: counted apart.
        near = [d for d in differences if abs(d) < 1800]
        if near:
            figures["hebcal_worst"] = max(abs(d) for d in near)
            figures["hebcal_mean"] = sum(abs(d) for d in near) / len(near)
        figures["hebcal_hour_off"] = len(differences) - len(near)
        figures["hebcal_made_up"] = made_up
    return name, faults, figures


def main():
    dates_binary = sys.argv[1]
    jobs = [(dates_binary, name, text) for name, text in PLACES.items()]
    with multiprocessing.Pool(min(len(jobs), max(1, min(8, os.cpu_count() or 1)))) as pool:
        results = pool.map(check_place, jobs)
    failed = False
    print(f"{'place':<10} {'evenings':>8} {'no sunset':>9} {'worst':>7}   hebcal -O: worst, mean, "
          "evenings an hour off, times where PyEphem finds no sunset")
    for name, faults, figures in results:
        line = f"{name:<10} {figures.get('compared', 0):>8} {figures.get('no_sunset', 0):>9} " \
               f"{figures.get('worst', 0):>6.1f}s"
        if "hebcal_worst" in figures:
            line += f"   {figures['hebcal_worst']:.0f} s, {figures['hebcal_mean']:.0f} s, " \
                    f"{figures['hebcal_hour_off']}, {figures['hebcal_made_up']}"
        print(line)
        for fault in faults[:10]:
            print(f"  FAULT {name}: {fault}")
        if len(faults) > 10:
            print(f"  ... and {len(faults) - 10} more")
        failed = failed or bool(faults)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
