#!/usr/bin/env bash
# The desktop entry as the desktop reads it once installed: valid for
# desktop-file-validate (Debian's desktop-file-utils), a terminal program
# among the calendars, whose program and icon the install put beside it.
#
#   tests/install/desktop_test.sh BUILD_DIR
set -euo pipefail

build=$(realpath "${1:?usage: desktop_test.sh BUILD_DIR}")
command -v desktop-file-validate >/dev/null ||
  { echo "desktop-file-validate is not installed (scripts/setup.sh installs desktop-file-utils)" >&2; exit 1; }
source "$(dirname "$0")/install_lib.sh"
install_into "$build"
entry=$prefix/share/applications/luntar.desktop
[[ -f $entry ]] || fail "no $entry"

# Not a word: its warnings and hints too.
said=$(desktop-file-validate --warn-kde "$entry" 2>&1) || fail "desktop-file-validate: $said"
[[ -z $said ]] || fail "desktop-file-validate says: $said"

key() { sed -n "s/^$1=//p" "$entry"; }
[[ $(key Type) == Application ]] || fail "Type is '$(key Type)'"
# A full-screen terminal program: the desktop must open a terminal for it.
[[ $(key Terminal) == true ]] || fail "Terminal is '$(key Terminal)'"
[[ ";$(key Categories)" == *";Office;"* && ";$(key Categories)" == *";Calendar;"* ]] ||
  fail "Categories are '$(key Categories)'"
[[ $(key Exec) == luntar && $(key TryExec) == luntar ]] ||
  fail "Exec '$(key Exec)', TryExec '$(key TryExec)'"
[[ -x $prefix/bin/$(key Exec) ]] || fail "no program $(key Exec) in the prefix's bin"
icon=$prefix/share/icons/hicolor/scalable/apps/$(key Icon).svg
[[ -f $icon ]] || fail "no icon $icon"
python3 -c 'import sys, xml.dom.minidom as dom
svg = dom.parse(sys.argv[1]).documentElement
sys.exit(svg.tagName != "svg" or svg.getAttribute("xmlns") != "http://www.w3.org/2000/svg")' "$icon" ||
  fail "the icon is no SVG image"
echo "ok: $entry"
