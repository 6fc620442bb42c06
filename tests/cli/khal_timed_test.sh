#!/usr/bin/env bash
# Imports a year's all-day iCalendar file into khal, then the same year with
# a place, whose events run from sunset to sunset: khal must then list one
# event per Holy Day, moved to the times the CSV gives for that place, not
# the all-day events beside the timed ones. khal is the test's own
# (khal_lib.sh).
#
#   khal_timed_test.sh LUNTAR_DATES
set -euo pipefail

dates=$1
source "$(dirname "$0")/khal_lib.sh"
unset LUNTAR_PLACE
place=America/Chicago
start_private_khal "$place"

year=2025
"$dates" --format ics "$year" >"$work/all-day.ics"
"$dates" --place "$place" --format ics "$year" >"$work/timed.ics"
khal -c "$config" import --batch -a holy_days "$work/all-day.ics"
khal -c "$config" import --batch -a holy_days "$work/timed.ics"
# The events of the year and the evening before its first one.
khal -c "$config" list --format '{start} {end} {title}' --day-format '' \
  "$((year - 1))-12-31" "$year-12-31" | sort -u >"$work/listed"

# The CSV's local times, without their offset: the place's zone is khal's.
while IFS=, read -r _ _ holy_day _ _ _ _ _ _ _ begins ends; do
  echo "${begins:0:16} ${ends:0:16} $(event_title "$holy_day")"
done < <("$dates" --place "$place" --csv "$year" | tail -n +2) | sort >"$work/expected"

if ! diff "$work/expected" "$work/listed"; then
  echo "khal lists other events than the timed file's (above: < expected, > khal)" >&2
  exit 1
fi
[[ $(wc -l <"$work/listed") == 8 ]] || { echo "not one event per Holy Day" >&2; exit 1; }
echo "khal moved the eight all-day events of $year to their sunsets at $place"
