#!/usr/bin/env bash
# Opens the real window under a virtual X server for 48 frames and saves its picture.
set -euo pipefail
binary=$1
out=$2
mkdir -p "$(dirname "$out")"
rm -f "$out"
# A window run never starts a browser: what it would open goes to this file.
export TESSARIX_RECORD_LINKS="${TESSARIX_RECORD_LINKS:-${out%.*}-opened-links.txt}"
xvfb-run -a -s "-screen 0 1280x1024x24" "$binary" --frames 48 --screenshot "$out"
test -s "$out"
