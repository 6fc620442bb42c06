#!/usr/bin/env bash
# Imports a year's iCalendar file into khal, a calendar client for the
# terminal, and lists the year: the eight Holy Days must stand on the
# Gregorian days of the CSV, under their titles. A second import of the same
# file updates the events instead of adding them again. A Julian year (1582)
# stands on its proleptic Gregorian days. khal is the test's own
# (khal_lib.sh).
#
#   khal_import_test.sh LUNTAR_DATES
set -euo pipefail

dates=$1
source "$(dirname "$0")/khal_lib.sh"
start_private_khal UTC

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
    echo "$gregorian $(event_title "$holy_day")" >>"$work/$year.expected"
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
