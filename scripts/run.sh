#!/usr/bin/env bash
# Sets up, builds and starts Luntar 1; arguments go to luntar.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
cmake --preset release >/dev/null
# Quiet when the build works; its whole output when it does not.
log=build/release/run-build.log
if ! cmake --build --preset release --target luntar >"$log" 2>&1; then
  cat "$log" >&2
  echo "run.sh: the build failed (its output is kept in $log)" >&2
  exit 1
fi
exec build/release/shell/luntar "$@"
