# Sourced by the install tests that need no terminal: a folder of the
# test's own ($work, removed at the end) and `cmake --install` into a
# prefix in it ($prefix), as a user installs into /usr/local or ~/.local.
#
#   source tests/install/install_lib.sh
#   install_into BUILD_DIR          # fails the test with the install's output

work=$(mktemp -d "${TMPDIR:-/tmp}/luntar-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() { echo "FAIL: $*" >&2; exit 1; }

install_into() {
  local log
  log=$(cmake --install "$1" --prefix "$prefix" 2>&1) || fail "cmake --install failed:"$'\n'"$log"
}
