#!/usr/bin/env bash
# Builds the release preset, makes the Debian package with cpack, installs it,
# checks that the installed programs and manual pages work, removes it again
# and checks that its files are gone. Needs root (it installs a package).
#
#   sudo scripts/package-check.sh
#   PACKAGE_BUILD_DIR=/tmp/release sudo -E scripts/package-check.sh
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $(id -u) -ne 0 ]]; then
  echo "package-check installs and removes the luntar package: run it as root." >&2
  exit 1
fi
if dpkg-query -W -f='${Status}' luntar 2>/dev/null | grep -q 'install ok installed'; then
  echo "A luntar package is installed already; remove it first (dpkg -r luntar)." >&2
  exit 1
fi

# dpkg-shlibdeps (dpkg-dev) works out the package's dependencies; man-db gives man -w.
scripts/setup.sh dpkg-dev man-db

build=${PACKAGE_BUILD_DIR:-build/release}
cmake --preset release -B "$build" >/dev/null
cmake --build "$build"
rm -f "$build"/luntar_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/luntar_*.deb)
echo "== package: $deb"
dpkg-deb --field "$deb" Package Version Section Depends

failures=0
check() {  # check DESCRIPTION COMMAND...: runs the command, counts a failure
  local description=$1
  shift
  if "$@"; then
    echo "ok: $description"
  else
    echo "FAILED: $description"
    failures=$((failures + 1))
  fi
}

installed=0
cleanup() {
  if ((installed)); then dpkg -r luntar >/dev/null 2>&1 || true; fi
}
trap cleanup EXIT

# apt-get resolves the Depends that dpkg -i would only complain about.
log="$build/package-check-install.log"
if ! DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    "$(realpath "$deb")" >"$log" 2>&1; then
  cat "$log"
  echo "package-check: the package does not install" >&2
  exit 1
fi
installed=1
mapfile -t files < <(dpkg -L luntar | while read -r path; do [[ -f $path ]] && echo "$path"; done)

depends=$(dpkg-query -W -f='${Depends}' luntar)
check "Depends was worked out from the binaries ($depends)" grep -q 'libc6' <<<"$depends"
check "Depends names the ncurses library" grep -q 'libncursesw\|libtinfo' <<<"$depends"
check "luntar is installed in /usr/bin" test -x /usr/bin/luntar
check "luntar-dates is installed in /usr/bin" test -x /usr/bin/luntar-dates
check "luntar --version gives 1.11" grep -q '1\.11' <<<"$(luntar --version)"
check "luntar-dates --version gives 1.11" grep -q '1\.11' <<<"$(luntar-dates --version)"
check "luntar-dates 1989 shows Passover on Wednesday, April 19" \
  grep -q '^Passover\.*- Wednesday  April     19  \*$' <<<"$(luntar-dates 1989)"
check "man -w luntar finds the installed page" \
  test "$(man -w luntar)" = /usr/share/man/man1/luntar.1.gz
check "man -w luntar-dates finds the installed page" \
  test "$(man -w luntar-dates)" = /usr/share/man/man1/luntar-dates.1.gz
check "the installed manual page formats without warnings" \
  test -z "$(man --warnings -l /usr/share/man/man1/luntar.1.gz 2>&1 >/dev/null)"
check "the copyright file is installed" test -f /usr/share/doc/luntar/copyright

dpkg -r luntar >/dev/null
installed=0
gone=1
for path in "${files[@]}"; do
  if [[ -e $path ]]; then
    echo "still there after dpkg -r: $path"
    gone=0
  fi
done
check "dpkg -r luntar removes all ${#files[@]} installed files" test "$gone" -eq 1
check "luntar is no longer on the PATH" test -z "$(command -v luntar || true)"
check "man -w luntar finds no page" test -z "$(man -w luntar 2>/dev/null || true)"

if ((failures > 0)); then
  echo "package-check: $failures checks FAILED for $(basename "$deb")"
  exit 1
fi
echo "package-check: $(basename "$deb") installs, works and removes cleanly"
