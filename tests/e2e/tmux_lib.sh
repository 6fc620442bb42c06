# Helpers for end-to-end tests that run a program in tmux and read its screen.
# Source this file from a bash script that runs under set -euo pipefail (the
# functions are written for it); every function works on one session on
# a private tmux server (its own socket in a temporary folder), so tests can
# run side by side and never touch a tmux the developer is using.
#
#   source tests/e2e/tmux_lib.sh
#   start_session 80 25 "$program"          # LC_ALL=C.UTF-8 TERM=xterm-256color
#   wait_for_text "Holy Days" || fail "no title"
#   send Down Enter                         # tmux key names
#   send_text "1989"                        # literal text
#   status=$(wait_for_exit) || fail "still running"
#   kill -TERM "$(program_pid luntar)"     # the program's process
#
# Whatever runs in the pane gets a HOME of its own in the private folder
# (empty, and removed with it) and no shell history, so that no test reads
# or writes the user's files: an interactive bash would otherwise write the
# user's ~/.bash_history back cut to its own HISTSIZE.
#
# Settings read by start_session (set them before calling it):
#   SESSION_LC_ALL   locale of the program (default C.UTF-8)
#   SESSION_TERM     its TERM (default xterm-256color)
#   WAIT_TIMEOUT     seconds the wait_* functions wait (default 10)

if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed; the end-to-end tests need it (scripts/setup.sh installs it)" >&2
  exit 1
fi

TMUX_LIB_DIR=$(mktemp -d "${TMPDIR:-/tmp}/luntar-tmux.XXXXXX")
TMUX_LIB_SOCKET="$TMUX_LIB_DIR/socket"
TMUX_LIB_TARGET="luntar:0.0"
WAIT_TIMEOUT=${WAIT_TIMEOUT:-10}
export LC_ALL=C.UTF-8  # so that bash counts characters, not bytes, in captured rows
unset TMUX  # a test started from inside tmux must still use its own server
trap kill_session EXIT

# tmux on the private server.
tmux_cmd() { tmux -S "$TMUX_LIB_SOCKET" "$@"; }

# start_session WIDTH HEIGHT COMMAND [ARGUMENT...]
# Starts COMMAND in a detached session of that size, without a status line.
# Leading NAME=VALUE arguments become part of the command's environment.
# A small bash around the command records its exit status for wait_for_exit
# (tmux itself does not always collect it in time), so the command is a
# child of the pane's first process, not that process itself.
start_session() {
  local width=$1 height=$2
  shift 2
  cat >"$TMUX_LIB_DIR/tmux.conf" <<CONF
set -g status off
set -g remain-on-exit on
set -g escape-time 0
set -g history-limit 0
CONF
  rm -f "$TMUX_LIB_DIR/exit-status"
  mkdir -p "$TMUX_LIB_DIR/home"
  tmux_cmd -f "$TMUX_LIB_DIR/tmux.conf" new-session -d -s luntar -x "$width" -y "$height" \
    env -u NO_COLOR -u ESCDELAY -u COLUMNS -u LINES \
    -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME \
    HOME="$TMUX_LIB_DIR/home" HISTFILE=/dev/null \
    LC_ALL="${SESSION_LC_ALL:-C.UTF-8}" TERM="${SESSION_TERM:-xterm-256color}" \
    bash -c 'env "$@"; echo $? >"$0.new" && mv "$0.new" "$0"' "$TMUX_LIB_DIR/exit-status" "$@"
}

# start_shell_session WIDTH HEIGHT: a plain bash in the pane with the prompt
# "$ "; run programs in it with send_text "... " and send Enter.
start_shell_session() {
  start_session "$1" "$2" PS1='$ ' bash --norc --noprofile
  wait_for_text '$' || fail "the shell did not start"
}

# send KEY...: tmux key names (Enter, Escape, Up, NPage, C-c, ...).
send() { tmux_cmd send-keys -t "$TMUX_LIB_TARGET" "$@"; }

# send_text TEXT: the characters of TEXT, none read as a key name.
send_text() { tmux_cmd send-keys -t "$TMUX_LIB_TARGET" -l -- "$1"; }

# capture: the pane as plain text, one line per row.
capture() { tmux_cmd capture-pane -p -N -t "$TMUX_LIB_TARGET"; }

# capture_escapes: the pane with its colours and attributes as SGR sequences.
capture_escapes() { tmux_cmd capture-pane -p -e -N -t "$TMUX_LIB_TARGET"; }

# pane_value FORMAT: a tmux format of the pane, e.g. '#{alternate_on}'.
pane_value() { tmux_cmd display-message -p -t "$TMUX_LIB_TARGET" "$1"; }

# resize_window WIDTH HEIGHT
resize_window() { tmux_cmd resize-window -t "${TMUX_LIB_TARGET%.*}" -x "$1" -y "$2"; }

