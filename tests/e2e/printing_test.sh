#!/usr/bin/env bash
# End-to-end tests of where luntar's listings go: the real binary on a real
# terminal (tmux) printing to the queues of a CUPS server of the test's own
# (cupsd_lib.sh), to the default queue, to a PDF file; the PDF that the
# printer received read back with poppler's tools; a queue that is not there.
#
#   tests/e2e/printing_test.sh CASE BINARY GOLDEN_DIR
set -euo pipefail

case_name=${1:?usage: printing_test.sh CASE BINARY GOLDEN_DIR}
binary=$(realpath "${2:?no binary}")
golden_dir=${3:?no golden folder}
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/cupsd_lib.sh"
source "$(dirname "$0")/print_lib.sh"
for tool in pdfinfo pdftotext pdffonts; do
  command -v "$tool" >/dev/null 2>&1 ||
    fail "$tool is not installed; these tests need poppler-utils (scripts/setup.sh installs it)"
done

WAIT_TIMEOUT=30
work="$TMUX_LIB_DIR/work"
mkdir -p "$work"
SKIPPED=77

# Starts luntar with its standard error into $work/stderr; NAME=VALUE
# arguments go to its environment, the rest to its command line.
start_luntar() {
  local environment=()
  while [[ ${1:-} == *=* && ${1:-} != --* ]]; do
    environment+=("$1")
    shift
  done
  start_session 80 25 "${environment[@]}" sh -c 'out=$1; shift; exec "$@" 2>"$out"' sh "$work/stderr" \
    "$binary" "$@"
  wait_for_text "Selections..." || fail "the menu bar did not appear"
}

# Chooses Print and asks for FIRST to LAST (AD), then yes.
print_years() {
  question_for "$1" "$2"
  send Enter
}

# After a listing: the window goes, Esc ends the wait, Q T ends the program.
finish_normally() {
  wait_for_no_text "Print Option" || fail "the print dialog stayed"
  send Escape
  wait_for_text "Get a listing of the Holy Days" || fail "Esc did not end the wait"
  send Escape q
  wait_for_text "Terminate Job" || fail "no End of Job box"
  send t
  local status
  status=$(wait_for_exit) || fail "still running after Q T"
  [[ $status == 0 ]] || fail "exit status $status; standard error: $(cat "$work/stderr")"
  [[ ! -s $work/stderr ]] || fail "standard error was: $(cat "$work/stderr")"
}

