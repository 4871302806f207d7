#!/usr/bin/env bash
# Starts the built game program on an X display (SDL's x11 driver) on a copy
# of the sample data, waits until it shows its first picture (its start-up
# loading is over and its main loop presents), destroys its window from
# another X connection, as a program closing it without asking does
# (`xdotool windowclose`: XDestroyWindow), and checks that the game then
# ends within 30 seconds through its usual shut-down, as when the user
# closes the window: exit code 0, the shut-down lines and the heap table in
# its log, and no X error on the terminal.
#
#   x_display run bash ends_on_window_destroyed.sh <game program> <data folder> <x_display program>
#
# DISPLAY names an X server of the test's own (x_display run starts one).
set -uo pipefail
source "$(dirname "$0")/program_test.sh"
x_display=$(realpath "$3")
# SDL's X11 start-up goes through D-Bus, whose library keeps a block for the
# process that nothing can free.
echo "leak:libdbus-1.so" >"$run/lsan.supp"

[ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY" >&2; exit 1; }
(cd "$run" && exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    LSAN_OPTIONS="suppressions=$run/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" "$game") \
    2>"$run/stderr.txt" >/dev/null &
pid=$!
if ! wait_for_device "$pid"; then
    fail "the game never made its device"
    exit 1
fi
# The game's window is titled "Test". After making its device the game
# loads for seconds (many more on a busy machine) while its window shows
# black, and a window destroyed meanwhile is noticed at the first present
# after the loading. The time allowed below is for the main loop to notice
# the loss and shut down, so the window goes once the game shows pictures.
if ! "$x_display" wait-picture Test 60; then
    fail "the game showed no picture within 60 s of making its device"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    exit 1
fi
"$x_display" destroy Test || fail "no window named Test on $DISPLAY"
# 30 s: on two cores busy with the other tests, the frames the game draws
# before it meets the loss take seconds each.
if ! wait_for_end "$pid" 300; then
    fail "the game still runs 30 s after its window was destroyed"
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
