#!/usr/bin/env bash
# The tmux helpers keep the tests away from the user's files: a shell or a
# program in the pane has a HOME of its own and no shell history, so a test
# can neither read the user's settings nor write their ~/.bash_history.
#
#   tests/e2e/tmux_lib_test.sh CASE
set -euo pipefail

case_name=${1:?usage: tmux_lib_test.sh CASE}

# The user the test runs for, as a fixture: a history of 2,000 lines (more
# than bash keeps by default) and settings that would show if they were read.
user_home=$(mktemp -d "${TMPDIR:-/tmp}/luntar-user-home.XXXXXX")
seq 2000 | sed 's/^/echo line /' >"$user_home/.bash_history"
mkdir "$user_home/.config"
echo "set -g status on" >"$user_home/.tmux.conf"
snapshot() { (cd "$user_home" && find . -printf '%p %s %T@\n' | sort && cat .bash_history); }
before=$(snapshot)
export HOME=$user_home XDG_CONFIG_HOME=$user_home/.config

source "$(dirname "$0")/tmux_lib.sh"
trap 'kill_session; rm -rf "$user_home"' EXIT

user_home_unchanged() {
  [[ $(snapshot) == "$before" ]] ||
    fail "the user's HOME changed: $(diff <(echo "$before") <(snapshot) | head -n 5)"
}

# An interactive bash, as the signal tests start one, given commands and
# then ended with exit, as a user's own shell would be.
case_interactive_shell() {
  local seen="$TMUX_LIB_DIR/seen"
  start_shell_session 80 25
  send_text "printf '%s|%s|%s\\n' \"\$HOME\" \"\$HISTFILE\" \"\${XDG_CONFIG_HOME-none}\" >$seen"
  send Enter
  local i
  for i in 1 2 3; do
    send_text "echo command-$i"
    send Enter
  done
  wait_for_text "command-3" || fail "the shell did not run the commands"
  send_text "exit"
  send Enter
  [[ $(wait_for_exit) == 0 ]] || fail "the shell did not end with status 0"
  user_home_unchanged
  [[ $(cat "$seen") == "$TMUX_LIB_DIR/home|/dev/null|none" ]] ||
    fail "the shell saw HOME|HISTFILE|XDG_CONFIG_HOME as $(cat "$seen")"
}

# A program started in the pane directly sees the private HOME too, and
# tmux reads no configuration of the user's (the status line stays off).
case_program() {
  local seen="$TMUX_LIB_DIR/seen"
  start_session 80 25 sh -c 'printf "%s|%s|%s\n" "$HOME" "$HISTFILE" "${XDG_CONFIG_HOME-none}" >"$0"' "$seen"
  [[ $(wait_for_exit) == 0 ]] || fail "the program did not end with status 0"
  [[ $(cat "$seen") == "$TMUX_LIB_DIR/home|/dev/null|none" ]] ||
    fail "the program saw HOME|HISTFILE|XDG_CONFIG_HOME as $(cat "$seen")"
  [[ $(tmux_cmd show-options -gv status) == off ]] || fail "tmux read the user's ~/.tmux.conf"
  user_home_unchanged
}

"case_$case_name"
echo "ok: $case_name"
