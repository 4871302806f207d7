#!/usr/bin/env bash
# Smoke pass of the benchmark programs: runs every benchmark program of a
# build once with tiny counts (VEXA_BENCH_SMOKE=1, see
# benchmarks/BenchSupport.h) and fails when one cannot run, or when one
# leaves a file in the folder it was started from. Its figures mean nothing.
#   tools/bench_smoke.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: bench_smoke.sh BUILD_DIR}" && pwd)
export VEXA_BENCH_SMOKE=1
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# The software renderer draws in the program's own thread, as in the tests.
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mapfile -t programs < <(find "$build/benchmarks" -type f -name 'bench_*' -perm -u+x | sort)
if [ "${#programs[@]}" -eq 0 ]; then
    echo "bench_smoke: no benchmark programs under $build/benchmarks" >&2
    exit 1
fi
failed=0
for program in "${programs[@]}"; do
    name=$(basename "$program")
    args=()
    case "$name" in
    # Google Benchmark programs: each case once.
    bench_core | bench_core_baseline) args=(--benchmark_min_time=0.000001) ;;
    esac
    mkdir "$work/run"
    start=$(date +%s%N)
    if (cd "$work/run" && timeout 300 "$program" "${args[@]}" > "$work/$name.out" 2>&1); then
        echo "bench_smoke: $name ran ($((($(date +%s%N) - start) / 1000000)) ms)"
    else
        echo "bench_smoke: $name failed; its last lines:" >&2
        tail -n 20 "$work/$name.out" >&2
        failed=1
    fi
    if [ -n "$(ls -A "$work/run")" ]; then
        echo "bench_smoke: $name left files in its working folder:" >&2
        ls -A "$work/run" >&2
        failed=1
    fi
    rm -rf "$work/run"
done
exit "$failed"
