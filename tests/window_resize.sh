#!/usr/bin/env bash
# The window resized and full screen, with real events on $DISPLAY (under ctest the shared virtual X
# server, which has no window manager): for each of 800x700, 300x500 and 1000x1000 (xdotool windowsize)
# and full screen (F11, then Alt+Enter back, then F11 again), a window opened at 540x960 must redraw at
# once, and a click on the main menu's Play, placed through the letterbox, must open the mode choice. The
# picture the window then shows must be the whole stage scaled to fit, centred, with bars around it
# (letterbox_check compares it with the same screen of a headless run).
# Usage: tests/window_resize.sh BINARY LETTERBOX_CHECK [OUT_DIR]   exit 77: skipped (no xdotool or cc)
set -euo pipefail
bin=$1
check=$2
out=${3:-}
. "$(dirname "$0")/support/window_drive.sh"
need_tools xdotool cc
stage_w=540
stage_h=960
work=$(mktemp -d)
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: ${shape:+$shape: }$1"
    [ -f "$work/window.log" ] && { echo "--- end of the window's log:"; tail -15 "$work/window.log"; }
    exit 1
}
showing() { [[ $(tail -1 "$work/texts" 2>/dev/null) == *"\"$1\""* ]]; }
geometry() { xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p'; }

# The stage's view: where Play is, and the mode choice it opens, from a headless run at the stage's size.
cat >"$work/steps.script" <<EOF
wait 60
expect-text "Rate Game"
where buttonPlay
tap-name buttonPlay
wait 48
expect-text "Action Plus"
shot $work/modes.png
EOF
"$bin" --headless --size ${stage_w}x${stage_h} --services simulated --data-dir "$work/headless-data" \
    --script "$work/steps.script" >"$work/where.txt" 2>"$work/headless.log" ||
    fail "the headless run failed: $(grep -E '^tessarix:' "$work/headless.log" || tail -3 "$work/headless.log")"
read -r _ _ play_x play_y < <(grep '^where buttonPlay ' "$work/where.txt")

cc -shared -fPIC -O2 -o "$work/count.so" "$(dirname "$0")/support/present_count.c" -ldl
screen=$(xdotool getdisplaygeometry | tr ' ' x)
for shape in 800x700 300x500 1000x1000 full; do
    rm -rf "$work/window-data" "$work/window.png"
    : >"$work/shown"
    : >"$work/texts"
    PRESENT_LOG="$work/shown" LD_PRELOAD="$work/count.so" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:verify_asan_link_order=0" \
        "$bin" --size ${stage_w}x${stage_h} --services simulated --data-dir "$work/window-data" \
        --trace-texts "$work/texts" --screenshot "$work/window.png" >"$work/window.log" 2>&1 &
    app=$!
    within 'win=$(xdotool search --all --pid "$app" --name "^Tessarix$" 2>/dev/null | head -1); [ -n "$win" ]' 200 ||
        fail "no window appeared"
    within 'showing "Rate Game"' 300 || fail "the window never showed the main menu"
    settle
    before=$(shown)
    if [ "$shape" = full ]; then
        xdotool windowfocus "$win"
        xdotool key F11
        within '[ "$(geometry)" = "$screen" ]' 100 || fail "F11 left the window at $(geometry), not $screen"
        xdotool key alt+Return
        within '[ "$(geometry)" = "${stage_w}x${stage_h}" ]' 100 || fail "Alt+Enter left the window at $(geometry)"
        xdotool key F11
        within '[ "$(geometry)" = "$screen" ]' 100 || fail "F11 again left the window at $(geometry)"
        size=$screen
    else
        size=$shape
        xdotool windowsize "$win" "${size%x*}" "${size#*x}"
        within '[ "$(geometry)" = "$size" ]' 100 || fail "the window stayed at $(geometry), not $size"
    fi
    # The idle menu shows nothing new by itself: a frame now is the redraw for the new size.
    within '[ "$(shown)" -gt "$before" ]' 40 || fail "the window did not redraw after the resize"
    settle
    read -r x y < <("$check" where "${size%x*}" "${size#*x}" $stage_w $stage_h "$play_x" "$play_y")
    xdotool mousemove --window "$win" "$x" "$y" click 1
    within 'showing "Action Plus"' 300 || fail "a click on Play at $x,$y did not open the mode choice"
    # The headless picture was taken two seconds after its tap.
    sleep 2
    settle
    close_window
    "$check" picture "$work/window.png" "$work/modes.png" || fail "the window does not show the whole stage letterboxed"
    if [ -n "$out" ]; then
        mkdir -p "$out"
        name=window_resized_$size
        [ "$shape" = full ] && name=window_full_screen_$size
        cp "$work/window.png" "$out/$name.png"
    fi
done
echo "ok: resized to 800x700, 300x500, 1000x1000 and full screen ($screen): letterboxed, Play reached each time"
