#!/usr/bin/env bash
# Peak resident memory and wall time of the Release game started on hostile store files: a 100 MB
# name in HighScores.json, a 100 MB GoogleAnalyticsData.json (a counter list of 50 million entries)
# and a million rows of high scores, and the same kinds just under the 1 MiB cap, each in a data
# directory of its own, next to an empty one. A run is headless with the outside packages simulated
# (so that analytics counts): the main menu, the high scores (Classic, whose table holds the hostile
# rows), back to the menu. The files are made under the temporary directory and removed afterwards.
# Usage: scripts/hostile-stores.sh [binary]   (default: build/release/src/tessarix)
# Build first: cmake --preset release && cmake --build --preset release
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build/release/src/tessarix}"
[[ -x "$bin" ]] || { echo "no game binary at $bin (build the release preset first)" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "this needs /usr/bin/time (Debian package time)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/high-scores.script" <<'EOF'
wait 60
tap-name buttonHighScores
wait 24
tap-name btnText00
wait 12
EOF

python3 - "$work" <<'EOF'
import os, sys
work = sys.argv[1]
def rows(first):
    return [first] + ['{"name":"Empty","score":0}'] * 9
def write(case, name, chunks):
    os.makedirs(os.path.join(work, case), exist_ok=True)
    with open(os.path.join(work, case, name), "w") as f:
        for c in chunks:
            f.write(c)
os.makedirs(os.path.join(work, "empty"), exist_ok=True)
mb = 1024 * 1024
# One name of 100 MB at the top of the Classic table.
write("name-100MB", "HighScores.json",
      ['{"Mode0":[{"name":"'] + ["N" * mb] * 100 + ['","score":900}', "," + ",".join(rows("")[1:]), "]}"])
# The counter of the launches, a list of 50 million entries after its count.
write("analytics-100MB", "GoogleAnalyticsData.json",
      ['{"Start_Session_Count":[1'] + [",0" * (mb // 2)] * 100 + ["]}"])
# The same just under the 1 MiB a store file may hold: what is read has to be cut to size.
write("name-1MB", "HighScores.json",
      ['{"Mode0":[{"name":"', "N" * 1000000, '","score":900},', ",".join(rows("")[1:]), "]}"])
write("analytics-1MB", "GoogleAnalyticsData.json", ['{"Start_Session_Count":[1', ",0" * 500000, "]}"])
write("rows-30k", "HighScores.json",
      ['{"Mode0":[', ",".join('{"name":"Ann","score":%d}' % (30000 - i) for i in range(30000)), "]}"])
# A million rows in the Classic table.
row = '{"name":"Ann","score":%d},'
write("rows-1M", "HighScores.json",
      ['{"Mode0":['] + ["".join(row % (1000000 - i) for i in range(k, k + 10000)) for k in range(0, 1000000, 10000)]
      + ['{"name":"Ann","score":0}]}'])
EOF

printf '%-16s %10s %12s %10s  %s\n' case "size MB" "peak RSS MB" "wall s" "exit"
for case in empty name-1MB analytics-1MB rows-30k name-100MB analytics-100MB rows-1M; do
    dir="$work/$case"
    size=$(du -sb "$dir" | awk '{printf "%.1f", $1 / 1048576}')
    code=0
    /usr/bin/time -v -o "$work/time.txt" "$bin" --headless --services simulated --data-dir "$dir" --script "$work/high-scores.script" \
        >"$work/$case.out" 2>"$work/$case.err" || code=$?
    rss=$(awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' "$work/time.txt")
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; printf "%.2f", s}' "$work/time.txt")
    printf '%-16s %10s %12s %10s  %s\n' "$case" "$size" "$rss" "$wall" "$code"
    rm -rf "$dir"
done
