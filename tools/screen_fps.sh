#!/usr/bin/env bash
# Counts the frames the game shows as a player gets them: full screen on a
# virtual X display with a window manager, the game, the X server and the
# window manager on the given cores, each frame counted as it reaches the
# window (a preloaded counter of the presents: SDL_GL_SwapWindow, or the
# picture the game sends the server itself; screen_fps/swap_counter.c).
# It plays as a hand does: waits at the main menu, starts a new game, lets
# the opening run, opens case 1 at the riverbank, stands there, then walks
# the detective back and forth. For each of the three it prints the median
# frames a second over its one-second samples, the lowest and highest, and
# the mean milliseconds a frame spends inside the swap and outside it (the
# program's own work and the pacing's wait).
#
#   bash tools/screen_fps.sh [seconds per sample] [game program]
#
# Defaults: 20 seconds, the build tools/run.sh makes (build-run/game/game).
# CORES (default 0,1) pins every process; SCREEN (default 1024x768x24) is the
# virtual screen. Variables of Mesa or SDL set by the caller reach the game
# (LP_NUM_THREADS=0, GALLIUM_DRIVER=softpipe, ...). Needs Xvfb, a compiler,
# and, for measuring only (the game does not need them), openbox and xdotool:
#   apt-get install openbox xdotool
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
game=$(realpath "${2:-$root/build-run/game/game}")
# The X display's set-up: cores, screen, need_tools, make_work, start_screen.
source "$root/tools/on_screen.sh"
need_tools screen_fps "openbox xdotool" Xvfb openbox xdotool cc

make_work
cc -O2 -shared -fPIC -o "$work/swap_counter.so" "$root/tools/screen_fps/swap_counter.c" -ldl
cp -R "$root/data" "$work/data"
mkdir -p "$work/data/game"

start_screen screen_fps
(cd "$work" && exec env SDL_AUDIODRIVER=dummy SWAP_COUNTER_LOG="$work/swaps.txt" LD_PRELOAD="$work/swap_counter.so" \
    taskset -c "$cores" "$game") >"$work/game.txt" 2>&1 &
pids+=($!)
game_pid=$!

# The game's pointer follows relative motion (its mouse is DirectInput's);
# a long move up and left pins it to the corner, then it goes to (x, y) of
# the 800 x 600 picture.
point() {
    local x=$1 y=$2 step_x step_y
    for _ in 1 2 3 4 5; do xdotool mousemove_relative -- -200 -200; sleep 0.03; done
    while [ "$x" -gt 0 ] || [ "$y" -gt 0 ]; do
        step_x=$((x > 40 ? 40 : x)) step_y=$((y > 40 ? 40 : y))
        xdotool mousemove_relative -- "$step_x" "$step_y"
        x=$((x - step_x)) y=$((y - step_y))
        sleep 0.03
    done
    sleep 0.3
}
# A press held about 0.1 s, as a hand clicks.
click() {
    point "$1" "$2"
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
}
alive() {
    kill -0 "$game_pid" 2>/dev/null || { echo "screen_fps: the game ended; its output:" >&2; tail "$work/game.txt" >&2; exit 1; }
}
wait_for() {
    for _ in $(seq 1 "$1"); do
        alive
        sleep 1
    done
}
# Prints the samples written during the next $2 seconds under the name $1.
sample() {
    local name=$1 from
    from=$(wc -l <"$work/swaps.txt" 2>/dev/null || echo 0)
    shift
    "$@"
    alive
    tail -n +"$((from + 1))" "$work/swaps.txt" | sort -n -k 2 | awk -v name="$name" '
        { fps[NR] = $2; swap += $3; other += $4 }
        END {
            if (NR == 0) { printf "%-14s no frames\n", name; exit }
            printf "%-14s %5.1f frames a second (median of %d s; %d to %d), %5.2f ms in the swap, %5.2f ms outside it\n",
                name, (NR % 2 ? fps[(NR + 1) / 2] : (fps[NR / 2] + fps[NR / 2 + 1]) / 2), NR, fps[1], fps[NR], swap / NR, other / NR
        }'
}
walk() {
    local end=$((SECONDS + seconds))
    while [ "$SECONDS" -lt "$end" ]; do
        click 400 470
        sleep 2.5
        click 150 330
        sleep 2.5
    done
}

# Start-up and the logo movie, then the still main menu.
wait_for 15
sample "main menu" sleep "$seconds"
# A new game: its opening runs before the case selection.
click 400 170
wait_for 32
click 149 230
wait_for 15
point 700 20
sample "scene, still" sleep "$seconds"
sample "scene, walking" walk
