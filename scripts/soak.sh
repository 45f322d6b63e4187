#!/usr/bin/env bash
# The long soak, by hand: random taps and keys across every screen of the real game, headless, under
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer (the debug-asan build; the same test
# ./test runs short). One process per seed, at most $SOAK_JOBS at once (default 3).
# Usage: scripts/soak.sh [actions] [seeds...]     (default: 100000 actions on seeds 1 2 3)
# Also from the environment: TESSARIX_SOAK_ACTIONS, TESSARIX_SOAK_SEEDS ("1 2 3"), SOAK_JOBS, SOAK_BUILD=0
# (no build first), SOAK_BIN (the test program) and SOAK_LOGS (where the logs go).
# A failure names its seed and action; TESSARIX_SOAK_VERBOSE=1 prints every action of a replay.
set -euo pipefail
cd "$(dirname "$0")/.."
actions="${1:-${TESSARIX_SOAK_ACTIONS:-100000}}"
[ $# -gt 0 ] && shift
if [ $# -gt 0 ]; then seeds=("$@"); else read -r -a seeds <<<"${TESSARIX_SOAK_SEEDS:-1 2 3}"; fi
jobs="${SOAK_JOBS:-3}"
case "$actions" in '' | *[!0-9]*) echo "soak: the action count must be a number, not \"$actions\"" >&2; exit 2 ;; esac
for s in "${seeds[@]}"; do
  case "$s" in '' | *[!0-9]* | 0) echo "soak: a seed must be a positive number, not \"$s\"" >&2; exit 2 ;; esac
done

bin=${SOAK_BIN:-build/debug-asan/tests/game_tests}
if [ "${SOAK_BUILD:-1}" = 1 ]; then
  cmake --preset debug-asan >/dev/null
  cmake --build --preset debug-asan --target game_tests -j "${SOAK_BUILD_JOBS:-4}" >/dev/null
fi
logs=${SOAK_LOGS:-build/debug-asan/soak}
mkdir -p "$logs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Stores live in a fresh temporary directory per run; the player's own are never touched.
export XDG_DATA_HOME="$PWD/$logs/home"
# No soak starts a browser: an address that gets past the runtime's record goes to this file.
export TESSARIX_RECORD_LINKS="${TESSARIX_RECORD_LINKS:-$PWD/$logs/opened-links.txt}"

run() {
  local seed=$1 log="$logs/seed$1.log" start end rc=0
  start=$(date +%s)
  TESSARIX_SOAK_SEED=$seed TESSARIX_SOAK_ACTIONS=$actions \
    "$bin" --gtest_filter="Seeds/SoakRun.*" >"$log" 2>&1 || rc=$?
  end=$(date +%s)
  # A sanitizer's report, even one that let the process go on, fails the run.
  if [ "$rc" = 0 ] && grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: .*Sanitizer" "$log"; then rc=1; fi
  local summary
  summary=$(grep -m1 "^soak seed" "$log" || echo "soak seed $seed: no summary")
  if [ "$rc" = 0 ]; then
    echo "PASS ($((end - start)) s) $summary"
  else
    echo "FAIL ($((end - start)) s, exit $rc) $summary; log: $log"
    grep -E "^soak: died|Failure|never reached|mode never|stuck|ERROR:|runtime error:|SUMMARY:" "$log" | head -20 | sed 's/^/  /'
  fi
  return "$rc"
}

echo "soak: $actions actions on seeds ${seeds[*]} ($jobs at once), logs in $logs"
rm -f "$logs"/seed*.rc
for s in "${seeds[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  (rc=0; run "$s" || rc=$?; echo "$rc" >"$logs/seed$s.rc") &
done
wait
status=0
for s in "${seeds[@]}"; do [ "$(cat "$logs/seed$s.rc" 2>/dev/null)" = 0 ] || status=1; done
exit "$status"
