#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the engine, its tests and the
# benchmark programs with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test and a smoke pass of the benchmark programs, builds the
# tests again in a plain optimised build and runs every one of them there,
# then gives every fuzz target a short pass (the targets are built with the
# sanitized tests). Each phase's wall and processor
# time is printed as it ends, and all of them together at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

phases=()
phase_wall=$SECONDS
phase_cpu=0
times_file=$(mktemp)
# Ends the phase that ran since the last call, under the name $1: its wall
# time, and the user and system time of the processes it ran (the builtin
# times, run in this shell, sums every finished child's).
phase() {
    local cpu wall
    times >"$times_file"
    cpu=$(tail -n 1 "$times_file" |
        awk '{ s = 0; for (i = 1; i <= 2; ++i) { split($i, t, "m"); sub("s", "", t[2]); s += t[1] * 60 + t[2] } printf "%d", s }')
    wall=$((SECONDS - phase_wall))
    phases+=("$(printf '%-22s %5d s wall %6d s processor' "$1" "$wall" $((cpu - phase_cpu)))")
    echo "test.sh: ${phases[-1]}"
    phase_wall=$SECONDS
    phase_cpu=$cpu
}
summary() {
    rm -f "$times_file"
    echo "test.sh: time per phase on $jobs cores:"
    printf '    %s\n' "${phases[@]}"
}
trap summary EXIT

bash tools/setup.sh
phase "setup"
# Both test builds use clang: its precompiled header of the test framework
# carries the framework's templates instantiated, which halves a test file's
# compile time. Every source file is compiled on its own.
cc=clang-14 cxx=clang++-14
command -v "$cxx" >/dev/null 2>&1 || cc=clang cxx=clang++
# The fuzz targets are built here too, so that the engine is compiled once
# for both: the fixed fuzz pass reads only the edge counters and stack depth
# (it runs without comparison-guided mutations and value profiles), so the
# libraries carry only those, which the tests' programs barely notice.
cmake -S . -B build-test -G Ninja -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DVEXA_SANITIZE=ON -DVEXA_TESTS=ON -DVEXA_TEST_EACH=OFF \
    -DVEXA_FUZZ=ON -DVEXA_FUZZ_COVERAGE=counters
cmake --build build-test -j "$jobs"
phase "sanitizer build"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# clang's sanitizers symbolize their reports with "llvm-symbolizer", which
# Debian puts on the PATH only with its unversioned llvm package; the one
# beside clang-14 is the match.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ]; then
    symbolizer=$(dirname "$(readlink -f "$(command -v "$cxx")")")/llvm-symbolizer
    [ ! -x "$symbolizer" ] || export ASAN_SYMBOLIZER_PATH="$symbolizer"
fi
# ctest runs one test more than there are cores: a few tests wait for part
# of their run (the ones that start a virtual X server, and those that play
# sound, movies and fades on the real clock: together a few tens of seconds
# in each build), and the extra one keeps the cores busy meanwhile. On two
# cores of a busy machine, the two ways run side by side on two pairs of
# cores and then on the pairs swapped, the sanitizer tests took 642 and
# 695 s with three at once, 664 and 725 s with two.
(cd build-test && ctest --output-on-failure -j $((jobs + 1)) --timeout 300)
phase "sanitizer tests"
# Every benchmark program once, with tiny counts: each must still run.
bash tools/bench_smoke.sh build-test
phase "benchmark smoke pass"
# The same tests in a plain optimised build: the sanitizer build takes every
# block from the C run-time heap and makes no arenas, while here small blocks
# and parsed property-list trees are carved from chunks, freed blocks are
# handed out again at once, and the code is optimised as shipped. The sample
# data's and the generator's checks do not depend on the build and ran above,
# and the benchmark programs were built and run there.
cmake -S . -B build-plain -G Ninja -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    -DVEXA_SANITIZE=OFF -DVEXA_TESTS=ON -DVEXA_BENCHMARKS=OFF -DVEXA_TEST_EACH=OFF
cmake --build build-plain -j "$jobs"
phase "plain build"
(cd build-plain && ctest --output-on-failure -j $((jobs + 1)) --timeout 300 -E '^(sample_data_is_current|datagen_writers|sample_roads)$')
phase "plain tests"
VEXA_FUZZ_BUILD=build-test bash tools/fuzz.sh
phase "fuzz pass"
