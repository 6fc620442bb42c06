#!/usr/bin/env bash
# The full-screen program's peak memory (VmHWM) after it has printed 100
# years (AD 1901 to AD 2000, 20 pages), to a CUPS queue of a private cupsd
# (the default queue and a named one), to a PDF file and, for comparison, as
# ESC/P bytes to a file. A program that prints figures; it is not a test.
#
#   bench/printer/program_memory.sh [BUILD]     (default build/release)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build/release}")
binary=$build/shell/luntar
[[ -x $binary && -x $build/libexec/luntar/luntar-print ]] || {
  echo "build luntar and luntar-print in $build first" >&2
  exit 1
}
source "$root/tests/e2e/tmux_lib.sh"
source "$root/tests/e2e/cupsd_lib.sh"
WAIT_TIMEOUT=60
start_cupsd listing:pdf office:pdf
work="$TMUX_LIB_DIR/work"
mkdir -p "$work"

status_of() { grep -E "^$2:" "/proc/$1/status" | awk '{print $2, $3}'; }

# measure LABEL PRINTER-ARGUMENT...
measure() {
  local label=$1
  shift
  start_session 80 25 "$binary" "$@"
  wait_for_text "Selections..." || fail "no menu"
  local pid start
  pid=$(program_pid luntar)
  start=$(status_of "$pid" VmHWM)
  send Enter
  wait_for_text "Execute" || fail "no Options box"
  send p
  wait_for_text "Print Option" || fail "no print dialog"
  send_text 1901
  send Enter Enter
  send_text 2000
  send Enter Enter
  wait_for_text "Ready to print?" || fail "no question"
  send Enter
  wait_for_no_text "Print Option" || fail "still printing"
  printf '%-34s VmHWM %9s at the menu, %9s after printing 100 years\n' \
    "$label" "$start" "$(status_of "$pid" VmHWM)"
  send Escape Escape q t
  wait_for_exit >/dev/null || fail "luntar did not end"
  tmux_cmd kill-server 2>/dev/null || true
}

echo "luntar: $binary"
echo "libraries loaded: $(ldd "$binary" | wc -l) (fontconfig: $(ldd "$binary" | grep -c fontconfig), cups: $(ldd "$binary" | grep -c libcups))"
measure "ESC/P to a file" --printer "$work/listing.prn"
measure "PDF file (pdf:)" --printer "pdf:$work/listing.pdf"
measure "default CUPS queue (cups:)" --printer cups:
measure "named CUPS queue (cups:office)" --printer cups:office
wait_for_job office >/dev/null
echo "jobs completed on the private cupsd: $(lpstat -W completed -o | wc -l)"

# The helper that drew those PDFs, on its own: the same 20 pages.
{ cat "$work/listing.prn"; printf '\f'; } >"$work/listing.job"
for destination in "pdf:$work/again.pdf" cups:office; do
  peak=$( { /usr/bin/time -f '%M' "$build/libexec/luntar/luntar-print" --title "Holy Days 1901 AD to 2000 AD" \
    "$destination" <"$work/listing.job"; } 2>&1 | tail -1)
  printf 'luntar-print to %-18s peak resident %6s kB\n' "${destination%%:*}:" "$peak"
done
