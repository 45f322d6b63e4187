#!/usr/bin/env bash
# The virtual X server that every window test of one ctest run shares (a ctest fixture).
#   tests/xvfb.sh start DIR [WxH]   starts Xvfb on a display it picks itself (-displayfd: no race with
#                                   other servers starting and stopping), writes DIR/display and DIR/pid
#   tests/xvfb.sh run DIR CMD...    runs CMD with DISPLAY set to that server
#   tests/xvfb.sh stop DIR          stops it
set -euo pipefail
action=$1
dir=$2
shift 2

# The server of DIR/pid if it is still our Xvfb (a run cut short leaves its files behind).
running() {
    local pid
    pid=$(cat "$dir/pid" 2>/dev/null) || return 1
    [ -n "$pid" ] && tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q '^Xvfb ' && echo "$pid"
}

stop() {
    local pid n
    if pid=$(running); then
        kill "$pid" 2>/dev/null || true
        for n in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -f "$dir/display" "$dir/pid"
}

case $action in
start)
    size=${1:-1280x1440}
    stop
    mkdir -p "$dir"
    # Its output goes to a file: ctest waits for a test's pipes to close, and the server outlives this script.
    # -noreset: the server would otherwise reset whenever its last client goes, refusing the next
    # window that connects during the reset.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$dir/display.new" >"$dir/xvfb.log" 2>&1 </dev/null &
    echo $! >"$dir/pid"
    for _ in $(seq 200); do
        [ -s "$dir/display.new" ] && break
        kill -0 "$(cat "$dir/pid")" 2>/dev/null || break
        sleep 0.05
    done
    if ! [ -s "$dir/display.new" ]; then
        echo "FAIL: Xvfb did not start:"
        cat "$dir/xvfb.log"
        stop
        exit 1
    fi
    # Written whole, so a reader never sees half a number.
    mv "$dir/display.new" "$dir/display"
    echo "Xvfb on :$(cat "$dir/display") (pid $(cat "$dir/pid"), screen $size)"
    ;;
run)
    if ! [ -s "$dir/display" ] || ! running >/dev/null; then
        echo "FAIL: no virtual X server in $dir (the window tests start one: ctest -R window.)"
        exit 1
    fi
    DISPLAY=":$(cat "$dir/display")"
    export DISPLAY
    exec "$@"
    ;;
stop) stop ;;
*)
    echo "usage: tests/xvfb.sh start|run|stop DIR ..." >&2
    exit 2
    ;;
esac
