# shellcheck shell=bash
# What the window drives (tests/window_play.sh, tests/window_resize.sh) share. Sourced; the script sets
# `work` (its temporary directory, where `shown` gets a line per frame shown), `app` (the window's
# process, once started) and defines `fail MESSAGE`.

# Exit 77 (skipped) unless every tool named is installed.
need_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is missing (scripts/deps.sh installs it)"
            exit 77
        fi
    done
}

# Frames the window has shown so far.
shown() { wc -l <"$work/shown"; }

# Waits (in steps of 50 ms, at most $2 of them) until the command succeeds.
within() {
    local n=$2
    until eval "$1"; do
        if [ -n "${app:-}" ]; then kill -0 "$app" 2>/dev/null || fail "the window ended early"; fi
        n=$((n - 1))
        [ "$n" -gt 0 ] || return 1
        sleep 0.05
    done
}

# The screen has settled: no frame shown for 150 ms (a level keeps moving: then after 2 s anyway).
settle() {
    local last quiet=0 n=0 now
    last=$(shown)
    while [ $quiet -lt 3 ] && [ $n -lt 40 ]; do
        sleep 0.05
        now=$(shown)
        if [ "$now" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0; last=$now; fi
        n=$((n + 1))
    done
}

# Closes the window as a window manager would (SIGTERM): the run must end cleanly, with exit code 0 and
# no sanitizer report in $work/window.log.
close_window() {
    local code=0
    kill -TERM "$app"
    wait "$app" || code=$?
    app=
    [ "$code" -eq 0 ] || fail "the window exited with code $code"
    if grep -qE 'ERROR: AddressSanitizer|runtime error:' "$work/window.log"; then fail "a sanitizer report"; fi
}
