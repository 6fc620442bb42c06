#!/usr/bin/env bash
# Fails, and shows what mandoc says, unless mandoc -Tlint passes every page
# given without a single message.
#
#   tests/man/lint_test.sh PAGE...
set -euo pipefail

if ! command -v mandoc >/dev/null 2>&1; then
  echo "mandoc is not installed; scripts/setup.sh test installs it" >&2
  exit 1
fi
(($# > 0)) || { echo "usage: lint_test.sh PAGE..." >&2; exit 2; }
status=0
messages=$(mandoc -Tlint -W style "$@" 2>&1) || status=$?
if [[ -n $messages || $status != 0 ]]; then
  printf '%s\n' "$messages"
  echo "mandoc -Tlint: exit status $status" >&2
  exit 1
fi
echo "mandoc -Tlint: $# pages, no messages"
