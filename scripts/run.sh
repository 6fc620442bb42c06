#!/usr/bin/env bash
# Sets up, builds and starts Luntar 1; arguments go to luntar.
#
# It builds all of the run preset in build/run (both programs, the print
# helper, the manual pages, the changelog; no tests or benchmarks), so that
# `cmake --install build/run` works right after it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
cmake --preset run >/dev/null
# Quiet when the build works; its whole output when it does not.
log=build/run/run-build.log
if ! cmake --build --preset run >"$log" 2>&1; then
  cat "$log" >&2
  echo "run.sh: the build failed (its output is kept in $log)" >&2
  exit 1
fi
exec build/run/shell/luntar "$@"
