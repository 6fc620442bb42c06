#!/usr/bin/env bash
# luntar-dates' iCalendar output against libical's own check
# (ics_restriction_check, a reader of the test's own on Debian's
# libical-dev): every AD year parses without an error and keeps the
# property counts that RFC 5545 gives each component. The two fixtures show
# that the check catches what it must: a METHOD:PUBLISH calendar, which
# makes each event an iTIP message, without the ORGANIZER that iTIP asks
# for, and an event with two time stamps.
#
#   ics_restriction_test.sh CHECKER LUNTAR_DATES FIXTURE_DIR
set -euo pipefail

checker=$1 dates=$2 fixtures=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/luntar-ics-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0

refused() {  # FIXTURE WORDS: the checker refuses FIXTURE, naming WORDS
  if "$checker" <"$fixtures/$1" >"$work/out"; then
    echo "FAIL: the check passed $1" >&2
    failed=1
  elif ! grep -qF "$2" "$work/out"; then
    echo "FAIL: the check of $1 does not say '$2': $(cat "$work/out")" >&2
    failed=1
  fi
}
refused published_without_organizer.ics "Failed iTIP restrictions for ORGANIZER property"
refused two_stamps.ics "Failed iTIP restrictions for DTSTAMP property"

SOURCE_DATE_EPOCH=1700000000 "$dates" --format ics 1 9999 >"$work/holy-days.ics"
if ! "$checker" <"$work/holy-days.ics" >"$work/out"; then
  echo "FAIL: libical refuses luntar-dates --format ics 1 9999:" >&2
  head -n 5 "$work/out" >&2
  failed=1
elif [[ $(cat "$work/out") != "$((9999 * 8)) events, valid" ]]; then
  echo "FAIL: the check read $(cat "$work/out"), not all $((9999 * 8)) events" >&2
  failed=1
fi
exit "$failed"
