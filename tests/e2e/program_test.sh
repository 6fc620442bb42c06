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
source "$(dirname "$0")/print_lib.sh"

# The bytes that a golden listing stands for (see tests/reports/golden/README.md).
decode_golden() {
  perl -0777 -pe 's/\n//g; s/<ESC @>/\e@/g; s/<ESC ! (\d+)>/"\e!".chr($1)/ge;
                  s/<CR>/\r/g; s/<LF>/\n/g; s/<(\d+)>/chr($1)/ge' "$1"
}

open_options() {
  send Enter
  wait_for_text "Execute" || fail "no Options box"
}

# Chooses "Print" and accepts the defaults: AD 31 to AD 31, yes.
print_defaults() {
  open_options
  print_defaults_from_options
}

# From the Options box, on Print: FIRST to LAST (AD), and yes.
print_years_from_options() {
  send p
  fill_print_dialog "$1" A "$2" A
  send Enter
}

# Chooses "Print" for AD 1989 to AD 1993 (one full page) and answers yes.
print_five_years() {
  open_options
  print_years_from_options 1989 1993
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

# Chooses "Print": the dialog, or at once the window of a printer that
# cannot be opened.
choose_print() {
  open_options
  send p
}

# A printer that cannot be opened is found when Print is chosen, before any
# year is asked: the window says why, Esc goes back to the menu; once the
# cause is mended (FIX, a command; none when empty), the same Print prints.
# Q T ends with 0.
expect_printer_error() {  # PRINTER NUMBER NAME REASON FIX
  local printer=$1 number=$2 name=$3 reason=$4 fix=$5
  start_luntar LUNTAR_PRINTER="$printer"
  wait_for_menu
  choose_print
  expect_failure_window "$printer" "$number" "$name" "$reason"
  screen_lacks "Print Option" || fail "the dialog was shown for a printer that cannot be opened"
  escape_failure_window
  if [[ -n $fix ]]; then
    eval "$fix"
    print_defaults_from_options
    wait_for_no_text "Print Option" || fail "the print after the fix did not end"
    wait_for_row 25 "Printed 1 page to $(quoted_value "$printer")" ||
      fail "the help row does not say what was printed"
    send Escape
    wait_for_row 25 "Get a listing of the Holy Days" || fail "Esc did not end the wait after printing"
  fi
  send Escape
  terminate_from_top_bar
}

# "Print" from the Options box, on Print, with the defaults.
print_defaults_from_options() {
  send p
  wait_for_text "Print Option" || fail "no print dialog"
  send Enter Enter Enter Enter
  wait_for_text "Ready to print?" || fail "no question"
  send Enter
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
    start_luntar LUNTAR_PRINTER="$work/listing.prn"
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
    expect_printer_error "$work/missing/listing.prn" 3 "path not found" "No such file or directory" \
      'mkdir "$work/missing"'
    cmp <(decode_golden "$golden_dir/defaults.txt") "$work/missing/listing.prn" ||
      fail "the printer file is not the listing"
    ;;

  printer_link_to_missing_folder)
    ln -s "$work/missing/listing.prn" "$work/printer"
    expect_printer_error "$work/printer" 3 "path not found" "No such file or directory" \
      'mkdir "$work/missing"'
    cmp <(decode_golden "$golden_dir/defaults.txt") "$work/missing/listing.prn" ||
      fail "the listing did not go where the link leads"
    ;;

  printer_is_a_folder)
    mkdir "$work/folder"
    expect_printer_error "$work/folder" 5 "access denied" "Is a directory" 'rmdir "$work/folder"'
    cmp <(decode_golden "$golden_dir/defaults.txt") "$work/folder" || fail "the printer file is not the listing"
    ;;

  printer_full)
    # /dev/full opens, so the dialog is shown; the first write fails.
    start_luntar LUNTAR_PRINTER=/dev/full
    wait_for_menu
    open_options
    print_defaults_from_options
    expect_failure_window /dev/full 101 "disk write error" "No space left on device"
    escape_failure_window
    send Escape
    terminate_from_top_bar
    ;;

  printer_disk_full)
    # A small file system of its own (tmpfs in a private mount namespace):
    # a listing that does not fit fails with the window and keeps its whole
    # blocks; once room is made, the next Print works and follows them.
    if [[ $(id -u) == 0 ]]; then namespace=(unshare -m); else namespace=(unshare -rm); fi
    "${namespace[@]}" true 2>/dev/null || fail "unshare cannot make a mount namespace here"
    mkdir "$work/disk"
    listing="$work/disk/listing.prn"
    # 16 KiB, 12 of them taken: room for about a page and a half of the two.
    start_session 80 25 LUNTAR_PRINTER="$listing" "${namespace[@]}" sh -c \
      'mount -t tmpfs -o size=16k tmpfs "$1" && head -c 12288 /dev/zero >"$1/filler" && exec "$2" 2>"$3"' \
      sh "$work/disk" "$binary" "$work/stderr"
    wait_for_menu
    open_options
    print_years_from_options 1989 1998
    expect_failure_window "$listing" 101 "disk write error" "No space left on device"
    escape_failure_window
    pid=$(program_pid luntar) || fail "no luntar process"
    disk="/proc/$pid/root$work/disk"
    kept=$(stat -c %s "$disk/listing.prn")
    rm "$disk/filler"
    print_years_from_options 1989 1998
    wait_for_no_text "Print Option" || fail "the print after making room did not end"
    wait_for_row 25 "Printed 2 pages to $(quoted_value "$listing")" ||
      fail "the help row does not say what was printed"
    # The file: what the first print kept, then the whole second listing.
    tail -c +$((kept + 1)) "$disk/listing.prn" >"$work/whole.prn"
    head -c "$kept" "$disk/listing.prn" >"$work/kept.prn"
    whole=$(stat -c %s "$work/whole.prn")
    ((kept > 0 && kept < whole)) || fail "the first print kept $kept of $whole bytes"
    cmp -s "$work/kept.prn" <(head -c "$kept" "$work/whole.prn") ||
      fail "what the failed print kept is not the start of the listing"
    lines=$(tr -cd '\n' <"$work/kept.prn" | wc -c)
    [[ " 0 3 14 25 36 47 58 " == *" $((lines % 66)) "* ]] ||
      fail "the failed print kept $lines lines, which end no block"
    send Escape
    wait_for_row 25 "Get a listing of the Holy Days" || fail "Esc did not end the wait"
    send Escape
    terminate_from_top_bar
    ;;

  printer_file_size_limit)
    # The file-size limit stops the listing in its first page: the write fails
    # (instead of the signal ending the program), the window says so, and
    # the file keeps only whole blocks.
    listing="$work/listing.prn"
    printf 'an earlier listing\r\n' >"$listing"
    start_session 80 25 LUNTAR_PRINTER="$listing" \
      bash -c 'ulimit -f 2; exec "$0" 2>"$1"' "$binary" "$work/stderr"
    wait_for_menu
    print_five_years
    expect_failure_window "$listing" 101 "disk write error" "File too large"
    escape_failure_window
    years=$(expect_whole_blocks "$listing" $'an earlier listing\r\n' "$golden_dir/five_years.txt")
    ((years >= 1 && years < 5)) || fail "$years years in the listing, expected some but not all"
    send Escape
    terminate_from_top_bar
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
    # where a message would be written into the listing.
    listing="$work/listing.prn"
    : >"$listing"
    start_session 80 25 LUNTAR_PRINTER="$listing" \
      bash -c 'ulimit -f 2; exec "$0" 2>&-' "$binary"
    wait_for_menu
    pid=$(program_pid luntar) || fail "no luntar process"
    [[ $(readlink "/proc/$pid/fd/2") == /dev/null ]] ||
      fail "descriptor 2 is $(readlink "/proc/$pid/fd/2"), not /dev/null"
    print_five_years
    wait_for_text "Printing Failed" || fail "no failure window"
    ! grep -q "File too large" "$listing" || fail "the error was written into the listing"
    expect_whole_blocks "$listing" "" "$golden_dir/five_years.txt" >/dev/null
    ;;

  few_descriptors)
    # Four descriptors: the terminal's three and one more, which the printer
    # takes only when it prints. The sanitizers' run-time takes two of its
    # own (a pipe through which it probes memory).
    listing="$work/listing.prn"
    limit=4
    [[ -z ${ASAN_OPTIONS:-} ]] || limit=6
    start_session 80 25 LUNTAR_PRINTER="$listing" bash -c 'ulimit -n "$1"; exec "$0"' "$binary" "$limit"
    wait_for_menu
    [[ ! -e $listing ]] || fail "the printer file was made before Print"
    print_defaults
    wait_for_row 25 "Printed 1 page to $(quoted_value "$listing")" || fail "the print did not work"
    cmp <(decode_golden "$golden_dir/defaults.txt") "$listing" || fail "the printer file is not the listing"
    # A PDF needs more (the file and two pipes to its helper): the window
    # says that there are too many open files, and nothing is left.
    tmux_cmd kill-server
    start_session 80 25 LUNTAR_PRINTER="pdf:$work/listing.pdf" bash -c 'ulimit -n "$1"; exec "$0"' \
      "$binary" "$limit"
    wait_for_menu
    print_defaults
    wait_for_text "Printing Failed" || fail "no failure window"
    failure_reason | grep -q "Too many open files" || fail "the reason shown is $(failure_reason)"
    [[ -z $(ls -A "$work" | grep -v listing.prn) ]] || fail "files were left: $(ls -A "$work")"
    ;;

  nothing_made_before_start)
    # A program that cannot start makes no printer file: not the one named,
    # nor one named --help (the word after --printer is its value, as
    # getopt takes it); a --printer without a value is a usage error.
    set +e
    (cd "$work" && "$binary" --printer made.prn </dev/null >/dev/null 2>"$work/stderr")
    status=$?
    (cd "$work" && "$binary" --printer --help </dev/null >"$work/stdout" 2>>"$work/stderr")
    help_status=$?
    (cd "$work" && "$binary" --printer >/dev/null 2>"$work/missing")
    missing_status=$?
    set -e
    [[ $status == 1 && $help_status == 1 ]] || fail "status $status and $help_status without a terminal"
    [[ ! -e $work/made.prn ]] || fail "the printer file was made"
    [[ ! -e $work/--help ]] || fail "a printer file named --help was made"
    [[ $missing_status == 2 ]] || fail "status $missing_status for --printer without a value"
    grep -q "^luntar: option --printer needs a value" "$work/missing" ||
      fail "standard error was: $(cat "$work/missing")"
    ;;

  pdf_refused_at_start)
    # pdf:- would be the screen itself, and a terminal takes no PDF.
    for printer in pdf:- pdf:/dev/tty; do
      start_session 80 25 sh -c 'exec "$0" --printer "$1" 2>"$2"' "$binary" "$printer" "$work/stderr"
      status=$(wait_for_exit) || fail "$printer: the program started"
      [[ $status == 2 ]] || fail "$printer: status $status"
      [[ $(wc -l <"$work/stderr") == 2 ]] || fail "$printer: standard error was: $(cat "$work/stderr")"
      grep -q "^luntar: --printer: .*PDF" "$work/stderr" || fail "$printer: standard error was: $(cat "$work/stderr")"
      tmux_cmd kill-server
    done
    ;;

  pdf_pipe_without_reader)
    # Found when Print is chosen, without waiting for a reader that never comes.
    mkfifo "$work/listing.fifo"
    expect_printer_error "pdf:$work/listing.fifo" 160 "device write fault" \
      "no program is reading from the pipe" ""
    ;;

  control_bytes_in_printer)
    # The name comes from outside: it is shown quoted, and sets no title.
    printer=$'/nonexistent/\e]2;PWNED\a'
    start_luntar LUNTAR_PRINTER="$printer"
    wait_for_menu
    choose_print
    wait_for_text "Printing Failed" || fail "no failure window"
    [[ $(failure_row 8) == "  '/nonexistent/\x1b]2;PWNED\x07'" ]] || fail "the name shown is $(failure_row 8)"
    [[ $(pane_value '#{pane_title}') != *PWNED* ]] || fail "the name set the terminal's title"
    escape_failure_window
    ;;

  hangup_during_pdf_print)
    # The terminal goes while the longest PDF is printed: the program ends,
    # its helper with it, and no temporary file is left beside the PDF.
    start_luntar LUNTAR_PRINTER="pdf:$work/listing.pdf"
    wait_for_menu
    open_options
    send p
    fill_print_dialog 3761 B 4015 A
    pid=$(program_pid luntar) || fail "no luntar process"
    send Enter
    pending() { [[ -n $(find "$work" -name '.listing.pdf.*') ]]; }
    WAIT_TIMEOUT=5 wait_until pending || fail "the PDF's temporary file never appeared"
    helper=$(pgrep -P "$pid" -x luntar-print) || fail "no helper"
    [[ $(ps -o pgid= -p "$helper") != $(ps -o pgid= -p "$pid") ]] ||
      fail "the helper is in the program's process group, the terminal's"
    tmux_cmd kill-server  # the hang-up, as the terminal sends it to its foreground group
    gone() { ! kill -0 "$1" 2>/dev/null; }
    wait_until gone "$pid" || fail "the hang-up did not end the program"
    wait_until gone "$helper" || fail "the helper outlived the program"
    [[ -z $(find "$work" -name '.listing.pdf.*') ]] || fail "the temporary file was left"
    [[ ! -e $work/listing.pdf ]] || fail "a PDF was made"
    ;;

  pdf_file_rules)
    # The PDF behind a link, mode 0600, is written where the link leads.
    mkdir "$work/pdfs"
    printf 'an older listing' >"$work/pdfs/target.pdf"
    chmod 0600 "$work/pdfs/target.pdf"
    ln -s pdfs/target.pdf "$work/listing.pdf"
    start_luntar LUNTAR_PRINTER="pdf:$work/listing.pdf"
    wait_for_menu
    print_defaults
    wait_for_row 25 "Printed 1 page to $(quoted_value "pdf:$work/listing.pdf")" || fail "the print did not work"
    [[ -L $work/listing.pdf ]] || fail "the link was replaced by a file"
    [[ $(head -c 5 "$work/pdfs/target.pdf") == "%PDF-" ]] || fail "the link's target was not written"
    [[ $(stat -c %a "$work/pdfs/target.pdf") == 600 ]] || fail "mode $(stat -c %a "$work/pdfs/target.pdf")"
    [[ $(ls -A "$work/pdfs") == target.pdf ]] || fail "files left: $(ls -A "$work/pdfs")"
    ;;

  stop_while_printer_waits)
    # A printer pipe whose reader has stopped reading keeps the listing
    # waiting; Esc stops it at once, and the program goes on.
    mkfifo "$work/printer.fifo"
    sleep 600 <>"$work/printer.fifo" >/dev/null 2>&1 &  # holds it open for reading, reads nothing
    reader=$!
    trap 'kill "$reader" 2>/dev/null || true; kill_session' EXIT
    start_luntar LUNTAR_PRINTER="$work/printer.fifo"
    wait_for_menu
    open_options
    send p
    fill_print_dialog 3761 B 4015 A
    send Enter
    sleep 1
    screen_has "Ready to print?" || fail "the listing did not wait for the pipe"
    send Escape
    WAIT_TIMEOUT=2 wait_for_text "Stopped printing to $(quoted_value "$work/printer.fifo")" ||
      fail "Esc did not stop the listing at once"
    send Escape
    wait_for_row 25 "Get a listing of the Holy Days" || fail "Esc did not end the wait"
    kill "$reader"
    send Escape
    terminate_from_top_bar
    ;;

  keys_typed_ahead)
    # Keys typed ahead of the listing (all at once, as a script or a paste
    # types them) keep their meaning: the Esc after the question ends the
    # wait after the listing, not the listing.
    listing="$work/listing.prn"
    start_luntar LUNTAR_PRINTER="$listing"
    wait_for_menu
    send Enter p Enter Enter Enter Enter Enter Escape Escape q t
    status=$(wait_for_exit) || fail "the keys typed ahead did not end the program"
    [[ $status == 0 ]] || fail "exit status $status"
    cmp <(decode_golden "$golden_dir/defaults.txt") "$listing" || fail "the listing was not printed whole"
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
