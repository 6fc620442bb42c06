#!/usr/bin/env bash
# End-to-end tests of luntar running out of memory: the real binary in tmux
# with an allocator preloaded that refuses requests (tests/support/
# failing_allocation.cpp). Out of memory ends the program with one line on
# standard error and status 1, its screen, mouse and terminal modes given
# back first.
#
#   tests/e2e/memory_test.sh CASE BINARY FAILING-ALLOCATION-LIBRARY
set -euo pipefail

case_name=${1:?usage: memory_test.sh CASE BINARY LIBRARY}
binary=$(realpath "${2:?no binary}")
library=$(realpath "${3:?no library}")
source "$(dirname "$0")/tmux_lib.sh"

work="$TMUX_LIB_DIR/work"
mkdir -p "$work"
source "$(dirname "$0")/luntar_lib.sh"

# From this size on requests fail: opening a pull-down asks for more.
refused_from=2048

# luntar from a shell, the terminal's modes saved before it starts, and every
# request of $refused_from bytes or more refused once $work/no-memory exists.
# The arguments are typed as they are, for the shell to expand.
start_luntar_in_shell() {
  start_shell_session 80 25
  # A sanitizer's run-time lets the library come before it only when told.
  send_text "stty -g >$work/before; bash -c 'env LD_PRELOAD=$library"
  send_text " ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
  send_text " FAILING_ALLOCATION_FROM_BYTES=$refused_from FAILING_ALLOCATION_WHILE=$work/no-memory"
  send_text " LUNTAR_PRINTER=$work/listing.prn \"\$0\" \"\$@\" 2>$work/stderr; echo status=\$?'"
  send_text " $binary $*"
  send Enter
}

expect_out_of_memory_end() {
  wait_for_text "status=1" || fail "luntar did not end with status 1"
  [[ $(cat "$work/stderr") == "luntar: out of memory" ]] ||
    fail "standard error was: $(cat -v "$work/stderr")"
  [[ $(pane_value '#{mouse_any_flag}') == 0 ]] || fail "the terminal was left sending mouse reports"
  expect_terminal_given_back "running out of memory"
}

case $case_name in
  in_a_dialog)
    start_luntar_in_shell
    wait_for_menu
    [[ $(pane_value '#{mouse_any_flag}') == 1 ]] || fail "the program did not ask for the mouse"
    touch "$work/no-memory"
    send o
    expect_out_of_memory_end
    ;;

  before_the_terminal)
    # The --printer value is copied before the terminal is taken.
    touch "$work/no-memory"
    start_luntar_in_shell "--printer \"\$(printf 'x%.0s' {1..3000})\""
    expect_out_of_memory_end
    ;;

  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
