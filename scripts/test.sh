#!/usr/bin/env bash
# Sets up, builds and runs every test: the layout of the C++ code, the
# developer build, the sanitizer build, the Debian package in a fresh root,
# then a one-minute fuzz pass over the whole program, its terminal and
# luntar-dates.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
echo "== format"
scripts/check-format.sh
for preset in dev asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
echo "== package check"
scripts/package-check.sh
echo "== fuzz pass"
scripts/fuzz.sh 60
