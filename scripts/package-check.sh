#!/usr/bin/env bash
# Builds the Debian package (package preset), lints it, and installs it in a
# fresh minimal Debian root made by mmdebstrap (variant minbase, from this
# machine's apt sources), where it checks that both programs and their
# manual pages work with nothing but the package's declared dependencies,
# and that removing the package leaves none of its files. Nothing of this
# machine's own set-up is touched.
#
#   scripts/package-check.sh
#   LUNTAR_MAINTAINER="Name <address>" scripts/package-check.sh
#   PACKAGE_BUILD_DIR=/tmp/package scripts/package-check.sh
#
# Without LUNTAR_MAINTAINER the package names the project as its Maintainer,
# without an address, and lintian's malformed-contact error is the one it
# may report; with it, lintian must report nothing at all. As root mmdebstrap
# works in a chroot; as another user it needs subordinate ids (/etc/subuid)
# for its user namespace, which scripts/setup.sh checks for and says how to
# give before anything is built. The fresh root takes about half a minute and the
# network to Debian's mirrors.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package-check

build=${PACKAGE_BUILD_DIR:-build/package}
maintainer=${LUNTAR_MAINTAINER:-}

passed=0
failed=0
check() {  # check DESCRIPTION COMMAND...: runs the command and counts the outcome
  local description=$1
  shift
  if "$@"; then
    echo "ok: $description"
    passed=$((passed + 1))
  else
    echo "FAILED: $description"
    failed=$((failed + 1))
  fi
}
finish() {
  echo "package-check: $passed passed, $failed failed"
  ((failed == 0))
}

# --- the package ---------------------------------------------------------------
echo "== building the package in $build"
if [[ -n $maintainer ]]; then
  cmake --preset package -B "$build" -DLUNTAR_MAINTAINER="$maintainer" >/dev/null
else
  cmake --preset package -B "$build" -ULUNTAR_MAINTAINER >/dev/null
fi
log="$build/package-check-build.log"
rm -f "$build"/luntar_*.deb
if ! { cmake --build "$build" && (cd "$build" && cpack -G DEB); } >"$log" 2>&1; then
  cat "$log"
  echo "package-check: the package was not built (output in $log)" >&2
  exit 1
fi
deb=$(realpath "$build"/luntar_*.deb)
version=$(dpkg-deb --field "$deb" Version)
depends=$(dpkg-deb --field "$deb" Depends)
echo "== $deb"
dpkg-deb --field "$deb" Package Version Maintainer Depends

check "Depends names the C, C++ and ncursesw libraries ($depends)" \
  grep -q 'libc6.*libncursesw6.*libstdc++6' <<<"$depends"