# The text lines of a golden listing, blanks squeezed, empty lines left out.
golden_text() {
  perl -0777 -ne 's/\n//g; s/<ESC @>//g; s/<ESC ! \d+>//g; s/<CR><LF>/\n/g;
                  for (split /\n/) { s/ +/ /g; s/^ //; s/ $//; print "$_\n" if length }' "$golden_dir/$1"
}

# The same of a PDF as pdftotext -layout reads it.
pdf_text() {
  pdftotext -layout "$1" - | tr -d '\f' | sed -e 's/  */ /g' -e 's/^ //' -e 's/ $//' -e '/^$/d'
}

# expect_listing PDF GOLDEN PAGES TITLE WIDTHxHEIGHT
expect_listing() {
  local pdf=$1 golden=$2 pages=$3 title=$4 size=$5 info
  info=$(pdfinfo "$pdf") || fail "not a PDF: $(head -c 200 "$pdf" | cat -v)"
  grep -qE "^Pages: +$pages\$" <<<"$info" || fail "not $pages pages: $info"
  grep -qE "^Page size: +$size pts" <<<"$info" || fail "not $size points: $info"
  grep -qxE "Title: +$title" <<<"$info" || fail "not titled $title: $info"
  diff <(golden_text "$golden") <(pdf_text "$pdf") >"$work/text.diff" ||
    fail "the PDF's text is not the listing's: $(cat "$work/text.diff")"
  local fonts
  fonts=$(pdffonts "$pdf" | tail -n +3 | awk '{sub(/^[A-Z]+\+/, "", $1); print $1}' | sort | tr '\n' ' ')
  [[ $fonts == "DejaVuSansMono-Bold DejaVuSansMono-BoldOblique " ]] || fail "fonts: $fonts"
}

# Chooses Print, where a printer that cannot take a listing is found at
# once, before the dialog.
choose_print() {
  send Enter
  wait_for_text "Execute" || fail "no Options box"
  send p
}

# From the menu bar, or the Options box on Print: the dialog for FIRST to
# LAST (AD), up to the question.
question_for() {
  if ! screen_has "Execute"; then
    send Enter
    wait_for_text "Execute" || fail "no Options box"
  fi
  send p
  fill_print_dialog "$1" A "$2" A
}

# The dialog for the longest listing, 3761 BC to AD 4015, up to the question.
longest_question() {
  send Enter
  wait_for_text "Execute" || fail "no Options box"
  send p
  fill_print_dialog 3761 B 4015 A
}

# Sets `helper` to the print helper that PID started.
helper_of() {
  local started
  started() { helper=$(pgrep -P "$1" -x luntar-print); }
  wait_until started "$1" || fail "no print helper"
}

# The helper has ended (and is no longer waited on by anyone alive, or has
# been collected): within a few seconds, not when the server answers.
helper_ends() {
  local over
  over() { [[ ! -e /proc/$1 || $(ps -o stat= -p "$1") == Z* ]]; }
  WAIT_TIMEOUT=10 wait_until over "$1" || fail "the helper lives on: $(ps -o pid,pgid,stat,args -p "$1")"
}

# Once the failure window is gone: Print again prints on QUEUE, then the
# program ends normally.
print_again_on() {
  local queue=$1
  send p
  wait_for_text "Print Option" || fail "no print dialog"
  send Enter Enter Enter Enter
  wait_for_text "Ready to print?" || fail "no question"
  send Enter
  wait_for_text "Printed 1 page to 'cups:$queue'" || fail "the help row does not say where it printed"
  finish_normally
  wait_for_job "$queue" >/dev/null || fail "no job on $queue after the failure"
}

# Cases of the default printer need a machine without a first parallel port.
needs_no_parallel_port() {
  if [[ -e /dev/lp0 ]]; then
    echo "skipped: /dev/lp0 exists here, so it is the default printer" >&2
    exit "$SKIPPED"
  fi
}

letter="612 x 792"

case $case_name in
  named_queue)
    start_cupsd listing office
    start_luntar --printer cups:office
    print_years 1989 1994
    finish_normally
    job=$(wait_for_job office) || fail "no job on the queue"
    [[ $(job_title "$job") == "Holy Days 1989 AD to 1994 AD" ]] || fail "job title $(job_title "$job")"
    expect_listing "$(captured_document "$job")" six_years.txt 2 "Holy Days 1989 AD to 1994 AD" "$letter"
    [[ $(job_count) == 1 ]] || fail "other jobs: $(lpstat -W all -o)"
    ;;

  default_queue)
    start_cupsd listing office
    start_luntar LUNTAR_PRINTER=cups:
    print_years 31 31
    finish_normally
    job=$(wait_for_job listing) || fail "no job on the default queue"
    expect_listing "$(captured_document "$job")" defaults.txt 1 "Holy Days 31 AD to 31 AD" "$letter"
    ;;

  option_wins)
    # --printer over LUNTAR_PRINTER: the listing goes to the queue, not the file.
    start_cupsd listing office
    start_luntar LUNTAR_PRINTER="$work/listing.prn" --printer cups:office
    print_years 2000 1990
    finish_normally
    job=$(wait_for_job office) || fail "no job on the queue"
    expect_listing "$(captured_document "$job")" last_before_first.txt 1 \
      "Holy Days 2000 AD to 1990 AD" "$letter"
    [[ ! -e $work/listing.prn ]] || fail "the listing went to LUNTAR_PRINTER as well"
    ;;

  implicit_default)
    needs_no_parallel_port
    start_cupsd listing office
    start_luntar
    print_years 1989 1993
    finish_normally
    job=$(wait_for_job listing) || fail "no job on the default queue"
    expect_listing "$(captured_document "$job")" five_years.txt 1 "Holy Days 1989 AD to 1993 AD" "$letter"
    ;;

  no_default_queue)
    # No port and no default queue: the port's error, found before the dialog.
    needs_no_parallel_port
    start_cupsd --no-default office
    start_luntar
    choose_print
    expect_failure_window /dev/lp0 2 "file not found" "No such file or directory"
    escape_failure_window
    [[ $(job_count) == 0 ]] || fail "a job was made: $(lpstat -W all -o)"
    # Once CUPS has a default, the same program prints there.
    lpadmin -d office || fail "lpadmin could not set the default"
    print_again_on office
    ;;

  missing_queue)
    start_cupsd listing office
    start_luntar --printer cups:nosuch
    choose_print
    expect_failure_window cups:nosuch 160 "device write fault" "The printer or class does not exist."
    escape_failure_window
    [[ $(job_count) == 0 ]] || fail "a job was made: $(lpstat -W all -o)"
    lpadmin -p nosuch -v "capture:$CUPSD_DIR/capture" -E || fail "lpadmin could not add the queue"
    print_again_on nosuch
    ;;

  unreachable_server)
    # The server, not the queue, is what cannot be reached, and is named.
    start_cupsd listing
    stop_cupsd
    start_luntar CUPS_SERVER="$work/no-cups.sock" --printer cups:listing
    choose_print
    expect_failure_window cups:listing 160 "device write fault" \
      "cannot reach the print server $(quoted_value "$work/no-cups.sock"): No such file or directory"
    escape_failure_window
    send Escape q
    wait_for_text "Terminate Job" || fail "no End of Job box"
    send t
    [[ $(wait_for_exit) == 0 ]] || fail "Q T did not end the program with 0"
    ;;

  server_stops_answering)
    # The server stops (SIGSTOP) once the dialog is up. Esc, and Ctrl-C, stop
    # the listing at once; the helper, in a process group of its own, ends;
    # when the server goes on, no job is printed.
    start_cupsd listing
    start_luntar --printer cups:listing
    pid=$(program_pid luntar) || fail "no luntar process"
    for key in Escape C-c; do
      question_for 1 4000
      kill -STOP "$CUPSD_PID"
      send Enter
      helper_of "$pid"
      [[ $(ps -o pgid= -p "$helper") != $(ps -o tpgid= -p "$pid") ]] ||
        fail "the helper is in the terminal's foreground group"
      sleep 1
      screen_has "Ready to print?" || fail "the listing did not wait for the server"
      send "$key"
      WAIT_TIMEOUT=2 wait_for_text "Stopped printing to 'cups:listing'" ||
        fail "$key did not stop the listing at once"
      helper_ends "$helper"
      send Escape
      wait_for_row 25 "Get a listing of the Holy Days" || fail "Esc did not end the wait"
      kill -CONT "$CUPSD_PID"
    done
    sleep 2
    [[ -z $(lpstat -W completed -o 2>/dev/null) ]] || fail "a job was printed: $(lpstat -W all -o)"
    [[ -z $(ls "$CUPSD_DIR/capture") ]] || fail "the printer got: $(ls "$CUPSD_DIR/capture")"
    ;;

  server_does_not_answer)
    # A server that says nothing at all is given up after 30 seconds, in
    # words that say so; the same Print works once it answers again.
    start_cupsd listing
    start_luntar --printer cups:listing
    question_for 31 31
    kill -STOP "$CUPSD_PID"
    send Enter
    start=$SECONDS
    WAIT_TIMEOUT=45 wait_for_text "Printing Failed" || fail "the program waited on the server for good"
    ((SECONDS - start >= 29)) || fail "given up after $((SECONDS - start)) seconds"
    expect_failure_window cups:listing 160 "device write fault" \
      "the print server $(quoted_value "$CUPS_SERVER") did not answer for 30 seconds"
    escape_failure_window
    kill -CONT "$CUPSD_PID"
    print_again_on listing
    ;;

  program_end_ends_helper)
    # The program, started from a shell that stays, is killed while its
    # helper waits on a stopped server: the helper ends with it, and the job
    # is not printed when the server goes on.
    start_cupsd listing
    start_shell_session 80 25
    send_text "$binary --printer cups:listing 2>$work/stderr"
    send Enter
    wait_for_text "Selections..." || fail "the menu bar did not appear"
    pid=$(program_pid luntar) || fail "no luntar process"
    question_for 1989 1993
    kill -STOP "$CUPSD_PID"
    send Enter
    helper_of "$pid"
    kill -TERM "$pid"
    gone() { ! kill -0 "$1" 2>/dev/null; }
    wait_until gone "$pid" || fail "SIGTERM did not end the program"
    helper_ends "$helper"
    kill -CONT "$CUPSD_PID"
    printed() { [[ -n $(ls "$CUPSD_DIR/capture") ]]; }
    ! WAIT_TIMEOUT=10 wait_until printed || fail "a job was printed after the program ended"
    ;;

  hangup_during_job)
    # The terminal hangs up while the longest listing is being sent: the
    # half-sent job is cancelled, not left waiting in the queue.
    start_cupsd listing
    start_luntar --printer cups:listing
    pid=$(program_pid luntar) || fail "no luntar process"
    longest_question
    send Enter
    queued() { [[ -n $(lpstat -o 2>/dev/null) ]]; }
    wait_until queued || fail "no job was made"
    tmux_cmd kill-server  # the hang-up
    gone() { ! kill -0 "$1" 2>/dev/null; }
    wait_until gone "$pid" || fail "the hang-up did not end the program"
    idle() { [[ -z $(lpstat -o 2>/dev/null) ]]; }
    WAIT_TIMEOUT=10 wait_until idle || fail "a job was left in the queue: $(lpstat -l -o)"
    [[ -z $(ls "$CUPSD_DIR/capture") ]] || fail "the printer got the cut job: $(ls "$CUPSD_DIR/capture")"
    ;;

  connection_lost)
    # The server dies while the longest listing is being sent: the window
    # says that the connection to it was lost.
    start_cupsd listing
    start_luntar --printer cups:listing
    longest_question
    send Enter
    queued() { [[ -n $(lpstat -o 2>/dev/null) ]]; }
    wait_until queued || fail "no job was made"
    server=$CUPS_SERVER
    kill -KILL "$CUPSD_PID"
    wait "$CUPSD_PID" 2>/dev/null || true
    expect_failure_window cups:listing 160 "device write fault" \
      "the connection to the print server $(quoted_value "$server") was lost"
    escape_failure_window
    ;;

  queue_paper_a4)
    # The queue's paper is A4, and so are the pages; LUNTAR_PAPER has the last word.
    start_cupsd listing office:a4
    start_luntar --printer cups:office
    print_years 1989 1993
    finish_normally
    job=$(wait_for_job office) || fail "no job on the queue"
    expect_listing "$(captured_document "$job")" five_years.txt 1 "Holy Days 1989 AD to 1993 AD" \
      "595.276 x 841.89"
    tmux_cmd kill-server
    start_luntar LUNTAR_PAPER=letter --printer cups:office
    print_years 1989 1993
    finish_normally
    completed_on_office() { [[ $(lpstat -W completed -o office | wc -l) == "$1" ]]; }
    wait_until completed_on_office 2 || fail "no second job"
    job=$(lpstat -W completed -o office | awk '{print $1}' | sed 's/.*-//' | sort -n | tail -1)
    wait_until test -s "$(captured_document "$job")" || fail "job $job was not captured"
    expect_listing "$(captured_document "$job")" five_years.txt 1 "Holy Days 1989 AD to 1993 AD" \
      "$letter"
    ;;

  refused_job)
    # A queue that takes no jobs is found before the dialog.
    start_cupsd listing closed:refusing
    start_luntar --printer cups:closed
    choose_print
    expect_failure_window cups:closed 160 "device write fault" \
      "the printer 'closed' is not accepting jobs"
    escape_failure_window
    # One that stops taking them while the question is asked refuses the
    # job itself, in CUPS's own words.
    cupsaccept closed || fail "cupsaccept failed"
    send p
    wait_for_text "Print Option" || fail "no print dialog"
    send Enter Enter Enter Enter
    wait_for_text "Ready to print?" || fail "no question"
    cupsreject closed || fail "cupsreject failed"
    send Enter
    wait_for_text "Printing Failed" || fail "no failure window for the refused job"
    reason=$(failure_reason)
    [[ $(failure_row 13) == "Error 160: device write fault." && ${#reason} -gt 5 ]] ||
      fail "no reason from CUPS: $reason"
    echo "CUPS said: $reason"
    escape_failure_window
    [[ $(job_count) == 0 ]] || fail "a job was made: $(lpstat -W all -o)"
    cupsaccept closed || fail "cupsaccept failed"
    print_again_on closed
    ;;

  option_file)
    # --printer with a path: the ESC/P bytes, as LUNTAR_PRINTER has always had them.
    start_luntar --printer "$work/listing.prn"
    print_years 1989 1994
    finish_normally
    perl -0777 -pe 's/\n//g; s/<ESC @>/\e@/g; s/<ESC ! (\d+)>/"\e!".chr($1)/ge;
                    s/<CR>/\r/g; s/<LF>/\n/g; s/<(\d+)>/chr($1)/ge' "$golden_dir/six_years.txt" \
      >"$work/expected.prn"
    cmp "$work/expected.prn" "$work/listing.prn" || fail "the printer file is not the listing"
    ;;

  pdf_file_a4)
    printf 'an older listing' >"$work/listing.pdf"
    start_luntar LUNTAR_PAPER=a4 --printer "pdf:$work/listing.pdf"
    # -2 with the era A is 2 BC, as the dialog takes it.
    print_years -2 2
    finish_normally
    expect_listing "$work/listing.pdf" bc_to_ad.txt 1 "Holy Days 2 BC to 2 AD" "595.276 x 841.89"
    leftover=$(ls -A "$work" | grep -vxE "listing.pdf|stderr|text.diff" || true)
    [[ -z $leftover ]] || fail "files left beside it: $leftover"
    ;;

  bad_paper)
    set +e
    LUNTAR_PAPER=legal "$binary" </dev/null >"$work/stdout" 2>"$work/stderr"
    status=$?
    set -e
    [[ $status == 2 ]] || fail "exit status $status for a paper it does not know"
    [[ $(cat "$work/stderr") == $'luntar: LUNTAR_PAPER must be a4 or letter, not \'legal\'\nTry \'luntar --help\'.' ]] ||
      fail "standard error was: $(cat "$work/stderr")"
    ;;

  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "ok: $case_name"
