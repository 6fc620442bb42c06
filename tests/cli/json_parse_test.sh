#!/usr/bin/env bash
# The JSON of the whole range, 3761 BC to AD 9999, read by two standard
# parsers: jq, which must find every year with its eight Holy Days and give
# back, field for field, the rows of the CSV; and python's json module.
#
#   json_parse_test.sh LUNTAR_DATES PYTHON3
set -euo pipefail

dates=$1
python=$2
if ! command -v jq >/dev/null; then
  echo "jq is not installed (Debian package jq; scripts/setup.sh installs it)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$dates" --format json 3761BC 9999 >"$work/all.json"
"$dates" --format csv 3761BC 9999 | tail -n +2 >"$work/rows.csv"

fail() {
  echo "$1" >&2
  exit 1
}

jq -e 'length == 13760' "$work/all.json" >/dev/null || fail "jq: not 13760 years"
jq -e '.[0].year == -3761 and .[0].era == "BC" and .[3760].year == -1 and .[3761].year == 1
       and .[3761].era == "AD" and .[-1].year == 9999' "$work/all.json" >/dev/null ||
  fail "jq: the years are not signed, or not in order without year 0"
jq -e 'all(.[]; (keys == ["era", "holy_days", "year"]) and (.holy_days | length == 8))
       and all(.[].holy_days[]; keys == ["calendar", "date", "day", "gregorian_date",
                                         "hebrew_date", "holy_day", "month", "weekday"])
       and all(.[].holy_days[]; (.day | type) == "number")' "$work/all.json" >/dev/null ||
  fail "jq: a year or a Holy Day has other fields"

# The CSV's year is without sign; its era says which.
jq -r '.[] as $year | $year.holy_days[]
       | [($year.year | if . < 0 then -. else . end), $year.era, .holy_day, .weekday, .month,
          .day, .calendar, .date, .gregorian_date, .hebrew_date]
       | map(tostring) | join(",")' "$work/all.json" >"$work/from_json.csv"
if ! diff -q "$work/rows.csv" "$work/from_json.csv" >/dev/null; then
  diff "$work/rows.csv" "$work/from_json.csv" | head -n 10 >&2
  fail "jq: the Holy Days differ from the CSV rows"
fi

"$python" - "$work/all.json" <<'PYTHON' || fail "python: the JSON does not parse as expected"
import json
import sys

with open(sys.argv[1], encoding="utf-8") as file:
    years = json.load(file)
assert len(years) == 13760, len(years)
assert all(len(year["holy_days"]) == 8 for year in years)
assert [year["year"] for year in years] == [y for y in range(-3761, 10000) if y != 0]
PYTHON

echo "13760 years of JSON read by jq and python; their Holy Days are the CSV's rows"
