#!/usr/bin/env bash
# Plays the real window with real mouse events: on $DISPLAY (under ctest the shared virtual X server; the
# screen must hold the whole window), xdotool clicks from the main menu into the first level of every mode
# (Arcade unlocked on the way by a share, as a player does) and back to the menu through the pause window,
# then checks that the idle menu shows no new frames.
# Where to click comes from the game itself: a headless run at the same size walks the same steps and
# prints each button's centre (script command `where`). What the window shows comes from its text trace
# (--trace-texts), the level starts from the line the game logs for each; frames shown are counted at
# SDL_UpdateWindowSurface by a preloaded counter.
# Usage: tests/window_play.sh BINARY [WxH] [OUT_DIR]   exit 77: skipped (no xdotool or cc)
set -euo pipefail
bin=$1
size=${2:-540x960}
out=${3:-}
. "$(dirname "$0")/support/window_drive.sh"
need_tools xdotool cc
work=$(mktemp -d)
# A window run never starts a browser: what it would open goes to this file.
export TESSARIX_RECORD_LINKS="${TESSARIX_RECORD_LINKS:-$work/opened-links.txt}"
app=
headless=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$headless" ] && kill "$headless" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The steps, both runs alike: the button to click, the texts the window must show first (';' between
# them, '!' for a text that must be gone), and a line the game must have logged first.
steps=()
step() { steps+=("$1|$2|${3:-}"); }
level() { # $1: the mode id the game logs; leaves the level through the pause window's Menu
    step btnText00 "Play" "startLevel -- idLevel:0 mode:$1 "
    step buttonPause "!Play"
    step btnText01 "Resume;Menu"
}
step buttonPlay "Rate Game"
step buttonClassic "Action Plus"
level 0
modes=(buttonPuzzle buttonAction buttonActionPlus buttonQuest buttonChaos buttonLineUp)
for i in "${!modes[@]}"; do
    step buttonPlay "Rate Game"
    step "${modes[$i]}" "Action Plus"
    step 0 "40"
    level $((i + 1))
done
# Arcade is locked on a fresh data directory: the pop-up's first share only logs in, the second shares.
step buttonPlay "Rate Game"
step buttonArcade "Action Plus"
step btnFacebook "Share Tessarix"
step btnFacebook "Share Tessarix" "requestFacebookProfile:SUCCESS"
step buttonArcade "Action Plus;!Share Tessarix" "Successfully posted"
step 0 "40"
level 7
final="Rate Game"

# 1. Headless at the same size: the centre of every button, just before its tap.
{
    echo "wait 60"
    for s in "${steps[@]}"; do
        IFS='|' read -r name texts _ <<<"$s"
        IFS=';' read -ra want <<<"$texts"
        for t in "${want[@]}"; do [ "${t:0:1}" = "!" ] || echo "expect-text \"$t\""; done
        echo "where $name"
        echo "tap-name $name"
        echo "wait 12"
    done
    echo "expect-text \"$final\""
    echo "wait 24"
    echo "shot $work/headless.png"
} >"$work/steps.script"
# It runs while the window starts and shows its logo.
"$bin" --headless --size "$size" --services simulated --data-dir "$work/headless-data" \
    --script "$work/steps.script" >"$work/where.txt" 2>"$work/headless.log" &
headless=$!

# 2. The window.
cc -shared -fPIC -O2 -o "$work/count.so" "$(dirname "$0")/support/present_count.c" -ldl
: >"$work/shown"
PRESENT_LOG="$work/shown" LD_PRELOAD="$work/count.so" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:verify_asan_link_order=0" \
    "$bin" --size "$size" --services simulated --data-dir "$work/window-data" --trace-texts "$work/texts" --verbose \
    --screenshot "$work/window.png" >"$work/window.log" 2>&1 &
app=$!

fail() {
    echo "FAIL: $1"
    echo "--- last texts the window showed:"
    tail -3 "$work/texts" 2>/dev/null || true
    echo "--- end of the window's log:"
    tail -15 "$work/window.log"
    exit 1
}
# The latest line of the text trace holds every wanted text (and none of the '!' ones).
showing() {
    local line t
    line=$(tail -1 "$work/texts" 2>/dev/null) || return 1
    IFS=';' read -ra want <<<"$1"
    for t in "${want[@]}"; do
        if [ "${t:0:1}" = "!" ]; then
            [[ $line == *"\"${t:1}"* ]] && return 1
        else
            [[ $line == *"\"$t"* ]] || return 1
        fi
    done
    return 0
}
code=0
wait "$headless" || code=$?
headless=
if [ "$code" -ne 0 ]; then
    echo "FAIL: the headless run of the steps failed:"
    grep -E '^tessarix:' "$work/headless.log" || tail -5 "$work/headless.log"
    exit 1
fi
mapfile -t where < <(grep '^where ' "$work/where.txt")
[ ${#where[@]} -eq ${#steps[@]} ] || fail "the headless run placed ${#where[@]} of ${#steps[@]} buttons"
within 'win=$(xdotool search --all --pid "$app" --name "^Tessarix$" 2>/dev/null | head -1); [ -n "$win" ]' 200 ||
    fail "no window appeared"
for i in "${!steps[@]}"; do
    IFS='|' read -r name texts logged <<<"${steps[$i]}"
    read -r _ _ x y <<<"${where[$i]}"
    within "showing '$texts'" 300 || fail "step $((i + 1)) ($name): the window never showed \"$texts\""
    if [ -n "$logged" ]; then
        within "grep -qF -- '$logged' '$work/window.log'" 300 ||
            fail "step $((i + 1)) ($name): the game never logged \"$logged\""
    fi
    settle
    xdotool mousemove --window "$win" "$x" "$y" click 1
done
within "showing '$final'" 300 || fail "the window never came back to the main menu"
for mode in 0 1 2 3 4 5 6 7; do
    grep -qF "startLevel -- idLevel:0 mode:$mode " "$work/window.log" || fail "no level of mode $mode started"
done

# 3. The idle menu: once settled, three seconds without a single new frame.
settle
before=$(shown)
sleep 3
idle=$(($(shown) - before))
[ "$idle" -eq 0 ] || fail "the idle main menu showed $idle frames in 3 s"

# 4. Closed as a window manager would: the run ends cleanly and the picture matches the headless one.
close_window
cmp -s "$work/window.png" "$work/headless.png" ||
    fail "the window's main menu differs from the headless one at $size"
if [ -n "$out" ]; then
    mkdir -p "$out"
    cp "$work/window.png" "$out/window_menu_after_play_$size.png"
fi
echo "ok: ${#steps[@]} clicks at $size reached a level of all eight modes; $(shown) frames shown, none while idle"
