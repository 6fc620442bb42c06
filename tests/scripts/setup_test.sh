#!/usr/bin/env bash
# What scripts/setup.sh tells a user other than root, with /etc/subuid,
# /etc/subgid and dpkg's list of installed packages replaced by fixtures in
# a mount namespace of the test's own (the machine's files stay as they
# are): the line to paste installs without debconf's questions, and the
# subordinate ids it proposes are no other user's, said before anything is
# built.
#
#   tests/scripts/setup_test.sh CASE SOURCE_DIR
set -euo pipefail

case_name=${1:?usage: setup_test.sh CASE SOURCE_DIR}
source_dir=$(realpath "${2:?no source folder}")
if [[ $(id -u) -ne 0 ]] || ! unshare -m true 2>/dev/null; then
  echo "skipped: the fixtures need a mount namespace (root)"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/luntar-setup-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
fail() { echo "FAIL: $*" >&2; [[ -f $work/err ]] && { echo "--- said:" >&2; cat "$work/err" >&2; }; exit 1; }

# Other users' ranges, one of them given by uid: the next free id is 296608.
printf 'alice:100000:65536\nbob:165536:65536\n1000:231072:65536\n' >"$work/subuid"
printf 'alice:100000:65536\nbob:165536:65536\n' >"$work/subgid"
cp /var/lib/dpkg/status "$work/status"

# as_nobody COMMAND...: COMMAND as the user nobody, with the fixtures in
# place of the machine's files; its status, standard error in $work/err.
as_nobody() {
  local status=0
  unshare -m bash -c '
    work=$1; shift
    for file in /etc/subuid /etc/subgid; do
      [[ -e $file ]] || { echo "no $file to stand in for" >&2; exit 99; }
      mount --bind "$work/${file##*/}" "$file"
    done
    mount --bind "$work/status" /var/lib/dpkg/status
    exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
      env HOME="$work/home" "$@"' bash "$work" "$@" >"$work/out" 2>"$work/err" || status=$?
  return "$status"
}

case $case_name in
  free_subordinate_ids)
    status=0
    as_nobody "$source_dir/scripts/setup.sh" package-check || status=$?
    [[ $status == 1 ]] || fail "status $status, not 1"
    grep -qxF "  usermod --add-subuids 296608-362143 --add-subgids 296608-362143 nobody" "$work/err" ||
      fail "no usermod line with the free range"
    ;;

  ids_already_given)
    echo "nobody:500000:65536" >>"$work/subuid"
    echo "65534:500000:65536" >>"$work/subgid"
    as_nobody "$source_dir/scripts/setup.sh" package-check || fail "status $? with ids given"
    [[ ! -s $work/err ]] || fail "it said something"
    ;;

  said_before_the_builds)
    # The package check as nobody stops in its set-up: no build folder.
    status=0
    as_nobody env PACKAGE_BUILD_DIR="$work/build" "$source_dir/scripts/package-check.sh" || status=$?
    [[ $status == 1 ]] || fail "status $status, not 1"
    grep -qF "usermod --add-subuids 296608-362143" "$work/err" || fail "no advice on the ids"
    [[ ! -e $work/build ]] || fail "it began to build before it said so"
    ;;

  pasted_line)
    # jq missing: one message with the line to paste and the ids.
    perl -0777 -i -pe 's/^Package: jq\n.*?\n\n//ms' "$work/status"
    status=0
    as_nobody "$source_dir/scripts/setup.sh" test || status=$?
    [[ $status == 1 ]] || fail "status $status, not 1"
    grep -qxF "  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y jq" "$work/err" ||
      fail "no line to paste as root that keeps debconf quiet"
    if command -v sudo >/dev/null; then
      grep -qxF "  sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y jq" \
        "$work/err" || fail "no sudo line that keeps debconf quiet"
    fi
    grep -qF "usermod --add-subuids 296608-362143" "$work/err" || fail "no advice on the ids"
    ;;

  run_without_the_benchmark_library)
    # scripts/run.sh builds no benchmarks, so it asks for no library of theirs.
    perl -0777 -i -pe 's/^Package: libbenchmark-dev\n.*?\n\n//ms' "$work/status"
    as_nobody "$source_dir/scripts/setup.sh" run || fail "status $? for run without libbenchmark-dev"
    as_nobody "$source_dir/scripts/setup.sh" soak && fail "soak, which builds the benchmarks, did not ask"
    grep -qF "apt-get install -y libbenchmark-dev" "$work/err" || fail "soak asked for something else"
    ;;

  *) fail "unknown case $case_name" ;;
esac
echo "ok: $case_name"
