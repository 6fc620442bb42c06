"""The iCalendar output with a place, read by python3-icalendar.

With --place, every event runs from the sunset that begins its Holy Day to
the sunset that ends it, both the instants that the CSV gives for the same
place; an event whose day has no sunset (Tromso's midnight sun) stays an
all-day event on its day. The events keep the UIDs of the file without a
place, so that importing one over the other moves the events. The raw text
keeps RFC 5545's line rules.

    ics_times_test.py LUNTAR_DATES      (with Debian's python3)
"""

import csv
import datetime
import io
import os
import subprocess
import sys

try:
    import icalendar
except ImportError:
    sys.exit("python3-icalendar is not installed (scripts/setup.sh installs it)")

STAMP = "1700000000"
CASES = [
    ("America/Chicago", 2025, 2026),
    ("Asia/Jerusalem", 1989, 1989),
    ("Pacific/Apia", 2011, 2012),  # the zone crossed the date line at the end of 2011
    ("69.6492,18.9553,Europe/Oslo", 2027, 2027),
]


def run(dates, *arguments):
    environment = dict(os.environ, SOURCE_DATE_EPOCH=STAMP)
    result = subprocess.run([dates, *arguments], capture_output=True, env=environment, check=False)
    assert result.returncode == 0, f"{arguments}: status {result.returncode}: {result.stderr!r}"
    return result.stdout


def events_of(raw):
    lines = raw[:-2].split(b"\r\n")
    for number, line in enumerate(lines, 1):
        assert len(line) <= 75, f"line {number} has {len(line)} octets"
    return list(icalendar.Calendar.from_ical(raw).walk("VEVENT"))


def check(dates, place, first, last):
    faults = []
    timed = events_of(run(dates, "--place", place, "--format", "ics", str(first), str(last)))
    all_day = events_of(run(dates, "--format", "ics", str(first), str(last)))
    rows = list(csv.DictReader(io.StringIO(
        run(dates, "--place", place, "--csv", str(first), str(last)).decode())))
    if [str(e["UID"]) for e in timed] != [str(e["UID"]) for e in all_day]:
        faults.append("the UIDs differ from those of the file without a place")
    if len(timed) != len(rows):
        return [f"{len(timed)} events for {len(rows)} rows"]
    for event, plain, row in zip(timed, all_day, rows):
        start, end = event.decoded("DTSTART"), event.decoded("DTEND")
        name = f"{row['year']} {row['holy_day']}"
        if row["begins"] and row["ends"]:
            if not isinstance(start, datetime.datetime):
                faults.append(f"{name}: not a timed event: {start!r}")
                continue
            expected_start = datetime.datetime.fromisoformat(row["begins"])
            expected_end = datetime.datetime.fromisoformat(row["ends"])
            if start != expected_start or end != expected_end:
                faults.append(f"{name}: {start} to {end}, the CSV {expected_start} to {expected_end}")
            if start.utcoffset() != datetime.timedelta(0):
                faults.append(f"{name}: not in UTC: {start}")
            if "sunset" not in str(event["DESCRIPTION"]):
                faults.append(f"{name}: the description does not say from sunset to sunset")
        else:
            if start != plain.decoded("DTSTART") or end != plain.decoded("DTEND"):
                faults.append(f"{name}: no sunset, but not the all-day event: {start} to {end}")
            if "No sunset" not in str(event["DESCRIPTION"]):
                faults.append(f"{name}: the description does not say why it is all day")
    return faults


def main():
    dates = sys.argv[1]
    failed = False
    all_day_seen = False
    for place, first, last in CASES:
        faults = check(dates, place, first, last)
        for fault in faults:
            print(f"FAULT {place}: {fault}")
        failed = failed or bool(faults)
        rows = list(csv.DictReader(io.StringIO(
            run(dates, "--place", place, "--csv", str(first), str(last)).decode())))
        all_day_seen = all_day_seen or any(not row["begins"] for row in rows)
    if not all_day_seen:
        print("FAULT: no case had a day without a sunset")
        failed = True
    if not failed:
        print(f"the timed events of {len(CASES)} places stand at the CSV's sunsets, under the same UIDs")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
