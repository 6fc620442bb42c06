#!/usr/bin/env bash
# End-to-end tests of where luntar's listings go: the real binary on a real
# terminal (tmux) printing to the queues of a CUPS server of the test's own
# (cupsd_lib.sh) with the drivers that Debian ships, to the default queue,
# to a PDF file; what each driver made read back as a user's tools read it
# (poppler, Ghostscript), and what CUPS's debug log says of scaling; a queue
# that is not there.
#
#   tests/e2e/printing_test.sh CASE BINARY GOLDEN_DIR
set -euo pipefail

case_name=${1:?usage: printing_test.sh CASE BINARY GOLDEN_DIR}
binary=$(realpath "${2:?no binary}")
golden_dir=${3:?no golden folder}
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/cupsd_lib.sh"
source "$(dirname "$0")/print_lib.sh"
for tool in pdfinfo pdftotext pdffonts ps2pdf; do
  command -v "$tool" >/dev/null 2>&1 ||
    fail "$tool is not installed; these tests need poppler-utils and ghostscript (scripts/setup.sh installs them)"
done

WAIT_TIMEOUT=30
work="$TMUX_LIB_DIR/work"
mkdir -p "$work"
SKIPPED=77

# Starts luntar with its standard error into $work/stderr; NAME=VALUE
# arguments go to its environment, the rest to its command line. With
# AS_USER set, as root, the program runs as that user, as a user's would.
# The machine's paper is the one in $work/papersize (through PAPERCONF, as
# libpaper reads it), Letter unless a case writes another.
start_luntar() {
  local environment=()
  while [[ ${1:-} == *=* && ${1:-} != --* ]]; do
    environment+=("$1")
    shift
  done
  local -a as_user=()
  if [[ -n ${AS_USER:-} && $(id -u) == 0 ]]; then
    as_user=(setpriv --reuid="$AS_USER" --regid="$(id -g "$AS_USER")" --clear-groups --)
  fi
  [[ -e $work/papersize ]] || printf 'letter\n' >"$work/papersize"
  start_session 80 25 -u PAPERSIZE PAPERCONF="$work/papersize" "${environment[@]}" "${as_user[@]}" \
    sh -c 'out=$1; shift; exec "$@" 2>"$out"' sh "$work/stderr" "$binary" "$@"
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

# The text lines of a golden listing as they are, blanks and all, without
# trailing blanks and empty lines.
golden_lines() {
  perl -0777 -ne 's/\n//g; s/<ESC @>//g; s/<ESC ! \d+>//g; s/<CR><LF>/\n/g;
                  for (split /\n/) { s/ +$//; print "$_\n" if length }' "$golden_dir/$1"
}

# expect_copied_text PDF GOLDEN: the text as copying it gives it (pdftotext
# -raw), line for line the listing's, its columns' blanks kept.
expect_copied_text() {
  diff <(golden_lines "$2") <(pdftotext -raw "$1" - | tr -d '\f' | sed -e 's/ *$//' -e '/^$/d') \
    >"$work/raw.diff" || fail "the copied text is not the listing's: $(cat "$work/raw.diff")"
}

# The same of a PDF as pdftotext -layout reads it.
pdf_text() {
  pdftotext -layout "$1" - | tr -d '\f' | sed -e 's/  */ /g' -e 's/^ //' -e 's/ $//' -e '/^$/d'
}

# The same of plain text as a text-only printer got it.
printed_text() {
  tr -d '\f\r' <"$1" | sed -e 's/  */ /g' -e 's/^ //' -e 's/ $//' -e '/^$/d'
}

# golden_bytes GOLDEN: the bytes of a golden listing, its control bytes as they are.
golden_bytes() {
  perl -0777 -pe 's/\n//g; s/<ESC @>/\e@/g; s/<ESC ! (\d+)>/"\e!".chr($1)/ge;
                  s/<CR>/\r/g; s/<LF>/\n/g; s/<(\d+)>/chr($1)/ge' "$golden_dir/$1"
}

# expect_text PDF GOLDEN: every line of the golden listing, in order, and the faces.
expect_text() {
  diff <(golden_text "$2") <(pdf_text "$1") >"$work/text.diff" ||
    fail "the text is not the listing's: $(cat "$work/text.diff")"
  local fonts
  fonts=$(pdffonts "$1" | tail -n +3 | awk '{sub(/^[A-Z]+\+/, "", $1); print $1}' | sort | tr '\n' ' ')
  [[ $fonts == "DejaVuSansMono-Bold DejaVuSansMono-BoldOblique " ]] || fail "fonts: $fonts"
}

# expect_page_size PDF WIDTHxHEIGHT PAGES
expect_page_size() {
  local info
  info=$(pdfinfo "$1") || fail "not a PDF: $(head -c 200 "$1" | cat -v)"
  grep -qE "^Pages: +$3\$" <<<"$info" || fail "not $3 pages: $info"
  grep -qE "^Page size: +$2 pts" <<<"$info" || fail "not $2 points: $info"
}

# expect_unscaled JOB: CUPS's filters neither scaled nor cropped the job's pages.
expect_unscaled() {
  local lines
  lines=$(cupsd_log | grep -F "[Job $1]" | grep -E "Print scaling mode|too large for output page size" || true)
  if grep -vqE "Print scaling mode: Do not scale" <<<"$lines"; then
    fail "job $1 was scaled or cropped: $lines"
  fi
}

# expect_inside PDF LEFT RIGHT TOP BOTTOM: every word of every page within
# those margins (points) of its page's edges, as pdftotext -bbox places it.
expect_inside() {
  local pdf=$1 outside
  outside=$(pdftotext -bbox "$pdf" - | perl -ne '
      BEGIN { ($l, $r, $t, $b) = @ARGV[0..3]; @ARGV = () }
      ($w, $h) = ($1, $2) if /<page width="([\d.]+)" height="([\d.]+)"/;
      if (/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*)<\/word>/) {
        print "$5 ($1 $2 $3 $4 on $w x $h)\n"
          if $1 < $l - 0.05 || $3 > $w - $r + 0.05 || $2 < $t - 0.05 || $4 > $h - $b + 0.05;
      }' "$2" "$3" "$4" "$5")
  [[ -z $outside ]] || fail "text outside the printable area: $outside"
}

# expect_listing PDF GOLDEN PAGES TITLE WIDTHxHEIGHT
expect_listing() {
  local pdf=$1 golden=$2 pages=$3 title=$4 size=$5
  expect_page_size "$pdf" "$size" "$pages"
  grep -qxE "Title: +$title" <<<"$(pdfinfo "$pdf")" || fail "not titled $title: $(pdfinfo "$pdf")"
  expect_text "$pdf" "$golden"
}

# expect_queue_listing QUEUE JOB GOLDEN PAGES TITLE WIDTHxHEIGHT MEDIA: what a
# PDF queue's driver made of the job: the listing on that paper, unscaled,
# the job titled and carrying its media.
expect_queue_listing() {
  local queue=$1 job=$2 golden=$3 pages=$4 title=$5 size=$6 media=$7
  expect_page_size "$(driver_output "$queue")" "$size" "$pages"
  expect_text "$(driver_output "$queue")" "$golden"
  expect_copied_text "$(driver_output "$queue")" "$golden"
  expect_unscaled "$job"
  [[ $(job_title "$job") == "$title" ]] || fail "job title $(job_title "$job")"
  [[ $(job_log_field "$job" media) == "$media" ]] || fail "job media $(job_log_field "$job" media)"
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
a4="595.276 x 841.89"
# Page sizes as the drivers write them, in whole points.
letter_driver="612 x 792"
a4_driver="59[56](\.[0-9]+)? x 84[12](\.[0-9]+)?"
mm=2.83465  # points

# print_six_years_to_office: AD 1989 to 1994 on the Letter PDF queue office,
# and what its driver made of them.
print_six_years_to_office() {
  start_luntar --printer cups:office
  print_years 1989 1994
  finish_normally
  job=$(wait_for_job office) || fail "no job on the queue"
  expect_queue_listing office "$job" six_years.txt 2 "Holy Days 1989 AD to 1994 AD" \
    "$letter_driver" na_letter_8.5x11in
}

case $case_name in
  named_queue)
    start_cupsd listing:pdf office:pdf
    print_six_years_to_office
    [[ $(job_count) == 1 ]] || fail "other jobs: $(lpstat -W all -o)"
    ;;

  as_user)
    # The same as a user who is not root, where the tests run as root.
    start_cupsd office:pdf
    if [[ $(id -u) == 0 ]]; then
      AS_USER=nobody
      # Its standard error and paper file are in the test's folder.
      chmod 0711 "$TMUX_LIB_DIR"
      chown nobody "$work"
    fi
    print_six_years_to_office
    [[ -z ${AS_USER:-} ]] || lpstat -W completed -o office | grep -q " nobody " ||
      fail "the job was not the user's: $(lpstat -W completed -o office)"
    ;;

  default_queue)
    start_cupsd listing:pdf office:pdf
    start_luntar LUNTAR_PRINTER=cups:
    print_years 31 31
    finish_normally
    job=$(wait_for_job listing) || fail "no job on the default queue"
    expect_queue_listing listing "$job" defaults.txt 1 "Holy Days 31 AD to 31 AD" \
      "$letter_driver" na_letter_8.5x11in
    ;;

  option_wins)
    # --printer over LUNTAR_PRINTER: the listing goes to the queue, not the file.
    start_cupsd listing:pdf office:pdf
    start_luntar LUNTAR_PRINTER="$work/listing.prn" --printer cups:office
    print_years 2000 1990
    finish_normally
    job=$(wait_for_job office) || fail "no job on the queue"
    expect_queue_listing office "$job" last_before_first.txt 1 "Holy Days 2000 AD to 1990 AD" \
      "$letter_driver" na_letter_8.5x11in
    [[ ! -e $work/listing.prn ]] || fail "the listing went to LUNTAR_PRINTER as well"
    ;;

  implicit_default)
    needs_no_parallel_port
    start_cupsd listing:pdf office:pdf
    start_luntar
    print_years 1989 1993
    finish_normally
    job=$(wait_for_job listing) || fail "no job on the default queue"
    expect_queue_listing listing "$job" five_years.txt 1 "Holy Days 1989 AD to 1993 AD" \
      "$letter_driver" na_letter_8.5x11in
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
    # The PDF queue's paper is A4, and so are the pages, inside its margins
    # (a quarter inch at the sides, half an inch at top and bottom);
    # LUNTAR_PAPER has the last word.
    start_cupsd office:pdf:a4
    start_luntar --printer cups:office
    print_years 1989 1994
    finish_normally
    job=$(wait_for_job office) || fail "no job on the queue"
    expect_queue_listing office "$job" six_years.txt 2 "Holy Days 1989 AD to 1994 AD" \
      "$a4_driver" iso_a4_210x297mm
    expect_inside "$(driver_output office)" 18 18 36 36  # its 6.35 and 12.7 mm
    tmux_cmd kill-server
    start_luntar LUNTAR_PAPER=letter --printer cups:office
    print_years 1989 1993
    finish_normally
    completed_on_office() { [[ $(lpstat -W completed -o office | wc -l) == "$1" ]]; }
    wait_until completed_on_office 2 || fail "no second job"
    job=$(lpstat -W completed -o office | awk '{print $1}' | sed 's/.*-//' | sort -n | tail -1)
    expect_queue_listing office "$job" five_years.txt 1 "Holy Days 1989 AD to 1993 AD" \
      "$letter_driver" na_letter_8.5x11in
    ;;

  postscript_queues)
    # The Generic PostScript driver, on Letter and on A4: PostScript that
    # holds the listing as text in its fonts, not as pictures of pages, on
    # the queue's paper, inside the driver's own margins (4.23 mm).
    start_cupsd laser:ps laser_a4:ps:a4
    for queue in laser laser_a4; do
      start_luntar --printer "cups:$queue"
      print_years 1989 1994
      finish_normally
      tmux_cmd kill-server
      job=$(wait_for_job "$queue") || fail "no job on $queue"
      output=$(driver_output "$queue")
      [[ $(head -c 4 "$output") == "%!PS" ]] || fail "not PostScript: $(head -c 100 "$output" | cat -v)"
      size=$(stat -c %s "$output")
      ((size < 400000)) || fail "$size bytes of PostScript for two pages: pictures, not text"
      ps2pdf "$output" "$work/$queue.pdf"
      if [[ $queue == laser ]]; then paper=$letter_driver; else paper=$a4_driver; fi
      expect_page_size "$work/$queue.pdf" "$paper" 2
      expect_text "$work/$queue.pdf" six_years.txt
      expect_unscaled "$job"
      expect_inside "$work/$queue.pdf" 11.99 11.99 11.99 11.99  # 4.23 mm
    done
    [[ $(job_log_field 2 media) == iso_a4_210x297mm ]] || fail "the A4 job's media: $(job_log_field 2 media)"
    ;;

  ipp_everywhere_a4)
    # An IPP Everywhere printer takes raster pages: they are A4, unscaled.
    start_cupsd photo:ipp:a4
    start_luntar --printer cups:photo
    print_years 1989 1994
    finish_normally
    job=$(wait_for_job photo) || fail "no job on the queue"
    output=$(driver_output photo)
    [[ $(head -c 4 "$output") == "RaS2" ]] || fail "not PWG raster: $(head -c 100 "$output" | cat -v)"
    # The first page's size in points, at byte 356 of its header.
    page_size=$(od -An -tu1 -j 356 -N 8 "$output" |
      awk '{printf "%d x %d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [[ $page_size == "595 x 842" || $page_size == "595 x 841" ]] || fail "raster pages of $page_size points"
    expect_unscaled "$job"
    [[ $(job_log_field "$job" media) == iso_a4_210x297mm ]] || fail "job media $(job_log_field "$job" media)"
    ;;

  text_only_queue)
    # A printer of text alone gets the listing's text, page by page.
    start_cupsd plain:text
    start_luntar --printer cups:plain
    print_years 1989 1994
    finish_normally
    job=$(wait_for_job plain) || fail "no job on the queue"
    diff <(golden_text six_years.txt) <(printed_text "$(driver_output plain)") >"$work/text.diff" ||
      fail "the printed text is not the listing's: $(cat "$work/text.diff")"
    grep -q $'\f' "$(driver_output plain)" || fail "no form feed between the pages"
    ;;

  escp_queues)
    # An Epson 24-pin printer and a queue without a driver both get the
    # listing's own ESC/P bytes, exactly.
    start_cupsd dots:epson24:capture listing
    golden_bytes six_years.txt >"$work/expected.prn"
    start_luntar --printer cups:dots
    print_years 1989 1994
    finish_normally
    tmux_cmd kill-server
    job=$(wait_for_job dots) || fail "no job on the Epson queue"
    cmp "$work/expected.prn" "$(captured_document "$job")" || fail "the Epson printer got other bytes"
    start_luntar --printer cups:listing
    print_years 1989 1994
    finish_normally
    job=$(wait_for_job listing) || fail "no job on the raw queue"
    cmp "$work/expected.prn" "$(captured_document "$job")" || fail "the raw queue got other bytes"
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
    golden_bytes six_years.txt >"$work/expected.prn"
    cmp "$work/expected.prn" "$work/listing.prn" || fail "the printer file is not the listing"
    ;;

  pdf_file_a4)
    printf 'an older listing' >"$work/listing.pdf"
    start_luntar LUNTAR_PAPER=a4 --printer "pdf:$work/listing.pdf"
    # -2 with the era A is 2 BC, as the dialog takes it.
    print_years -2 2
    finish_normally
    expect_listing "$work/listing.pdf" bc_to_ad.txt 1 "Holy Days 2 BC to 2 AD" "$a4"
    expect_copied_text "$work/listing.pdf" bc_to_ad.txt
    leftover=$(ls -A "$work" | grep -vxE "listing.pdf|stderr|text.diff|raw.diff|papersize" || true)
    [[ -z $leftover ]] || fail "files left beside it: $leftover"
    ;;

  pdf_file_machine_paper)
    # Without LUNTAR_PAPER a PDF file is on the machine's paper: libpaper's
    # papersize file, or PAPERSIZE over it.
    printf '# the paper of this machine\na5\n' >"$work/papersize"
    start_luntar --printer "pdf:$work/listing.pdf"
    print_years 1989 1994
    finish_normally
    expect_listing "$work/listing.pdf" six_years.txt 2 "Holy Days 1989 AD to 1994 AD" "419.528 x 595.276"
    expect_inside "$work/listing.pdf" 18 18 18 18
    tmux_cmd kill-server
    start_luntar PAPERSIZE=legal --printer "pdf:$work/listing.pdf"
    print_years 1989 1994
    finish_normally
    expect_listing "$work/listing.pdf" six_years.txt 2 "Holy Days 1989 AD to 1994 AD" "612 x 1008"
    ;;

  bad_paper)
    set +e
    LUNTAR_PAPER=napkin "$binary" </dev/null >"$work/stdout" 2>"$work/stderr"
    status=$?
    set -e
    [[ $status == 2 ]] || fail "exit status $status for a paper it does not know"
    expected="luntar: LUNTAR_PAPER must name a paper that paperconf -a lists, such as a4 or letter, not 'napkin'"
    [[ $(cat "$work/stderr") == "$expected"$'\nTry \'luntar --help\'.' ]] ||
      fail "standard error was: $(cat "$work/stderr")"
    ;;

  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "ok: $case_name"
