#!/usr/bin/env bash
# End-to-end tests of the real terminal's input side and of what the program
# asks of the terminal type: stray and 8-bit bytes at the menu and in a field
# (UTF-8 and C locales), the cursor shapes on each kind of terminal, terminfo
# entries with huge padding, ESCDELAY settings, a keyboard that goes away,
# and TERM values that terminfo does not know, shown quoted.
#
#   tests/e2e/input_test.sh CASE BINARY
set -euo pipefail

case_name=${1:?usage: input_test.sh CASE BINARY}
binary=$(realpath "${2:?no binary}")
source "$(dirname "$0")/tmux_lib.sh"

work="$TMUX_LIB_DIR/work"
mkdir -p "$work"
source "$(dirname "$0")/luntar_lib.sh"

# send_bytes HEX...: raw bytes, as a terminal would pass them on (ff, c3 a9).
send_bytes() { tmux_cmd send-keys -t "$TMUX_LIB_TARGET" -H "$@"; }

# Sequences that are no character of UTF-8: a byte that starts none, a lone
# continuation byte, an overlong form, a character cut short before ASCII,
# a surrogate.
utf8_strays=("ff" "80" "c0 80" "c3" "e2 82" "ed a0 80")
# What a C locale cannot read: é as UTF-8 and as Latin-1, and a byte above both.
c_strays=("c3 a9" "e9" "ff")

# Each stray sequence at the top bar, then Q: the End of Job box must open at
# once, and Esc closes it again.
strays_at_menu() {
  local stray
  wait_for_menu
  for stray in "$@"; do
    # shellcheck disable=SC2086  # the bytes are separate arguments
    send_bytes $stray
    send q
    wait_for_text "Terminate Job" || fail "Q did nothing after the bytes $stray"
    send Escape
    wait_for_no_text "Terminate Job" || fail "Esc did not close the End of Job box after $stray"
  done
  terminate_from_top_bar
}

