#!/usr/bin/env bash
# Starts the built game program on an X display (SDL's x11 driver) on a copy
# of the sample data, destroys its window from another X connection, as a
# program closing it without asking does (`xdotool windowclose`:
# XDestroyWindow), and checks that the game then ends within 10 seconds
# through its usual shut-down, as when the user closes the window: exit code
# 0, the shut-down lines and the heap table in its log, and no X error on
# the terminal.
#
#   x_display run bash ends_on_window_destroyed.sh <game program> <data folder> <x_display program>
#
# DISPLAY names an X server of the test's own (x_display run starts one).
set -uo pipefail
game=$(realpath "$1")
data=$(realpath "$2")
x_display=$(realpath "$3")
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
cp -R "$data" "$run/data"
# SDL's X11 start-up goes through D-Bus, whose library keeps a block for the
# process that nothing can free.
echo "leak:libdbus-1.so" >"$run/lsan.supp"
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

[ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY" >&2; exit 1; }
(cd "$run" && exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    LSAN_OPTIONS="suppressions=$run/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" "$game") \
    2>"$run/stderr.txt" >/dev/null &
pid=$!
# The window and the graphics device exist once the device has logged its
# capabilities; the game window's title is "Test".
if ! wait_for_line "$run/log.txt" 60 "Device supports two-sided stencils"; then
    fail "the game never made its device"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    exit 1
fi
sleep 2
"$x_display" destroy Test || fail "no window named Test on $DISPLAY"
waited=0
while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 100 ]; do
    sleep 0.1
    waited=$((waited + 1))
done
if kill -0 "$pid" 2>/dev/null; then
    fail "the game still runs 10 s after its window was destroyed"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    exit 1
fi
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
# The engine's systems log their ends (the renderer's among the first), then
# the heap table.
for line in "~LRenderer()" "~LIRasterizer" "heirarchy              memory  peak  allocs"; do
    grep -qF -- "$line" "$run/log.txt" || fail "no \"$line\" in the log"
done
if grep -q "X Error\|BadWindow\|BadDrawable" "$run/stderr.txt"; then
    fail "X errors reached the terminal:"
    head -5 "$run/stderr.txt" >&2
fi
echo "window destroyed: ended with code $code after $((waited / 10)).$((waited % 10)) s"
exit $((failures > 0))
