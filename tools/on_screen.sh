#!/usr/bin/env bash
# Runs a command on a virtual X display with a window manager, as a player's
# full-screen game runs: the X server, the window manager and the command
# pinned to the given cores. For the screen benchmark:
#
#   bash tools/on_screen.sh build-bench/benchmarks/bench_game_screen_frame
#
# CORES (default 0,1) and SCREEN (default 1024x768x24) as in
# tools/screen_fps.sh. Needs Xvfb and, for measuring only, openbox.
set -euo pipefail
cores=${CORES:-0,1}
screen=${SCREEN:-1024x768x24}
for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "on_screen: $tool is missing (apt-get install openbox)" >&2; exit 1; }
done
work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
taskset -c "$cores" Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.txt" &
pids+=($!)
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "on_screen: the X server did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
taskset -c "$cores" openbox >"$work/wm.txt" 2>&1 &
pids+=($!)
sleep 1
taskset -c "$cores" "$@"
