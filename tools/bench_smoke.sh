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
# The programs run side by side, VEXA_JOBS at once (by default as many as
# there are cores), each in a folder of its own; the report keeps their order.
jobs=${VEXA_JOBS:-$(nproc)}
# run_one PROGRAM: runs it and writes its exit status and milliseconds to
# $work/<name>.status.
run_one() {
    local program=$1 name status=0 start
    name=$(basename "$program")
    local args=()
    case "$name" in
    # Google Benchmark programs: each case once.
    bench_core | bench_core_baseline) args=(--benchmark_min_time=0.000001) ;;
    esac
    mkdir "$work/run-$name"
    start=$(date +%s%N)
    (cd "$work/run-$name" && timeout 300 "$program" "${args[@]}" >"$work/$name.out" 2>&1) || status=$?
    echo "$status $((($(date +%s%N) - start) / 1000000))" >"$work/$name.status"
}
running=0
for program in "${programs[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
    run_one "$program" &
    running=$((running + 1))
done
wait
failed=0
for program in "${programs[@]}"; do
    name=$(basename "$program")
    read -r status milliseconds <"$work/$name.status"
    if [ "$status" -eq 0 ]; then
        echo "bench_smoke: $name ran ($milliseconds ms)"
    else
        echo "bench_smoke: $name failed; its last lines:" >&2
        tail -n 20 "$work/$name.out" >&2
        failed=1
    fi
    if [ -n "$(ls -A "$work/run-$name")" ]; then
        echo "bench_smoke: $name left files in its working folder:" >&2
        ls -A "$work/run-$name" >&2
        failed=1
    fi
done
exit "$failed"
