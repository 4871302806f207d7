# Shared by the game program's tests, which source it with the game program
# and the data folder as their first two arguments: sets game, data, run (a
# temporary folder holding a copy of the data, removed at exit) and failures,
# and defines the steps below.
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

# Waits up to 60 seconds for the game (process $1) to log its graphics
# device's capabilities: from then on its window and device exist and it
# takes signals itself. A game that never gets there is killed, and the
# answer is 1.
wait_for_device() {
    wait_for_line "$run/log.txt" 60 "Device supports two-sided stencils" && return 0
    kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    return 1
}

# Waits up to $2 tenths of a second (10 seconds by default) for the process
# $1 to end, setting waited to the tenths of a second it waited; a process
# still running then is killed, and the answer is 1.
wait_for_end() {
    waited=0
    while kill -0 "$1" 2>/dev/null && [ "$waited" -lt "${2:-100}" ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    kill -0 "$1" 2>/dev/null || return 0
    kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    return 1
}
