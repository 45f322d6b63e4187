#!/usr/bin/env bash
# Opens the real window on $DISPLAY (ctest: the shared virtual X server) for 48 frames and saves its picture.
set -euo pipefail
binary=$1
out=$2
mkdir -p "$(dirname "$out")"
rm -f "$out"
"$binary" --frames 48 --screenshot "$out"
test -s "$out"
