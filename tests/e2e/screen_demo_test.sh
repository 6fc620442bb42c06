#!/usr/bin/env bash
# End-to-end cases of the ncurses terminal, driving screen_demo in tmux.
# Usage: screen_demo_test.sh CASE PATH-TO-screen_demo
set -euo pipefail
case_name=$1
demo=$2
source "$(dirname "$0")/tmux_lib.sh"

# Where screen_demo puts its window (columns 15-65, rows 9-17) and its lines.
readonly WINDOW_TOP=9 WINDOW_BOTTOM=17 WINDOW_LEFT=15 WINDOW_RIGHT=65
readonly GLYPH_ROW=14 STATUS_ROW=24 HELP_ROW=25
readonly WINDOW_LOOK="fg:30 bg:47"   # black on light grey
readonly SHADOW_LOOK="fg:90 bg:40"   # dark grey on black
readonly SCREEN_LOOK="fg:37 bg:44"   # the blue screen, shaded with ░

text_at() { local line; line=$(row_text "$1"); printf '%s\n' "${line:$(($2 - 1)):$3}"; }
char_at() { local line; line=$(capture | sed -n "${1}p"); printf '%s\n' "${line:$(($2 - 1)):1}"; }

expect_equal() {  # WHAT ACTUAL EXPECTED
  [[ $2 == "$3" ]] || fail "$1: got '$2', expected '$3'"
}

start_demo() {
  start_session 80 25 "$@" "$demo"
  wait_for_row $STATUS_ROW "ready" || fail "the demo did not come up"
}

expect_exit() {  # STATUS
  local status
  status=$(wait_for_exit) || fail "the demo did not end"
  expect_equal "exit status" "$status" "$1"
  expect_equal "alternate screen after the end" "$(pane_value '#{alternate_on}')" 0
}

case_frame_and_shadow() {
  start_demo
  expect_equal "top-left corner" "$(char_at $WINDOW_TOP $WINDOW_LEFT)" "┌"
  expect_equal "bottom-right corner" "$(char_at $WINDOW_BOTTOM $WINDOW_RIGHT)" "┘"
  row_text $WINDOW_TOP | grep -qF "┌──────────────────  Screen demo " && fail "header drawn twice"
  row_text $WINDOW_TOP | grep -qF "─ Screen demo ─" || fail "no header on the top border"
  expect_equal "glyphs" "$(text_at $GLYPH_ROW $WINDOW_LEFT 51)" "│ Glyphs: ☺♥ éäö ░▒▓█ αßπ ±°                      │"
  expect_equal "window look" "$(style_at 10 17)" "$WINDOW_LOOK"
  expect_equal "header look" "$(style_at $WINDOW_TOP 35)" "fg:31 bg:47"
  # The shadow: two columns right of the window from its second row, and
  # the row below it shifted two columns right.
  local row
  for row in 10 13 $WINDOW_BOTTOM; do
    expect_equal "shadow right, row $row" "$(style_at $row 66) / $(style_at $row 67)" "$SHADOW_LOOK / $SHADOW_LOOK"
  done
  [[ $(style_at $WINDOW_TOP 66) != "$SHADOW_LOOK" ]] || fail "shadow on the window's first row"
  expect_equal "shadow below" "$(style_at 18 17) / $(style_at 18 67)" "$SHADOW_LOOK / $SHADOW_LOOK"
  expect_equal "characters under the shadow" "$(char_at 18 17)$(char_at 10 66)" "░░"
  expect_equal "screen left of the shadow below" "$(style_at 18 16)" "$SCREEN_LOOK"
  expect_equal "status look" "$(style_at $STATUS_ROW 1)" "fg:97 bg:44"
  expect_equal "screen look" "$(style_at 1 1) / $(style_at 23 80)" "$SCREEN_LOOK / $SCREEN_LOOK"
}

case_keys() {
  start_demo
  local -a table=(
    "Down|key 0 80"  "Up|key 0 72"     "Left|key 0 75"  "Right|key 0 77"
    "Home|key 0 71"  "End|key 0 79"    "PPage|key 0 73" "NPage|key 0 81"
    "IC|key 0 82"    "DC|key 0 83"     "Escape|key 27"  "Enter|key 13"
    "BSpace|key 8"   "Tab|key 9"       "a|key 97"       "Z|key 90"
    "Escape|key 27"  "NPage|key 0 81"  "C-h|key 8"      "KP5|key 0 76"
  )
  local entry
  for entry in "${table[@]}"; do
    send "${entry%%|*}"
    wait_for_row $STATUS_ROW "${entry#*|}" || fail "key ${entry%%|*}: expected '${entry#*|}'"
  done
  send_text "é"
  wait_for_row $STATUS_ROW "key 130" || fail "é should arrive as its code page 437 code"
  # Keys typed in one burst are all kept, in order.
  send a b c
  wait_for_row $STATUS_ROW "key 99" || fail "a burst of keys was not read to its end"
}