# lintian's errors and warnings, and the information tags of the hardening
# and the .comment section. Its note about running as root is no finding.
lintian_log="$build/package-check-lintian.log"
# lintian leaves a cache file of its ELF reader (mldbm-elf-*) in TMPDIR: it
# gets a folder that goes with this script's.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
mkdir "$unpacked/lintian-tmp"
TMPDIR=$unpacked/lintian-tmp lintian --display-info "$deb" >"$lintian_log" 2>&1 || true
rm -rf "$unpacked/lintian-tmp"
mapfile -t findings < <(grep -E '^(E|W): ' "$lintian_log" || true)
mapfile -t hardening < <(grep -E '^I: .*(hardening-no-(relro|bindnow|pie)|unneeded-section)' "$lintian_log" || true)
if [[ -n $maintainer ]]; then
  check "lintian reports no error and no warning" test ${#findings[@]} -eq 0
else
  check "lintian reports only the Maintainer without an address" \
    test "${#findings[@]}:${findings[*]-}" = "1:E: luntar: malformed-contact Maintainer Luntar"
fi
check "lintian finds the hardening and no .comment section" test ${#hardening[@]} -eq 0
((${#findings[@]} + ${#hardening[@]} == 0)) || printf '  %s\n' "${findings[@]}" "${hardening[@]}"

# The programs as packaged: stack protector, read-only relocations bound at
# start-up, position-independent, no .comment section.
dpkg-deb --extract "$deb" "$unpacked"
for program in luntar luntar-dates luntar-print; do
  binary="$unpacked/usr/bin/$program"
  [[ $program == luntar-print ]] && binary="$unpacked/usr/libexec/luntar/$program"
  check "$program has the stack protector" grep -q '__stack_chk_fail' <<<"$(readelf --dyn-syms -W "$binary")"
  check "$program has a RELRO segment" grep -q 'GNU_RELRO' <<<"$(readelf -l -W "$binary")"
  check "$program binds now and is a PIE" grep -q 'Flags: NOW PIE' <<<"$(readelf -d -W "$binary")"
  check "$program has no .comment section" \
    test -z "$(readelf -S -W "$binary" | grep -F ' .comment ' || true)"
done

# --- a fresh root --------------------------------------------------------------
# The checks run inside it, in a script of their own: first on the package
# and its Depends alone, then with man-db and bash-completion, which luntar
# does not depend on (man-db would bring libraries of its own), for the
# manual pages and the completions.
{
  echo 'set -euo pipefail'
  declare -f check
  cat <<'IN_ROOT'
deb=$1 version=$2
export LC_ALL=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive
passed=0
failed=0

# run_on_terminal KEYS: luntar on an 80 x 25 pseudo-terminal (script, from
# bsdutils), KEYS typed at once; its output goes to /tmp/luntar.out.
run_on_terminal() {
  local fifo=/tmp/keys status=0
  mkfifo "$fifo"
  timeout 60 script -qec 'stty rows 25 cols 80; TERM=xterm-256color exec luntar' /dev/null \
    <"$fifo" >/tmp/luntar.out 2>&1 &
  local pid=$!
  exec 3>"$fifo"
  printf '%s' "$1" >&3
  wait "$pid" || status=$?
  exec 3>&-
  rm -f "$fifo"
  return "$status"
}
screen_shows() { grep -qF -- "$1" /tmp/luntar.out; }

# apt resolves the package's Depends, which dpkg -i would only complain about.
echo "== installing $deb"
apt-get install -y -q --no-install-recommends "/tmp/$deb" >/tmp/luntar-install.log 2>&1 ||
  { cat /tmp/luntar-install.log; exit 1; }

check "luntar --version begins with luntar $version" \
  test "$(luntar --version 2>&1 | head -n 1)" = "luntar $version"
check "luntar-dates --version begins with luntar-dates $version" \
  test "$(luntar-dates --version 2>&1 | head -n 1)" = "luntar-dates $version"
check "luntar-dates 1989 shows Passover on Wednesday, April 19" \
  grep -q '^Passover\.*- Wednesday  April     19  \*$' <<<"$(luntar-dates 1989 2>&1)"
# The PDF listing: fontconfig, zlib, libpaper and the font came with the Depends.
check "luntar-dates --format pdf writes a PDF in DejaVu Sans Mono" \
  sh -c 'luntar-dates --format pdf 1989 >/tmp/dates.pdf && head -c 5 /tmp/dates.pdf | grep -qx "%PDF-" &&
         grep -aq "DejaVuSansMono" /tmp/dates.pdf'
# Print, the defaults, yes, Esc after the listing, Esc out of Options, Q T:
# the listing goes through the print helper where the package put it.
print_to_pdf() { LUNTAR_PRINTER=pdf:/tmp/luntar.pdf run_on_terminal $'\rp\r\r\r\r\r\e\eqt'; }
check "luntar prints the default listing to pdf: and ends with status 0" print_to_pdf
check "its print helper wrote the listing as a PDF" \
  sh -c 'head -c 5 /tmp/luntar.pdf | grep -qx "%PDF-" && grep -aq "DejaVuSansMono" /tmp/luntar.pdf'
# Q T, typed during the title, ends the program from the menu bar.
check "luntar runs on a terminal and ends after Q T with status 0" run_on_terminal qt
check "luntar showed its title" screen_shows "Holy Days of the fixed Hebrew calendar"
check "luntar showed its menu bar" screen_shows "Selections..."
check "luntar showed the End of Job box" screen_shows "End of Job"
screen_shows "End of Job" || { echo "--- luntar's output ---"; cat -v /tmp/luntar.out | head -c 3000; echo; }

echo "== installing man-db and bash-completion"
apt-get install -y -q --no-install-recommends man-db bash-completion >/tmp/man-db.log 2>&1 ||
  { cat /tmp/man-db.log; exit 1; }
check "man -w luntar finds the installed page" test "$(man -w luntar)" = /usr/share/man/man1/luntar.1.gz
check "man luntar shows the page" grep -q "Holy Days of the fixed Hebrew calendar" <<<"$(man luntar 2>&1)"
check "man luntar-dates shows the page" grep -q "luntar-dates" <<<"$(man luntar-dates 2>&1)"
check "both pages name version $version" \
  test "$(man luntar luntar-dates 2>&1 | grep -c "Luntar $version")" -eq 2
check "man formats both pages without warnings" \
  test -z "$(man --warnings luntar luntar-dates 2>&1 >/dev/null)"

for command in luntar luntar-dates; do
  check "bash-completion loads the completion of $command" \
    bash -c 'source /usr/share/bash-completion/bash_completion && { _completion_loader "$0" || :; } &&
             complete -p "$0" | grep -q " -F _luntar "' "$command"
done
check "the desktop entry and its icon are where desktops look" \
  test -f /usr/share/applications/luntar.desktop -a -f /usr/share/icons/hicolor/scalable/apps/luntar.svg

mapfile -t files < <(dpkg -L luntar | while read -r path; do [[ -f $path ]] && echo "$path"; done)
dpkg -r luntar >/dev/null
left=()
for path in "${files[@]}"; do [[ -e $path ]] && left+=("$path"); done
check "dpkg -r luntar removes all ${#files[@]} files it installed" test ${#left[@]} -eq 0
check "man -w luntar then finds no page" test -z "$(man -w luntar 2>/dev/null || true)"

echo "in-root: $passed passed, $failed failed"
((failed == 0))
IN_ROOT
} >"$unpacked/in-root.sh"

suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [[ -f $file ]] && grep -qE '^[^#[:space:]]' "$file" && sources+=("$file")
done
((${#sources[@]} > 0)) || { echo "package-check: no apt sources on this machine" >&2; exit 1; }

echo "== a fresh $suite root (mmdebstrap, minbase), and in it the package with its Depends"
root_log="$build/package-check-root.log"
root_status=0
timeout 1200 mmdebstrap --variant=minbase --format=null \
  --customize-hook="copy-in $deb $unpacked/in-root.sh /tmp" \
  --customize-hook="chroot \"\$1\" bash /tmp/in-root.sh '$(basename "$deb")' '$version'" \
  "$suite" /dev/null "${sources[@]}" </dev/null >"$root_log" 2>&1 || root_status=$?
grep -E '^(ok|FAILED): ' "$root_log" || true
in_root=$(grep -E '^in-root: [0-9]+ passed, [0-9]+ failed$' "$root_log" || true)
passed=$((passed + $(sed -E 's/^in-root: ([0-9]+) passed.*/\1/' <<<"${in_root:-in-root: 0 passed}")))
failed=$((failed + $(grep -c '^FAILED: ' "$root_log" || true)))
# A failed check fails mmdebstrap's hook too; anything else is told here.
if [[ -z $in_root ]] || { ((root_status != 0)) && [[ $in_root == *" 0 failed" ]]; }; then
  tail -n 40 "$root_log"
  check "the fresh root was made and the checks in it ran to their end (log: $root_log)" false
fi
finish
