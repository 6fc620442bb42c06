"""The iCalendar output of every AD year, read by python3-icalendar.

Every event must stand on the Gregorian day of its CSV row, last one day,
carry its title, a UID that names its year and Holy Day, the DTSTAMP that
SOURCE_DATE_EPOCH gives, and a description with the weekday and the date
that the program shows (the Julian date up to 1582). The raw text must keep
RFC 5545's line rules. BC years are refused before anything is written.

    ics_parse_test.py LUNTAR_DATES      (with Debian's python3)
"""

import datetime
import multiprocessing
import os
import subprocess
import sys

try:
    import icalendar
except ImportError:
    sys.exit("python3-icalendar is not installed (scripts/setup.sh installs it)")

STAMP = 1_700_000_000
TITLES = {
    "Passover": "Passover",
    "First Day of Unleavened Bread": "First Day of Unleavened Bread",
    "Last Day of Unleavened Bread": "Last Day of Unleavened Bread",
    "Pentecost": "Feast of Pentecost",
    "Trumpets": "Feast of Trumpets",
    "Atonement": "Day of Atonement",
    "Tabernacles": "Feast of Tabernacles",
    "Last Great Day": "Last Great Day",
}
FOOTNOTE = "Observed the previous evening after sunset"
WORKERS = max(1, min(8, os.cpu_count() or 1))


def run(dates, *arguments):
    environment = dict(os.environ, SOURCE_DATE_EPOCH=str(STAMP))
    return subprocess.run([dates, *arguments], capture_output=True, env=environment, check=False)


def check_lines(raw):
    assert raw.endswith(b"\r\n"), "the text ends with CRLF"
    lines = raw[:-2].split(b"\r\n")
    for number, line in enumerate(lines, 1):
        assert b"\n" not in line and b"\r" not in line, f"line {number}: a bare line break"
        assert len(line) <= 75, f"line {number} has {len(line)} octets: {line!r}"
    return lines


def parse(chunk):
    """The events of one piece of the calendar, as plain values."""
    calendar = icalendar.Calendar.from_ical(chunk)
    events = []
    for event in calendar.walk("VEVENT"):
        events.append({
            "uid": str(event["UID"]),
            "stamp": event.decoded("DTSTAMP"),
            "start": event.decoded("DTSTART"),
            "end": event.decoded("DTEND"),
            "summary": str(event["SUMMARY"]),
            "description": str(event["DESCRIPTION"]),
            "transp": str(event["TRANSP"]),
            "categories": event["CATEGORIES"].to_ical().decode(),
        })
    return events


def chunks(raw, count):
    """The calendar cut between events into `count` calendars of its own."""
    head, _, rest = raw.partition(b"BEGIN:VEVENT\r\n")
    body = b"BEGIN:VEVENT\r\n" + rest[: -len(b"END:VCALENDAR\r\n")]
    events = body.split(b"BEGIN:VEVENT\r\n")[1:]
    size = (len(events) + count - 1) // count
    for start in range(0, len(events), size):
        part = b"".join(b"BEGIN:VEVENT\r\n" + event for event in events[start : start + size])
        yield head + part + b"END:VCALENDAR\r\n"


def iso_date(text):
    year, month, day = (int(part) for part in text.split("-"))
    return datetime.date(year, month, day)


def main():
    dates = sys.argv[1]
    ics = run(dates, "--format", "ics", "1", "9999")
    assert ics.returncode == 0 and ics.stderr == b"", ics.stderr
    csv = run(dates, "--format", "csv", "1", "9999")
    rows = [line.split(",") for line in csv.stdout.decode().splitlines()[1:]]

    raw = ics.stdout
    lines = check_lines(raw)
    # A plain calendar file: no METHOD, which would make every event an iTIP
    # message that needs an ORGANIZER.
    assert lines[:5] == [
        b"BEGIN:VCALENDAR", b"VERSION:2.0", b"PRODID:-//Luntar 1//luntar-dates 1.11//EN",
        b"CALSCALE:GREGORIAN", b"X-WR-CALNAME:Holy Days"], lines[:5]
    assert lines[-1] == b"END:VCALENDAR"

    header = icalendar.Calendar.from_ical(raw.partition(b"BEGIN:VEVENT")[0] + b"END:VCALENDAR\r\n")
    assert str(header["VERSION"]) == "2.0" and str(header["CALSCALE"]) == "GREGORIAN"
    assert "METHOD" not in header and str(header["X-WR-CALNAME"]) == "Holy Days"

    with multiprocessing.Pool(WORKERS) as pool:
        events = [event for part in pool.map(parse, chunks(raw, WORKERS)) for event in part]
    assert len(events) == len(rows) == 9999 * 8, (len(events), len(rows))

    stamp = datetime.datetime.fromtimestamp(STAMP, datetime.timezone.utc)
    uids = set()
    for event, row in zip(events, rows):
        year, _era, holy_day, weekday, month, day, calendar, _date, gregorian, _hebrew = row
        where = f"{year} {holy_day}"
        start = iso_date(gregorian)
        assert type(event["start"]) is datetime.date, where  # all day, not a moment
        assert event["start"] == start, (where, event["start"], start)
        assert event["end"] == start + datetime.timedelta(days=1), where
        assert event["summary"] == TITLES[holy_day], (where, event["summary"])
        slug = holy_day.lower().replace(" ", "-")
        assert event["uid"] == f"{year}-{slug}@luntar-1", (where, event["uid"])
        uids.add(event["uid"])
        assert event["stamp"] == stamp, (where, event["stamp"])
        assert event["transp"] == "TRANSPARENT" and event["categories"] == "Holy Day", where
        description = f"{weekday}, {month} {day}, {year} ({calendar} calendar)"
        if holy_day == "Passover":
            description += "\n" + FOOTNOTE
        assert event["description"] == description, (where, event["description"])
    assert len(uids) == len(events), "UIDs repeat"

    # The same command gives the same bytes.
    assert run(dates, "--format", "ics", "1", "9999").stdout == raw, "not reproducible"

    # BC years have no iCalendar dates: refused before anything is written.
    for arguments in (["1BC"], ["3761BC", "9999"], ["500BC", "1AD"]):
        refused = run(dates, "--format", "ics", *arguments)
        assert refused.returncode == 2, (arguments, refused.returncode)
        assert refused.stdout == b"", arguments
        assert refused.stderr.startswith(b"luntar-dates: ") and refused.stderr.count(b"\n") == 1

    print(f"{len(events)} events of AD 1 to 9999 read by python3-icalendar")


if __name__ == "__main__":
    try:
        main()
    except AssertionError as failure:
        sys.exit(f"ics_parse_test: {failure}")
