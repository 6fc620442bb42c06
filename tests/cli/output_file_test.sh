#!/usr/bin/env bash
# How luntar-dates --output writes the file it is given, run as users run it:
# links followed, mode and owner kept, a file the user may not write refused,
# devices, pipes and /dev/stdout written directly, hard-linked files and
# files in read-only folders written in place; no temporary file left after
# any failure; a PDF never on a terminal; a closed pipe ends it silently.
# As root, the cases that need a normal user run the tool as nobody
# (setpriv); the /dev/stdout case runs in a private mount namespace.
#
#   tests/cli/output_file_test.sh CASE BINARY
set -euo pipefail

case_name=${1:?usage: output_file_test.sh CASE BINARY}
binary=$(realpath "${2:?no binary}")

work=$(mktemp -d "${TMPDIR:-/tmp}/luntar-output.XXXXXX")
chmod 0755 "$work"
cleanup() {
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The plain listing of 1989, as the tool writes it to standard output.
expected=$("$binary" 1989)

# as_user COMMAND...: the command as a user who is not root: nobody when
# the test runs as root, else the user running it.
as_user() {
  if [[ $(id -u) == 0 ]]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}

# run [as_user] ARGUMENT...: the tool in $work; its status in $status, its
# standard error in $work/err.
run() {
  local prefix=()
  if [[ $1 == as_user ]]; then
    prefix=(as_user)
    shift
  fi
  set +e
  (cd "$work" && "${prefix[@]}" "$binary" "$@" 2>"$work/err")
  status=$?
  set -e
}

no_temporary_files() {
  local left
  left=$(find "$work" -name '.*.??????' -print)
  [[ -z $left ]] || fail "temporary files were left: $left"
}

inode() { stat -c %i "$1"; }

case $case_name in
  link_is_followed)
    echo "old" >"$work/target.txt"
    ln -s target.txt "$work/link.txt"
    run --output link.txt 1989
    [[ $status == 0 ]] || fail "status $status: $(cat "$work/err")"
    [[ -L $work/link.txt ]] || fail "the link was replaced by a file"
    [[ $(cat "$work/target.txt") == "$expected" ]] || fail "the link's target was not written"
    # A link to a file not yet there makes it, in the target's folder.
    mkdir "$work/sub"
    ln -s sub/new.txt "$work/dangling.txt"
    run --output dangling.txt 1989
    [[ $status == 0 && -L $work/dangling.txt ]] || fail "status $status, or the link went"
    [[ $(cat "$work/sub/new.txt") == "$expected" ]] || fail "the target was not made"
    no_temporary_files
    ;;

  mode_and_owner_are_kept)
    echo "old" >"$work/private.txt"
    chmod 0600 "$work/private.txt"
    echo "old" >"$work/shared.txt"
    chmod 0664 "$work/shared.txt"
    if [[ $(id -u) == 0 ]]; then chown nobody:nogroup "$work/shared.txt"; fi
    owner=$(stat -c %U:%G "$work/shared.txt")
    run --output private.txt 1989
    [[ $status == 0 ]] || fail "status $status: $(cat "$work/err")"
    [[ $(stat -c %a "$work/private.txt") == 600 ]] || fail "mode $(stat -c %a "$work/private.txt"), not 600"
    run --format pdf --output shared.txt 1989
    [[ $status == 0 ]] || fail "status $status: $(cat "$work/err")"
    [[ $(stat -c %a "$work/shared.txt") == 664 ]] || fail "mode $(stat -c %a "$work/shared.txt"), not 664"
    [[ $(stat -c %U:%G "$work/shared.txt") == "$owner" ]] || fail "owner $(stat -c %U:%G "$work/shared.txt"), not $owner"
    [[ $(head -c 5 "$work/shared.txt") == "%PDF-" ]] || fail "the PDF was not written"
    no_temporary_files
    ;;

  unwritable_is_refused)
    # A file its user may not write is left alone, and the run fails.
    chmod 0777 "$work"
    echo "old" >"$work/read-only.txt"
    chmod 0444 "$work/read-only.txt"
    for format in plain pdf; do
      run as_user --format "$format" --output read-only.txt 1989
      [[ $status == 1 ]] || fail "$format: status $status for a file that may not be written"
      [[ $(cat "$work/err") == "luntar-dates: cannot write 'read-only.txt': Permission denied" ]] ||
        fail "$format: standard error was: $(cat "$work/err")"
      [[ $(cat "$work/read-only.txt") == old ]] || fail "$format: the file was changed"
    done
    no_temporary_files
    ;;

  hard_link_written_in_place)
    echo "old" >"$work/a.txt"
    ln "$work/a.txt" "$work/b.txt"
    before=$(inode "$work/a.txt")
    run --output a.txt 1989
    [[ $status == 0 ]] || fail "status $status: $(cat "$work/err")"
    [[ $(inode "$work/a.txt") == "$before" ]] || fail "the file was replaced, not written in place"
    [[ $(cat "$work/b.txt") == "$expected" ]] || fail "the other name does not see the new listing"
    no_temporary_files
    ;;

  read_only_folder_written_in_place)
    # As > file does: the folder takes no new file, the file takes the listing.
    mkdir "$work/closed"
    echo "old" >"$work/closed/listing.txt"
    chmod 0666 "$work/closed/listing.txt"
    chmod 0555 "$work/closed"
    before=$(inode "$work/closed/listing.txt")
    run as_user --output closed/listing.txt 1989
    [[ $status == 0 ]] || fail "status $status: $(cat "$work/err")"
    [[ $(cat "$work/closed/listing.txt") == "$expected" ]] || fail "the file was not written"
    [[ $(inode "$work/closed/listing.txt") == "$before" ]] || fail "the file was replaced"
    ;;

  pipe_written_directly)
    mkfifo "$work/listing.fifo"
    cat "$work/listing.fifo" >"$work/read" &
    reader=$!
    run --output listing.fifo 1989
    wait "$reader"
    [[ $status == 0 ]] || fail "status $status: $(cat "$work/err")"
    [[ -p $work/listing.fifo ]] || fail "the pipe was replaced by a file"
    [[ $(cat "$work/read") == "$expected" ]] || fail "the reader did not get the listing"
    no_temporary_files
    ;;

  pipe_without_reader)
    # Refused at once, not waited on for ever.
    mkfifo "$work/listing.fifo"
    for format in plain pdf; do
      set +e
      (cd "$work" && timeout 10 "$binary" --format "$format" --output listing.fifo 1989 2>"$work/err")
      status=$?
      set -e
      [[ $status == 1 ]] || fail "$format: status $status"
      [[ $(cat "$work/err") == "luntar-dates: cannot write 'listing.fifo': no program is reading from the pipe" ]] ||
        fail "$format: standard error was: $(cat "$work/err")"
    done
    ;;

  dev_stdout_written_directly)
    # /dev/stdout, in a /dev of its own (a private mount namespace), must stay
    # the link it is while the listing goes to the file it leads to.
    if [[ $(id -u) == 0 ]]; then namespace=(unshare -m); else namespace=(unshare -rm); fi
    "${namespace[@]}" true 2>/dev/null || fail "unshare cannot make a mount namespace here"
    "${namespace[@]}" bash -c '
      set -e
      mount -t tmpfs tmpfs /dev
      ln -s /proc/self/fd/1 /dev/stdout
      "$1" --output /dev/stdout 1989 >"$2/out.txt"
      [[ -L /dev/stdout ]] || { echo "/dev/stdout was replaced by a file" >&2; exit 1; }
      [[ -z $(ls -A /dev | grep -vx stdout) ]] || { echo "files were left in /dev: $(ls -A /dev)" >&2; exit 1; }
    ' bash "$binary" "$work" || fail "the run in the private /dev failed"
    [[ $(cat "$work/out.txt") == "$expected" ]] || fail "the listing did not reach standard output's file"
    ;;

  file_size_limit_leaves_no_file)
    # The helper ignores SIGXFSZ: a disk write error, and nothing left behind.
    echo "old" >"$work/out.pdf"
    set +e
    (cd "$work" && ulimit -f 50 && "$binary" --format pdf --output out.pdf 1 4000 2>"$work/err")
    status=$?
    set -e
    [[ $status == 1 ]] || fail "status $status"
    [[ $(cat "$work/err") == "luntar-dates: cannot write 'out.pdf': File too large" ]] ||
      fail "standard error was: $(cat "$work/err")"
    [[ $(cat "$work/out.pdf") == old ]] || fail "the old file was not kept"
    no_temporary_files
    ;;

  crashed_helper_leaves_no_file)
    # A helper that dies of its stack limit: its parent removes the file.
    set +e
    (cd "$work" && ulimit -s 64 && "$binary" --format pdf --output out.pdf 1 4000 2>"$work/err")
    status=$?
    set -e
    [[ $status == 1 ]] || fail "status $status: $(cat "$work/err")"
    grep -q "^luntar-dates: cannot write 'out.pdf': " "$work/err" || fail "standard error was: $(cat "$work/err")"
    [[ ! -e $work/out.pdf ]] || fail "a half PDF was left"
    no_temporary_files
    ;;

  signal_leaves_no_file)
    # SIGTERM to the tool's whole process group (as a terminal sends SIGHUP
    # or SIGINT to its foreground group) in the middle of the longest PDF:
    # neither the temporary file nor the helper outlives it.
    (cd "$work" && exec setsid "$binary" --format pdf --output out.pdf 3761BC 9999 2>"$work/err") &
    tool=$!
    for _ in $(seq 200); do
      [[ -n $(find "$work" -name '.out.pdf.*') ]] && break
      sleep 0.01
    done
    helper=$(pgrep -P "$tool" -x luntar-print) || fail "no helper was running"
    [[ $(ps -o pgid= -p "$tool") == $(ps -o pid= -p "$tool") ]] || fail "the tool leads no group of its own"
    kill -TERM -- "-$tool"
    set +e
    wait "$tool"
    status=$?
    set -e
    [[ $status == 143 ]] || fail "status $status after SIGTERM"
    for _ in $(seq 100); do
      kill -0 "$helper" 2>/dev/null || break
      sleep 0.05
    done
    ! kill -0 "$helper" 2>/dev/null || fail "the helper outlived the tool"
    [[ ! -e $work/out.pdf ]] || fail "a PDF was made"
    no_temporary_files
    ;;

  pdf_to_a_terminal)
    # script(1) gives the tool a terminal; --output naming one is refused too.
    script -qec "$binary --format pdf --output /dev/tty 1989" /dev/null >"$work/shown" 2>&1 || true
    grep -q "a PDF is not for the terminal" "$work/shown" || fail "shown: $(cat -v "$work/shown")"
    ! grep -q "%PDF" "$work/shown" || fail "PDF bytes reached the terminal"
    ;;

  closed_pipe_ends_silently)
    set +e
    "$binary" --format pdf 1 4000 2>"$work/err" | head -c 100 >/dev/null
    status=${PIPESTATUS[0]}
    set -e
    [[ $status == 141 ]] || fail "status $status, not 141"
    [[ ! -s $work/err ]] || fail "standard error was: $(cat "$work/err")"
    ;;

  control_bytes_are_quoted)
    run --output $'nodir/\e]2;X\a' 1989
    [[ $status == 1 ]] || fail "status $status"
    [[ $(cat "$work/err") == "luntar-dates: cannot write 'nodir/\\x1b]2;X\\x07': No such file or directory" ]] ||
      fail "standard error was: $(cat -v "$work/err")"
    ;;

  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "ok: $case_name"