case_menu() {
  start_demo
  send m
  wait_for_text "File    Frames" || fail "no menu bar"
  wait_for_row $HELP_ROW "Keys and the end of the demo" || fail "no help for the bar"
  send Down
  wait_for_row $HELP_ROW "Show the keys you press" || fail "File did not open"
  row_text 5 | grep -qF "Exit" || fail "no Exit item"
  send Down
  wait_for_row $HELP_ROW "End the demo" || fail "the highlight did not move"
  expect_equal "highlighted item" "$(style_at 5 4)" "fg:97 bg:42"
  expect_equal "item left" "$(style_at 4 6)" "fg:30 bg:47"
  send Right
  wait_for_row $HELP_ROW "Frame the window with single lines" || fail "Frames did not open"
  row_text 5 | grep -qF "Exit" && fail "the File pull-down was not closed"
  send Down Enter
  wait_for_row $STATUS_ROW "chose item 4" || fail "Double line not chosen"
  expect_equal "double frame corner" "$(char_at $WINDOW_TOP $WINDOW_LEFT)" "╒"
  send m
  wait_for_row $HELP_ROW "Frame the window with double lines" || fail "the menu did not resume"
  send Left
  wait_for_row $HELP_ROW "End the demo" || fail "File did not open again with Exit highlighted"
  send x  # the select letter of Exit
  expect_exit 0
}

case_ctrl_c() {
  start_demo
  send C-c
  expect_exit 130
}

# Ends the demo, started from a shell, by a signal, and checks that the
# shell gets its terminal back as it was.
signal_case() {  # SIGNAL EXIT-STATUS
  start_shell_session 80 25
  # Run from a non-interactive bash: an interactive one would drop the rest
  # of the line when its child dies of SIGINT.
  send_text "stty -g >$TMUX_LIB_DIR/before; ASAN_OPTIONS=handle_segv=0 bash -c 'ulimit -c 0; \"\$0\"; echo status=\$?' $demo"
  send Enter
  wait_for_row $STATUS_ROW "ready" || fail "the demo did not come up"
  expect_equal "alternate screen while running" "$(pane_value '#{alternate_on}')" 1
  local pid
  pid=$(program_pid screen_demo) || fail "no demo process"
  kill "-$1" "$pid"
  wait_for_text "status=$2" || fail "the demo did not end with status $2"
  expect_equal "alternate screen" "$(pane_value '#{alternate_on}')" 0
  expect_equal "cursor shown" "$(pane_value '#{cursor_flag}')" 1
  send_text "stty -g >$TMUX_LIB_DIR/after; echo ok-\$((6 * 7))"
  send Enter
  wait_for_text "ok-42" || fail "the shell does not answer"
  cmp -s "$TMUX_LIB_DIR/before" "$TMUX_LIB_DIR/after" ||
    fail "terminal modes changed: $(cat "$TMUX_LIB_DIR/before") -> $(cat "$TMUX_LIB_DIR/after")"
}

case_signal_term() { signal_case TERM 143; }
case_signal_hup() { signal_case HUP 129; }
case_signal_int() { signal_case INT 130; }
case_signal_segv() { signal_case SEGV 139; }
case_signal_usr1() { signal_case USR1 138; }
case_signal_alrm() { signal_case ALRM 142; }
case_signal_xcpu() { signal_case XCPU 152; }
case_signal_rtmin() { signal_case RTMIN $((128 + $(kill -l RTMIN))); }

# Outside UTF-8 the frame comes from the terminal's line-drawing set (tmux
# shows it as box characters) and everything else is plain ASCII.
# Outside UTF-8: tmux keeps a line-drawing cell as its VT100 letter marked as
# line drawing (l is ┌, q ─, k ┐, x │, j ┘, a ▒).
case_non_utf8() {
  SESSION_LC_ALL=C start_demo
  local foreign
  foreign=$(capture | grep -P '[^\x20-\x7E]' || true)
  [[ -z $foreign ]] || fail "characters outside ASCII: $foreign"
  expect_equal "top border" "$(text_at $WINDOW_TOP $WINDOW_LEFT 4)" "lqqq"
  expect_equal "top-left corner" "$(style_at $WINDOW_TOP $WINDOW_LEFT)" "$WINDOW_LOOK linedrawing"
  expect_equal "bottom-right corner" "$(char_at $WINDOW_BOTTOM $WINDOW_RIGHT)" "j"
  expect_equal "bottom-right look" "$(style_at $WINDOW_BOTTOM $WINDOW_RIGHT)" "$WINDOW_LOOK linedrawing"
  expect_equal "plain text" "$(style_at 10 17)" "$WINDOW_LOOK"
  expect_equal "glyphs" "$(text_at $GLYPH_ROW $WINDOW_LEFT 51)" "x Glyphs: o* eao aaa# as{ gf                      x"
  send m Down
  wait_for_row $HELP_ROW "Show the keys you press" || fail "the menu does not work"
}

