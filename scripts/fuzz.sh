#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target, sharing the given time.
#
#   scripts/fuzz.sh            # 60 seconds in all: the short pass for CI
#   scripts/fuzz.sh 3600       # an hour in all
#   FUZZ_JOBS=8 scripts/fuzz.sh 3600   # each target in 8 parallel processes
#   FUZZ_BUILD_DIR=/tmp/fuzz scripts/fuzz.sh   # build elsewhere than build/fuzz
#
# Each target starts from its committed seeds (fuzz/corpus/<name>/) and keeps
# what it finds in build/fuzz/corpus/<name>/, so a later run goes on from
# there. A failing input is saved in build/fuzz/artifacts/ and the script
# ends with status 1. Needs clang with libFuzzer: as root the packages are
# installed; otherwise the script prints the apt-get line and stops.
set -euo pipefail
cd "$(dirname "$0")/.."

total_seconds=${1:-60}
jobs=${FUZZ_JOBS:-1}
if ! [[ $total_seconds =~ ^[0-9]+$ ]] || ((total_seconds < 1)); then
  echo "usage: scripts/fuzz.sh [seconds]" >&2
  exit 2
fi

scripts/setup.sh fuzz

declare -A seeds=([luntar_dates_fuzz]=dates [program_fuzz]=program [terminal_input_fuzz]=terminal_input)
declare -A max_len=([luntar_dates_fuzz]=256 [program_fuzz]=2048 [terminal_input_fuzz]=1024)

build=${FUZZ_BUILD_DIR:-build/fuzz}
cmake --preset fuzz -B "$build" >/dev/null
# Without libFuzzer the targets would only replay their seeds and pass.
if ! grep -q '^LUNTAR_HAVE_LIBFUZZER:INTERNAL=1$' "$build/CMakeCache.txt"; then
  echo "fuzz: $(grep '^CMAKE_CXX_COMPILER:' "$build/CMakeCache.txt" | cut -d= -f2) links no libFuzzer" \
       "(see $build/CMakeFiles/CMakeConfigureLog.yaml)" >&2
  exit 1
fi
cmake --build "$build" --target luntar_fuzzers

mapfile -t targets < <(printf '%s\n' "${!seeds[@]}" | sort)

per_target=$((total_seconds / ${#targets[@]}))
((per_target > 0)) || per_target=1
mkdir -p "$build/artifacts"

failed=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/${seeds[$target]}"
  mkdir -p "$corpus"
  # A run that takes 20 s is a hang: every input here finishes in milliseconds.
  options=(-max_total_time="$per_target" -max_len="${max_len[$target]}" -timeout=20
           -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1)
  [[ -f fuzz/${seeds[$target]}.dict ]] && options+=(-dict="fuzz/${seeds[$target]}.dict")
  ((jobs > 1)) && options+=(-fork="$jobs")
  echo "== $target: $per_target s"
  # New inputs go to the first folder; the committed seeds stay untouched.
  if ! "$build/fuzz/$target" "${options[@]}" "$corpus" "fuzz/corpus/${seeds[$target]}"; then
    failed+=("$target")
  fi
done

if ((${#failed[@]} > 0)); then
  echo "fuzz: FAILED: ${failed[*]} (inputs in $build/artifacts/)"
  echo "fuzz: $((${#targets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets, ${per_target} s each"
echo "fuzz: ${#targets[@]} passed, 0 failed"
