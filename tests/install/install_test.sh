#!/usr/bin/env bash
# What `cmake --install` puts under a prefix, as a user installs into
# /usr/local or ~/.local: the list of files (the one the README gives), no
# packaging file of the Debian package's, and programs that run from there.
#
#   tests/install/install_test.sh BUILD_DIR
set -euo pipefail

build=$(realpath "${1:?usage: install_test.sh BUILD_DIR}")
source "$(dirname "$0")/install_lib.sh"
install_into "$build"

expected='bin/luntar
bin/luntar-dates
libexec/luntar/luntar-print
share/applications/luntar.desktop
share/bash-completion/completions/luntar
share/bash-completion/completions/luntar-dates
share/doc/luntar/changelog.gz
share/doc/luntar/copyright
share/icons/hicolor/scalable/apps/luntar.svg
share/man/man1/luntar-dates.1.gz
share/man/man1/luntar.1.gz'
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[[ $installed == "$expected" ]] ||
  fail "the files installed differ from the list: $(diff <(echo "$expected") <(echo "$installed"))"

"$prefix/bin/luntar-dates" --version | head -n 1 | grep -qx "luntar-dates [0-9.]*" ||
  fail "the installed luntar-dates does not run"
"$prefix/bin/luntar" --version | head -n 1 | grep -qx "luntar [0-9.]*" ||
  fail "the installed luntar does not run"
# luntar-dates finds the print helper beside it, in libexec/luntar.
"$prefix/bin/luntar-dates" --format pdf 1989 | head -c 5 | grep -qx "%PDF-" ||
  fail "the installed luntar-dates made no PDF through its helper"
echo "ok: $(wc -l <<<"$installed") files"
