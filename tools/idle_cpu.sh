#!/usr/bin/env bash
# Measures the processor time the game spends while it waits at the main
# menu: starts the built game headless (offscreen, SDL's dummy sound) on a
# copy of data/ in a temporary run folder, lets it reach the menu, then
# reads the process's processor time (every thread) over a number of
# seconds and prints it as cores in use. Fails when that is above the limit.
#
#   bash tools/idle_cpu.sh [seconds] [game program] [limit in cores]
#
# Defaults: 60 seconds, the build tools/run.sh makes (build-run/game/game),
# a limit of 1 core. A static menu presents 60 frames a second offscreen;
# a loop that never waits keeps its own thread busy, and the renderer's
# threads beside it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
game=$(realpath "${2:-$root/build-run/game/game}")
limit=${3:-1}

run=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid"
        wait "$pid" || true
    fi
    rm -rf "$run"
}
trap cleanup EXIT
cp -R "$root/data" "$run/data"

(cd "$run" && exec env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game") >/dev/null 2>&1 &
pid=$!

# The main menu follows the logo movie; give start-up its time.
settle=15
for _ in $(seq 1 $((settle * 5))); do
    kill -0 "$pid" 2>/dev/null || { echo "idle_cpu: the game ended during start-up" >&2; exit 1; }
    sleep 0.2
done

ticks_per_second=$(getconf CLK_TCK)
busy() { awk '{print $14 + $15}' "/proc/$1/stat"; }
before=$(busy "$pid")
sleep "$seconds"
after=$(busy "$pid")
cores=$(awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" 'BEGIN { printf "%.2f", t / hz / s }')
echo "idle_cpu: $(awk -v t=$((after - before)) -v hz="$ticks_per_second" 'BEGIN { printf "%.1f", t / hz }') s of processor time in $seconds s at the main menu: $cores cores"
if awk -v c="$cores" -v l="$limit" 'BEGIN { exit !(c > l) }'; then
    echo "idle_cpu: above the limit of $limit cores" >&2
    exit 1
fi
