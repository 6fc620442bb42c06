#!/usr/bin/env bash
# Builds the release preset and soaks the real program in tmux with random
# keys and random bytes for some minutes (default 3), checking that it stays
# responsive and that its memory stays flat. See tests/soak/soak.sh for the settings.
#
#   scripts/soak.sh            # 3 minutes
#   scripts/soak.sh 30         # half an hour
#   SOAK_BUILD_DIR=/tmp/release SOAK_SEED=42 scripts/soak.sh 5
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=${1:-3}
if ! [[ $minutes =~ ^[0-9]+$ ]] || ((minutes < 1)); then
  echo "usage: scripts/soak.sh [minutes]" >&2
  exit 2
fi

scripts/setup.sh soak
build=${SOAK_BUILD_DIR:-build/release}
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" --target luntar
exec tests/soak/soak.sh "$build/shell/luntar" "$minutes"
