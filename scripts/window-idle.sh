#!/usr/bin/env bash
# Measures the window's cost at rest under Xvfb: CPU seconds, wake-ups and frames shown while the main
# menu sits idle (once the logo has passed and the menu has settled), peak resident memory, and the
# time from process start to the first frame shown in the window (median of a few starts).
# Usage: scripts/window-idle.sh [binary] [idle seconds]   (default: build/release/src/tessarix, as ./play
# builds it, and 20 s)
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build/release/src/tessarix}"
idle="${2:-20}"
work="$(mktemp -d)"
# A window run never starts a browser: what it would open goes to this file.
export TESSARIX_RECORD_LINKS="${TESSARIX_RECORD_LINKS:-$work/opened-links.txt}"
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# Reports the first frame put on the screen (either drawing path) and ends the process there.
cat >"$work/firstframe.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
static void reached(void) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    long long now = (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
    const char* t0 = getenv("FIRSTFRAME_T0_NS");
    if (t0) fprintf(stderr, "first-frame-ms %.1f\n", (double)(now - atoll(t0)) / 1e6);
    _exit(0);
}
void SDL_RenderPresent(void* r) { (void)r; reached(); }
int SDL_UpdateWindowSurface(void* w) { (void)w; reached(); return 0; }
int SDL_UpdateWindowSurfaceRects(void* w, const void* rects, int n) { (void)w; (void)rects; (void)n; reached(); return 0; }
C
gcc -shared -fPIC -O2 -o "$work/firstframe.so" "$work/firstframe.c" -ldl

# Counts the frames put on the screen (a line each, to the file in PRESENT_LOG) and lets them through.
gcc -shared -fPIC -O2 -o "$work/count.so" tests/support/present_count.c -ldl

# A free display number, chosen by the server itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

echo "binary: $bin"
times=()
for i in 1 2 3 4 5 6 7; do
    t0=$(date +%s%N)
    out=$(FIRSTFRAME_T0_NS=$t0 LD_PRELOAD="$work/firstframe.so" "$bin" --data-dir "$work/data" 2>&1 | grep first-frame-ms || true)
    times+=("${out#first-frame-ms }")
done
printf 'first frame (ms, each start): %s\n' "${times[*]}"
printf 'first frame median (ms): %s\n' "$(printf '%s\n' "${times[@]}" | sort -n | sed -n 4p)"

cpu_ns() { # CPU time of every thread of a process, in nanoseconds
    local sum=0 f
    for f in /proc/"$1"/task/*/schedstat; do
        read -r run _ <"$f" || continue
        sum=$((sum + run))
    done
    echo "$sum"
}
: >"$work/shown"
PRESENT_LOG="$work/shown" LD_PRELOAD="$work/count.so" "$bin" --data-dir "$work/data" --trace-texts "$work/texts" \
    >/dev/null 2>&1 &
app=$!
# The logo passes; the main menu is up once its texts show, and settled once half a second passes
# without a frame shown.
for _ in $(seq 300); do
    grep -q '"Rate Game"' "$work/texts" 2>/dev/null && break
    sleep 0.05
done
grep -q '"Rate Game"' "$work/texts" || { echo "the main menu never showed" >&2; exit 1; }
last=-1
while [ "$(wc -l <"$work/shown")" != "$last" ]; do
    last=$(wc -l <"$work/shown")
    sleep 0.5
done
wakeups() { # one line per thread: id, voluntary switches (each one a sleep that ended), name
    local t
    for t in /proc/"$1"/task/*; do
        echo "${t##*/} $(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status" 2>/dev/null || echo 0) $(cat "$t/comm" 2>/dev/null)"
    done
}
f0=$(wc -l <"$work/shown")
c0=$(cpu_ns $app); wakeups $app >"$work/wake0"
sleep "$idle"
c1=$(cpu_ns $app); wakeups $app >"$work/wake1"
f1=$(wc -l <"$work/shown")
hwm=$(awk '/VmHWM/ {print $2}' /proc/$app/status)
rss=$(awk '/VmRSS/ {print $2}' /proc/$app/status)
llvm=$(grep -c -i llvm /proc/$app/maps || true)
gl=$(grep -c -E 'libGL|mesa|dri' /proc/$app/maps || true)
kill $app; wait $app 2>/dev/null || true
awk -v c=$((c1 - c0)) -v s="$idle" 'BEGIN { printf "idle main menu, CPU over %d s: %.3f s (%.2f %% of a core)\n", s, c / 1e9, c / 1e7 / s }'
echo "frames shown while idle: $((f1 - f0)) (before: $f0, logo and menu)"
# Wake-ups per second of each thread over the idle time (a thread that came or went counts from 0).
awk -v s="$idle" -v main="$app" 'NR == FNR { before[$1] = $2; next }
    { n = ($2 - before[$1]) / s; total += n; name = $3 ($1 == main ? " (main)" : "")
      line = line sprintf("%s %.1f, ", name, n) }
    END { sub(/, $/, "", line); printf "wake-ups per second at rest: %.1f in all (voluntary switches; by thread: %s)\n", total, line }' \
    "$work/wake0" "$work/wake1"
echo "peak resident: $((hwm / 1024)) MB (now $((rss / 1024)) MB); mappings of LLVM: $llvm, of GL/DRI: $gl"
