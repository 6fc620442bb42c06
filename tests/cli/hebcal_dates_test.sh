#!/usr/bin/env bash
# The Gregorian and Hebrew dates that luntar-dates gives every Holy Day of
# AD 142 to 9999 (the years of the fixed Hebrew calendar), against hebcal:
# on the row's gregorian_date, hebcal must give the row's hebrew_date. The
# Hebrew dates name each Holy Day's place in its year (14 Nisan for
# Passover), so a wrong day number shows as a wrong Hebrew date.
#
#   hebcal_dates_test.sh LUNTAR_DATES
set -euo pipefail

dates=$1
if ! command -v hebcal >/dev/null; then
  echo "hebcal is not installed (Debian package hebcal; scripts/setup.sh installs it)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$dates" --csv 142 9999 >"$work/rows.csv"
# hebcal -d gives the Hebrew date of every day; -g writes the Gregorian day
# in ISO 8601, -h and -x leave out the holidays and new months.
hebcal -d -g -h -x --years 9858 142 >"$work/hebcal.txt"

awk -F, '
  # hebcal spells some months otherwise, and gives days as ordinals.
  BEGIN { month["Tishrei"] = "Tishri"; month["Iyyar"] = "Iyar"; month["Tamuz"] = "Tammuz" }
  FNR == 1 && NR == 1 { next }  # the CSV header
  NR == FNR { wanted[$9] = $10; row[$9] = $0; rows++; next }
  {
    # "1989-04-19 14th of Nisan, 5749"; hebcal writes years below 1000
    # without leading zeros (142-03-28).
    date = $1
    while (index(date, "-") < 5) date = "0" date
  }
  (date in wanted) {
    line = $0
    rest = substr(line, index(line, " ") + 1)
    split(rest, word, " ")
    day = word[1]; sub(/(st|nd|rd|th)$/, "", day)
    name = ""
    for (i = 3; i < length(word); i++) name = name (name == "" ? "" : " ") word[i]
    sub(/,$/, "", name)
    if (name in month) name = month[name]
    hebrew = day " " name " " word[length(word)]
    if (hebrew != wanted[date] && faults++ < 20) {
      printf "%s: luntar-dates gives %s, hebcal %s\n", row[date], wanted[date], hebrew
    }
    seen[date] = 1
  }
  END {
    for (date in wanted) if (!(date in seen) && faults++ < 20) print "hebcal has no day " date
    if (rows != 9858 * 8) { print "expected " 9858 * 8 " rows, found " rows; faults++ }
    if (faults) { print faults " faults"; exit 1 }
    print rows " Holy Days agree with hebcal"
  }
' FS=, "$work/rows.csv" FS=' ' "$work/hebcal.txt"