# wait_until COMMAND...: runs COMMAND every 50 ms until it succeeds or
# WAIT_TIMEOUT seconds pass; then returns 1.
wait_until() {
  local deadline=$((SECONDS + WAIT_TIMEOUT))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# row_text ROW: the text of one row (counted from 1), trailing blanks removed.
row_text() {
  local line
  line=$(capture | sed -n "${1}p")
  printf '%s\n' "${line%"${line##*[! ]}"}"
}

# style_at ROW COLUMN: the look of one cell (both counted from 1) as tmux
# keeps it, e.g. "fg:90 bg:40" or "fg:30 bg:47 bold"; "default" for none.
# Colours are SGR numbers (30-37, 90-97 foreground, 40-47, 100-107
# background, 38;5;N and 48;5;N as fg:38;5;N); the flags are bold,
# underline, blink, reverse and linedrawing (a cell of the terminal's
# line-drawing set, kept by tmux as its VT100 letter: l for ┌, q for ─).
style_at() {
  # capture -e gives each change of look once, where it happens, so the
  # look of a cell depends on every row above it too.
  local fg="" bg="" bold="" underline="" blink="" reverse="" linedrawing="" row=0 line
  while IFS= read -r line; do
    row=$((row + 1))
    local column=0 i=0 char
    while ((i < ${#line})); do
      char=${line:i:1}
      if [[ $char == $'\016' || $char == $'\017' ]]; then  # into and out of line drawing
        [[ $char == $'\016' ]] && linedrawing=1 || linedrawing=""
        i=$((i + 1))
        continue
      fi
      if [[ $char == $'\e' && ${line:i+1:1} == '[' ]]; then
        local rest=${line:i+2} parameters
        parameters=${rest%%m*}
        i=$((i + 2 + ${#parameters} + 1))
        local -a list
        IFS=';' read -r -a list <<<"${parameters:-0}"
        local k=0
        while ((k < ${#list[@]})); do
          local p=${list[k]:-0}
          case $p in
            0) fg="" bg="" bold="" underline="" blink="" reverse="" ;;
            1) bold=1 ;;
            4) underline=1 ;;
            5) blink=1 ;;
            7) reverse=1 ;;
            22) bold="" ;;
            24) underline="" ;;
            25) blink="" ;;
            27) reverse="" ;;
            3[0-7] | 9[0-7]) fg=$p ;;
            39) fg="" ;;
            4[0-7] | 10[0-7]) bg=$p ;;
            49) bg="" ;;
            38 | 48)
              local value="$p;${list[k + 1]};${list[k + 2]}"
              k=$((k + 2))
              if [[ $p == 38 ]]; then fg=$value; else bg=$value; fi
              ;;
          esac
          k=$((k + 1))
        done
        continue
      fi
      column=$((column + 1))
      if ((row == $1 && column == $2)); then
        local style=""
        [[ -n $fg ]] && style+=" fg:$fg"
        [[ -n $bg ]] && style+=" bg:$bg"
        [[ -n $bold ]] && style+=" bold"
        [[ -n $underline ]] && style+=" underline"
        [[ -n $blink ]] && style+=" blink"
        [[ -n $reverse ]] && style+=" reverse"
        [[ -n $linedrawing ]] && style+=" linedrawing"
        style=${style# }
        echo "${style:-default}"
        return 0
      fi
      i=$((i + 1))
    done
    ((row == $1)) && break
  done < <(capture_escapes)
  echo "default"  # past the last character tmux reports
}

screen_has() { capture | grep -qF -- "$1"; }
screen_lacks() { ! screen_has "$1"; }

# wait_for_text TEXT / wait_for_no_text TEXT
wait_for_text() { wait_until screen_has "$1"; }
wait_for_no_text() { wait_until screen_lacks "$1"; }

row_is() { [[ $(row_text "$1") == "$2" ]]; }

# wait_for_row ROW TEXT: until the row reads exactly TEXT (trailing blanks aside).
wait_for_row() { wait_until row_is "$1" "$2"; }

exit_recorded() { [[ -s $TMUX_LIB_DIR/exit-status ]]; }

# wait_for_exit: waits for the command to end and prints its exit status, or
# 128 + the signal number when a signal ended it.
wait_for_exit() {
  wait_until exit_recorded || return 1
  cat "$TMUX_LIB_DIR/exit-status"
}

# program_pid NAME: the process id of the program NAME running in the pane
# (started by start_session or from the shell of start_shell_session).
program_pid() {
  local session
  session=$(ps -o sid= -p "$(pane_pid)" | tr -d ' ')
  pgrep -x -s "$session" "$1"
}

# pane_pid: the process id of the pane's first process.
pane_pid() { pane_value '#{pane_pid}'; }

# fail MESSAGE: reports MESSAGE with the screen as it is, and ends the test.
fail() {
  echo "FAIL: $*" >&2
  if tmux_cmd has-session -t luntar 2>/dev/null; then
    echo "--- screen ---" >&2
    capture_escapes | cat -v >&2
    echo "--------------" >&2
  fi
  exit 1
}

kill_session() {
  tmux_cmd kill-server 2>/dev/null || true
  rm -rf "$TMUX_LIB_DIR"
}
