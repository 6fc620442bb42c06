# The print dialog and what it ends with (the window of a failed print),
# for end-to-end tests of luntar. Source it after tmux_lib.sh.

# fill_print_dialog FIRST FIRST_ERA LAST LAST_ERA: with the print dialog
# coming up, the years and their eras (A or B), up to the question.
fill_print_dialog() {
  wait_for_text "Print Option" || fail "no print dialog"
  send_text "$1"
  send Enter
  send_text "$2"
  send Enter
  send_text "$3"
  send Enter
  send_text "$4"
  send Enter
  wait_for_text "Ready to print?" || fail "no question"
}

# quoted_value VALUE: a plain value (no control bytes, no backslash) as the
# program's messages quote it: in single quotes, cut to 40 bytes with "...".
quoted_value() {
  local value=$1
  if ((${#value} > 40)); then
    printf "'%s...'\n" "${value:0:40}"
  else
    printf "'%s'\n" "$value"
  fi
}

# The window's inside: screen columns 15-67, rows 7-19.
failure_row() {
  local line
  line=$(row_text "$1")
  line=${line:14:53}
  printf '%s\n' "${line%"${line##*[! ]}"}"
}

# The reason as the window shows it, its rows joined.
failure_reason() {
  local row text="" part
  for row in 10 11 12; do
    part=$(failure_row "$row")
    [[ -n $part ]] && text+="${text:+ }$part"
  done
  printf '%s\n' "$text"
}

# expect_failure_window PRINTER NUMBER NAME REASON: the window names the
# printer, the reason (a sentence: it gets its full stop) and the error, and
# how to choose another printer.
expect_failure_window() {
  local printer=$1 number=$2 name=$3 reason=$4
  wait_for_text "Printing Failed" || fail "no failure window"
  [[ $(failure_row 7) == "Printing on this printer failed:" ]] || fail "the window does not say what failed"
  [[ $(failure_row 8) == "  $(quoted_value "$printer")" ]] || fail "the window does not name $printer"
  [[ $reason == *. ]] || reason+=.
  [[ $(failure_reason) == "$reason" ]] || fail "the reason shown is '$(failure_reason)', not '$reason'"
  [[ $(failure_row 13) == "Error $number: $name." ]] || fail "the error shown is '$(failure_row 13)'"
  screen_has "--printer pdf:FILE" && screen_has "--printer cups:QUEUE" ||
    fail "the window does not say how to choose another printer"
  [[ $(pane_value '#{alternate_on}') == 1 ]] || fail "the program did not stay on its screen"
}

# Esc removes the window: back at the menu on Print, nothing on standard error.
escape_failure_window() {
  send Escape
  wait_for_no_text "Printing Failed" || fail "Esc did not remove the failure window"
  wait_for_row 25 "Get a listing of the Holy Days" || fail "not back at the menu on Print"
  [[ ! -s $work/stderr ]] || fail "standard error was: $(cat "$work/stderr")"
}
