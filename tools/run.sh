#!/usr/bin/env bash
# Builds the game and starts it on the sample data.
#
#   bash tools/run.sh [run folder]      (default: run/ in the repository)
#
# The game reads its data from "data/" under its working folder and writes
# log.txt there, its options and save games under data/game/. So it runs
# from a run folder of its own, never from the repository: the run folder's
# data/ is a fresh copy of the committed data/ on every start (anything the
# game writes beside its files, such as caches, cannot reach the committed
# data), except data/game/, which is the player's and kept between runs.
#
# Full screen on a desktop; without a display ($DISPLAY and $WAYLAND_DISPLAY
# unset) it draws offscreen (SDL_VIDEODRIVER=offscreen) and plays sound
# through SDL's dummy driver when no sound device opens.
set -euo pipefail

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUN="${1:-$REPO/run}"
BUILD="$REPO/build-run"

# A fresh machine gets its packages first (nothing is installed when all are there).
bash "$REPO/tools/setup.sh"
cmake -S "$REPO" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXA_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j3 --target game

mkdir -p "$RUN/data"
# Refresh everything but the player's folder.
find "$RUN/data" -mindepth 1 -maxdepth 1 ! -name game -exec rm -rf {} +
for entry in "$REPO"/data/*; do
    [ "$(basename "$entry")" = game ] && continue
    cp -R "$entry" "$RUN/data/"
done
mkdir -p "$RUN/data/game"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
fi
cd "$RUN"
exec "$BUILD/game/game"
