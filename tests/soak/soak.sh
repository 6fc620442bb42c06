#!/usr/bin/env bash
# Soak test: runs the real luntar binary in tmux (80 x 25, private socket) for
# some minutes of random keys and random bytes of every kind (8-bit bytes,
# malformed and valid UTF-8, cut escape sequences, control bytes), with the
# printer on a temporary file, and checks that it stays responsive and that
# its memory stays flat.
#
#   tests/soak/soak.sh BINARY [MINUTES]        (MINUTES defaults to 3)
#
# Settings (environment):
#   SOAK_SEED=N            the random seed (default: from the clock; printed)
#   SOAK_RSS_SLACK_KB=N    allowed growth of VmRSS and VmHWM after warm-up (1024)
#   SOAK_CHECK_SECONDS=N   seconds between responsiveness checks (20)
#   SOAK_KEEP=1            keep the work folder (screens, printer file, samples)
#
# The random keys and bytes never include T or Q, and before every key the
# help row is read: while "Quit" is highlighted on the bar or its box is
# open, the next key leads away from it, so the run is not ended by
# "Terminate Job". A program that stops answering (as one stray byte once
# made it) fails the responsiveness check that follows. Should
# the program still end, with status 0, it is started again and the restart is
# counted; any other end fails the test. After every responsiveness check one
# of the dialogs is gone through on purpose (a listing is printed, a year
# shown, pages turned), so each is reached many times in a run.
set -euo pipefail

binary=${1:?usage: tests/soak/soak.sh BINARY [MINUTES]}
minutes=${2:-3}
seed=${SOAK_SEED:-$(date +%s)}
slack_kb=${SOAK_RSS_SLACK_KB:-1024}
check_every=${SOAK_CHECK_SECONDS:-20}
binary=$(realpath "$binary")
[[ -x $binary ]] || { echo "soak: no executable at $binary" >&2; exit 1; }
RANDOM=$seed

# The session helpers of the end-to-end tests: a private tmux server, 80 x 25
# without a status line, and the program's exit status recorded.
# shellcheck source=tests/e2e/tmux_lib.sh
source "$(dirname "$0")/../e2e/tmux_lib.sh"

work=$(mktemp -d /tmp/luntar-soak.XXXXXX)
printer=$work/printer.prn
samples=$work/memory.tsv
cleanup() {
  kill_session
  if [[ ${SOAK_KEEP:-0} == 1 ]]; then echo "soak: work folder kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

start_program() { start_session 80 25 LUNTAR_PRINTER="$printer" "$binary"; }
help_row() { row_text 25; }

# The texts of the menu bar, and the help texts of its five items.
bar_items=("Options" "Help" "About Luntar 1" "Curiosity Shop" "Quit")
bar_help='^(Selections\.\.\.|How to use Luntar 1|What this program is all about|Want to know more\?|End of Job Options) *$'

# Random keys, as tmux names them, repeated by how often they should come.
keys=(Up Up Down Down Left Left Right Right Home End PPage NPage
      Enter Enter Enter Escape Escape Escape BSpace DC IC Space C-c
      o e p m h a c d u 5 f l b y n O E P M H A C D U F L B Y N
      0 1 2 3 4 5 6 7 8 9 - x)

wait_started() {
  for _ in $(seq 1 100); do
    if [[ $(help_row) =~ $bar_help ]]; then return 0; fi
    sleep 0.1
  done
  fail "the menu bar did not appear after start-up"
}

luntar_pid=
start_time=
warm_rss=
warm_hwm=
runs=0
restarts=0
keys_sent=0
bytes_sent=0  # of the keys sent, those sent as random bytes
echo -e "run\tseconds\tVmRSS_kB\tVmHWM_kB" >"$samples"

begin_run() {
  runs=$((runs + 1))
  wait_started
  wait_until program_pid luntar >/dev/null || fail "no luntar process in the session"
  luntar_pid=$(program_pid luntar)
  start_time=$SECONDS
  warm_rss=
  warm_hwm=
}

memory_kb() {  # memory_kb FIELD: VmRSS or VmHWM of the program, in kB
  awk -v field="$1:" '$1 == field { print $2 }' "/proc/$luntar_pid/status"
}

sample_memory() {
  local rss hwm
  rss=$(memory_kb VmRSS) hwm=$(memory_kb VmHWM)
  echo -e "$runs\t$((SECONDS - start_time))\t$rss\t$hwm" >>"$samples"
  # The first sample after a full responsiveness check is the baseline: by
  # then every screen has had the chance to be drawn once.
  if [[ -z $warm_rss ]]; then
    warm_rss=$rss warm_hwm=$hwm
    return
  fi
  ((rss <= warm_rss + slack_kb)) ||
    fail "VmRSS grew from $warm_rss kB to $rss kB (allowed: $slack_kb kB)"
  ((hwm <= warm_hwm + slack_kb)) ||
    fail "VmHWM grew from $warm_hwm kB to $hwm kB (allowed: $slack_kb kB)"
}

# Handles an ended program: a clean "Terminate Job" is restarted, anything else fails.
check_alive() {
  exit_recorded || return 0
  local status
  status=$(cat "$TMUX_LIB_DIR/exit-status")
  [[ $status == 0 ]] || fail "luntar ended with status $status after $keys_sent keys"
  restarts=$((restarts + 1))
  echo "soak: luntar ended through Terminate Job after $keys_sent keys; starting it again"
  tmux_cmd kill-server
  start_program
  begin_run
}

# Back to the bar from anywhere: N answers "Ready to print?", which ignores
# Esc; elsewhere it is ignored or typed into a field that Esc then abandons.
check_responsive() {
  local key
  for key in Escape n Escape Escape Escape Escape Escape; do
    send "$key"
    sleep 0.08
  done
  for _ in $(seq 1 30); do
    local screen
    screen=$(capture)
    if [[ $(sed -n 25p <<<"$screen") =~ $bar_help ]]; then
      local row2 item
      row2=$(sed -n 2p <<<"$screen")
      for item in "${bar_items[@]}"; do
        [[ $row2 == *"$item"* ]] || fail "the menu bar lacks \"$item\" after Esc"
      done
      return 0
    fi
    sleep 0.1
  done
  fail "luntar did not come back to the menu bar after Esc (help row: $(help_row))"
}

# Sequences that reach the dialogs, which random keys seldom do; one is sent
# from the menu bar after each responsiveness check.
send_slowly() {
  local key
  for key in "$@"; do
    send "$key"
    sleep 0.08
  done
}
random_era() { if ((RANDOM % 3 == 0)); then echo b; else echo a; fi; }
print_listing() {  # a range of up to 20 years, which may cross 1 BC to AD 1
  local first=$((RANDOM % 400 + 1)) era
  era=$(random_era)
  send_slowly o p
  send_text "$first"
  send_slowly Enter "$era" Enter
  send_text "$((first + RANDOM % 20))"
  send_slowly Enter a Enter y Escape
}
find_holy_days() {
  send_slowly o e
  send_text "$((RANDOM % 9999 + 1))"
  send_slowly Enter "$(random_era)" Enter Escape Escape
}
turn_pages() {
  if ((RANDOM % 2)); then send_slowly c c; else send_slowly c d o; fi
  send_slowly NPage PPage NPage Escape
}
dialogs=(print_listing find_holy_days turn_pages)

# Random bytes as a terminal might pass them on, in hexadecimal for
# send-keys -H: a byte of any value, an 8-bit byte, a UTF-8 lead byte cut
# short, a malformed or valid UTF-8 character, an escape sequence cut short
# or with a stray byte in it, a run of 1-4 bytes of any value. No q, t, Q, T.
random_byte() {
  local byte=$((RANDOM % 256))
  case $byte in 81 | 84 | 113 | 116) byte=32 ;; esac
  printf '%02x' "$byte"
}
byte_kinds=("any" "ff" "80" "c0 80" "c3" "e2 82" "ed a0 80" "f4 90 80 80" "c3 a9" "e2 94 80"
            "1b" "1b 5b" "1b 4f" "1b 5b 31 3b" "1b 5b ff 7e" "1b c3" "00" "03" "7f" "0d")
