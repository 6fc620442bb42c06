#!/usr/bin/env bash
# The bash completion of both programs as a user has it: installed by
# `cmake --install` into a prefix of the test's own, found there by
# Debian's bash-completion (through XDG_DATA_DIRS, as it finds /usr/local),
# in an interactive bash on a real terminal (tmux), with Tab pressed. The
# CUPS queues come from a cupsd of the test's own (cupsd_lib.sh).
#
#   tests/install/completion_test.sh CASE BUILD_DIR
set -euo pipefail

case_name=${1:?usage: completion_test.sh CASE BUILD_DIR}
build=$(realpath "${2:?no build folder}")
bash_completion=/usr/share/bash-completion/bash_completion
[[ -r $bash_completion ]] || { echo "bash-completion is not installed (scripts/setup.sh installs it)" >&2; exit 1; }

e2e=$(dirname "$0")/../e2e
source "$e2e/tmux_lib.sh"
prefix=$TMUX_LIB_DIR/prefix
cmake --install "$build" --prefix "$prefix" >"$TMUX_LIB_DIR/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$TMUX_LIB_DIR/install.log")"

# A shell as the user's, with bash-completion loaded and the installed
# programs first on PATH; readline lists the candidates one to a line and
# never asks before it does.
start_completing_shell() {
  cat >"$TMUX_LIB_DIR/inputrc" <<'RC'
set completion-query-items 0
set page-completions off
set completion-display-width 0
set bell-style none
RC
  cat >"$TMUX_LIB_DIR/bashrc" <<RC
source $bash_completion
PATH=$prefix/bin:\$PATH
XDG_DATA_DIRS=$prefix/share:/usr/share
PS1='$ '
cd $TMUX_LIB_DIR/files
RC
  mkdir -p "$TMUX_LIB_DIR/files/listings"
  touch "$TMUX_LIB_DIR/files/holy-days.pdf"
  start_session 120 40 INPUTRC="$TMUX_LIB_DIR/inputrc" bash --noprofile --rcfile "$TMUX_LIB_DIR/bashrc" -i
  wait_for_text '$' || fail "the shell did not start"
}

# type_after_a_clear TEXT KEY...: a fresh prompt on a cleared screen, then
# TEXT and the KEYs. The mark typed first shows when the clear is done.
type_after_a_clear() {
  send C-u C-l
  send_text "#clear"
  wait_for_row 1 '$ #clear' || fail "the screen was not cleared"
  send C-u
  wait_for_row 1 '$' || fail "the line was not emptied"
  send_text "$1"
  send "${@:2}"
}

# line_shows TEXT: the prompt's line is TEXT, with the cursor after it (a
# blank that completion adds after a whole word counts).
line_shows() {
  [[ $(row_text 1) == "\$ ${1%"${1##*[! ]}"}" && $(pane_value '#{cursor_x}') == $((2 + ${#1})) ]]
}
list_shown() { [[ $(capture | grep -c '^\$ ') -ge 2 ]]; }

# candidates TEXT: what Tab Tab lists after TEXT, one to a line, sorted.
candidates() {
  type_after_a_clear "$1" Tab Tab
  # The list ends where the prompt comes back with the same line.
  wait_until list_shown || fail "no list after '$1' Tab Tab"
  capture | sed -n '2,$p' | sed '/^\$ /,$d' | sed 's/ *$//' | grep -v '^$' | LC_ALL=C sort
}

expect_line() {  # TEXT LINE: TEXT and Tab give the line LINE
  type_after_a_clear "$1" Tab
  wait_until line_shows "$2" ||
    fail "'$1' Tab gave '$(row_text 1)' (cursor at $(pane_value '#{cursor_x}')), not '\$ $2'"
}
expect_list() {  # TEXT WORD...: TEXT and Tab Tab list the WORDs
  local got want
  got=$(candidates "$1")
  want=$(printf '%s\n' "${@:2}" | LC_ALL=C sort)
  [[ $got == "$want" ]] || fail "'$1' Tab Tab listed:"$'\n'"$got"$'\n'"not:"$'\n'"$want"
}

case $case_name in
  options)
    start_completing_shell
    expect_line "luntar-dates --fo" "luntar-dates --format="
    expect_line "luntar-dates --cs" "luntar-dates --csv "
    expect_line "luntar --no" "luntar --no-mouse "
    expect_line "luntar --pr" "luntar --printer="
    # Every long option of each program's --help, "=" after one with a value.
    program=""
    for program in luntar luntar-dates; do
      mapfile -t listed < <("$prefix/bin/$program" --help |
        sed -n 's/^  \(-., \|    \)\(--[a-z-]*\)\(=\)\{0,1\}.*/\2\3/p')
      [[ " ${listed[*]} " == *" --help "* && " ${listed[*]} " == *" --version "* ]] ||
        fail "$program --help lists: ${listed[*]}"
      expect_list "$program --" "${listed[@]}"
    done
    ;;

  formats)
    start_completing_shell
    expect_list "luntar-dates --format " csv ics json pdf plain
    expect_line "luntar-dates --format=j" "luntar-dates --format=json "
    # An abbreviated option takes its value as the whole one does.
    expect_line "luntar-dates --form p" "luntar-dates --form p"
    expect_list "luntar-dates --form p" pdf plain
    expect_line "luntar-dates --fo=ic" "luntar-dates --fo=ics "
    ;;

  years)
    start_completing_shell
    expect_line "luntar-dates " "luntar-dates $(date +%Y) "
    expect_list "luntar-dates --csv 1989" 1989 1989AD 1989BC
    expect_line "luntar-dates 500b" "luntar-dates 500BC "
    ;;

  output)
    start_completing_shell
    expect_line "luntar-dates -o hol" "luntar-dates -o holy-days.pdf "
    expect_line "luntar-dates --output=li" "luntar-dates --output=listings/"
    ;;

  printers)
    source "$e2e/cupsd_lib.sh"
    start_cupsd office upstairs
    start_completing_shell
    # bash shows what follows the colon, as for scp's host:file.
    expect_list "luntar --printer cups:" office upstairs
    expect_line "luntar --printer cups:up" "luntar --printer cups:upstairs "
    expect_line "luntar --printer=cups:of" "luntar --printer=cups:office "
    expect_line "luntar --printer pdf:hol" "luntar --printer pdf:holy-days.pdf "
    expect_line "luntar --printer pdf:li" "luntar --printer pdf:listings/"
    expect_line "luntar --printer cu" "luntar --printer cups:"
    expect_list "luntar --printer " cups: holy-days.pdf listings/ pdf:
    ;;

  places)
    "$prefix/bin/luntar-dates" --help | grep -q -- '--place=' ||
      { echo "skipped: luntar-dates takes no --place yet"; exit 77; }
    zones=${TZDIR:-/usr/share/zoneinfo}/zone1970.tab
    [[ -r $zones ]] || zones=${TZDIR:-/usr/share/zoneinfo}/zone.tab
    mapfile -t berlin_like < <(awk '!/^#/ && $3 ~ /^Europe\/Be/ { print $3 }' "$zones")
    start_completing_shell
    expect_list "luntar-dates --place Europe/Be" "${berlin_like[@]}"
    expect_line "luntar --place=lo" "luntar --place=local "
    expect_line "luntar-dates --place America/Argentina/Sal" "luntar-dates --place America/Argentina/Salta "
    ;;

  *) fail "unknown case $case_name" ;;
esac
echo "ok: $case_name"
