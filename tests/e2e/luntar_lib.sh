# Helpers for end-to-end tests of the luntar program, on top of tmux_lib.sh.
# Source this file after setting `binary` (the program) and `work` (a folder
# of the test's own).

# Starts luntar with its standard error into $work/stderr; NAME=VALUE
# arguments go to its environment.
start_luntar() {
  start_session 80 25 "$@" sh -c 'exec "$0" 2>"$1"' "$binary" "$work/stderr"
}

# The menu is drawn once the title has been painted (about 3.6 s).
wait_for_menu() { wait_for_text "Selections..." || fail "the menu bar did not appear"; }

# Q T from the top bar; the program must end with status 0 on the normal screen.
terminate_from_top_bar() {
  send q
  wait_for_text "Terminate Job" || fail "no End of Job box"
  send t
  local status
  status=$(wait_for_exit) || fail "still running after Q T"
  [[ $status == 0 ]] || fail "exit status $status after Q T"
  [[ $(pane_value '#{alternate_on}') == 0 ]] || fail "the terminal was left on the program's screen"
}
