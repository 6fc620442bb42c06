# A CUPS server of the test's own: Debian's cupsd in the foreground on a
# private folder and a local socket, with CUPS_SERVER pointing at it, so that
# nothing of the machine's own CUPS set-up is seen or touched. Its queues
# are raw (no driver) and end in a small capture backend that keeps each
# job's document as the printer would receive it. Source it after
# tmux_lib.sh; the server is stopped when the script exits, whatever way.
#
#   source tests/e2e/cupsd_lib.sh
#   start_cupsd listing office          # queues; the first is the default
#   start_cupsd --no-default office     # no default destination
#   start_cupsd listing closed:refusing # a queue that accepts no jobs
#   start_cupsd office:a4               # a queue whose paper is A4
#   job=$(wait_for_job office)          # the next job completed there
#   pdfinfo "$(captured_document "$job")"
#   stop_cupsd
#
# As root, cupsd runs its backends as user lp: the capture folder is theirs.

for tool in cupsd lpstat; do
  if ! command -v "$tool" >/dev/null 2>&1 && [[ ! -x /usr/sbin/$tool ]]; then
    echo "$tool is not installed; these tests need Debian's cups (scripts/setup.sh installs it)" >&2
    exit 1
  fi
done

CUPSD_DIR=""
CUPSD_PID=""
CUPSD_WAIT_TIMEOUT=${CUPSD_WAIT_TIMEOUT:-30}

stop_cupsd() {
  if [[ -n $CUPSD_PID ]]; then
    kill -CONT "$CUPSD_PID" 2>/dev/null || true  # a test may have stopped it
    kill -TERM "$CUPSD_PID" 2>/dev/null || true
    local waited=0
    while kill -0 "$CUPSD_PID" 2>/dev/null && ((waited < 100)); do
      sleep 0.1
      waited=$((waited + 1))
    done
    kill -KILL "$CUPSD_PID" 2>/dev/null || true
    wait "$CUPSD_PID" 2>/dev/null || true
    CUPSD_PID=""
  fi
  [[ -n $CUPSD_DIR ]] && rm -rf "$CUPSD_DIR"
  CUPSD_DIR=""
}

