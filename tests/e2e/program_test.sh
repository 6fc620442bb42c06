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

# Chooses "Print" for AD 1989 to AD 1993 (one full page) and answers yes.
print_five_years() {
  send Enter
  wait_for_text "Execute" || fail "no Options box"
  send p
  wait_for_text "Print Option" || fail "no print dialog"
  send_text 1989
  send Enter Enter
  send_text 1993
  send Enter Enter
  wait_for_text "Ready to print?" || fail "no question"
  send Enter
}

# The listing file is the earlier text and then the first lines of the golden
# listing up to the end of a whole block (the header, or a year after it);
# prints how many years it holds.
expect_whole_blocks() {  # LISTING EARLIER-TEXT GOLDEN
  local listing=$1 earlier=$2 golden=$3 years
  decode_golden "$golden" >"$work/golden.prn"
  for years in 0 1 2 3 4 5; do
    { printf '%s' "$earlier"; head -n $((3 + 11 * years)) "$work/golden.prn"; } >"$work/whole.prn"
    if cmp -s "$work/whole.prn" "$listing"; then
      echo "$years"
      return 0
    fi
  done
  fail "the listing does not end with a whole block: $(tail -c 80 "$listing" | cat -v)"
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

normal_screen_on() { [[ $(pane_value '#{alternate_on}') == 0 ]]; }

# Ends luntar, started from a shell, by a signal, and checks that the shell
# gets its terminal back as it was: the normal screen, the cursor, the modes.
signal_ends_luntar() {  # SIGNAL EXIT-STATUS
  start_shell_session 80 25
  send_text "stty -g >$work/before; bash -c '\"\$0\"; echo status=\$?' $binary"
  send Enter
  wait_for_menu
  [[ $(pane_value '#{alternate_on}') == 1 ]] || fail "the program is not on its own screen"
  local pid
  pid=$(program_pid luntar) || fail "no luntar process"
  kill "-$1" "$pid"
  wait_for_text "status=$2" || fail "luntar did not end with status $2 on SIG$1"
  expect_terminal_given_back "SIG$1"
  tmux_cmd kill-server  # the next case starts a session of its own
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
    # After printing only Esc ends the wait, back in the Options box on Print.
    # Had X ended it, that Esc would close the box, and the Down after it
    # would not move the highlight on to Miscellaneous.
    send x Escape Down
    wait_for_row 25 "Just one more thing" || fail "a key other than Esc ended the wait, or Esc did not"
    send Escape
    wait_for_no_text "Miscellaneous" || fail "Esc did not get back to the top bar"
    terminate_from_top_bar
    { printf 'an earlier listing\r\n'; decode_golden "$golden_dir/defaults.txt"; } >"$work/expected.prn"
    cmp "$work/expected.prn" "$work/listing.prn" || fail "the printer file is not the listing"
    ;;

  print_refuses_year_beyond_bound)
    start_luntar
    wait_for_menu
    send Enter
    wait_for_text "Execute" || fail "no Options box"
    send p
    wait_for_text "Print Option" || fail "no print dialog"
    send_text 5000
    send Enter Enter
    wait_for_text "The listing ends at AD 4015" || fail "no message for a year beyond the bound"
    send_text 1989
    send Enter Enter
    wait_for_no_text "The listing ends" || fail "the message stayed after an accepted year"
    ;;

  printer_missing_folder)
    expect_printer_error "$work/missing/listing.prn" 3 "No such file or directory"
    ;;

  printer_link_to_missing_folder)
    ln -s "$work/missing/listing.prn" "$work/printer"
    expect_printer_error "$work/printer" 3 "No such file or directory"
    ;;

  printer_is_a_folder)
    expect_printer_error "$work" 5 "Is a directory"
    ;;

  printer_full)
    expect_printer_error /dev/full 101 "No space left on device"
    ;;

  printer_file_size_limit)
    # The file-size limit stops the listing in its first page: the write fails
    # (instead of the signal ending the program), the terminal comes back, the
    # error is reported, and the file keeps only whole blocks.
    listing="$work/listing.prn"
    printf 'an earlier listing\r\n' >"$listing"
    start_session 80 25 LUNTAR_PRINTER="$listing" \
      bash -c 'ulimit -f 2; exec "$0" 2>"$1"' "$binary" "$work/stderr"
    wait_for_menu
    print_five_years
    status=$(wait_for_exit) || fail "the program went on after the write failed"
    [[ $status == 101 ]] || fail "exit status $status, not 101"
    [[ $(pane_value '#{alternate_on}') == 0 ]] || fail "the terminal was not given back"
    [[ $(cat "$work/stderr") == "$(printf 'Runtime error 101\nluntar: printer %s: File too large' "$listing")" ]] ||
      fail "standard error was: $(cat "$work/stderr")"
    years=$(expect_whole_blocks "$listing" $'an earlier listing\r\n' "$golden_dir/five_years.txt")
    ((years >= 1 && years < 5)) || fail "$years years in the listing, expected some but not all"
    # The next print, without the limit, starts on a line of its own.
    cp "$listing" "$work/kept.prn"
    tmux_cmd kill-server
    start_luntar LUNTAR_PRINTER="$listing"
    wait_for_menu
    print_defaults
    # The listing is written before the window goes.
    wait_for_no_text "Print Option" || fail "the second print did not end"
    { cat "$work/kept.prn"; decode_golden "$golden_dir/defaults.txt"; } >"$work/expected.prn"
    cmp -s "$work/expected.prn" "$listing" || fail "the second listing does not follow the first whole"
    ;;

  standard_error_closed)
    # With standard error closed, the printer must not be opened in its place,
    # where the run-time error report would be written into the listing.
    listing="$work/listing.prn"
    : >"$listing"
    start_session 80 25 LUNTAR_PRINTER="$listing" \
      bash -c 'ulimit -f 2; exec "$0" 2>&-' "$binary"
    wait_for_menu
    pid=$(program_pid luntar) || fail "no luntar process"
    [[ $(readlink "/proc/$pid/fd/2") == /dev/null ]] ||
      fail "descriptor 2 is $(readlink "/proc/$pid/fd/2"), not /dev/null"
    print_five_years
    status=$(wait_for_exit) || fail "the program went on after the write failed"
    [[ $status == 101 ]] || fail "exit status $status, not 101"
    ! grep -q "Runtime error" "$listing" || fail "the error report was written into the listing"
    expect_whole_blocks "$listing" "" "$golden_dir/five_years.txt" >/dev/null
    ;;

  arguments)
    out=$("$binary" --version) || fail "--version failed"
    [[ $out == "luntar 1.11"$'\n'"Copyright "* && $out == *$'\n'"License MIT"* ]] ||
      fail "--version printed: $out"
    [[ $("$binary" -V) == "$out" ]] || fail "-V is not --version"
    "$binary" --help | head -1 | grep -qx "Usage: luntar \[OPTION\]..." || fail "--help printed no usage"
    # --help answers whatever else is on the line, even a wrong option.
    out=$("$binary" --no-mouse --colour -h) || fail "--help after a wrong option failed"
    [[ $out == "$("$binary" --help)" ]] || fail "-h after a wrong option printed: $out"
    set +e
    "$binary" --colour 2>"$work/stderr" >"$work/stdout"
    status=$?
    set -e
    [[ $status == 2 ]] || fail "exit status $status for a wrong argument"
    grep -qF "luntar: unknown option '--colour'" "$work/stderr" || fail "no usage error"
    [[ ! -s $work/stdout ]] || fail "a usage error wrote to standard output"
    ;;

  argument_with_control_bytes)
    # The bad argument would retitle the terminal and clear it if echoed raw.
    set +e
    "$binary" $'\e]0;x\a\e[2J\x9b' 2>"$work/stderr" >"$work/stdout"
    status=$?
    set -e
    [[ $status == 2 ]] || fail "exit status $status for a wrong argument"
    grep -qF "luntar: unexpected argument '\x1b]0;x\x07\x1b[2J\x9b'" "$work/stderr" ||
      fail "the argument was not shown escaped: $(cat -v "$work/stderr")"
    ! LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f-\x9f]' "$work/stderr" ||
      fail "control bytes reached standard error: $(cat -v "$work/stderr")"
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

  fatal_signals)
    # Signals that used to end the program with its screen still on.
    signal_ends_luntar USR1 138
    signal_ends_luntar ALRM 142
    signal_ends_luntar "RTMIN+2" $((128 + $(kill -l RTMIN) + 2))
    ;;

  stop_and_continue)
    start_shell_session 80 25
    send_text "$binary"
    send Enter
    wait_for_menu
    kill -TSTP "$(program_pid luntar)"
    wait_for_text "Stopped" || fail "SIGTSTP did not stop the program"
    [[ $(pane_value '#{alternate_on}') == 0 ]] || fail "the stopped program kept its screen on"
    send_text "fg"
    send Enter
    wait_for_text "Selections..." || fail "the screen was not drawn again after fg"
    [[ $(pane_value '#{alternate_on}') == 1 ]] || fail "fg did not bring back the program's screen"
    send q
    wait_for_text "Terminate Job" || fail "no keys after fg"
    send t
    wait_until normal_screen_on || fail "Q T did not end the program"
    send_text "echo ended-\$((6 * 7))"
    send Enter
    wait_for_text "ended-42" || fail "Q T did not give the shell back"
    ;;

  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "ok: $case_name"
