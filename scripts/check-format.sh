#!/usr/bin/env bash
# Checks that every C++ file tracked by git is laid out as .clang-format
# says: lists the files that are not, with the number of lines clang-format
# would change in each, and ends with status 1.
#
#   scripts/check-format.sh          # check
#   scripts/check-format.sh --diff   # also show what would change
#   scripts/check-format.sh --fix    # format those files in place
#
# Layouts differ between clang-format versions: the reference is the one of
# the Debian release the set-up installs (clang-format 14 on Debian 12).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-check}
case $mode in
  check | --diff | --fix) ;;
  *)
    echo "usage: scripts/check-format.sh [--diff | --fix]" >&2
    exit 2
    ;;
esac

scripts/setup.sh check-format
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
((${#files[@]} > 0)) || { echo "check-format: no tracked C++ files" >&2; exit 1; }

if [[ $mode == --fix ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$(nproc)" clang-format -i --style=file --
  echo "check-format: formatted ${#files[@]} files with $(clang-format --version)"
  exit 0
fi

unformatted=0
changed_lines=0
for file in "${files[@]}"; do
  changes=$(clang-format --style=file -- "$file" | diff -u "$file" - || true)
  [[ -n $changes ]] || continue
  count=$(grep -vE '^(---|\+\+\+) ' <<<"$changes" | grep -cE '^[-+]' || true)
  echo "not formatted: $file ($count lines)"
  [[ $mode == --diff ]] && printf '%s\n' "$changes"
  unformatted=$((unformatted + 1))
  changed_lines=$((changed_lines + count))
done

if ((unformatted > 0)); then
  echo "check-format: $unformatted of ${#files[@]} files not formatted ($changed_lines lines removed or added);" \
       "scripts/check-format.sh --fix formats them"
  exit 1
fi
echo "check-format: all ${#files[@]} files formatted"
