#!/usr/bin/env bash
# End-to-end cases of the mouse, F1 and the centred screen: the real luntar
# in tmux, with clicks sent as the SGR (1006) and X10 mouse reports a
# terminal sends: whole, cut, overlong, in bursts, and while the program
# does not have the mouse.
#
#   tests/e2e/mouse_test.sh CASE PATH-TO-luntar
set -euo pipefail

case_name=${1:?usage: mouse_test.sh CASE PATH-TO-luntar}
luntar=$(realpath "${2:?no program}")
source "$(dirname "$0")/tmux_lib.sh"

work="$TMUX_LIB_DIR/work"
mkdir -p "$work"

# Where screen row 1, column 1 stands on the terminal (set by start_luntar).
top_margin=0 left_margin=0

expect_equal() {  # WHAT ACTUAL EXPECTED
  [[ $2 == "$3" ]] || fail "$1: got '$2', expected '$3'"
}

# start_luntar WIDTH HEIGHT [NAME=VALUE...] [-- ARGUMENT...]
start_luntar() {
  local width=$1 height=$2
  shift 2
  local -a environment=() arguments=()
  while (($#)) && [[ $1 != -- ]]; do environment+=("$1"); shift; done
  (($#)) && shift
  arguments=("$@")
  top_margin=$(((height - 25) / 2)) left_margin=$(((width - 80) / 2))
  start_session "$width" "$height" "${environment[@]}" LUNTAR_PRINTER="$work/listing.prn" \
    "$luntar" "${arguments[@]}"
}

mouse_mode() { pane_value '#{mouse_any_flag}'; }
mouse_is_on() { [[ $(mouse_mode) == 1 ]]; }

# The text of a screen row, the margin taken off.
screen_row() {
  local line
  line=$(capture | sed -n "$((top_margin + $1))p")
  line=${line:left_margin:80}
  printf '%s\n' "${line%"${line##*[! ]}"}"
}
screen_row_is() { [[ $(screen_row "$1") == "$2" ]]; }
help_row_is() { screen_row_is 25 "$1"; }
wait_for_help_row() { wait_until help_row_is "$1" || fail "row 25 is not '$1'"; }

wait_for_menu() {
  wait_for_help_row "Selections..."
  wait_until mouse_is_on || fail "the program did not ask for the mouse"
}

# sgr_report BUTTON ROW COLUMN FINAL: one report at a terminal cell (1-based).
sgr_report() {
  local report
  report=$(printf '\033[<%d;%d;%d%s' "$1" "$3" "$2" "$4")
  # shellcheck disable=SC2046  # one argument per byte
  send -H $(printf '%s' "$report" | od -An -tx1)
}

# send_escaped TEXT: the bytes of printf's TEXT, all in one write, as a
# terminal sends a burst.
send_escaped() {
  # shellcheck disable=SC2046  # one argument per byte
  send -H $(printf "$1" | od -An -tx1)
}

# The SGR and X10 reports of the left button pressed (M, or X10's space)
# and let go (m, or X10's #) at a screen position (80 x 25, no margin).
sgr_press() { printf '\\033[<0;%d;%dM' "$2" "$1"; }
sgr_release() { printf '\\033[<0;%d;%dm' "$2" "$1"; }
sgr_click() { sgr_press "$@"; sgr_release "$@"; }
x10_press() { printf '\\033[M \\%03o\\%03o' $((32 + $2)) $((32 + $1)); }

# The Options box is open at the top bar and nothing else happened: Execute
# is the key E away.
expect_options_box_then_execute() {
  sleep 0.3
  screen_has "Miscellaneous─" && fail "stray keys opened the Miscellaneous screen"
  help_row_is "Find the Holy Days" || fail "row 25 is '$(screen_row 25)', not Execute's help"
  send e
  wait_for_text "Enter Year to Calculate:1989" || fail "E did not open the year dialog"
  send Escape Escape q t
  expect_clean_exit
}

# click ROW COLUMN: the left button pressed and let go at a screen position.
click() {
  local row=$((top_margin + $1)) column=$((left_margin + $2))
  sgr_report 0 "$row" "$column" M
  sgr_report 0 "$row" "$column" m
}

# wheel up|down ROW COLUMN
wheel() {
  local button=64
  [[ $1 == down ]] && button=65
  sgr_report "$button" $((top_margin + $2)) $((left_margin + $3)) M
}

expect_clean_exit() {
  local status
  status=$(wait_for_exit) || fail "the program did not end"
  expect_equal "exit status" "$status" 0
  expect_equal "alternate screen after the end" "$(pane_value '#{alternate_on}')" 0
  expect_equal "mouse mode after the end" "$(mouse_mode)" 0
}

# The menu, the year dialog and the results, all by the mouse.
case_menu_and_dialogs() {
  start_luntar 80 25
  wait_for_menu
  click 2 4  # Options
  wait_for_text "Miscellaneous" || fail "a click on Options did not open its box"
  click 5 6  # Execute
  wait_for_text "Enter Year to Calculate:1989" || fail "a click on Execute did not run it"
  click 6 28  # the year field: not typed, not a key
  send Enter Enter
  wait_for_text "Holy Days for 1989  AD" || fail "no results after a click in the field"
  click 12 20  # a results line: nothing
  click 20 58  # the results' <ESC> to return
  wait_for_no_text "Holy Days for 1989" || fail "a click on <ESC> to return did not leave the results"
  screen_has "Select Year" || fail "the click left more than the results"
  click 20 70  # outside the dialog
  wait_for_no_text "Select Year" || fail "a click outside did not leave the dialog"
  wait_for_help_row "Find the Holy Days"
  click 20 70  # outside the open box
  wait_for_no_text "Miscellaneous" || fail "a click outside did not close the Options box"
  click 2 77  # Quit
  wait_for_text "Terminate Job" || fail "a click on Quit did not open its box"
  click 5 65  # <ESC> Resume Job
  wait_for_no_text "Terminate Job" || fail "a click on <ESC> Resume Job did not close its box"
  click 2 77
  wait_for_text "Terminate Job" || fail "Quit did not open its box again"
  click 6 65  # Terminate Job
  expect_clean_exit
}

# Printing answered with a click on [Y]; the wait after it ended by a click.
case_print_question() {
  start_luntar 80 25
  wait_for_menu
  send o p
  wait_for_text "Print Option" || fail "no print dialog"
  send Enter Enter Enter Enter
  wait_for_text "Ready to print? [Y]" || fail "no question"
  click 21 25  # <ESC> to return: Esc, which the question does not take
  click 19 30  # the question itself: nothing
  click 19 39  # [Y]
  wait_for_no_text "Print Option" || fail "a click on [Y] did not print"
  wait_until test -s "$work/listing.prn" || fail "nothing was printed"
  grep -q "Holy Days for 31  AD" "$work/listing.prn" || fail "the listing is not the default one"
  click 12 40  # anywhere: Esc ends the wait
  send Down
  wait_for_help_row "Just one more thing"
  send Escape q t
  expect_clean_exit
}

# Screens, page hints and the wheel in a larger terminal, the screen in its
# middle.
case_pages_centred() {
  start_luntar 120 40
  wait_for_menu
  click 2 60  # Curiosity Shop
  wait_for_text "The Hebrew Calendar" || fail "a click on Curiosity Shop did not open its box"
  click 6 45  # The Hebrew Calendar
  wait_for_text "About the Hebrew Calendar" || fail "a click on the item did not show the screen"
  screen_has "<PgDn>" || fail "not on the first page"
  wheel down 12 40
  wait_for_text "<PgUp>" || fail "the wheel did not turn the page"
  click 21 66  # <PgUp>
  wait_for_text "<PgDn>" || fail "a click on <PgUp> did not turn back"
  click 21 66  # <PgDn>
  wait_for_text "<PgUp>" || fail "a click on <PgDn> did not turn the page"
  wheel up 3 3  # outside the window: nothing
  wheel up 12 40
  wait_for_text "<PgDn>" || fail "the wheel up did not turn back"
  click 21 10  # <ESC> to return
  wait_for_no_text "About the Hebrew Calendar" || fail "a click on <ESC> to return did not leave"
  wait_for_help_row "More information about the Hebrew Calendar"
  send Escape q t
  expect_clean_exit
}

# In a terminal of 400 columns the screen starts at column 161, so the bar's
# Quit stands past column 223, where only SGR reports can say where a click is.
case_wide_terminal() {
  start_luntar 400 30
  wait_for_menu
  expect_equal "the bar in the middle" "$(screen_row 2)" \
    "│Options         Help            About Luntar 1        Curiosity Shop      Quit│"
  click 2 77  # Quit, at terminal column 237
  wait_for_text "Terminate Job" || fail "a click past column 223 did not reach the program"
  click 6 65
  expect_clean_exit
}

# F1 opens How to use from a box and the menu is as it was afterwards.
case_f1() {
  start_luntar 80 25
  wait_for_menu
  send o Down
  wait_for_help_row "Get a listing of the Holy Days"
  send F1
  wait_for_text "Using Luntar 1" || fail "F1 did not open How to use"
  send Escape
  wait_for_no_text "Using Luntar 1" || fail "Esc did not leave How to use"
  wait_for_help_row "Get a listing of the Holy Days"
  send Enter
  wait_for_text "Print Option" || fail "the menu did not go on where it was"
  send F1
  send_text 5  # the key after F1 reaches the field (which F1 made keep its 31)
  wait_for_text "First year to print:315" || fail "the year field did not get the key after F1"
  screen_has "Using Luntar 1" && fail "F1 acted in the print dialog"
  send Escape Escape q t
  expect_clean_exit
}

# A click while the title is painted is kept and read by the menu.
case_click_during_title() {
  start_luntar 80 25
  wait_until mouse_is_on || fail "the program did not ask for the mouse"
  click 2 19  # Help, on a bar not drawn yet
  help_row_is "Selections..." && fail "the title was already over when the click was sent"
  wait_for_text "Using Luntar 1" || fail "the click during the title was lost"
  send Escape q t
  expect_clean_exit
}

# Without the mouse the terminal keeps its own; How to use says nothing of it.
expect_no_mouse() {
  wait_for_help_row "Selections..."
  expect_equal "mouse mode with the mouse off" "$(mouse_mode)" 0
  send h
  wait_for_text "Using Luntar 1" || fail "no How to use"
  screen_has "To find the Holy Days of a year, open" || fail "How to use tells of the mouse"
  send Escape q t
  expect_clean_exit
}

case_no_mouse_option() {
  start_luntar 80 25 -- --no-mouse
  expect_no_mouse
}

case_no_mouse_environment() {
  start_luntar 80 25 LUNTAR_MOUSE=0
  expect_no_mouse
}

# The 80 x 25 screen in the middle of 120 x 40: 20 columns and 7 lines of
# margin in the terminal's own colours.
case_centred() {
  start_luntar 120 40
  wait_for_menu
  expect_equal "line 7" "$(row_text 7)" ""
  expect_equal "line 8" "$(row_text 8)" \
    "                    ┌───────────────────────────────────Luntar 1───────────────────────────────────┐"
  expect_equal "line 32" "$(row_text 32)" "                    Selections..."
  expect_equal "line 33" "$(row_text 33)" ""
  local cell
  for cell in "1 1" "8 20" "8 101" "20 10" "32 110" "40 120"; do
    expect_equal "margin at $cell" "$(style_at $cell)" "default"
  done
  [[ $(style_at 8 21) != default ]] || fail "the screen's corner is in the margin's colours"
  # The cursor follows: after the 1989 offered at row 6, column 27 of the
  # screen, in column 31, that is line 13, column 51 of the terminal
  # (0-based 12, 50).
  send o e
  wait_for_text "Enter Year to Calculate:1989" || fail "no year dialog"
  wait_until test "$(pane_value '#{cursor_y},#{cursor_x}')" = "12,50" ||
    fail "the cursor is at $(pane_value '#{cursor_y},#{cursor_x}'), not in the year field"
  send Escape Escape q t
  expect_clean_exit
}

# From 80 x 25 to 100 x 30: drawn again in the middle, and clicks follow.
case_resize() {
  start_luntar 80 25
  wait_for_menu
  resize_window 100 30
  top_margin=2 left_margin=10
  wait_until screen_row_is 2 "│Options         Help            About Luntar 1        Curiosity Shop      Quit│" ||
    fail "the bar is not in the middle after the resize"
  expect_equal "line 3" "$(row_text 3)" \
    "          ┌───────────────────────────────────Luntar 1───────────────────────────────────┐"
  expect_equal "margin" "$(style_at 1 1) / $(style_at 15 5) / $(style_at 15 95)" "default / default / default"
  click 2 19
  wait_for_text "Using Luntar 1" || fail "a click after the resize missed"
  send Escape q t
  expect_clean_exit
}

# Reports that come while the program does not have the mouse (or from a
# terminal that another program left sending them) are read and dropped:
# none of their bytes is a key (the m of a release would open
# Miscellaneous).
case_reports_while_mouse_off() {
  start_luntar 80 25 -- --no-mouse
  wait_for_help_row "Selections..."
  send o
  wait_for_help_row "Find the Holy Days"
  send_escaped "$(sgr_click 5 6)$(x10_press 5 6)\\033[M#&%%"
  expect_options_box_then_execute
}

# The same in the X10 form, on a terminal type whose reports are X10: a
# press and its release at column 77, whose byte is an m.
case_x10_reports_while_mouse_off() {
  SESSION_TERM=tmux-256color start_luntar 80 25 LUNTAR_MOUSE=0
  wait_for_help_row "Selections..."
  send o
  wait_for_help_row "Find the Holy Days"
  send_escaped "$(x10_press 5 77)\\033[M#m%%"
  expect_options_box_then_execute
}

# An SGR report of more than 80 bytes is one report too: dropped whole,
# none of its digits typed into the year field.
case_overlong_report() {
  start_luntar 80 25
  wait_for_menu
  send o e
  wait_for_text "Enter Year to Calculate:1989" || fail "no year dialog"
  send_escaped "\\033[<0;6;5$(printf ';0%.0s' {1..45})m\\033[<0;6;$(printf '0%.0s' {1..90})5M"
  send 2
  wait_for_text "Enter Year to Calculate:2   " || fail "the year field does not read 2"
  send Escape Escape Escape q t
  expect_clean_exit
}

# X10 reports arrive under a terminal type whose entry says SGR: a click
# in X10 form on Execute runs it.
case_x10_report_under_sgr_entry() {
  start_luntar 80 25
  wait_for_menu
  send o
  wait_for_help_row "Find the Holy Days"
  send_escaped "$(x10_press 5 6)\\033[M#&%%"
  wait_for_text "Enter Year to Calculate:1989" || fail "the X10 click on Execute did not run it"
  send Escape Escape q t
  expect_clean_exit
}

# Column 95 is the byte ^? in X10 form, which ncurses reads as Backspace:
# in a terminal of 118 columns it is the Q of Quit.
case_x10_report_at_column_95() {
  SESSION_TERM=tmux-256color start_luntar 118 25
  wait_for_menu
  send_escaped "\\033[M \\177\"\\033[M#\\177\""
  wait_for_text "Terminate Job" || fail "the X10 click at column 95 did not reach Quit"
  send t
  expect_clean_exit
}

# A report cut short, and the key typed after it: the key is not taken as
# the rest of the report.
cut_report_case() {
  start_luntar 80 25
  wait_for_menu
  send o
  wait_for_help_row "Find the Holy Days"
  send_escaped "$1"
  sleep 0.2
  send e
  wait_for_text "Enter Year to Calculate:1989" || fail "the key after the cut report was lost"
  send Escape Escape q t
  expect_clean_exit
}
case_x10_report_cut() { SESSION_TERM=tmux-256color cut_report_case "\\033[M "; }
case_sgr_report_cut() { cut_report_case "\\033[<0;6"; }

# Five clicks and four keys in one burst: every one of them, in order. The
# first click opens Options, the second runs Execute, three land in the
# year field (nothing), and the keys type a year.
case_burst_of_clicks() {
  start_luntar 80 25
  wait_for_menu
  send_escaped "$(sgr_click 2 4)$(sgr_click 5 6)$(sgr_click 6 28)$(sgr_click 6 28)$(sgr_click 6 28)1990"
  wait_for_text "Enter Year to Calculate:1990" || fail "clicks or keys of the burst were lost"
  send Escape Escape q t
  expect_clean_exit
}

# A press whose release never came: the next press counts all the same.
case_press_without_release() {
  start_luntar 80 25
  wait_for_menu
  send_escaped "$(sgr_press 2 4)"
  wait_for_help_row "Find the Holy Days"
  click 5 6
  wait_for_text "Enter Year to Calculate:1989" || fail "the press after a press without release was lost"
  send Escape Escape q t
  expect_clean_exit
}

"case_$case_name"
echo "ok: $case_name"
