#!/usr/bin/env bash
# End-to-end cases of the title and the information screens: the real
# program in tmux, 80 x 25.
# Usage: info_test.sh CASE PATH-TO-luntar
set -euo pipefail
case_name=$1
luntar=$2
source "$(dirname "$0")/tmux_lib.sh"

readonly HELP_ROW=25
readonly STROKE_LOOK="fg:37 bg:47"   # light grey on light grey: a solid block
readonly NOTICE="Holy Days of the fixed Hebrew calendar"

expect_equal() {  # WHAT ACTUAL EXPECTED
  [[ $2 == "$3" ]] || fail "$1: got '$2', expected '$3'"
}

# visible_screen: the pane with, for every cell, what a viewer can tell
# apart: its character, its background and, unless it is blank, its
# foreground. (ncurses may leave the foreground of a blank cell as it was,
# so that part of a captured screen says nothing about what is seen.)
visible_screen() {
  local fg="" bg="" line out i char parameters p
  local -a list
  while IFS= read -r line; do
    out="" i=0
    while ((i < ${#line})); do
      char=${line:i:1}
      if [[ $char == $'\e' && ${line:i+1:1} == '[' ]]; then
        parameters=${line:i+2}
        parameters=${parameters%%m*}
        i=$((i + 3 + ${#parameters}))
        IFS=';' read -r -a list <<<"${parameters:-0}"
        for p in "${list[@]}"; do
          case $p in
            0) fg="" bg="" ;;
            3[0-79] | 9[0-7]) fg=$p ;;
            4[0-79] | 10[0-7]) bg=$p ;;
          esac
        done
        continue
      fi
      if [[ $char == " " ]]; then out+="[$bg] "; else out+="[$fg/$bg]$char"; fi
      i=$((i + 1))
    done
    printf '%s\n' "$out"
  done < <(capture_escapes)
}

menu_is_up() { row_is $HELP_ROW "Selections..."; }
stroke_at() { [[ $(style_at "$1" "$2") == "$STROKE_LOOK" ]]; }

# text_at ROW COLUMN LENGTH
text_at() { local line; line=$(row_text "$1"); printf '%s\n' "${line:$(($2 - 1)):$3}"; }

start_luntar() {
  start_session 80 25 "$luntar"
  wait_for_text "╘══" || fail "the title frame did not appear"
}

wait_for_menu() {
  wait_until menu_is_up || fail "the menu did not come up after the title"
}

# A few cells of each part of the picture, and blanks between them.
expect_title_picture() {
  local cell
  for cell in "5 8" "13 14" "5 50" "9 62" "13 73" "15 8" "15 73" "17 46" "20 58" "23 71"; do
    stroke_at $cell || fail "no stroke at $cell"
  done
  for cell in "5 9" "10 58" "14 30" "17 45" "20 57"; do
    stroke_at $cell && fail "painted cell at $cell, which should stay blue"
  done
  expect_equal "notice" "$(row_text 23)" "│$NOTICE                                        │"
  expect_equal "bottom frame" "$(text_at 24 1 3)" "╘══"
}

case_title_behind_menu() {
  start_luntar
  wait_until stroke_at 23 71 || fail "the title was not painted"
  wait_for_menu
  expect_equal "top bar" "$(text_at 2 1 21)" "│Options         Help"
  expect_title_picture
}

# Keys typed while the title is painted are kept for the menu: H opens Help.
case_keys_during_title() {
  start_luntar
  send_text "h"
  menu_is_up && fail "the title was already over when the key was sent"
  wait_for_text "Using Luntar 1" || fail "the key typed during the title was lost"
  # The mouse is on, so How to use tells of it too.
  expect_equal "first text row" "$(text_at 6 1 50)" "│   │ To find the Holy Days of a year, choose    │"
}

case_one_page_screen() {
  start_luntar
  wait_for_menu
  send Right
  wait_for_row $HELP_ROW "How to use Luntar 1" || fail "Right did not move to Help"
  local before
  before=$(visible_screen)
  send Enter
  wait_for_text "Using Luntar 1" || fail "Help did not open"
  expect_equal "hint row" "$(text_at 13 1 50)" "│   │ <ESC> to return.                           │"
  expect_equal "text look" "$(style_at 6 7)" "fg:30 bg:46"
  send Escape
  wait_for_no_text "Using Luntar 1" || fail "Esc did not leave Help"
  expect_equal "screen after Esc" "$(visible_screen)" "$before"

  # Keys other than Esc are ignored. A screen opened from a pull-down shows
  # it: had Q or PgDn left the Molad screen, the Esc after them would close
  # the Curiosity box, and the Down sent last would not move its highlight
  # from the Molad item to the next one.
  send_text "c"
  wait_for_row $HELP_ROW "What is the Molad of Tishri?" || fail "the Curiosity box did not open"
  send Enter
  wait_for_text "About the Molad of Tishri" || fail "the Molad screen did not open"
  send_text "q"
  send PageDown Escape Down
  wait_for_row $HELP_ROW "More information about the Hebrew Calendar" ||
    fail "a key other than Esc left the Molad screen, or Esc did not leave it"
  screen_lacks "About the Molad of Tishri" || fail "Esc did not leave the Molad screen"
}

case_two_page_screen() {
  start_luntar
  wait_for_menu
  send_text "c"
  wait_for_text "The Hebrew Calendar" || fail "the Curiosity box did not open"
  send Down
  wait_for_row $HELP_ROW "More information about the Hebrew Calendar" || fail "Down did not move"
  local before
  before=$(visible_screen)
  send Enter
  wait_for_text "<PgDn>" || fail "page 1 of the Hebrew calendar did not open"
  screen_has "About the Hebrew Calendar" || fail "no header"
  screen_has "luni-solar" || fail "not the first page's text"
  send PageDown
  wait_for_text "<PgUp>" || fail "PgDn did not turn to page 2"
  screen_has "Genesis 1:5" || fail "not the second page's text"
  # Had I or PgDn left page 2, the PgUp after them would not find it to turn.
  send_text "i"
  send PageDown PageUp
  wait_for_text "<PgDn>" || fail "a key other than PgUp or Esc left page 2, or PgUp did not turn back"
  send PageDown
  wait_for_text "<PgUp>" || fail "PgDn did not turn to page 2 again"
  send Escape
  wait_for_no_text "About the Hebrew Calendar" || fail "Esc did not leave page 2"
  expect_equal "menu after Esc" "$(visible_screen)" "$before"
}

"case_$case_name"
