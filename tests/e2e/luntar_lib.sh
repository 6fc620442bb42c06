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

# After luntar, started from a shell session (start_shell_session) that ran
# `stty -g >$work/before` first, has ended: its screen and cursor are given
# back, and the shell answers, with the terminal's modes as they were. WHAT
# names what ended the program, for the messages.
expect_terminal_given_back() {  # WHAT
  [[ $(pane_value '#{alternate_on}') == 0 ]] || fail "$1 left the program's screen on"
  [[ $(pane_value '#{cursor_flag}') == 1 ]] || fail "$1 left the cursor hidden"
  send_text "stty -g >$work/after; echo ok-\$((6 * 7))"
  send Enter
  wait_for_text "ok-42" || fail "the shell does not answer after $1"
  cmp -s "$work/before" "$work/after" ||
    fail "$1 changed the terminal modes: $(cat "$work/before") -> $(cat "$work/after")"
}
