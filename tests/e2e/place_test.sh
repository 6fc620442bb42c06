#!/usr/bin/env bash
# End-to-end tests of luntar with a place: the real binary in tmux (80 x 25,
# private socket). The results window and the printed listing must show the
# lines that luntar-dates gives for the same place (the times worked out by
# the same library, read back from the real terminal), and without a place
# the window must be as it always was. A place that cannot be used is
# refused before the screen is touched.
#
#   tests/e2e/place_test.sh CASE LUNTAR LUNTAR_DATES
set -euo pipefail

case_name=${1:?usage: place_test.sh CASE LUNTAR LUNTAR_DATES}
binary=$(realpath "${2:?no luntar}")
dates=$(realpath "${3:?no luntar-dates}")
source "$(dirname "$0")/tmux_lib.sh"

work="$TMUX_LIB_DIR/work"
mkdir -p "$work"
source "$(dirname "$0")/luntar_lib.sh"

# Starts luntar with ARGUMENTS, its standard error into $work/stderr; leading
# NAME=VALUE arguments go to its environment.
start_luntar_with() {
  local environment=()
  while [[ $# -gt 0 && $1 == *=* ]]; do
    environment+=("$1")
    shift
  done
  start_session 80 25 "${environment[@]}" \
    sh -c 'errors=$1; shift; exec "$0" "$@" 2>"$errors"' "$binary" "$work/stderr" "$@"
}

# Execute, then the year AD 1989.
show_1989() {
  send Enter Enter
  wait_for_text "Enter Year to Calculate:1989" || fail "no year dialog"
  send Enter Enter
  wait_for_text "Holy Days for 1989  AD" || fail "no results for AD 1989"
}

# The results window's inside, rows 9 to 18 of the screen (its title row to
# its last Holy Day), columns 7 to 69, trailing blanks and empty rows removed.
window_lines() {
  local line
  capture | sed -n '9,18p' | while IFS= read -r line; do
    line=${line:6:63}
    line=${line%"${line##*[! ]}"}
    [[ -n $line ]] && printf '%s\n' "$line"
  done
}

# Ends the session and its server, keeping the test's folder, for the next one.
end_session() { tmux_cmd kill-server 2>/dev/null || true; }

# The lines of luntar-dates' plain text for AD 1989 that stand in the
# window: the title (and with a place the heading) and the eight Holy Days.
dates_lines() {  # [PLACE]
  if [[ $# -gt 0 ]]; then
    "$dates" --place "$1" 1989 | head -n 10
  else
    "$dates" 1989 | head -n 9
  fi
}

# The footnote row of the window, with its hint, as it always was.
footnote_row_kept() {
  [[ $(row_text 20) == *"│ * - Observed the previous evening after sunset  <ESC> to return│"* ]]
}

case $case_name in
  option_place)
    start_luntar_with --place Asia/Jerusalem
    wait_for_menu
    show_1989
    window_lines >"$work/window"
    dates_lines Asia/Jerusalem >"$work/expected"
    diff "$work/expected" "$work/window" || fail "the window shows other lines than luntar-dates (< dates, > window)"
    grep -q 'Jerusalem$' "$work/window" || fail "the window does not name the place"
    grep -Eq '^Passover.* [0-9]{2}:[0-9]{2}$' "$work/window" || fail "no begin time for Passover"
    # The frame, the footnote and the hint stay where they were.
    footnote_row_kept || fail "the footnote row changed: $(row_text 20)"
    send Escape Escape
    wait_for_no_text "Select Year" || fail "Esc did not leave the dialog"
    send Escape
    terminate_from_top_bar
    ;;

  environment_place)
    # LUNTAR_PLACE gives the place, and --place wins over it.
    start_luntar_with LUNTAR_PLACE=-33.45,-70.6667,America/Santiago --place 64.15,-21.95,Atlantic/Reykjavik
    wait_for_menu
    show_1989
    window_lines >"$work/window"
    dates_lines 64.15,-21.95,Atlantic/Reykjavik >"$work/expected"
    diff "$work/expected" "$work/window" || fail "--place did not win over LUNTAR_PLACE"
    send Escape Escape Escape
    wait_for_no_text "Select Year" || fail "Esc did not leave the dialog"
    terminate_from_top_bar
    end_session
    start_luntar_with LUNTAR_PLACE=-33.45,-70.6667,America/Santiago
    wait_for_menu
    show_1989
    window_lines >"$work/window"
    dates_lines -33.45,-70.6667,America/Santiago >"$work/expected"
    diff "$work/expected" "$work/window" || fail "LUNTAR_PLACE was not used"
    send Escape Escape Escape
    wait_for_no_text "Select Year" || fail "Esc did not leave the dialog"
    terminate_from_top_bar
    ;;

  no_place)
    # An empty LUNTAR_PLACE is no place: the window as it always was.
    start_luntar_with LUNTAR_PLACE=
    wait_for_menu
    show_1989
    window_lines >"$work/window"
    dates_lines >"$work/expected"
    diff "$work/expected" "$work/window" || fail "without a place the window changed"
    [[ $(row_text 10) == *"│                                                                │"* ]] ||
      fail "the row under the title is not empty: $(row_text 10)"
    footnote_row_kept || fail "the footnote row changed: $(row_text 20)"
    send Escape Escape Escape
    wait_for_no_text "Select Year" || fail "Esc did not leave the dialog"
    terminate_from_top_bar
    ;;

  listing_with_place)
    start_luntar_with LUNTAR_PRINTER="$work/listing.prn" --place America/New_York
    wait_for_menu
    send Enter
    wait_for_text "Execute" || fail "no Options box"
    send p
    wait_for_text "Print Option" || fail "no print dialog"
    send_text 2027
    send Enter Enter
    send_text 2027
    send Enter Enter
    wait_for_text "Ready to print?" || fail "no question"
    send Enter
    wait_for_no_text "Print Option" || fail "the listing did not end"
    send Escape Escape
    wait_for_no_text "Miscellaneous" || fail "Esc did not close the Options box"
    terminate_from_top_bar
    # The block's lines without the printer codes and line ends.
    perl -pe 's/\e[@]//g; s/\e!.//g; s/\r//' "$work/listing.prn" | sed -n '4,13p' >"$work/printed"
    "$dates" --place America/New_York 2027 | sed -n '1,10p' >"$work/expected"
    diff <(sed 's/ *$//' "$work/expected") <(sed 's/ *$//' "$work/printed") ||
      fail "the listing shows other lines than luntar-dates (< dates, > listing)"
    ;;

  bad_place)
    # Refused on a line of its own, with status 2, before the screen is taken.
    for place in Nowhere/City 95,10,Europe/Berlin 'abc,10,UTC' 31,35; do
      end_session
      start_luntar_with --place "$place"
      status=$(wait_for_exit) || fail "still running with --place $place"
      [[ $status == 2 ]] || fail "exit status $status for --place $place"
      [[ $(wc -l <"$work/stderr") == 2 ]] || fail "not one line and the hint: $(cat "$work/stderr")"
      grep -q "^luntar: --place '" "$work/stderr" || fail "no message naming --place: $(cat "$work/stderr")"
      [[ $(pane_value '#{alternate_on}') == 0 ]] || fail "the screen was taken for --place $place"
    done
    ;;

  *)
    fail "unknown case $case_name"
    ;;
esac