# A terminal of eight colours shows the bright foregrounds in bold.
case_eight_colours() {
  SESSION_TERM=xterm start_demo
  expect_equal "status (white on blue)" "$(style_at $STATUS_ROW 1)" "fg:37 bg:44 bold"
  expect_equal "window" "$(style_at 10 17)" "$WINDOW_LOOK"
  expect_equal "shadow (dark grey)" "$(style_at 10 66)" "fg:30 bg:40 bold"
  expect_equal "screen" "$(style_at 1 1)" "$SCREEN_LOOK"
}

case_no_color() {
  start_demo NO_COLOR=1
  local coloured
  coloured=$(capture_escapes | grep -oP '\e\[[0-9;]*m' | grep -P '[[;](3[0-8]|4[0-8]|9[0-7]|10[0-7])[;m]' || true)
  [[ -z $coloured ]] || fail "colours despite NO_COLOR: $(echo "$coloured" | sort -u | cat -v | tr '\n' ' ')"
  expect_equal "window (light background)" "$(style_at 10 17)" "reverse"
  expect_equal "header (light background)" "$(style_at $WINDOW_TOP 35)" "reverse"
  expect_equal "status (bright on blue)" "$(style_at $STATUS_ROW 1)" "bold"
  expect_equal "top-left corner" "$(char_at $WINDOW_TOP $WINDOW_LEFT)" "┌"
}

case_resize() {
  start_session 70 20 "$demo"
  wait_for_text "needs a terminal of at least 80 x 25" || fail "no notice in a small terminal"
  resize_window 80 25
  wait_for_row $STATUS_ROW "ready" || fail "not drawn once large enough"
  send NPage
  wait_for_row $STATUS_ROW "key 0 81" || fail "no keys after the resize"
  resize_window 60 30
  wait_for_text "needs a terminal of at least 80 x 25" || fail "no notice after shrinking"
  wait_for_text "(this one is 60 x 30)" || fail "the notice does not give the size"
  send a  # typed while too small: ignored
  resize_window 100 30
  # In the middle of 100 x 30: 10 columns to the left, 2 lines above.
  local blanks="          "
  wait_for_row $((STATUS_ROW + 2)) "${blanks}key 0 81" || fail "the screen was not brought back"
  expect_equal "top-left corner in place" "$(char_at $((WINDOW_TOP + 2)) $((WINDOW_LEFT + 10)))" "┌"
  expect_equal "shadow in place" "$(style_at 12 76)" "$SHADOW_LOOK"
  expect_equal "margin above" "$(style_at 2 50)" "default"
  expect_equal "margin left" "$(style_at 12 10)" "default"
  expect_equal "margin right" "$(style_at 12 91)" "default"
  screen_has "needs a terminal" && fail "the notice was left on the screen"
  send Down
  wait_for_row $((STATUS_ROW + 2)) "${blanks}key 0 80" || fail "no keys after enlarging"
}

case_not_a_terminal() {
  local status=0 message
  message=$("$demo" </dev/null 2>&1 >/dev/null) || status=$?
  expect_equal "exit status" "$status" 1
  expect_equal "message" "$message" "screen_demo: standard input is not a terminal"
}

case_unknown_term() {
  SESSION_TERM=luntar-no-such-terminal start_session 80 25 \
    bash -c '"$0" 2>"$1"' "$demo" "$TMUX_LIB_DIR/stderr"
  local status
  status=$(wait_for_exit) || fail "the demo did not end"
  expect_equal "exit status" "$status" 1
  expect_equal "message" "$(cat "$TMUX_LIB_DIR/stderr")" \
    'screen_demo: the terminal type '\''luntar-no-such-terminal'\'' is not known to terminfo'
}

declare -F "case_$case_name" >/dev/null || { echo "unknown case $case_name" >&2; exit 2; }
"case_$case_name"
echo "PASS: $case_name"
