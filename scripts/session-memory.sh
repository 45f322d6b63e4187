#!/usr/bin/env bash
# Peak resident memory of the Release game through whole sessions of play, headless on the virtual
# clock, and how it grows across them. One round: the main menu; a level of each of the eight modes
# (level 1, the instructions' Play, 15 s of play with a tap every 2.5 s, then Pause and Menu); an
# Action level played fast to Level Complete, Next, the next level left alone to Game Over, a name
# entered, the high scores, back to the menu. The rounds run one after another in one process on one
# data directory, so a leak shows as resident memory climbing from round to round, where a steady
# game levels off after the first. The taps assume a portrait screen the board spans (9:16).
# Usage: scripts/session-memory.sh [binary] [rounds] [size]   (default: build/release/src/tessarix, 3, 720x1280)
# Build first: cmake --preset release && cmake --build --preset release
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build/release/src/tessarix}"
rounds="${2:-3}"
size="${3:-720x1280}"
[[ -x "$bin" ]] || { echo "no game binary at $bin (build the release preset first)" >&2; exit 2; }
work="$(mktemp -d)"
# A window run never starts a browser: what it would open goes to this file.
export TESSARIX_RECORD_LINKS="${TESSARIX_RECORD_LINKS:-$work/opened-links.txt}"
trap '[[ -n "${KEEP_WORK:-}" ]] || rm -rf "$work"' EXIT

width="${size%x*}"
script="$work/session.script"
frames=0
marks=0
emit() { echo "$*" >>"$script"; }
wait_frames() { emit "wait $1"; frames=$((frames + $1)); }
tap_name() { emit "tap-name $1"; wait_frames "${2:-2}"; }
# A marker the sampler sees appear: its name holds the round, the frame count and what just ended.
mark() {
    marks=$((marks + 1))
    emit "shot $work/mark-$(printf %03d $marks)-r$1-f$frames-$2.png"
}
# Taps walking over the bottom three rows of the fifteen-column board, one every $2 frames, $1 taps;
# below the window of the level's end, so that a tap after it never presses its Next.
play_taps() {
    local slot=$((width / 15)) top i c r
    top=$((slot * 15 - slot / 2)) # centre of the bottom row: the board is square, at the top
    for ((i = 0; i < $1; i++)); do
        c=$(((i * 7) % 15))
        r=$((i % 3))
        emit "tap $((slot / 2 + slot * c)) $((top - slot * r))"
        wait_frames "$2"
    done
}

: >"$script"
wait_frames 60
emit 'expect-text "Rate Game"'
mark 0 menu
for ((round = 1; round <= rounds; round++)); do
    for mode in Classic Puzzle Action ActionPlus Quest Chaos LineUp Arcade; do
        tap_name buttonPlay
        tap_name "button$mode"
        [[ $mode == Classic ]] || { emit 'expect-text "40"'; tap_name 0 3; }
        tap_name btnText00
        # Few enough taps that no level is won on the way.
        play_taps 6 60
        tap_name buttonPause
        tap_name btnText01
        emit 'expect-text "Rate Game"'
        mark "$round" "$mode"
    done
    # Action played fast is won; the next level, left alone, runs out of time.
    tap_name buttonPlay
    tap_name buttonAction
    tap_name 0 3
    tap_name btnText00
    play_taps 300 4
    emit 'expect-text "Level Complete"'
    mark "$round" levelComplete
    tap_name btnText00 3
    tap_name btnText00
    wait_frames 1500
    emit 'expect-text "Game Over"'
    mark "$round" gameOver
    emit "type \"R$round\""
    emit "key 13"
    wait_frames 3
    emit 'expect-text "High Scores"'
    mark "$round" highScores
    tap_name btnText00
    emit 'expect-text "Rate Game"'
    mark "$round" menu
done

# The outside services stay absent, so no ad stands between a level's choice and its play; Arcade is
# unlocked in the store beforehand, as a share would leave it.
mkdir -p "$work/data"
echo '{"unlockArcade":[true]}' >"$work/data/ManagerIAP.json"

# The sampler: resident memory and its peak so far (VmRSS, VmHWM) every 50 ms, with the number of
# markers that have appeared by then.
samples="$work/samples"
: >"$samples"
/usr/bin/time -f '%M' -o "$work/maxrss" \
    "$bin" --headless --size "$size" --seed 5 --data-dir "$work/data" --script "$script" \
    >"$work/out.log" 2>&1 &
runner=$!
sleep 0.05
app=$(pgrep -P "$runner" | head -1 || true)
while kill -0 "$runner" 2>/dev/null; do
    if [[ -n "$app" && -r /proc/$app/status ]]; then
        mem=$(awk '/^VmRSS/ {r = $2} /^VmHWM/ {h = $2} END {if (r) print r, h}' /proc/"$app"/status 2>/dev/null || true)
        n=$(find "$work" -maxdepth 1 -name 'mark-*.png' | wc -l)
        [[ -n "$mem" ]] && echo "$n $mem" >>"$samples"
    fi
    sleep 0.05
done
code=0
wait "$runner" || code=$?
if ((code != 0)); then
    echo "the session failed (exit $code):" >&2
    grep '^tessarix:' "$work/out.log" >&2 || tail -5 "$work/out.log" >&2
    exit 1
fi

echo "binary: $bin, $rounds rounds at $size, $frames frames (virtual $((frames / 24)) s)"
echo "peak resident (whole run): $(($(cat "$work/maxrss") / 1024)) MB"
printf '%-6s %-14s %8s %10s %14s\n' round "phase ends" frame "RSS MB" "peak so far MB"
# For each marker, the first sample taken once it existed: resident memory and the peak up to then.
mapfile -t names < <(find "$work" -maxdepth 1 -name 'mark-*.png' -printf '%f\n' | sort)
table="$work/table"
i=0
for name in "${names[@]}"; do
    i=$((i + 1))
    IFS=- read -r _ _ r f label <<<"${name%.png}"
    awk -v k="$i" -v r="${r#r}" -v f="${f#f}" -v l="$label" '
        $1 >= k && !got { rss = $2; hwm = $3; got = 1 }
        { last = $2; lasthwm = $3 }
        END { if (!got) { rss = last; hwm = lasthwm }; printf "%-6s %-14s %8d %10.1f %14.1f\n", r, l, f, rss / 1024, hwm / 1024 }' "$samples"
done | tee "$table"
# Growth: resident memory back at the menu after each round, and from the first round to the last.
awk '$2 == "menu" && $1 > 0 { end[$1] = $4; n = $1; list = list sprintf(" %.1f", $4) }
     END { if (n) printf "at the menu after each round (MB):%s; round 1 to round %d: %+.1f MB\n", list, n, end[n] - end[1] }' "$table"
echo "samples: $(wc -l <"$samples") (every 50 ms)"
