#!/usr/bin/env bash
# Opens the real window on $DISPLAY (ctest: the shared virtual X server) for 48 frames and saves its picture;
# with WxH, the picture (the window without --size: fitted to the display) must be that size.
# Usage: tests/window_screenshot.sh BINARY OUT.png [WxH]
set -euo pipefail
binary=$1
out=$2
want=${3:-}
mkdir -p "$(dirname "$out")"
rm -f "$out"
# A window run never starts a browser: what it would open goes to this file.
export TESSARIX_RECORD_LINKS="${TESSARIX_RECORD_LINKS:-${out%.*}-opened-links.txt}"
"$binary" --frames 48 --screenshot "$out"
test -s "$out"
if [ -n "$want" ]; then
    # A PNG's width and height: big-endian words at bytes 16 and 20.
    read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$out")
    [ "${w}x${h}" = "$want" ] || { echo "FAIL: the window opened at ${w}x${h}, not $want"; exit 1; }
fi
