#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when some are missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libcairo2-dev libpango1.0-dev librsvg2-dev libpugixml-dev nlohmann-json3-dev
  libcurl4-openssl-dev libpng-dev libjpeg62-turbo-dev
  fonts-league-spartan fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb xauth xdotool
)
# What was verified last: the package list and the state of dpkg's database, which changes with every
# install or removal. While both are the same, nothing needs asking again.
stamp="$(dirname "$0")/../build/deps.stamp"
status=/var/lib/dpkg/status
verified="${packages[*]} $(stat -c '%Y %s' "$status" 2>/dev/null || echo none)"
if [[ -r "$stamp" && "$(<"$stamp")" == "$verified" ]]; then
  exit 0
fi
# One query for them all: a line "NAME ii" for each one installed.
installed=$'\n'"$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${packages[@]}" 2>/dev/null || true)"
missing=()
for p in "${packages[@]}"; do
  [[ "$installed" == *$'\n'"$p ii"* ]] || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  mkdir -p "$(dirname "$stamp")" && echo "$verified" >"$stamp" || true
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    SUDO=sudo
  else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
else
  SUDO=
fi
echo "Installing: ${missing[*]}" >&2
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
