#!/usr/bin/env bash
# Sets up, builds and runs every test: the layout of the C++ code, the
# developer build, the sanitizer build, the Debian package in a fresh root,
# a one-minute fuzz pass over the whole program, its terminal and
# luntar-dates, and an install right after scripts/run.sh.
#
# Nothing that the tests start may read or write the user's files. ctest's
# test presets give the tests a HOME in the build folder (CMakePresets.json),
# and the other steps run with a HOME and a TMPDIR of their own. Each HOME
# is made here with a shell history of 2,000 lines, which a shell that wrote
# its history back would cut; at the end every HOME must be as it was made
# and the TMPDIR empty, or the run fails and says what changed or was left.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

scratch=$(mktemp -d "${TMPDIR:-/tmp}/luntar-test-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
test_tmp=$scratch/tmp
mkdir "$test_tmp"
# As /tmp is: the private cupsd runs its filters as another user, who must
# reach the folders the tests make there.
chmod 755 "$scratch"
chmod 1777 "$test_tmp"

declare -A home_before
home_listing() { (cd "$1" && find . -printf '%M %s %T@ %p\n' | sort && sha256sum .bash_history); }
make_home() {  # FOLDER: a fresh HOME with a long shell history, to check at the end
  rm -rf "$1"
  mkdir -p "$1"
  seq 2000 | sed 's/^/echo history line /' >"$1/.bash_history"
  home_before[$1]=$(home_listing "$1")
}
test_home=$scratch/home
make_home "$test_home"

# tested COMMAND...: runs COMMAND in the tests' own HOME and TMPDIR.
tested() { HOME=$test_home TMPDIR=$test_tmp "$@"; }

echo "== format"
scripts/check-format.sh
for preset in dev asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  make_home "build/$preset/test-home"  # the test preset's HOME
  tested ctest --preset "$preset"
done
echo "== package check"
tested scripts/package-check.sh
echo "== fuzz pass"
tested scripts/fuzz.sh 60
# What the README promises: an install right after scripts/run.sh.
echo "== run.sh, then cmake --install"
tested scripts/run.sh --version >/dev/null
tested cmake --install build/run --prefix "$scratch/prefix" >/dev/null
"$scratch/prefix/bin/luntar-dates" 1989 | grep -q '^Passover' &&
  "$scratch/prefix/bin/luntar" --version >/dev/null && echo "ok: installed from build/run"

echo "== what the tests left"
left=0
for home in "${!home_before[@]}"; do
  if [[ $(home_listing "$home") != "${home_before[$home]}" ]]; then
    echo "FAILED: the tests changed their HOME $home (a user's would have changed the same way):" >&2
    diff <(echo "${home_before[$home]}") <(home_listing "$home") >&2 || true
    left=1
  fi
done
if [[ -n $(ls -A "$test_tmp") ]]; then
  echo "FAILED: the tests left files in their TMPDIR:" >&2
  (cd "$test_tmp" && find . -maxdepth 2 | sort | head -n 40) >&2
  left=1
fi
((left == 0)) && echo "ok: every HOME as it was, TMPDIR empty"
exit "$left"