_cupsd_cleanup() {
  stop_cupsd
  if declare -F kill_session >/dev/null; then kill_session; fi
}
trap _cupsd_cleanup EXIT
# A test stopped from outside (a ctest time-out) still stops its server.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# start_cupsd [--no-default] QUEUE...
start_cupsd() {
  local default=1
  if [[ ${1:-} == --no-default ]]; then
    default=""
    shift
  fi
  local cupsd
  cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
  CUPSD_DIR=$(mktemp -d "${TMPDIR:-/tmp}/luntar-cupsd.XXXXXX")
  # cupsd and its backends (user lp, as root) must reach everything here.
  chmod 0755 "$CUPSD_DIR"
  mkdir -p "$CUPSD_DIR"/{etc,cache,state,spool,log,bin/backend,capture}
  local entry
  for entry in /usr/lib/cups/*; do
    [[ $(basename "$entry") == backend ]] || ln -s "$entry" "$CUPSD_DIR/bin/"
  done
  cat >"$CUPSD_DIR/bin/backend/capture" <<'BACKEND'
#!/bin/sh
# capture:FOLDER keeps each job's document as FOLDER/job-ID.pdf, written
# under another name first so that a whole file is all a reader ever sees,
# and the job's title as FOLDER/job-ID.title.
if [ $# -eq 0 ]; then
  echo 'file capture "Luntar test capture" "Luntar test capture"'
  exit 0
fi
folder=${DEVICE_URI#capture:}
printf '%s\n' "$3" >"$folder/job-$1.title" || exit 1
if [ $# -ge 6 ]; then cat -- "$6"; else cat; fi >"$folder/job-$1.part" || exit 1
mv "$folder/job-$1.part" "$folder/job-$1.pdf"
BACKEND
  chmod 0755 "$CUPSD_DIR/bin/backend/capture"
  local user group
  user=$(id -un)
  group=$(id -gn)
  if [[ $(id -u) == 0 ]]; then
    user=lp
    group=lp
    chown lp:lp "$CUPSD_DIR/capture"
  fi
  cat >"$CUPSD_DIR/cups-files.conf" <<CONF
ServerRoot $CUPSD_DIR/etc
CacheDir $CUPSD_DIR/cache
StateDir $CUPSD_DIR/state
RequestRoot $CUPSD_DIR/spool
ServerBin $CUPSD_DIR/bin
DataDir /usr/share/cups
AccessLog $CUPSD_DIR/log/access_log
ErrorLog $CUPSD_DIR/log/error_log
PageLog $CUPSD_DIR/log/page_log
User $user
Group $group
SystemGroup root
CONF
  cat >"$CUPSD_DIR/cupsd.conf" <<CONF
Listen $CUPSD_DIR/cups.sock
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  local queue first=1
  : >"$CUPSD_DIR/etc/printers.conf"
  for queue in "$@"; do
    local tag=Printer accepting=Yes options="" flag
    if [[ -n $first && -n $default ]]; then tag=DefaultPrinter; fi
    first=""
    local -a flags
    IFS=: read -r -a flags <<<"$queue"
    queue=${flags[0]}
    for flag in "${flags[@]:1}"; do
      case $flag in
        refusing) accepting=No ;;
        a4) options+=$'Option media iso_a4_210x297mm\n' ;;
        *) echo "FAIL: unknown queue flag $flag" >&2; exit 1 ;;
      esac
    done
    cat >>"$CUPSD_DIR/etc/printers.conf" <<CONF
<$tag $queue>
Info Luntar test queue $queue
DeviceURI capture:$CUPSD_DIR/capture
State Idle
Accepting $accepting
Shared No
$options</$tag>
CONF
  done
  "$cupsd" -f -c "$CUPSD_DIR/cupsd.conf" -s "$CUPSD_DIR/cups-files.conf" \
    >"$CUPSD_DIR/log/cupsd.out" 2>&1 &
  CUPSD_PID=$!
  export CUPS_SERVER="$CUPSD_DIR/cups.sock"
  # Private to this server: no lpoptions of the user's, no default from the environment.
  export HOME="$CUPSD_DIR"
  unset LPDEST PRINTER
  local deadline=$((SECONDS + CUPSD_WAIT_TIMEOUT))
  until lpstat -r 2>/dev/null | grep -q "scheduler is running"; do
    if ! kill -0 "$CUPSD_PID" 2>/dev/null || ((SECONDS >= deadline)); then
      echo "FAIL: cupsd did not start:" >&2
      cat "$CUPSD_DIR/log/cupsd.out" "$CUPSD_DIR/log/error_log" >&2 2>/dev/null || true
      exit 1
    fi
    sleep 0.1
  done
}

# wait_for_job QUEUE: waits for a job on QUEUE to complete and prints its id.
wait_for_job() {
  local queue=$1 deadline=$((SECONDS + CUPSD_WAIT_TIMEOUT)) line
  while ((SECONDS < deadline)); do
    line=$(lpstat -W completed -o "$queue" 2>/dev/null | head -1)
    if [[ -n $line ]]; then
      local id=${line%% *}
      id=${id##*-}
      # The backend renames the document once it is whole.
      [[ -s $CUPSD_DIR/capture/job-$id.pdf ]] && {
        echo "$id"
        return 0
      }
    fi
    sleep 0.1
  done
  echo "no job completed on $queue; jobs: $(lpstat -W all -o 2>&1)" >&2
  return 1
}

# job_count: how many jobs the server has seen, in any state.
job_count() { lpstat -W all -o 2>/dev/null | wc -l; }

# captured_document ID: the document that the printer received for job ID.
captured_document() { echo "$CUPSD_DIR/capture/job-$1.pdf"; }

# job_title ID: the job's title as the printer received it.
job_title() { cat "$CUPSD_DIR/capture/job-$1.title"; }
