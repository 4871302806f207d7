#!/usr/bin/env bash
# Starts the built game program headless on a copy of the sample data, sends
# it SIGTERM (a desktop logging out), then SIGINT (Ctrl-C), and checks that
# each time it ends within 10 seconds through its usual shut-down: exit code
# 0 and the heap table in its log. The SIGINT run also has no usable sound
# device (ALSA asked for a device that does not exist): the game then plays
# silently and the sound libraries' complaints stay off the terminal.
#
#   ends_on_signal.sh <game program> <data folder>
set -uo pipefail
game=$(realpath "$1")
data=$(realpath "$2")
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
cp -R "$data" "$run/data"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Waits up to $2 seconds for the file $1 to hold the text $3.
wait_for_line() {
    local deadline=$((SECONDS + $2))
    while [ "$SECONDS" -lt "$deadline" ]; do
        grep -qF -- "$3" "$1" 2>/dev/null && return 0
        sleep 0.2
    done
    return 1
}

# One session ended by the signal $1; the remaining arguments are its
# environment.
session() {
    local signal=$1
    shift
    rm -f "$run/log.txt" "$run/stderr.txt"
    (cd "$run" && exec env "$@" "$game") 2>"$run/stderr.txt" >/dev/null &
    local pid=$!
    # The window and the graphics device exist once the device has logged
    # its capabilities; from then on the program takes signals itself.
    if ! wait_for_line "$run/log.txt" 60 "Device supports two-sided stencils"; then
        fail "SIG$signal: the game never made its device"
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        return
    fi
    sleep 2
    kill -"$signal" "$pid"
    local waited=0
    while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 100 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    if kill -0 "$pid" 2>/dev/null; then
        fail "SIG$signal: the game still runs 10 s after the signal"
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        return
    fi
    wait "$pid"
    local code=$?
    [ "$code" -eq 0 ] || fail "SIG$signal: exit code $code"
    grep -qF "heirarchy              memory  peak  allocs" "$run/log.txt" ||
        fail "SIG$signal: no heap table in the log"
    echo "SIG$signal: ended with code $code after $((waited / 10)).$((waited % 10)) s"
}

session TERM SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
session INT SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa AUDIODEV=no-such-device
if grep -q "ALSA" "$run/stderr.txt"; then
    fail "the sound library's errors reached the terminal:"
    head -5 "$run/stderr.txt" >&2
fi
exit $((failures > 0))
