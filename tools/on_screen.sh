#!/usr/bin/env bash
# Runs a command on a virtual X display with a window manager, as a player's
# full-screen game runs: the X server, the window manager and the command
# pinned to the given cores. For the screen benchmark:
#
#   bash tools/on_screen.sh build-bench/benchmarks/bench_game_screen_frame
#
# CORES (default 0,1) and SCREEN (default 1024x768x24) as in
# tools/screen_fps.sh. Needs Xvfb and, for measuring only, openbox.
#
# Sourced (as tools/screen_fps.sh does), it only defines the functions below
# and the variables cores and screen; the caller starts the display itself.
set -euo pipefail
cores=${CORES:-0,1}
screen=${SCREEN:-1024x768x24}

# Fails, naming the caller $1 and the packages to install $2, unless every
# further program is on the PATH.
need_tools() {
    local name=$1 packages=$2 tool
    shift 2
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$name: $tool is missing (apt-get install $packages)" >&2; exit 1; }
    done
}

# Makes the working folder $work and the list pids of background processes;
# at exit they are stopped, the last started first, and the folder removed.
make_work() {
    work=$(mktemp -d)
    pids=()
    trap cleanup EXIT
}
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}

# Starts the X server and the window manager on $cores and exports DISPLAY;
# $1 names the caller in the message when the server does not start.
start_screen() {
    local name=$1
    taskset -c "$cores" Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.txt" &
    pids+=($!)
    for _ in $(seq 1 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "$name: the X server did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n 1 "$work/display")"
    taskset -c "$cores" openbox >"$work/wm.txt" 2>&1 &
    pids+=($!)
    sleep 1
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    need_tools on_screen openbox Xvfb openbox
    make_work
    start_screen on_screen
    taskset -c "$cores" "$@"
fi
