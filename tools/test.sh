#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the engine, its tests and the
# benchmark programs with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test and a smoke pass of the benchmark programs, runs the core's
# tests again in a plain build, then gives every fuzz target a short pass.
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
# Every benchmark program once, with tiny counts: each must still run.
bash tools/bench_smoke.sh build-test
# The sanitizer build takes every block from the C run-time heap and makes no
# arenas. The core's own tests run again in a plain build, where small blocks
# and parsed property-list trees are carved from chunks. Only their programs
# are built; ctest picks their tests by suite name.
core="test_vexa_container test_vexa_memory test_vexa_stdlib"
cmake -S . -B build-plain -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXA_SANITIZE=OFF -DVEXA_TESTS=ON
# shellcheck disable=SC2086
cmake --build build-plain -j "$jobs" --target $core
suites=$(for program in $core; do build-plain/tests/$program --gtest_list_tests; done |
    sed -n 's/^\([^ #][^ ]*\)\..*$/\1/p' | paste -sd'|')
(cd build-plain && ctest --output-on-failure -j "$jobs" --timeout 300 -R "^($suites)\.")
bash tools/fuzz.sh 2
