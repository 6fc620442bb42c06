#!/usr/bin/env bash
# Sets up, builds and starts Luntar 1.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/cli/luntar-dates "$(date +%Y)"
