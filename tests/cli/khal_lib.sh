# A khal of the test's own, for the tests that import luntar-dates' iCalendar
# files into it: a configuration, calendar and database under a temporary
# folder, with HOME and the XDG folders there too, so that nothing of a
# user's khal is touched. Source it, then call start_private_khal ZONE; it
# sets $work (removed on exit) and $config (khal's -c).
if ! command -v khal >/dev/null; then
  echo "khal is not installed (Debian package khal; scripts/setup.sh installs it)" >&2
  exit 1
fi

# Makes the folders and the configuration; ZONE is khal's local and default
# time zone and the TZ of everything the test runs.
start_private_khal() {
  local zone=$1
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/home" "$work/config" "$work/data" "$work/calendar"
  export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
  export XDG_CACHE_HOME=$work/home/.cache TZ=$zone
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
local_timezone = $zone
default_timezone = $zone

[default]
default_calendar = holy_days

[sqlite]
path = $work/data/khal.db
CONF
}

# The title that an event carries, by the CSV's name of its Holy Day.
event_title() {
  case $1 in
    Pentecost) echo "Feast of Pentecost" ;;
    Trumpets) echo "Feast of Trumpets" ;;
    Atonement) echo "Day of Atonement" ;;
    Tabernacles) echo "Feast of Tabernacles" ;;
    *) echo "$1" ;;
  esac
}
