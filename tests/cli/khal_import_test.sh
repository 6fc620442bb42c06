#!/usr/bin/env bash
# Imports a year's iCalendar file into khal, a calendar client for the
# terminal, and lists the year: the eight Holy Days must stand on the
# Gregorian days of the CSV, under their titles. A second import of the same
# file updates the events instead of adding them again. A Julian year (1582)
# stands on its proleptic Gregorian days. khal runs on a configuration,
# calendar and database of its own under a temporary folder, with HOME and
# the XDG folders there too, so that nothing of a user's khal is touched.
#
#   khal_import_test.sh LUNTAR_DATES
set -euo pipefail

dates=$1
if ! command -v khal >/dev/null; then
  echo "khal is not installed (Debian package khal; scripts/setup.sh installs it)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/config" "$work/data" "$work/calendar"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_CACHE_HOME=$work/home/.cache TZ=UTC
config=$work/config/khal.conf
cat >"$config" <<CONF
[calendars]
[[holy_days]]
path = $work/calendar
type = calendar

[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
local_timezone = UTC
default_timezone = UTC

[default]
default_calendar = holy_days

[sqlite]
path = $work/data/khal.db
CONF

# The titles that the events carry, by the CSV's names.
title() {
  case $1 in
    Pentecost) echo "Feast of Pentecost" ;;
    Trumpets) echo "Feast of Trumpets" ;;
    Atonement) echo "Day of Atonement" ;;
    Tabernacles) echo "Feast of Tabernacles" ;;
    *) echo "$1" ;;
  esac
}

faults=0
check_year() {
  local year=$1
  "$dates" --format ics "$year" >"$work/$year.ics"
  khal -c "$config" import --batch -a holy_days "$work/$year.ics"
  khal -c "$config" import --batch -a holy_days "$work/$year.ics"  # again: an update
  khal -c "$config" list --format '{start-date} {title}' --day-format '' \
    "$year-01-01" "$year-12-31" >"$work/$year.listed"

  : >"$work/$year.expected"
  while IFS=, read -r _ _ holy_day _ _ _ _ _ gregorian _; do
    echo "$gregorian $(title "$holy_day")" >>"$work/$year.expected"
  done < <("$dates" --csv "$year" | tail -n +2)
  if ! diff "$work/$year.expected" "$work/$year.listed"; then
    echo "khal lists other days for $year than the CSV gives (above: < expected, > khal)" >&2
    faults=$((faults + 1))
  fi
}

check_year 2025
check_year 1582
((faults == 0)) || exit 1
echo "khal imported 2025 and 1582 and lists their eight Holy Days on the right days"