random_bytes() {
  local kind=$((RANDOM % (${#byte_kinds[@]} + 2)))
  if ((kind < ${#byte_kinds[@]})); then
    if [[ ${byte_kinds[kind]} == any ]]; then random_byte; else echo "${byte_kinds[kind]}"; fi
    return
  fi
  local count=$((RANDOM % 4 + 1)) out=""
  for ((i = 0; i < count; i++)); do out+="$(random_byte) "; done
  echo "$out"
}

# The key to send next: a random one (a tmux key name, or "bytes" for random
# bytes), unless the help row shows that the next key could reach
# "Terminate Job".
next_key() {
  case $(help_row) in
    "End of Job Options"*) echo Left ;;                 # Quit highlighted on the bar
    "Return to Luntar1"* | "Return to DOS"*) echo Escape ;;  # its box is open
    *) if ((RANDOM % 3 == 0)); then echo bytes; else echo "${keys[RANDOM % ${#keys[@]}]}"; fi ;;
  esac
}

echo "soak: $binary for $minutes min, seed $seed, work folder $work"
start_program
begin_run
check_responsive
sample_memory

deadline=$((SECONDS + minutes * 60))
last_check=$SECONDS
while ((SECONDS < deadline)); do
  check_alive
  key=$(next_key)
  if [[ $key == bytes ]]; then
    # shellcheck disable=SC2046  # the bytes are separate arguments
    tmux_cmd send-keys -t "$TMUX_LIB_TARGET" -H $(random_bytes)
    bytes_sent=$((bytes_sent + 1))
  else
    send "$key"
  fi
  keys_sent=$((keys_sent + 1))
  # Esc is told from the start of a key sequence only after ESCDELAY.
  sleep 0.03
  if ((SECONDS - last_check >= check_every)); then
    check_alive
    check_responsive
    sample_memory
    "${dialogs[RANDOM % ${#dialogs[@]}]}"
    last_check=$SECONDS
  fi
done

check_alive
check_responsive
sample_memory

printed=$(stat -c %s "$printer" 2>/dev/null || echo 0)
pages=$(grep -a -c 'page 1'$'\r' "$printer" 2>/dev/null || true)
echo "soak: memory samples (kB):"
sed "s/^/  /" "$samples"
echo "soak: $keys_sent random keys ($bytes_sent of them random bytes) in $minutes min; $runs runs ($restarts restarts);" \
  "printer file $printed bytes, ${pages:-0} listings"
echo "soak: passed: still responsive, VmRSS and VmHWM within $slack_kb kB of the warm-up sample"
