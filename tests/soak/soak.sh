#!/usr/bin/env bash
# Soak test: runs the real luntar binary in tmux (80 x 25, private socket) for
# some minutes of random keys, with the printer on a temporary file, and checks
# that it stays responsive and that its memory stays flat.
#
#   tests/soak/soak.sh BINARY [MINUTES]        (MINUTES defaults to 3)
#
# Settings (environment):
#   SOAK_SEED=N            the random seed (default: from the clock; printed)
#   SOAK_RSS_SLACK_KB=N    allowed growth of VmRSS and VmHWM after warm-up (1024)
#   SOAK_CHECK_SECONDS=N   seconds between responsiveness checks (20)
#   SOAK_KEEP=1            keep the work folder (screens, printer file, samples)
#
# The random keys never include T or Q, and before every key the help row is
# read: while "Quit" is highlighted on the bar or its box is open, the next
# key leads away from it, so the run is not ended by "Terminate Job". Should
# the program still end, with status 0, it is started again and the restart is
# counted; any other end fails the test.
set -euo pipefail

binary=${1:?usage: tests/soak/soak.sh BINARY [MINUTES]}
minutes=${2:-3}
seed=${SOAK_SEED:-$(date +%s)}
slack_kb=${SOAK_RSS_SLACK_KB:-1024}
check_every=${SOAK_CHECK_SECONDS:-20}
binary=$(realpath "$binary")
[[ -x $binary ]] || { echo "soak: no executable at $binary" >&2; exit 1; }
RANDOM=$seed

work=$(mktemp -d /tmp/luntar-soak.XXXXXX)
socket=$work/tmux.socket
printer=$work/printer.prn
samples=$work/memory.tsv
session=soak
cat >"$work/tmux.conf" <<'EOF'
set -g status off
set -g default-terminal tmux-256color
set -g remain-on-exit on
set -g history-limit 0
EOF

tmux_() { tmux -S "$socket" -f "$work/tmux.conf" "$@"; }
cleanup() {
  tmux_ kill-server 2>/dev/null || true
  if [[ ${SOAK_KEEP:-0} == 1 ]]; then echo "soak: work folder kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

program_command="exec env LUNTAR_PRINTER='$printer' LANG=C.UTF-8 LC_ALL=C.UTF-8 ESCDELAY=25 '$binary'"
tmux_ new-session -d -s "$session" -x 80 -y 25 "$program_command"

screen_text() { tmux_ capture-pane -p -t "$session"; }
help_row() { screen_text | sed -n 25p; }
pane() { tmux_ display-message -p -t "$session" "$1"; }
fail() {
  echo "soak: FAILED: $*"
  echo "--- last screen"
  screen_text || true
  exit 1
}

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

program_pid=
start_time=
warm_rss=
warm_hwm=
runs=0
restarts=0
keys_sent=0
echo -e "run\tseconds\tVmRSS_kB\tVmHWM_kB" >"$samples"

begin_run() {
  runs=$((runs + 1))
  wait_started
  program_pid=$(pane '#{pane_pid}')
  start_time=$SECONDS
  warm_rss=
  warm_hwm=
}

memory_kb() {  # memory_kb FIELD: VmRSS or VmHWM of the program, in kB
  awk -v field="$1:" '$1 == field { print $2 }' "/proc/$program_pid/status"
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
  [[ $(pane '#{pane_dead}') == 1 ]] || return 0
  local status
  status=$(pane '#{pane_dead_status}')
  [[ $status == 0 ]] || fail "luntar ended with status $status after $keys_sent keys"
  restarts=$((restarts + 1))
  echo "soak: luntar ended through Terminate Job after $keys_sent keys; starting it again"
  tmux_ respawn-pane -k -t "$session" "$program_command"
  begin_run
}

# Back to the bar from anywhere: N answers "Ready to print?", which ignores
# Esc; elsewhere it is ignored or typed into a field that Esc then abandons.
check_responsive() {
  local key
  for key in Escape n Escape Escape Escape Escape Escape; do
    tmux_ send-keys -t "$session" "$key"
    sleep 0.08
  done
  for _ in $(seq 1 30); do
    local screen
    screen=$(screen_text)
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

# The key to send next: a random one, unless the help row shows that the
# next key could reach "Terminate Job".
next_key() {
  case $(help_row) in
    "End of Job Options"*) echo Left ;;                 # Quit highlighted on the bar
    "Return to Luntar1"* | "Return to DOS"*) echo Escape ;;  # its box is open
    *) echo "${keys[RANDOM % ${#keys[@]}]}" ;;
  esac
}

echo "soak: $binary for $minutes min, seed $seed, work folder $work"
begin_run
check_responsive
sample_memory

deadline=$((SECONDS + minutes * 60))
last_check=$SECONDS
while ((SECONDS < deadline)); do
  check_alive
  key=$(next_key)
  tmux_ send-keys -t "$session" "$key"
  keys_sent=$((keys_sent + 1))
  # Esc is told from the start of a key sequence only after ESCDELAY.
  sleep 0.03
  if ((SECONDS - last_check >= check_every)); then
    check_alive
    check_responsive
    sample_memory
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
echo "soak: $keys_sent random keys in $minutes min; $runs runs ($restarts restarts);" \
  "printer file $printed bytes, ${pages:-0} listings"
echo "soak: passed: still responsive, VmRSS and VmHWM within $slack_kb kB of the warm-up sample"
