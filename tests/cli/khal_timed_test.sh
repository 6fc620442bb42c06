#!/usr/bin/env bash
# Imports a year's all-day iCalendar file into khal, then the same year with
# a place, whose events run from sunset to sunset: khal must then list one
# event per Holy Day, moved to the times the CSV gives for that place, not
# the all-day events beside the timed ones. khal runs on a configuration,
# calendar and database of its own under a temporary folder, with HOME and
# the XDG folders there too, so that nothing of a user's khal is touched.
#
#   khal_timed_test.sh LUNTAR_DATES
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
export XDG_CACHE_HOME=$work/home/.cache
unset LUNTAR_PLACE
place=America/Chicago
export TZ=$place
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
datetimeformat = %Y-%m-%dT%H:%M
longdatetimeformat = %Y-%m-%dT%H:%M
local_timezone = $place
default_timezone = $place

[default]
default_calendar = holy_days

[sqlite]
path = $work/data/khal.db
CONF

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
  case $holy_day in
    Pentecost) title="Feast of Pentecost" ;;
    Trumpets) title="Feast of Trumpets" ;;
    Atonement) title="Day of Atonement" ;;
    Tabernacles) title="Feast of Tabernacles" ;;
    *) title=$holy_day ;;
  esac
  echo "${begins:0:16} ${ends:0:16} $title"
done < <("$dates" --place "$place" --csv "$year" | tail -n +2) | sort >"$work/expected"

if ! diff "$work/expected" "$work/listed"; then
  echo "khal lists other events than the timed file's (above: < expected, > khal)" >&2
  exit 1
fi
[[ $(wc -l <"$work/listed") == 8 ]] || { echo "not one event per Holy Day" >&2; exit 1; }
echo "khal moved the eight all-day events of $year to their sunsets at $place"
