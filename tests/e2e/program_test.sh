#!/usr/bin/env bash
# End-to-end tests of the luntar program: the real binary on a real terminal
# (tmux, 80 x 25, private socket), its printer file and its exit statuses.
#
#   tests/e2e/program_test.sh CASE BINARY GOLDEN_DIR
set -euo pipefail

case_name=${1:?usage: program_test.sh CASE BINARY GOLDEN_DIR}
binary=$(realpath "${2:?no binary}")
golden_dir=${3:?no golden folder}
source "$(dirname "$0")/tmux_lib.sh"

work="$TMUX_LIB_DIR/work"
mkdir -p "$work"
source "$(dirname "$0")/luntar_lib.sh"

# The bytes that a golden listing stands for (see tests/reports/golden/README.md).
decode_golden() {
  perl -0777 -pe 's/\n//g; s/<ESC @>/\e@/g; s/<ESC ! (\d+)>/"\e!".chr($1)/ge;
                  s/<CR>/\r/g; s/<LF>/\n/g; s/<(\d+)>/chr($1)/ge' "$1"
}

# Chooses "Print" and accepts the defaults: AD 31 to AD 31, yes.
print_defaults() {
  send Enter
  wait_for_text "Execute" || fail "no Options box"
  send p
  wait_for_text "Print Option" || fail "no print dialog"
  send Enter Enter Enter Enter
  wait_for_text "Ready to print?" || fail "no question"
  send Enter
}

# A printer that cannot be written: the terminal comes back, the error is
# reported on standard error, and its number is the exit status.
expect_printer_error() {
  local printer=$1 number=$2 reason=$3
  start_luntar LUNTAR_PRINTER="$printer"
  wait_for_menu
  print_defaults
  local status
  status=$(wait_for_exit) || fail "the program went on after a failed printer write"
  [[ $status == "$number" ]] || fail "exit status $status, not $number"
  [[ $(pane_value '#{alternate_on}') == 0 ]] || fail "the terminal was not given back"
  local expected
  expected=$(printf 'Runtime error %s\nluntar: printer %s: %s' "$number" "$printer" "$reason")
  [[ $(cat "$work/stderr") == "$expected" ]] || fail "standard error was: $(cat "$work/stderr")"
}

case $case_name in
  menu_bar)
    start_luntar
    wait_for_menu
    capture | sed -n 2p | grep -qF "│Options         Help            About Luntar 1        Curiosity Shop      Quit│" ||
      fail "the top bar is not as it should be"
    capture | grep -qF "Holy Days of the fixed Hebrew calendar" || fail "no title behind the menu"
    terminate_from_top_bar
    [[ ! -s $work/stderr ]] || fail "standard error was: $(cat "$work/stderr")"
    ;;

  execute_ad)
    start_luntar
    wait_for_menu
    send Enter Enter
    wait_for_text "Enter Year to Calculate:1989" || fail "no year dialog"
    send Enter Enter
    wait_for_text "Holy Days for 1989  AD" || fail "no results for AD 1989"
    screen_has "Passover.....................- Wednesday  April     19  *" || fail "wrong Passover"
    screen_has "Last Great Day...............- Sabbath    October   21" || fail "wrong Last Great Day"
    send Escape
    wait_for_no_text "Holy Days for 1989" || fail "Esc did not leave the results"
    send Escape
    wait_for_no_text "Select Year" || fail "Esc did not leave the dialog"
    screen_has "Find the Holy Days" || fail "the menu did not keep its place"
    send Escape
    wait_for_no_text "Miscellaneous" || fail "Esc did not close the Options box"
    terminate_from_top_bar
    ;;

  execute_bc)
    start_luntar
    wait_for_menu
    send o e
    wait_for_text "Select Year" || fail "no year dialog"
    send_text 500
    send Enter
    send_text b
    send Enter
    wait_for_text "Holy Days for 500  BC" || fail "no results for 500 BC"
    send Escape Escape
    wait_for_no_text "Select Year" || fail "Esc did not leave the dialog"
    send Escape
    wait_for_no_text "Miscellaneous" || fail "Esc did not close the Options box"
    terminate_from_top_bar
    ;;

  print_to_file)
    printf 'an earlier listing\r\n' >"$work/listing.prn"
    start_luntar LUNTAR_PRINTER="$work/listing.prn"
    wait_for_menu
    print_defaults
    wait_for_no_text "Print Option" || fail "the print dialog stayed"
    send x
    sleep 0.3
    pane_is_dead && fail "a key other than Esc ended the wait"
    send Escape
    sleep 0.3
    send Escape
    wait_for_no_text "Miscellaneous" || fail "Esc did not get back to the top bar"
    terminate_from_top_bar
    { printf 'an earlier listing\r\n'; decode_golden "$golden_dir/defaults.txt"; } >"$work/expected.prn"
    cmp "$work/expected.prn" "$work/listing.prn" || fail "the printer file is not the listing"
    ;;

  printer_missing_folder)
    expect_printer_error "$work/missing/listing.prn" 3 "No such file or directory"
    ;;

  printer_is_a_folder)
    expect_printer_error "$work" 5 "Is a directory"
    ;;

  printer_full)
    expect_printer_error /dev/full 101 "No space left on device"
    ;;

  arguments)
    out=$("$binary" --version) || fail "--version failed"
    [[ $out == "luntar 1.11" ]] || fail "--version printed: $out"
    "$binary" --help | head -1 | grep -qx "Usage: luntar" || fail "--help printed no usage"
    set +e
    "$binary" --colour 2>"$work/stderr" >"$work/stdout"
    status=$?
    set -e
    [[ $status == 2 ]] || fail "exit status $status for a wrong argument"
    grep -qF "luntar: unknown argument '--colour'" "$work/stderr" || fail "no usage error"
    [[ ! -s $work/stdout ]] || fail "a usage error wrote to standard output"
    ;;

  not_a_terminal)
    set +e
    "$binary" </dev/null >"$work/stdout" 2>"$work/stderr"
    status=$?
    set -e
    [[ $status == 1 ]] || fail "exit status $status without a terminal"
    [[ $(wc -l <"$work/stderr") == 1 ]] || fail "standard error was: $(cat "$work/stderr")"
    grep -q "^luntar: " "$work/stderr" || fail "standard error was: $(cat "$work/stderr")"
    ;;

  unknown_term)
    # ncurses keeps the screen record of a failed newterm (allocated inside
    # libtinfo, with no call to free it), which a leak check would report.
    SESSION_TERM=no-such-terminal start_luntar ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    status=$(wait_for_exit) || fail "the program started on an unknown terminal"
    [[ $status == 1 ]] || fail "exit status $status on an unknown terminal"
    [[ $(wc -l <"$work/stderr") == 1 ]] || fail "standard error was: $(cat "$work/stderr")"
    grep -q "^luntar: " "$work/stderr" || fail "standard error was: $(cat "$work/stderr")"
    ;;

  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "ok: $case_name"
