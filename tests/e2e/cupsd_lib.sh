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
  mkdir -p "$CUPSD_DIR"/{etc,cache,state,spool,log,bin/backend,capture,output}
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
    chown lp:lp "$CUPSD_DIR/capture" "$CUPSD_DIR/output"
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
FileDevice Yes
CONF
  cat >"$CUPSD_DIR/cupsd.conf" <<CONF
Listen $CUPSD_DIR/cups.sock
LogLevel debug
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
  local queue first=1 default_queue=""
  local -a driver_queues=()
  : >"$CUPSD_DIR/etc/printers.conf"
  for queue in "$@"; do
    local tag=Printer accepting=Yes options="" flag model="" page_size="" device=file
    local -a flags
    IFS=: read -r -a flags <<<"$queue"
    queue=${flags[0]}
    if [[ -n $first && -n $default ]]; then
      tag=DefaultPrinter
      default_queue=$queue
    fi
    first=""
    for flag in "${flags[@]:1}"; do
      case $flag in
        refusing) accepting=No ;;
        a4)
          options+=$'Option media iso_a4_210x297mm\n'
          page_size=A4
          ;;
        pdf) model=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd ;;
        ps) model=drv:///sample.drv/generic.ppd ;;
        ipp) model=drv:///cupsfilters.drv/pwgrast.ppd ;;
        text) model=drv:///cupsfilters.drv/textonly.ppd ;;
        epson24) model=drv:///sample.drv/epson24.ppd ;;
        capture) device=capture ;;
        *) echo "FAIL: unknown queue flag $flag" >&2; exit 1 ;;
      esac
    done
    if [[ -n $model ]]; then
      driver_queues+=("$queue|$model|$page_size|$accepting|$device")
      continue
    fi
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
  local entry_spec name ppd size accepts uri
  for entry_spec in "${driver_queues[@]}"; do
    IFS='|' read -r name ppd size accepts uri <<<"$entry_spec"
    if [[ $uri == file ]]; then
      uri="file:$CUPSD_DIR/output/$name"
    else
      uri="capture:$CUPSD_DIR/capture"
    fi
    local -a how=(-m "$ppd")
    [[ $ppd == /* ]] && how=(-P "$ppd")
    local -a page_option=()
    [[ -n $size ]] && page_option=(-o "PageSize=$size")
    # lpadmin warns that drivers are deprecated; they are what Debian ships.
    lpadmin -p "$name" -E -v "$uri" "${how[@]}" "${page_option[@]}" \
      2>"$CUPSD_DIR/log/lpadmin.err" || {
      echo "FAIL: lpadmin could not make the queue $name: $(cat "$CUPSD_DIR/log/lpadmin.err")" >&2
      exit 1
    }
    [[ $accepts == Yes ]] || cupsreject "$name"
  done
  if [[ -n $default_queue ]]; then lpadmin -d "$default_queue"; fi
}


# wait_for_job QUEUE: waits for a job on QUEUE to complete and prints its id.
wait_for_job() {
  local queue=$1 deadline=$((SECONDS + CUPSD_WAIT_TIMEOUT)) line
  while ((SECONDS < deadline)); do
    line=$(lpstat -W completed -o "$queue" 2>/dev/null | head -1)
    if [[ -n $line ]]; then
      local id=${line%% *}
      id=${id##*-}
      # The capture backend renames the document once it is whole; a file:
      # device has it whole once the job is completed.
      if [[ -s $CUPSD_DIR/capture/job-$id.pdf || -s $CUPSD_DIR/output/$queue ]]; then
        echo "$id"
        return 0
      fi
    fi
    sleep 0.1
  done
  echo "no job completed on $queue; jobs: $(lpstat -W all -o 2>&1)" >&2
  return 1
}

# job_count: how many jobs the server has seen, in any state.
job_count() { lpstat -W all -o 2>/dev/null | wc -l; }

# captured_document ID: the document that a raw queue's printer received for job ID.
captured_document() { echo "$CUPSD_DIR/capture/job-$1.pdf"; }

# driver_output QUEUE: what the driver of QUEUE last sent to its device.
driver_output() { echo "$CUPSD_DIR/output/$1"; }

# job_title ID: the job's title as the printer received it (a raw queue's)
# or as CUPS's page log names it (a driver's).
job_title() {
  if [[ -e $CUPSD_DIR/capture/job-$1.title ]]; then
    cat "$CUPSD_DIR/capture/job-$1.title"
  else
    job_log_field "$1" title
  fi
}

# job_log_field ID title|media: the job's name or its media in the page log,
# whose lines end in "HOST JOB-NAME MEDIA SIDES".
job_log_field() {
  awk -v id="$1" -v field="$2" '$3 == id {
      sub(/^.*\] total [0-9]+ - [^ ]+ /, "")
      media = $(NF - 1)
      sub(/ [^ ]+ [^ ]+$/, "")
      print (field == "media" ? media : $0)
      exit
    }' "$CUPSD_DIR/log/page_log"
}

# cupsd_log: the server's debug log.
cupsd_log() { cat "$CUPSD_DIR/log/error_log"; }
