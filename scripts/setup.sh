#!/usr/bin/env bash
# Makes sure that the Debian packages a command of this project needs are
# installed, all of them worked out at once before anything is built:
#
#   scripts/setup.sh [PURPOSE...]     # default: test
#
# PURPOSE is the script that will run: run, test, fuzz, soak, package-check
# or check-format. As root the missing packages are installed, with the
# packages they recommend (the tools' helpers, such as llvm-symbolizer);
# otherwise the one command line that installs them all is printed, and the
# script ends with status 1. The package check (and so the test) of a user
# other than root also needs subordinate ids for mmdebstrap: without them
# the same message says how to give the user a range of their own, before
# anything is built.
set -euo pipefail

# One line per group of packages: the purposes that need it, a colon, the
# packages. A package goes on the line of its group; a new kind of need
# gets a line of its own.
package_table='
run test fuzz soak package-check : g++ cmake ninja-build pkg-config libncurses-dev
run test fuzz soak package-check : libcups2-dev libfontconfig-dev zlib1g-dev libpaper-dev
run test package-check           : fonts-dejavu-core fonts-dejavu-extra
test soak                        : libbenchmark-dev enscript ghostscript
test                             : libgtest-dev libgmock-dev
test                             : cups cups-filters poppler-utils ghostscript fonts-noto-mono
test soak                        : tmux ncurses-term locales
test fuzz                        : clang libclang-rt-dev llvm
test package-check               : mandoc
test                             : hebcal jq python3 python3-icalendar khal libical-dev
test                             : bash-completion desktop-file-utils
test                             : python3-ephem tzdata
test package-check               : file dpkg-dev lintian mmdebstrap uidmap
test check-format                : clang-format clang-tidy
'
# The groups, in the order of the lines:
#   build tools and the terminal library; libcups, fontconfig, zlib and
#   libpaper, which the printer libraries link (the configure step looks
#   for them in every build); the font of the PDF listings, DejaVu Sans Mono with its bold and
#   oblique faces; the benchmarks, which the release preset builds, and the
#   enscript and ps2pdf that the PDF benchmark compares with; unit
#   tests; the printing tests' own CUPS server with the drivers of
#   cups-filters, the poppler tools and Ghostscript that read back what the
#   drivers made, and Noto Sans Mono, whose composite glyphs the font
#   subset's tests need; end-to-end tests in a real terminal (tmux,
#   terminfo entries, a UTF-8 locale); the fuzz pass (libFuzzer, and
#   llvm-symbolizer for readable reports); the manual pages' lint; the
#   tools users read luntar-dates' output with (hebcal, jq, python's json,
#   python3-icalendar, khal, and libical's restriction check, which a small
#   reader of the tests' own calls through libical-dev); what reads the
#   installed files on users' machines (bash-completion loads the
#   completions, desktop-file-validate checks the desktop entry); the
#   astronomy library that the sunsets are checked against (PyEphem) and
#   the tz database that both the program and the checks read zones from
#   (tzdata, which the tests need installed); the
#   Debian package (cpack -G DEB needs file, and dpkg-shlibdeps from
#   dpkg-dev for the package's Depends; lintian checks it, mmdebstrap makes
#   the fresh root that package-check installs it in, with uidmap for a
#   user other than root); the formatting and lint checks.

purposes=("$@")
((${#purposes[@]} > 0)) || purposes=(test)

known=" $(sed -n 's/:.*//p' <<<"$package_table" | tr -s ' \n' '  ') "
for purpose in "${purposes[@]}"; do
  if [[ $known != *" $purpose "* ]]; then
    echo "setup.sh: unknown purpose '$purpose' (one of: $(xargs -n1 <<<"$known" | sort -u | xargs))" >&2
    echo "A package goes into the table at the top of scripts/setup.sh." >&2
    exit 2
  fi
done

packages=()
while IFS= read -r line; do
  [[ $line == *:* ]] || continue
  for purpose in "${purposes[@]}"; do
    if [[ " ${line%%:*} " == *" $purpose "* ]]; then
      read -r -a group <<<"${line#*:}"
      packages+=("${group[@]}")
      break
    fi
  done
done <<<"$package_table"

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    [[ " ${missing[*]} " == *" $package "* ]] || missing+=("$package")
  fi
done

user=$(id -un)
# first_free_subordinate_id FILE...: the first id after every range that
# the files (subuid(5) lines NAME-OR-UID:FIRST:COUNT) give, and not below
# login.defs's SUB_UID_MIN, so that a range from there is no one else's.
first_free_subordinate_id() {
  local lowest
  lowest=$(awk '$1 == "SUB_UID_MIN" { print $2 }' /etc/login.defs 2>/dev/null || true)
  awk -F: -v first="${lowest:-100000}" '
    NF >= 3 && $2 ~ /^[0-9]+$/ && $3 ~ /^[0-9]+$/ && $2 + $3 > first { first = $2 + $3 }
    END { print first }' "$@" /dev/null 2>/dev/null
}
has_subordinate_ids() {  # FILE: whether FILE gives the user a range, by name or by uid
  awk -F: -v name="$user" -v uid="$(id -u)" '($1 == name || $1 == uid) && $3 > 0 { found = 1 }
                                             END { exit !found }' "$1" 2>/dev/null
}
subid_advice=()
needs_subids=0
for purpose in "${purposes[@]}"; do
  [[ $purpose == package-check || $purpose == test ]] && needs_subids=1
done
if ((needs_subids)) && [[ $(id -u) -ne 0 ]] &&
   ! { has_subordinate_ids /etc/subuid && has_subordinate_ids /etc/subgid; }; then
  first=$(first_free_subordinate_id /etc/subuid /etc/subgid)
  range="$first-$((first + 65535))"
  subid_advice=(
    "The package check makes a fresh Debian root with mmdebstrap, which needs"
    "subordinate ids for $user in /etc/subuid and /etc/subgid (subuid(5)), and"
    "they give $user none. The ids $range lie past every range there, so"
    "they are no other user's; give them to $user as root:"
    "  usermod --add-subuids $range --add-subgids $range $user"
    "(or run the package check as root)."
  )
fi
((${#missing[@]} + ${#subid_advice[@]} > 0)) || exit 0

if [[ $(id -u) -eq 0 ]]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # Another apt-get at work holds the lock: wait for it rather than fail.
  apt_get=(apt-get -q -o DPkg::Lock::Timeout=600)
  "${apt_get[@]}" update
  "${apt_get[@]}" install -y "${missing[@]}"
  exit 0
fi

# Without a terminal debconf would ask, and print its complaints, for every
# package; noninteractive takes the defaults quietly, as apt-get -y means.
install="DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}"
{
  if ((${#missing[@]} > 0)); then
    echo "Luntar 1 needs these Debian packages: ${missing[*]}"
    echo "Install them as root:"
    echo "  apt-get update && $install"
    if command -v sudo >/dev/null 2>&1; then
      echo "or with sudo:"
      echo "  sudo apt-get update && sudo $install"
    fi
  fi
  ((${#subid_advice[@]} == 0)) || printf '%s\n' "${subid_advice[@]}"
  echo "then run this command again."
} >&2
exit 1