# A year typed into the year field with a stray sequence before each digit.
strays_in_year_field() {
  local digits=2025 i stray
  wait_for_menu
  send o e
  wait_for_text "Enter Year to Calculate:1989" || fail "no year dialog"
  for ((i = 0; i < ${#digits}; i++)); do
    stray=${strays[i % ${#strays[@]}]}
    # shellcheck disable=SC2086
    send_bytes $stray
    send_text "${digits:i:1}"
  done
  wait_for_text "Enter Year to Calculate:2025" || fail "the year field does not read 2025"
  send Enter
}

leave_results_and_quit() {
  send Escape
  wait_for_no_text "Holy Days for" || fail "Esc did not leave the results"
  send Escape
  wait_for_no_text "Select Year" || fail "Esc did not leave the dialog"
  send Escape
  wait_for_no_text "Miscellaneous" || fail "Esc did not close the Options box"
  terminate_from_top_bar
}

# The terminfo string NAME of the terminal type TERM, as the program sends it.
capability() { tput -T "$1" "$2"; }

# Records what the program writes to the terminal: the pane's output goes to
# $work/output from before the program starts.
start_recorded() {
  start_session 80 25 "$@" sh -c 'while [ ! -e "$0" ]; do sleep 0.05; done; exec "$1" 2>"$2"' \
    "$work/go" "$binary" "$work/stderr"
  tmux_cmd pipe-pane -O -t "$TMUX_LIB_TARGET" "cat >'$work/output'"
  touch "$work/go"
}

# The program's output holds BYTES (grep -F on the raw bytes).
output_has() { grep -qaF -- "$1" "$work/output"; }

# The cursor on terminal type TERM: hidden at the menu; the block on the
# Miscellaneous screen after Execute (which leaves the block shape behind),
# shown before it is made very visible (on tmux and screen the very-visible
# string alone does not show it); hidden again at the menu.
cursor_case() {
  local type=$1 cnorm cvvis civis
  cnorm=$(capability "$type" cnorm) cvvis=$(capability "$type" cvvis) civis=$(capability "$type" civis)
  SESSION_TERM=$type start_recorded
  wait_for_menu
  wait_until [ "$(pane_value '#{cursor_flag}')" = 0 ] || fail "the cursor shows at the menu"
  wait_until output_has "$civis" || fail "no civis sent for the menu"
  send o e
  wait_for_text "Enter Year to Calculate:1989" || fail "no year dialog"
  send Escape
  wait_for_no_text "Select Year" || fail "Esc did not leave the dialog"
  send m
  wait_for_text "Miscellaneous─" || fail "no Miscellaneous screen"
  wait_until [ "$(pane_value '#{cursor_flag}')" = 1 ] || fail "no cursor on the Miscellaneous screen"
  wait_until output_has "$cnorm$cvvis" || fail "the block cursor was not sent as cnorm then cvvis"
  send Escape
  wait_for_no_text "Miscellaneous─" || fail "Esc did not leave the Miscellaneous screen"
  wait_until [ "$(pane_value '#{cursor_flag}')" = 0 ] || fail "the cursor shows at the menu again"
  send Escape
  wait_for_no_text "Miscellaneous" || fail "Esc did not close the Options box"
  terminate_from_top_bar
}

# A private terminfo folder with the type "hostile": xterm-256color with a
# padding of 100 s on CAPABILITY... (name=value, value without its padding).
hostile_terminfo() {
  local entry="hostile|xterm-256color with huge padding,"$'\n' setting
  for setting in "$@"; do entry+="	${setting}\$<100000/>,"$'\n'; done
  entry+="	use=xterm-256color,"
  command -v tic >/dev/null || fail "tic is not installed (ncurses-bin)"
  printf '%s\n' "$entry" >"$work/hostile.ti"
  tic -x -o "$work/terminfo" "$work/hostile.ti" || fail "tic could not compile the test entry"
}

# Esc must close the Options box whatever ESCDELAY says, and a lone Esc must
# be told from the start of a key's sequence after the program's 25 ms: "[B"
# typed 0.7 s after the Esc are two keys that the top bar ignores, not the
# rest of the Down key's sequence (which would move to "Print").
escape_delay_case() {
  start_luntar ESCDELAY="$1"
  wait_for_menu
  send Enter
  wait_for_row 25 "Find the Holy Days" || fail "Enter did not open the Options box"
  send Escape
  sleep 0.7
  send_text "[B"
  wait_for_row 25 "Selections..." || fail "Esc did not close the Options box with ESCDELAY=\"$1\""
  terminate_from_top_bar
}

# luntar run from a shell with TERM read from $work/term, its messages on
# the terminal itself; the pane's title is set first, to see if a message
# changes it.
unknown_term_on_the_terminal() {
  start_shell_session 120 25
  send_text "printf '\\033]2;before\\007'; TERM=\"\$(cat $work/term)\" $binary; echo status=\$?"
  send Enter
  wait_for_text "status=1" || fail "luntar did not end with status 1"
  [[ $(pane_value '#{pane_title}') == before ]] ||
    fail "the message set the terminal's title to '$(pane_value '#{pane_title}')'"
}

case $case_name in
  strays_at_menu_utf8)
    start_luntar
    strays_at_menu "${utf8_strays[@]}"
    ;;

  strays_at_menu_c)
    SESSION_LC_ALL=C start_luntar
    strays_at_menu "${c_strays[@]}"
    ;;

  strays_in_field_utf8)
    start_luntar
    strays=("${utf8_strays[@]}")
    strays_in_year_field
    # A valid character with a code page 437 glyph is typed as itself.
    send_text "é"
    wait_for_text "(A)D or (B)C           :é" || fail "é was not typed into the era field"
    send BSpace
    send_text a
    send Enter
    wait_for_text "Holy Days for 2025  AD" || fail "no results for AD 2025"
    leave_results_and_quit
    ;;

  strays_in_field_c)
    SESSION_LC_ALL=C start_luntar
    strays=("${c_strays[@]}")
    strays_in_year_field
    send_bytes c3 a9
    send BSpace
    send_text b
    wait_for_text "(A)D or (B)C           :B" || fail "the era field does not read B"
    send Enter
    wait_for_text "Holy Days for 2025  BC" || fail "no results for 2025 BC"
    leave_results_and_quit
    ;;

  cursor_xterm) cursor_case xterm-256color ;;
  cursor_tmux) cursor_case tmux-256color ;;
  cursor_screen) cursor_case screen ;;
  cursor_linux) cursor_case linux ;;

  padding_after_set_up)
    # Every string the program sends once the screen is set up.
    hostile_terminfo 'cup=\E[%i%p1%d;%p2%dH' 'clear=\E[H\E[2J' 'el=\E[K' 'smkx=\E[?1h\E=' \
      'rmkx=\E[?1l\E>' 'cnorm=\E[?12l\E[?25h' 'civis=\E[?25l' 'cvvis=\E[?12;25h' 'bel=^G' \
      'op=\E[39;49m' 'bold=\E[1m' 'rmcup=\E[?1049l\E[23;0;0t'
    SESSION_TERM=hostile start_luntar TERMINFO="$work/terminfo"
    wait_for_menu
    send o e
    wait_for_text "Enter Year to Calculate:1989" || fail "no year dialog"
    send Enter Enter
    wait_for_text "Holy Days for 1989  AD" || fail "no results for AD 1989"
    leave_results_and_quit
    [[ ! -s $work/stderr ]] || fail "standard error was: $(cat "$work/stderr")"
    ;;

  padding_at_set_up)
    # The alternate screen is asked for while ncurses sets the screen up,
    # before the padding can be taken out: the entry is refused.
    hostile_terminfo 'smcup=\E[?1049h\E[22;0;0t'
    SESSION_TERM=hostile start_luntar TERMINFO="$work/terminfo"
    status=$(wait_for_exit) || fail "the program waited for the padding"
    [[ $status == 1 ]] || fail "exit status $status with a hostile terminfo entry"
    [[ $(wc -l <"$work/stderr") == 1 ]] || fail "standard error was: $(cat "$work/stderr")"
    grep -q "^luntar: the terminfo entry of 'hostile' asks for 100000 ms of padding" "$work/stderr" ||
      fail "standard error was: $(cat "$work/stderr")"
    [[ $(pane_value '#{alternate_on}') == 0 ]] || fail "the terminal was left on the alternate screen"
    ;;

  escape_delay_word) escape_delay_case abc ;;
  escape_delay_negative) escape_delay_case -5 ;;
  escape_delay_huge) escape_delay_case 99999999 ;;
  escape_delay_empty) escape_delay_case "" ;;
  escape_delay_zero) escape_delay_case 0 ;;

  escape_during_title)
    # Keys typed while the title is painted wait for the menu: an Esc typed
    # alone is a key, not the start of a sequence with the "[" typed a
    # moment later. O opens Options, Esc closes it, "[" does nothing at the
    # top bar, A opens About.
    start_luntar
    send o Escape
    sleep 0.3
    send_text "[A"
    screen_has "Selections..." && fail "the title was already over when the keys were sent"
    wait_for_text "About Luntar 1─" || fail "the keys typed during the title were not read one by one"
    send Escape
    wait_for_row 25 "What this program is all about" || fail "Esc did not leave About"
    terminate_from_top_bar
    ;;

  term_with_control_bytes)
    # An escape sequence in TERM reaches the terminal as its \xNN text.
    printf 'xterm\033]2;PWNED\007' >"$work/term"
    unknown_term_on_the_terminal
    screen_has "luntar: the terminal type 'xterm\x1b]2;PWNED\x07' is not known to terminfo" ||
      fail "the message does not show TERM's bytes escaped"
    ;;

  term_very_long)
    # 100 kB of TERM: the message shows 40 bytes of it, on one line.
    head -c 100000 /dev/zero | tr '\0' 'x' >"$work/term"
    unknown_term_on_the_terminal
    screen_has "luntar: the terminal type '$(head -c 40 "$work/term")...' is not known to terminfo" ||
      fail "the message does not show TERM cut to 40 bytes"
    [[ $(capture | grep -c xxxxxxxxxx) == 1 ]] || fail "more of TERM than one line was shown"
    ;;

  input_lost)
    # The keyboard is another terminal (a second tmux session), which then
    # goes away while the screen stays: the program ends with status 129 and
    # a message, its screen given back first.
    start_session 80 25 sh -c 'while [ ! -s "$0" ]; do sleep 0.05; done; exec "$1" <"$(cat "$0")" 2>"$2"' \
      "$work/keyboard" "$binary" "$work/stderr"
    tmux_cmd new-session -d -s keyboard sleep 600
    tmux_cmd display-message -p -t keyboard: '#{pane_tty}' >"$work/keyboard"
    wait_for_menu
    tmux_cmd kill-session -t keyboard
    status=$(wait_for_exit) || fail "the program went on without a keyboard"
    [[ $status == 129 ]] || fail "exit status $status after the keyboard went away"
    [[ $(pane_value '#{alternate_on}') == 0 ]] || fail "the terminal was not given back"
    [[ $(cat "$work/stderr") == "luntar: the terminal has gone: no more keys can be read" ]] ||
      fail "standard error was: $(cat "$work/stderr")"
    ;;

  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
