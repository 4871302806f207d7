#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the engine, its tests and the
# benchmark programs with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test, then gives every fuzz target a short pass.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/setup.sh
jobs=$(nproc)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DVEXA_SANITIZE=ON -DVEXA_TESTS=ON
cmake --build build-test -j "$jobs"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd build-test
ctest --output-on-failure -j "$jobs" --timeout 300
cd "$root"
bash tools/fuzz.sh 2
