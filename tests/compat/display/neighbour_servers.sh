#!/usr/bin/env bash
# Runs a command again and again while other X servers start and stop beside
# it, as on a machine where other programs start their own: a few loops start
# Xvfb servers that pick their display number themselves (-displayfd, as the
# display tests do) and servers on the first number without a lock file (as
# xvfb-run does), each kept for a moment and stopped; optionally processes
# that keep cores busy, niced. Prints how many runs passed and how many times
# a server wrote that it could not write its display number. Run by hand, not
# by ctest:
#
#   neighbour_servers.sh <runs> <neighbour loops> <busy processes> <command> [arguments...]
#   neighbour_servers.sh 50 4 2 build-test/tests/test_compat_display
set -uo pipefail
runs=$1
loops=$2
busy=$3
shift 3
work=$(mktemp -d)
pids=()
stop() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT

# One neighbour: starts and stops servers until it is killed.
neighbour() {
    local index=$1 round=0
    trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; exit 0' TERM
    while :; do
        round=$((round + 1))
        if [ $((round % 2)) -eq 0 ]; then
            Xvfb -displayfd 1 -screen 0 64x64x24 -nolisten tcp >"$work/number.$index" 2>>"$work/neighbours.txt" &
        else
            local number=99
            while [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
            Xvfb ":$number" -screen 0 64x64x24 -nolisten tcp 2>>"$work/neighbours.txt" &
        fi
        server=$!
        sleep "0.$((RANDOM % 8 + 2))"
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    done
}

for ((i = 0; i < loops; i++)); do
    neighbour "$i" &
    pids+=($!)
done
for ((i = 0; i < busy; i++)); do
    nice -n 10 bash -c 'while :; do :; done' &
    pids+=($!)
done
sleep 1

passed=0
for ((run = 1; run <= runs; run++)); do
    if SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$@" >"$work/run.txt" 2>&1; then
        passed=$((passed + 1))
    else
        echo "run $run failed:"
        grep -E "Failure|FAILED|did not start|Cannot write" "$work/run.txt" | head -5
    fi
    grep -c "Cannot write display number" "$work/run.txt" >>"$work/cannot.txt"
done
cannot=$(awk '{ n += $1 } END { print n + 0 }' "$work/cannot.txt")
echo "$passed of $runs runs passed; the command's servers wrote \"Cannot write display number\" $cannot times"
[ "$passed" -eq "$runs" ]
