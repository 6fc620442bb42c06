#!/usr/bin/env bash
# Sets up, builds and starts Luntar 1.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
exec build/release/shell/luntar "$@"
