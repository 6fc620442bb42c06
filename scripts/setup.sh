#!/usr/bin/env bash
# Makes sure the Debian packages the build and the tests need are present,
# with any further packages named on the command line (scripts/setup.sh clang).
# As root it installs what is missing; otherwise it prints the apt-get line and stops.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libncurses-dev tmux ncurses-term locales
          # luntar-dates' output read by the tools users read it with
          hebcal jq python3 python3-icalendar khal mandoc
          "$@")

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Luntar 1 needs these Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
