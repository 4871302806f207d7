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
source "$(dirname "$0")/program_test.sh"

# One session ended by the signal $1; the remaining arguments are its
# environment.
session() {
    local signal=$1
    shift
    rm -f "$run/log.txt" "$run/stderr.txt"
    (cd "$run" && exec env "$@" "$game") 2>"$run/stderr.txt" >/dev/null &
    local pid=$!
    if ! wait_for_device "$pid"; then
        fail "SIG$signal: the game never made its device"
        return
    fi
    sleep 2
    kill -"$signal" "$pid"
    if ! wait_for_end "$pid"; then
        fail "SIG$signal: the game still runs 10 s after the signal"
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
